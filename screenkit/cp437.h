#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace screenkit {

// The glyph of a code page 437 code as a Unicode scalar value (all 256 codes, the control
// code glyphs included).
char32_t unicodeOfCp437(std::uint8_t code);

// The code page 437 code that shows this Unicode character, if there is one.
std::optional<std::uint8_t> cp437OfUnicode(char32_t character);

void appendUtf8(std::string& out, char32_t character);

// A row of code page 437 codes as UTF-8 text.
std::string utf8OfCp437(std::string_view codes);

// UTF-8 text, made only of characters that code page 437 has, as its codes; for tests and
// content written as the screens show it.
std::string cp437OfUtf8(std::string_view utf8);

}  // namespace screenkit
