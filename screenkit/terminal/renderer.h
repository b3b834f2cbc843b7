#pragma once

#include <array>
#include <optional>
#include <string>

#include "screenkit/screen_model.h"
#include "screenkit/terminal/appearance.h"

namespace screenkit {

// How the terminal is told the cursor's shape.
enum class CursorShapeControl : std::uint8_t {
    Decscusr,      // CSI n SP q: xterm, tmux and the common emulators
    LinuxConsole,  // CSI ? n c: the Linux console, which would print DECSCUSR as a stray "q"
};

struct RenderOptions {
    // nullptr: the code page 437 glyphs in Unicode and the text-mode palette.
    const Appearance* appearance = nullptr;
    CursorShapeControl cursorShapes = CursorShapeControl::Decscusr;
    // LF moves straight down: only true when nothing on the way turns LF into CR LF (a terminal
    // with output post-processing off).
    bool lineFeedMovesDown = false;
};

struct ShownCell {
    char32_t glyph = U' ';
    TerminalAttributes attributes;
};

// What the terminal shows, as far as the bytes sent to it have made it. Whatever is not known
// yet (everything, before the first update) is set outright by the next update.
struct TerminalView {
    static constexpr int rowCount = ScreenModel::rowCount;
    static constexpr int columnCount = ScreenModel::columnCount;

    std::array<ShownCell, rowCount * columnCount> cells{};
    bool cellsKnown = false;
    int cursorRow = 0;  // 0: not known
    int cursorColumn = 0;
    std::optional<TerminalAttributes> attributes;  // the SGR attributes in force
    std::optional<bool> cursorVisible;
    std::optional<CursorShape> cursorShape;
    bool autowrapOff = false;
    bool cursorShapeChanged = false;  // the user's own shape has to come back at the end
};

// The bytes that bring the terminal from what it shows to what the model holds; empty when
// nothing differs. They go in a synchronized-update frame where they change more than one row or
// erase the screen on the way. `view` becomes what the terminal shows after them.
std::string renderUpdate(TerminalView& view, const ScreenModel& model,
                         const RenderOptions& options = {});

// The last update: the model shown, the cursor left visible where the model has it, and the
// terminal's own modes given back (colours, cursor shape, autowrap).
std::string renderEnd(TerminalView& view, const ScreenModel& model,
                      const RenderOptions& options = {});

// The terminal's own modes given back from whatever state an update left, without touching
// the screen or the cursor position: for a stop by a signal.
std::string renderHandBack(const TerminalView& view, const RenderOptions& options = {});

}  // namespace screenkit
