#pragma once

#include "ProgramIdentity.h"
#include "Windows1250Literal.h"

// The program's own texts, listed readably in Messages.def.
namespace zelvik::msg {

// As the core holds them: Windows-1250 bytes.
#define ZELVIK_MESSAGE(name, text) inline constexpr const char* name = windows1250<text>;
#include "Messages.def"
#undef ZELVIK_MESSAGE

// As written, UTF-8, for a layer that has the same text to give through Qt without a codec of its own.
namespace readable {
#define ZELVIK_MESSAGE(name, text) inline constexpr const char8_t* name = text;
#include "Messages.def"
#undef ZELVIK_MESSAGE
} // namespace readable

} // namespace zelvik::msg
