#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    // An erase leaves the blanks in the background in force; where it leaves the terminal's own
    // background instead, blanks in any other background are written one by one.
    bool erasesInBackground = true;
    // The DECSCUSR style (1-6) the terminal's cursor had when the program started, given back at
    // the end; 0: the terminal's own default.
    int cursorStyleAtStart = 0;
};

// Asks the terminal for its cursor's style (DECRQSS for DECSCUSR), then for its primary device
// attributes, which every terminal that speaks DECSCUSR answers: that answer tells that no
// report of the style is still on its way.
std::string_view cursorStyleQuery();

struct ShownCell {
    char32_t glyph = U' ';
    TerminalAttributes attributes;
};

// What an update needs to know of a row of the model as shown, kept with the view so that a row
// that has not changed is never read again.
struct ShownRowSummary {
    std::uint16_t glyphBytes = 0;  // the UTF-8 bytes of its glyphs other than blanks
    // The first column of the blanks in one background that end the row (81: it ends in a
    // glyph), and that background.
    std::uint8_t blankEndColumn = 1;
    std::uint8_t blankEndBackground = 0;
};

// The model's rows made into the cells the terminal is to show, kept with the view: a row the
// model changes is made again only where its cells changed, and a row it leaves is not made
// again at all. Made in one appearance, with its glyph for each code and the UTF-8 bytes that
// glyph takes (0 for a blank), asked of it once for all codes.
struct WantedRows {
    static constexpr int rowCount = ScreenModel::rowCount;
    static constexpr int columnCount = ScreenModel::columnCount;

    // First what every key looks at, together in few pages.
    const Appearance* appearance = nullptr;  // nullptr: nothing made yet
    // Per row, whether it was made, the model's stamp of the row as made, and its summary.
    std::array<bool, rowCount> made{};
    std::array<std::uint64_t, rowCount> stamps{};
    std::array<ShownRowSummary, rowCount> summaries{};
    std::array<char32_t, 256> glyphs{};
    std::array<std::uint8_t, 256> glyphBytes{};

    std::array<ShownCell, rowCount * columnCount> cells{};
    std::array<Cell, rowCount * columnCount> sources{};  // the model's cells they were made of
};

// What the terminal shows, as far as the bytes sent to it have made it. Whatever is not known
// yet (everything, before the first update) is set outright by the next update.
struct TerminalView {
    static constexpr int rowCount = ScreenModel::rowCount;
    static constexpr int columnCount = ScreenModel::columnCount;

    bool cellsKnown = false;
    int cursorRow = 0;  // 0: not known
    int cursorColumn = 0;
    std::optional<TerminalAttributes> attributes;  // the SGR attributes in force
    std::optional<bool> cursorVisible;
    std::optional<CursorShape> cursorShape;
    bool autowrapOff = false;
    bool cursorShapeChanged = false;  // the user's own shape has to come back at the end

    // Per row, the model's stamp (ScreenModel::rowStamp) of the row that the terminal shows, as
    // shown in `appearanceSeen`, and its summary; 0: not known, the row is looked at again.
    std::array<std::uint64_t, rowCount> rowStamps{};
    std::array<ShownRowSummary, rowCount> rowSummaries{};
    const Appearance* appearanceSeen = nullptr;
    // The large arrays last: what every key looks at lies together above them, in few pages.
    WantedRows wanted;
    std::array<ShownCell, rowCount * columnCount> cells{};
};

// The work of an update, counted for tests: the cells it compared with what the terminal shows
// and the cells it painted. It grows with what changed, not with the size of the screen.
struct RenderWork {
    std::size_t cellsCompared = 0;
    std::size_t cellsPainted = 0;
};

// The bytes that bring the terminal from what it shows to what the model holds; empty when
// nothing differs. They go in a synchronized-update frame where they change more than one row or
// erase the screen on the way. `view` becomes what the terminal shows after them.
std::string renderUpdate(TerminalView& view, const ScreenModel& model,
                         const RenderOptions& options = {}, RenderWork* work = nullptr);

// The last update: the model shown and the terminal handed back as `renderHandBack` does.
std::string renderEnd(TerminalView& view, const ScreenModel& model,
                      const RenderOptions& options = {});

// The terminal given back from whatever state an update left, with the screen standing: its
// own modes (colours, cursor shape, autowrap), and the cursor visible in column 1 of the row
// below what the screen shows (and not above a visible cursor), where the shell's prompt goes
// on; the rows from there down are erased in the terminal's own colours. Also what a signal
// that ends or stops the program sends.
std::string renderHandBack(const TerminalView& view, const RenderOptions& options = {});

// All that the hand-back's bytes follow from a view, for given options: where one is equal the
// bytes are too, so a caller that keeps the hand-back ready renders it only when this changes.
struct HandBackPlace {
    int promptRow = 0;  // 0: the terminal's cells are not known, the screen is left as it is
    bool cursorShapeChanged = false;
    bool operator==(const HandBackPlace&) const = default;
};
HandBackPlace handBackPlace(const TerminalView& view, const RenderOptions& options = {});

}  // namespace screenkit
