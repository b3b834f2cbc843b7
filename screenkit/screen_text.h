#pragma once

#include <string>
#include <vector>

#include "screen_model.h"

namespace screenkit {

// The 25 rows of a screen as UTF-8 text, trailing blanks removed.
std::vector<std::string> screenRows(const ScreenModel& screen);

// The rows up to the last one that is not blank, as one UTF-8 text with a line feed after each.
std::string screenText(const ScreenModel& screen);

}  // namespace screenkit
