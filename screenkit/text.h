#pragma once

#include <string>
#include <string_view>

namespace screenkit {

// Text is a string of single-byte code page 437 codes.

std::string firstCharacter(std::string_view text);
// Only "a" to "z" change; the code page 437 letters above 127 stay as they are.
std::string upperCase(std::string_view text);
bool sameText(std::string_view a, std::string_view b);

// A sign position (a blank, or "-"), the shortest decimal form with at most 7 significant
// digits (".5" for one half), and one trailing blank.
std::string ordinaryNumberText(float number);
// Rounded half away from zero and right-aligned in three columns; "%" and all digits when
// three columns are not enough.
std::string threeColumnNumberText(float number);

}  // namespace screenkit
