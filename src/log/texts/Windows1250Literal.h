#pragma once

#include <cstddef>
#include <type_traits>

// The core works in Windows-1250 bytes but links no codec, so its own texts, written readably in UTF-8,
// are converted when the program is compiled. A character the conversion does not know stops the build
// instead of becoming a wrong byte; the files layer's tests hold every converted text against Qt's codec.
namespace zelvik {

namespace windows1250_literal {

// A UTF-8 string literal as a template argument.
template <std::size_t N> struct Utf8Literal {
    char8_t text[N]{};

    consteval Utf8Literal(const char8_t (&literal)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = literal[i];
    }
};

// Never longer than the UTF-8 it came from: the rest stays NUL.
template <std::size_t N> struct Bytes { char text[N]{}; };

// ASCII and the Polish letters, the only characters the program's texts hold.
consteval char byteOf(char32_t c) {
    if (c > 0 && c < 0x80)
        return static_cast<char>(c);
    switch (c) {
    case U'ą':
        return '\xb9';
    case U'ć':
        return '\xe6';
    case U'ę':
        return '\xea';
    case U'ł':
        return '\xb3';
    case U'ń':
        return '\xf1';
    case U'ó':
        return '\xf3';
    case U'ś':
        return '\x9c';
    case U'ź':
        return '\x9f';
    case U'ż':
        return '\xbf';
    case U'Ą':
        return '\xa5';
    case U'Ć':
        return '\xc6';
    case U'Ę':
        return '\xca';
    case U'Ł':
        return '\xa3';
    case U'Ń':
        return '\xd1';
    case U'Ó':
        return '\xd3';
    case U'Ś':
        return '\x8c';
    case U'Ź':
        return '\x8f';
    case U'Ż':
        return '\xaf';
    }
    throw "a character the compiled Windows-1250 conversion does not know";
}

template <std::size_t N> consteval Bytes<N> encode(const Utf8Literal<N>& source) {
    // The smallest code each length of sequence may carry: a longer form of a smaller one is no UTF-8.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    Bytes<N> out;
    std::size_t written = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto lead = static_cast<unsigned char>(source.text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xe0) == 0xc0 ? 2
                                   : (lead & 0xf0) == 0xe0 ? 3
                                   : (lead & 0xf8) == 0xf0 ? 4
                                                           : 0;
        if (length == 0 || i + length >= N)
            throw "not UTF-8";
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(source.text[i + k]);
            if ((next & 0xc0) != 0x80)
                throw "not UTF-8";
            code = code << 6 | (next & 0x3f);
        }
        if (code < kLeast[length])
            throw "not UTF-8";
        out.text[written++] = byteOf(code);
        i += length;
    }
    return out;
}

template <Utf8Literal source> inline constexpr auto kEncoded = encode(source);

} // namespace windows1250_literal

// The Windows-1250 bytes of a UTF-8 literal, NUL-terminated, in storage that lasts as long as the program.
template <windows1250_literal::Utf8Literal source>
inline constexpr const char* windows1250 = windows1250_literal::kEncoded<source>.text;

// Whether the literal converts, asked without stopping the build; for the tests of what it refuses. The
// template argument makes the conversion run.
template <windows1250_literal::Utf8Literal source>
concept ConvertsToWindows1250 = requires {
    typename std::integral_constant<char, windows1250_literal::encode(source).text[0]>;
};

} // namespace zelvik
