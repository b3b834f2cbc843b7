#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screenkit/cp437.h"
#include "screenkit/screen_model.h"

namespace screenkit {

// The character a code is shown as; a blank is U+0020.
using GlyphOf = std::function<char32_t(std::uint8_t code)>;

// The 25 rows of a screen as UTF-8 text, trailing blanks removed.
std::vector<std::string> screenRows(const ScreenModel& screen,
                                    const GlyphOf& glyphOf = unicodeOfCp437);

// The rows up to the last one that is not blank, as one UTF-8 text with a line feed after each.
std::string screenText(const ScreenModel& screen, const GlyphOf& glyphOf = unicodeOfCp437);

}  // namespace screenkit
