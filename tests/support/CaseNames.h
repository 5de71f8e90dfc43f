#pragma once

#include <cctype>
#include <string>

namespace zelvik::test {

// The name GoogleTest gives a case of a table: the case's own `name`, its letters and digits only.
struct NameOfCase {
    template <typename Info> std::string operator()(const Info& info) const {
        std::string name;
        for (const char c : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    }
};

} // namespace zelvik::test
