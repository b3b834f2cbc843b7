// The renderer against the test terminal: any sequence of screens, in every appearance a
// terminal can be given, must show on the terminal exactly as the model holds it after each
// update, and the end must leave it standing above the shell's prompt with the terminal's modes
// back.
//
// Input: one byte of options, then edits of the screen; every 0x00 edit byte ends an update.
// The options byte picks the appearance (low three bits), the Linux console's cursor shapes
// (bit 3), line feeds that move straight down (bit 4) and a terminal that erases in its own
// colours instead of the background in force (bit 5).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "screenkit/terminal/appearance.h"
#include "screenkit/terminal/renderer.h"
#include "screenkit/terminal/tests/test_terminal.h"

namespace {

using screenkit::Appearance;
using screenkit::ColourPair;
using screenkit::CursorShape;
using screenkit::ScreenModel;
using screenkit::TerminalAttributes;
using screenkit::testing::TestTerminal;

// Reads the input a byte at a time; past its end every byte is 0, which ends the updates.
class Reader {
  public:
    explicit Reader(fuzz::Bytes input) : input_(input) {}
    bool done() const { return next_ >= input_.size(); }
    std::uint8_t byte() { return done() ? 0 : input_[next_++]; }
    int inRange(int low, int high) { return low + byte() % (high - low + 1); }
    ColourPair colour() {
        const std::uint8_t b = byte();
        return {static_cast<std::uint8_t>(b % 32), static_cast<std::uint8_t>(byte() % 16)};
    }

  private:
    fuzz::Bytes input_;
    std::size_t next_ = 0;
};

const Appearance* appearanceOf(int choice) {
    using screenkit::ColourUse;
    using screenkit::GlyphSet;
    static const screenkit::PcAppearance pc;
    static const screenkit::TerminalAppearance unicodeColours(GlyphSet::Unicode,
                                                              ColourUse::Palette);
    static const screenkit::TerminalAppearance unicodeNoColour(GlyphSet::Unicode, ColourUse::None);
    static const screenkit::TerminalAppearance asciiColours(GlyphSet::Ascii, ColourUse::Palette);
    static const screenkit::TerminalAppearance asciiNoColour(GlyphSet::Ascii, ColourUse::None);
    static const std::array<const Appearance*, 5> all = {&pc, &unicodeColours, &unicodeNoColour,
                                                         &asciiColours, &asciiNoColour};
    return all[static_cast<std::size_t>(choice) % all.size()];
}

// A blank shows only its background (reverse video included); anything else shows it all. The
// model's rows up to `lastRow` are checked, each `shift` rows higher on the terminal.
void checkCells(const TestTerminal& terminal, const ScreenModel& model,
                const Appearance& appearance, int lastRow = ScreenModel::rowCount, int shift = 0) {
    if (!terminal.errors().empty()) {
        fuzz::fail("the terminal met bytes it does not take: " + terminal.errors().front());
    }
    if (terminal.synchronizing()) fuzz::fail("a synchronized update left open");
    for (int row = 1 + shift; row <= lastRow; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const screenkit::Cell& cell = model.cell(row, column);
            const TestTerminal::Cell want = TestTerminal::cellShowing(
                appearance.glyphOf(cell.code), appearance.attributesOf(cell.colour));
            const TestTerminal::Cell& shown = terminal.cell(row - shift, column);
            if (!TestTerminal::looksLike(shown, want)) {
                fuzz::fail("row " + std::to_string(row) + " column " + std::to_string(column) +
                           ": want " + TestTerminal::describe(want) + ", shown " +
                           TestTerminal::describe(shown));
            }
        }
    }
}

void checkShows(const TestTerminal& terminal, const ScreenModel& model,
                const Appearance& appearance, screenkit::CursorShapeControl shapes) {
    checkCells(terminal, model, appearance);
    if (terminal.autowrap()) fuzz::fail("autowrap left on during the run");
    if (terminal.cursorVisible() != model.cursorVisible()) fuzz::fail("cursor visibility");
    if (!model.cursorVisible()) return;
    if (terminal.cursorRow() != model.cursorRow() ||
        terminal.cursorColumn() != std::min(model.cursorColumn(), ScreenModel::columnCount)) {
        fuzz::fail("cursor place");
    }
    const bool block = model.cursorShape() == CursorShape::Block;
    const bool shapeShown = shapes == screenkit::CursorShapeControl::Decscusr
                                ? terminal.cursorStyle() == (block ? 2 : 4)
                                : terminal.consoleCursor() == (block ? 4 : 2);
    if (!shapeShown) fuzz::fail("cursor shape");
}

// One edit of the model, chosen and filled in by the input.
void edit(int kind, ScreenModel& model, Reader& in, screenkit::TerminalView& view,
          screenkit::TerminalView& plainView) {
    switch (kind % 10) {
        case 0: {  // one cell
            model.setColour(in.colour());
            const int row = in.inRange(1, 25);
            const int column = in.inRange(1, 80);
            model.setCell(row, column, in.byte());
            break;
        }
        case 1: {  // a run of one code in one colour, blanks included
            model.setColour(in.colour());
            const int row = in.inRange(1, 25);
            const int first = in.inRange(1, 80);
            const int length = in.inRange(1, 160);
            const std::uint8_t code = in.byte() % 2 == 0 ? ' ' : in.byte();
            for (int i = 0; i < length; ++i) {
                const int at = first - 1 + i;
                model.setCell(row + at / 80, at % 80 + 1, code);
            }
            break;
        }
        case 2: {  // the same codes in another colour
            model.setColour(in.colour());
            const int row = in.inRange(1, 25);
            const int first = in.inRange(1, 80);
            const int last = std::min(80, first + in.inRange(0, 40));
            for (int column = first; column <= last; ++column) {
                model.setCell(row, column, model.cell(row, column).code);
            }
            break;
        }
        case 3: {  // text written at the cursor, under the wrap and scroll rules
            model.setColour(in.colour());
            std::string text(static_cast<std::size_t>(in.inRange(0, 40)), ' ');
            for (char& c : text) c = static_cast<char>(in.byte());
            model.writeCharacters(text);
            break;
        }
        case 4:
            model.setCursor(in.inRange(1, 25), in.inRange(1, 81));
            break;
        case 5:
            model.setCursorVisible(in.byte() % 2 == 1);
            break;
        case 6:
            model.setCursorShape(in.byte() % 2 == 1 ? CursorShape::Block : CursorShape::Underline);
            break;
        case 7:
            model.setColour(in.colour());
            model.clear();
            break;
        case 8:
            model.lineEnd();
            break;
        case 9:  // the terminal may show anything now (a stop and `fg`, a resize)
            for (screenkit::TerminalView* forgotten : {&view, &plainView}) {
                const bool shapeChanged = forgotten->cursorShapeChanged;
                *forgotten = screenkit::TerminalView{};
                forgotten->cursorShapeChanged = shapeChanged;
            }
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in({data, size});
    const std::uint8_t options = in.byte();
    const Appearance& appearance = *appearanceOf(options & 7);
    const screenkit::RenderOptions renderOptions{
        .appearance = &appearance,
        .cursorShapes = (options & 8) != 0 ? screenkit::CursorShapeControl::LinuxConsole
                                           : screenkit::CursorShapeControl::Decscusr,
        .lineFeedMovesDown = (options & 16) != 0,
        .erasesInBackground = (options & 32) == 0,
    };

    ScreenModel model;
    screenkit::TerminalView view;
    // The same terminal drawn by the renderer with no memory of the rows it saw: it looks at
    // every row, and must send the very bytes that the view looking only at changes sends.
    screenkit::TerminalView plainView;
    TestTerminal terminal(ScreenModel::rowCount, ScreenModel::columnCount,
                          renderOptions.erasesInBackground
                              ? TestTerminal::Erasing::InBackgroundInForce
                              : TestTerminal::Erasing::InOwnColours);
    terminal.feed("leftovers of the shell\r\n$ \x1b[1;31;44mcoloured");
    constexpr int updateLimit = 32;
    for (int update = 0; update < updateLimit && !in.done(); ++update) {
        for (int edits = 0; edits < 16 && !in.done(); ++edits) {
            const std::uint8_t kind = in.byte();
            if (kind == 0) break;
            edit(kind - 1, model, in, view, plainView);
        }
        const std::string bytes = screenkit::renderUpdate(view, model, renderOptions);
        plainView.rowStamps.fill(0);
        if (screenkit::renderUpdate(plainView, model, renderOptions) != bytes) {
            fuzz::fail("the update differs from one that looks at every row");
        }
        terminal.feed(bytes);
        checkShows(terminal, model, appearance, renderOptions.cursorShapes);
        if (!screenkit::renderUpdate(view, model, renderOptions).empty()) {
            fuzz::fail("a second update of the same screen sends bytes");
        }
    }

    // The last screen stays, and the shell's prompt follows in column 1 below every row that
    // shows more than the blanks of a cleared screen, and below a visible cursor (on its row in
    // column 1); a screen that fills row 25 scrolls up by one. From the prompt's row down the
    // terminal shows its own colours.
    const std::string end = screenkit::renderEnd(view, model, renderOptions);
    plainView.rowStamps.fill(0);
    if (screenkit::renderEnd(plainView, model, renderOptions) != end) {
        fuzz::fail("the end differs from one that looks at every row");
    }
    terminal.feed(end);
    const auto cleared = appearance.attributesOf(screenkit::normalColours).background;
    int prompt = 1;
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const screenkit::Cell& cell = model.cell(row, column);
            if (appearance.glyphOf(cell.code) != U' ' ||
                appearance.attributesOf(cell.colour).background != cleared) {
                prompt = row + 1;
            }
        }
    }
    if (model.cursorVisible()) {
        prompt =
            std::max(prompt, model.cursorColumn() == 1 ? model.cursorRow() : model.cursorRow() + 1);
    }
    const int shift = prompt > ScreenModel::rowCount ? 1 : 0;
    checkCells(terminal, model, appearance, prompt - 1, shift);
    if (terminal.cursorRow() != prompt - shift || terminal.cursorColumn() != 1) {
        fuzz::fail("the prompt's place at the end");
    }
    for (int row = prompt - shift; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const TestTerminal::Cell& shown = terminal.cell(row, column);
            if (shown.glyph != U' ' || shown.background != 49 || shown.reverse) {
                fuzz::fail("row " + std::to_string(row) + " below the prompt shows " +
                           TestTerminal::describe(shown));
            }
        }
    }
    if (!terminal.autowrap() || !terminal.cursorVisible() || !terminal.attributesReset() ||
        terminal.synchronizing() || terminal.cursorStyle() != 0 || terminal.consoleCursor() != 0) {
        fuzz::fail("the end left a mode of the terminal changed");
    }
    return 0;
}
