#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "screenkit/screen_model.h"
#include "screenkit/terminal/appearance.h"

namespace bench {

// A lower bound on the bytes of an update: what a renderer must send at the least when it
// writes every changed cell once, in reading order, reaching each with the shortest cursor
// move and changing colours only with the shortest SGR. Definition in lower_bound.cpp.
class LowerBound {
  public:
    std::size_t update(const screenkit::ScreenModel& model);

    struct Cell {
        char32_t glyph = U' ';
        screenkit::TerminalAttributes attributes;
    };
    using Screen =
        std::array<Cell, screenkit::ScreenModel::rowCount * screenkit::ScreenModel::columnCount>;

  private:
    std::optional<Screen> shown_;
    int cursorRow_ = 0;  // where the previous screen showed the cursor; 0: it was hidden
    int cursorColumn_ = 0;
    std::optional<bool> cursorVisible_;
    std::optional<screenkit::CursorShape> cursorShape_;
};

}  // namespace bench
