#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screenkit/screen_model.h"

namespace bench {

// The same screens drawn through the curses library on a terminal of the named type, into
// memory. Its one-time start (setting up the terminal and the first clearing) and end (giving
// the terminal back) are kept apart from the updates.
struct CursesRun {
    std::size_t startBytes = 0;
    std::vector<std::size_t> updateBytes;  // one per screen
    std::size_t endBytes = 0;
    std::string error;  // empty when the run was made
};

// Needs a UTF-8 locale in force.
CursesRun drawWithCurses(const char* terminalType,
                         const std::vector<screenkit::ScreenModel>& screens);

}  // namespace bench
