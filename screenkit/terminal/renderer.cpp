// The renderer: what the terminal shows and what the model holds in, the cheapest bytes that
// make the first look like the second out.
//
// Every byte sequence the series sends to a terminal (CSI is ESC [):
//   CSI ? 2026 h / CSI ? 2026 l   begin / end a synchronized update: the terminal paints the
//                                 update at once (terminals without it ignore both); around
//                                 every update that changes more than one row
//   CSI ? 7 l / CSI ? 7 h         autowrap off while a program runs (writing column 80 or row
//                                 25 never wraps or scrolls) / back on at the end
//   CSI ? 25 l / CSI ? 25 h       hide / show the cursor
//   CSI 4 SP q / CSI 2 SP q       cursor shape underline (overtype) / block (insert)
//   CSI 0 SP q                    the terminal's own cursor shape back at the end (CSI n SP q:
//                                 the style it reported at the start)
//   DCS $ q SP q ST, CSI c        at the start: the cursor's style, then the device attributes
//   CSI ? 2 c / CSI ? 4 c         the same shapes on the Linux console (underline, lower half)
//   CSI ? 0 c                     and its own shape back
//   CSI row ; column H            cursor position (CSI H for 1;1, CSI row H for column 1)
//   CSI n A / B / C / D           cursor up / down / right / left by n (no n for 1)
//   CR                            to column 1
//   LF                            down one row, only with output post-processing off, never
//                                 from row 25; in the hand-back, from column 1 (where CR LF is
//                                 the same) down to the shell's prompt, scrolling at the bottom
//   CSI K                         erase to the end of the row in the background in force (or,
//                                 on a terminal without that, in its own background)
//   CSI 2 J                       erase the whole screen, the same way
//   CSI J                         erase from the cursor to the end of the screen, the same way
//   CSI ... m                     SGR: 0 reset, 5 / 25 blink on / off, 30-37 and 90-97
//                                 foreground, 40-47 background; without colours only
//                                 1 / 22 bold on / off and 7 / 27 reverse video on / off
//   BEL                           the bell (sent by the backend on its own)
// Text goes out as UTF-8.

#include "screenkit/terminal/renderer.h"

#include <algorithm>
#include <map>

#include "screenkit/cp437.h"

namespace screenkit {
namespace {

constexpr int rowCount = TerminalView::rowCount;
constexpr int columnCount = TerminalView::columnCount;
constexpr char32_t blank = U' ';

const std::string_view beginSynchronized = "\x1b[?2026h";
const std::string_view endSynchronized = "\x1b[?2026l";
const std::string_view autowrapOff = "\x1b[?7l";
const std::string_view autowrapOn = "\x1b[?7h";
const std::string_view hideCursor = "\x1b[?25l";
const std::string_view showCursor = "\x1b[?25h";
const std::string_view eraseToEndOfRow = "\x1b[K";
const std::string_view eraseScreen = "\x1b[2J";
const std::string_view eraseBelow = "\x1b[J";
const std::string_view resetAttributes = "\x1b[0m";

using Row = std::array<ShownCell, columnCount>;
using Screen = std::array<ShownCell, rowCount * columnCount>;

constexpr int index(int row, int column) {
    return (row - 1) * columnCount + column - 1;
}

const Appearance& appearanceOf(const RenderOptions& options) {
    static const PcAppearance pc;
    return options.appearance ? *options.appearance : pc;
}

// A blank shows only its background; anything else shows all of its attributes.
bool looksSame(const ShownCell& shown, const ShownCell& wanted) {
    if (shown.glyph != wanted.glyph) return false;
    if (shown.attributes.background != wanted.attributes.background) return false;
    return wanted.glyph == blank || (shown.attributes.foreground == wanted.attributes.foreground &&
                                     shown.attributes.blink == wanted.attributes.blink);
}

// The attributes to write a wanted cell with: for a blank, only the background has to change.
TerminalAttributes attributesToWrite(const std::optional<TerminalAttributes>& inForce,
                                     const ShownCell& wanted) {
    if (wanted.glyph != blank || !inForce) return wanted.attributes;
    TerminalAttributes attributes = *inForce;
    attributes.background = wanted.attributes.background;
    return attributes;
}

// Terminals do not agree on whether erased cells take reverse video: blanks in reverse video
// are written, never erased. A terminal that erases in its own background leaves only blanks
// in that background to an erase.
bool erasable(const TerminalAttributes& attributes, bool erasesInBackground) {
    if (!erasesInBackground) return attributes.background == TerminalAttributes::ownBackground;
    return attributes.background != TerminalAttributes::ownColoursReversed;
}

void appendCsi(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) out += std::to_string(n);
    out += final;
}

std::string cursorPosition(int row, int column) {
    std::string out = "\x1b[";
    if (row != 1 || column != 1) out += std::to_string(row);
    if (column != 1) out += ';' + std::to_string(column);
    out += 'H';
    return out;
}

// The shortest way from one cell to another: absolute, or relative moves with or without CR.
std::string moveBytes(int fromRow, int fromColumn, int toRow, int toColumn, bool lineFeed) {
    std::string best = cursorPosition(toRow, toColumn);
    if (fromRow == 0 || fromColumn == 0) return best;

    std::string vertical;
    if (toRow > fromRow) {
        appendCsi(vertical, toRow - fromRow, 'B');
        const auto lineFeeds = static_cast<std::size_t>(toRow - fromRow);
        if (lineFeed && lineFeeds <= vertical.size()) vertical.assign(lineFeeds, '\n');
    } else if (toRow < fromRow) {
        appendCsi(vertical, fromRow - toRow, 'A');
    }
    std::string direct = vertical;
    if (toColumn > fromColumn) appendCsi(direct, toColumn - fromColumn, 'C');
    if (toColumn < fromColumn) appendCsi(direct, fromColumn - toColumn, 'D');
    std::string viaReturn = "\r" + vertical;
    if (toColumn > 1) appendCsi(viaReturn, toColumn - 1, 'C');

    for (std::string* candidate : {&direct, &viaReturn}) {
        if (candidate->size() < best.size()) best = std::move(*candidate);
    }
    return best;
}

void appendParameter(std::string& out, std::string_view parameter) {
    if (parameter.empty()) return;
    if (!out.empty()) out += ';';
    out += parameter;
}

// The SGR parameters that take the foreground from `from` to `to`; after a reset it is the
// terminal's own, plain.
std::string foregroundChange(std::uint8_t from, std::uint8_t to) {
    constexpr std::uint8_t bold = TerminalAttributes::ownForegroundBold;
    std::string out;
    if (from == bold && to != bold) appendParameter(out, "22");
    if (to < 8) {
        appendParameter(out, std::to_string(30 + to));
    } else if (to < 16) {
        appendParameter(out, std::to_string(90 + to - 8));
    } else if (from < 16) {
        appendParameter(out, "39");
    }
    if (to == bold && from != bold) appendParameter(out, "1");
    return out;
}

// The same for the background; after a reset it is the terminal's own, not reversed.
std::string backgroundChange(std::uint8_t from, std::uint8_t to) {
    constexpr std::uint8_t reversed = TerminalAttributes::ownColoursReversed;
    std::string out;
    if (from == reversed && to != reversed) appendParameter(out, "27");
    if (to < 8) {
        appendParameter(out, std::to_string(40 + to));
    } else if (from < 8) {
        appendParameter(out, "49");
    }
    if (to == reversed && from != reversed) appendParameter(out, "7");
    return out;
}

// SGR from the attributes in force to `to`: only what changes, or a full reset where that is
// shorter or nothing is known.
std::string attributeBytes(const std::optional<TerminalAttributes>& from,
                           const TerminalAttributes& to) {
    if (from == to) return {};
    std::string fromReset = "0";
    appendParameter(fromReset, foregroundChange(TerminalAttributes::ownForeground, to.foreground));
    appendParameter(fromReset, backgroundChange(TerminalAttributes::ownBackground, to.background));
    if (to.blink) appendParameter(fromReset, "5");
    const std::string full = "\x1b[" + fromReset + 'm';
    if (!from) return full;

    std::string changes;
    if (from->foreground != to.foreground) {
        appendParameter(changes, foregroundChange(from->foreground, to.foreground));
    }
    if (from->background != to.background) {
        appendParameter(changes, backgroundChange(from->background, to.background));
    }
    if (from->blink != to.blink) appendParameter(changes, to.blink ? "5" : "25");
    changes = "\x1b[" + changes + 'm';
    return changes.size() < full.size() ? changes : full;
}

std::string cursorShapeBytes(std::optional<CursorShape> shape, CursorShapeControl control,
                             int styleAtStart = 0) {
    const bool console = control == CursorShapeControl::LinuxConsole;
    if (!shape) {
        if (console) return "\x1b[?0c";
        return "\x1b[" + std::to_string(styleAtStart) + " q";
    }
    if (*shape == CursorShape::Block) return console ? "\x1b[?4c" : "\x1b[2 q";
    return console ? "\x1b[?2c" : "\x1b[4 q";
}

// The terminal as the drawing of one row leaves it.
struct Pen {
    int row = 0;
    int column = 0;
    std::optional<TerminalAttributes> attributes;
    Row cells{};
    std::string out;
};

// Draws one row from what it shows to what is wanted.
class RowPainter {
  public:
    RowPainter(const Row& wanted, int row, const RenderOptions& options)
        : wanted_(wanted),
          row_(row),
          lineFeed_(options.lineFeedMovesDown),
          erasesInBackground_(options.erasesInBackground) {}

    // The cheapest drawing of the changed cells from `column` on: each one written, or the
    // blank stretch at the end of the row erased from one of its changed cells on.
    Pen paint(Pen pen, int column) const {
        // The cheapest place to erase from so far, and the pen as it was there.
        struct Erasing {
            std::size_t bytes;
            int column;
            std::size_t drawn;
            int penRow;
            int penColumn;
            std::optional<TerminalAttributes> attributes;
        };
        std::optional<Erasing> erasing;
        const int stretch = erasableStretch();
        for (;;) {
            const int changed = nextChanged(pen, column);
            if (changed > columnCount) break;
            if (changed >= stretch) {
                bool overwrite = false;
                const std::size_t bytes =
                    pen.out.size() + reachBytes(pen, changed, overwrite).size() +
                    attributeBytes(pen.attributes,
                                   attributesToWrite(pen.attributes, wanted(changed)))
                        .size() +
                    eraseToEndOfRow.size();
                if (!erasing || bytes < erasing->bytes) {
                    erasing = Erasing{bytes,   changed,    pen.out.size(),
                                      pen.row, pen.column, pen.attributes};
                }
            }
            reach(pen, changed);
            put(pen, changed);
            column = changed + 1;
        }
        // Later writes touch only the cells from the erasing column on, which the erase sets.
        if (erasing && erasing->bytes <= pen.out.size()) {
            pen.out.resize(erasing->drawn);
            pen.row = erasing->penRow;
            pen.column = erasing->penColumn;
            pen.attributes = erasing->attributes;
            reach(pen, erasing->column);
            erase(pen, erasing->column);
        }
        return pen;
    }

    // Moves the cursor to `column`, or writes over the unchanged cells up to it where that is
    // shorter and their attributes are in force already.
    void reach(Pen& pen, int column) const {
        bool overwrite = false;
        pen.out += reachBytes(pen, column, overwrite);
        if (overwrite) {
            for (int c = pen.column; c < column; ++c) {
                pen.cells[c - 1] = {wanted(c).glyph, *pen.attributes};
            }
        }
        pen.row = row_;
        pen.column = column;
    }

  private:
    const ShownCell& wanted(int column) const { return wanted_[column - 1]; }

    // The bytes of `reach`; `overwrite` tells whether they write over the cells on the way.
    std::string reachBytes(const Pen& pen, int column, bool& overwrite) const {
        overwrite = false;
        if (pen.row == row_ && pen.column == column) return {};
        std::string move = moveBytes(pen.row, pen.column, row_, column, lineFeed_);
        if (pen.row == row_ && pen.column != 0 && pen.column < column && pen.attributes) {
            std::string gap;
            bool writable = true;
            for (int c = pen.column; c < column && writable && gap.size() < move.size(); ++c) {
                writable = attributesToWrite(pen.attributes, wanted(c)) == *pen.attributes;
                appendUtf8(gap, wanted(c).glyph);
            }
            if (writable && gap.size() < move.size()) {
                overwrite = true;
                return gap;
            }
        }
        return move;
    }

    int nextChanged(const Pen& pen, int column) const {
        while (column <= columnCount && looksSame(pen.cells[column - 1], wanted(column))) {
            ++column;
        }
        return column;
    }

    // The first column of the stretch of blanks in one erasable background that reaches
    // column 80; past the row when there is none.
    int erasableStretch() const {
        const ShownCell& last = wanted(columnCount);
        if (last.glyph != blank || !erasable(last.attributes, erasesInBackground_)) {
            return columnCount + 1;
        }
        int column = columnCount;
        while (column > 1 && wanted(column - 1).glyph == blank &&
               wanted(column - 1).attributes.background == last.attributes.background) {
            --column;
        }
        return column;
    }

    void setAttributes(Pen& pen, const TerminalAttributes& attributes) const {
        pen.out += attributeBytes(pen.attributes, attributes);
        pen.attributes = attributes;
    }

    // A blank needs only its background; where that changes anyway, the blank takes the
    // attributes of the next glyph on the row in the same background, so that a label in a new
    // colour pair costs one SGR.
    TerminalAttributes attributesFor(const Pen& pen, int column) const {
        const TerminalAttributes plain = attributesToWrite(pen.attributes, wanted(column));
        if (wanted(column).glyph != blank || plain == pen.attributes) return plain;
        for (int c = column + 1; c <= columnCount; ++c) {
            if (wanted(c).attributes.background != plain.background) break;
            if (wanted(c).glyph != blank) return wanted(c).attributes;
        }
        return plain;
    }

    // Writes the cell under the cursor. With autowrap off the cursor stays in column 80.
    void put(Pen& pen, int column) const {
        setAttributes(pen, attributesFor(pen, column));
        appendUtf8(pen.out, wanted(column).glyph);
        pen.cells[column - 1] = {wanted(column).glyph, *pen.attributes};
        pen.column = std::min(column + 1, columnCount);
    }

    // Blanks the rest of the row from the cursor in the wanted background.
    void erase(Pen& pen, int column) const {
        setAttributes(pen, attributesToWrite(pen.attributes, wanted(column)));
        pen.out += eraseToEndOfRow;
        std::fill(pen.cells.begin() + column - 1, pen.cells.end(),
                  ShownCell{blank, *pen.attributes});
    }

    const Row& wanted_;
    int row_;
    bool lineFeed_;
    bool erasesInBackground_;
};

// The appearance is asked once for each code and colour pair in use, not for every cell.
Screen wantedCells(const ScreenModel& model, const Appearance& appearance) {
    std::array<std::optional<char32_t>, 256> glyphs;
    std::array<std::optional<TerminalAttributes>, 32 * 16> attributes;
    Screen cells;
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            const Cell& cell = model.cell(row, column);
            std::optional<char32_t>& glyph = glyphs[cell.code];
            if (!glyph) glyph = appearance.glyphOf(cell.code);
            std::optional<TerminalAttributes>& shown =
                attributes[cell.colour.foreground % 32 * 16 + cell.colour.background % 16];
            if (!shown) shown = appearance.attributesOf(cell.colour);
            // Field by field: copying a whole cell stalls on its odd-sized attributes.
            ShownCell& wanted = cells[index(row, column)];
            wanted.glyph = *glyph;
            wanted.attributes = *shown;
        }
    }
    return cells;
}

Row rowOf(const Screen& cells, int row) {
    Row cellsOfRow;
    std::copy_n(cells.begin() + index(row, 1), columnCount, cellsOfRow.begin());
    return cellsOfRow;
}

Pen penOn(const TerminalView& view, int row) {
    return {view.cursorRow, view.cursorColumn, view.attributes, rowOf(view.cells, row), {}};
}

// What the pen drew on a row becomes what the terminal shows; returns the bytes.
std::string keep(TerminalView& view, int row, const Pen& pen) {
    std::copy(pen.cells.begin(), pen.cells.end(), view.cells.begin() + index(row, 1));
    view.cursorRow = pen.row;
    view.cursorColumn = pen.column;
    view.attributes = pen.attributes;
    return pen.out;
}

// Draws every row that differs.
std::string paintCells(TerminalView& view, const Screen& wanted, const RenderOptions& options) {
    std::string out;
    for (int row = 1; row <= rowCount; ++row) {
        const auto first = index(row, 1);
        if (std::equal(view.cells.begin() + first, view.cells.begin() + first + columnCount,
                       wanted.begin() + first, looksSame)) {
            continue;
        }
        const Row wantedRow = rowOf(wanted, row);
        out += keep(view, row, RowPainter(wantedRow, row, options).paint(penOn(view, row), 1));
    }
    return out;
}

// Erases the whole screen in the background most of the blanks want, or in the terminal's own
// where it erases in nothing else.
std::string eraseAll(TerminalView& view, const Screen& wanted, const RenderOptions& options) {
    view.cellsKnown = true;
    if (!options.erasesInBackground) {
        // Any background but reverse video may stay in force; unknown attributes are set.
        std::string out;
        TerminalAttributes attributes = view.attributes.value_or(
            TerminalAttributes{.foreground = TerminalAttributes::ownForeground,
                               .background = TerminalAttributes::ownBackground});
        if (!view.attributes || !erasable(attributes, true)) {
            attributes.background = TerminalAttributes::ownBackground;
            out = attributeBytes(view.attributes, attributes);
            view.attributes = attributes;
        }
        out += eraseScreen;
        attributes.background = TerminalAttributes::ownBackground;
        view.cells.fill({blank, attributes});
        return out;
    }
    std::map<int, int> blanksByBackground;
    const ShownCell* sample = nullptr;
    for (const ShownCell& cell : wanted) {
        if (cell.glyph != blank || !erasable(cell.attributes, true)) continue;
        const int count = ++blanksByBackground[cell.attributes.background];
        if (!sample || count > blanksByBackground[sample->attributes.background]) sample = &cell;
    }
    ShownCell erased = sample ? *sample : ShownCell{blank, wanted.front().attributes};
    if (!erasable(erased.attributes, true)) {
        erased.attributes.background = TerminalAttributes::ownBackground;
    }
    const TerminalAttributes attributes = attributesToWrite(view.attributes, erased);
    std::string out = attributeBytes(view.attributes, attributes);
    out += eraseScreen;
    view.attributes = attributes;
    view.cells.fill({blank, attributes});
    return out;
}

std::string placeCursor(TerminalView& view, const Screen& wanted, int row, int column,
                        const RenderOptions& options) {
    column = std::min(column, columnCount);  // the pending wrap shows in column 80
    const Row wantedRow = rowOf(wanted, row);
    Pen pen = penOn(view, row);
    RowPainter(wantedRow, row, options).reach(pen, column);
    return keep(view, row, pen);
}

// The cells, then the cursor where the model shows it (or anywhere, while it is hidden).
std::string paintScreen(TerminalView& view, const Screen& wanted, const ScreenModel& model,
                        const RenderOptions& options, bool placeHiddenCursor) {
    std::string out;
    if (!view.cellsKnown) out += eraseAll(view, wanted, options);
    out += paintCells(view, wanted, options);
    if (model.cursorVisible() || placeHiddenCursor) {
        out += placeCursor(view, wanted, model.cursorRow(), model.cursorColumn(), options);
    }
    return out;
}

// What drawing on an erased screen takes at the least: the erase and every glyph.
std::size_t leastAfterErasing(const Screen& wanted) {
    std::size_t bytes = eraseScreen.size();
    for (const ShownCell& cell : wanted) {
        if (cell.glyph == blank) continue;
        bytes += cell.glyph < 0x80 ? 1 : cell.glyph < 0x800 ? 2 : cell.glyph < 0x10000 ? 3 : 4;
    }
    return bytes;
}

// The first cell of the blanks in one erasable background that end the screen, if it ends so.
std::optional<int> blankEnd(const Screen& wanted, const RenderOptions& options) {
    const ShownCell& last = wanted.back();
    if (last.glyph != blank || !erasable(last.attributes, options.erasesInBackground)) {
        return std::nullopt;
    }
    auto first = static_cast<int>(wanted.size()) - 1;
    while (first > 0 && wanted[first - 1].glyph == blank &&
           wanted[first - 1].attributes.background == last.attributes.background) {
        --first;
    }
    return first;
}

// The changes before the blank end of the screen drawn, then the blank end erased in one go
// from the cheapest place between its start and its first change; nothing where the changes
// in the blank end keep to one row, which erasing to the end of that row does as cheaply.
std::optional<std::string> paintErasingBelow(TerminalView& view, const Screen& wanted, int first,
                                             const ScreenModel& model, const RenderOptions& options,
                                             bool placeHiddenCursor) {
    const auto differs = [&](int i) { return !looksSame(view.cells[i], wanted[i]); };
    const auto cellCount = static_cast<int>(wanted.size());
    int changed = first;
    while (changed < cellCount && !differs(changed)) ++changed;
    if (changed == cellCount) return std::nullopt;
    int later = (changed / columnCount + 1) * columnCount;  // the row after the first change
    while (later < cellCount && !differs(later)) ++later;
    if (later == cellCount) return std::nullopt;

    Screen before = wanted;
    std::copy(view.cells.begin() + first, view.cells.end(), before.begin() + first);
    std::string out = paintCells(view, before, options);

    const auto rowOfIndex = [](int i) { return i / columnCount + 1; };
    const auto columnOfIndex = [](int i) { return i % columnCount + 1; };
    const int pen = view.cursorRow == 0 ? -1 : index(view.cursorRow, view.cursorColumn);
    int from = changed;
    std::string move;
    if (pen >= first && pen <= changed) {
        from = pen;
    } else {
        move = moveBytes(view.cursorRow, view.cursorColumn, rowOfIndex(changed),
                         columnOfIndex(changed), options.lineFeedMovesDown);
        for (int row = rowOfIndex(first) + 1; index(row, 1) <= changed; ++row) {
            std::string toRow =
                moveBytes(view.cursorRow, view.cursorColumn, row, 1, options.lineFeedMovesDown);
            if (toRow.size() < move.size()) {
                move = std::move(toRow);
                from = index(row, 1);
            }
        }
    }
    out += move;
    const TerminalAttributes attributes = attributesToWrite(view.attributes, wanted[changed]);
    out += attributeBytes(view.attributes, attributes);
    out += eraseBelow;
    view.attributes = attributes;
    view.cursorRow = rowOfIndex(from);
    view.cursorColumn = columnOfIndex(from);
    std::fill(view.cells.begin() + from, view.cells.end(), ShownCell{blank, attributes});

    if (model.cursorVisible() || placeHiddenCursor) {
        out += placeCursor(view, wanted, model.cursorRow(), model.cursorColumn(), options);
    }
    return out;
}

// The cheapest of drawing over what the terminal shows, of the same with the blank end of the
// screen erased in one go, and of drawing on an erased screen; `erased` tells whether the
// screen was erased on the way.
std::string paintCheapest(TerminalView& view, const ScreenModel& model,
                          const RenderOptions& options, bool placeHiddenCursor, bool& erased) {
    const Screen wanted = wantedCells(model, appearanceOf(options));
    erased = !view.cellsKnown;
    TerminalView best = view;
    std::string bestBytes = paintScreen(best, wanted, model, options, placeHiddenCursor);
    if (view.cellsKnown) {
        if (const std::optional<int> first = blankEnd(wanted, options)) {
            TerminalView below = view;
            std::optional<std::string> belowBytes =
                paintErasingBelow(below, wanted, *first, model, options, placeHiddenCursor);
            if (belowBytes && belowBytes->size() < bestBytes.size()) {
                best = below;
                bestBytes = std::move(*belowBytes);
            }
        }
    }
    if (view.cellsKnown && bestBytes.size() > leastAfterErasing(wanted)) {
        TerminalView cleared = view;
        cleared.cellsKnown = false;
        std::string clearedBytes = paintScreen(cleared, wanted, model, options, placeHiddenCursor);
        if (clearedBytes.size() < bestBytes.size()) {
            view = cleared;
            erased = true;
            return clearedBytes;
        }
    }
    view = best;
    return bestBytes;
}

std::string cursorModeBytes(TerminalView& view, const ScreenModel& model,
                            const RenderOptions& options) {
    std::string out;
    if (!model.cursorVisible()) return out;
    if (view.cursorShape != model.cursorShape()) {
        out += cursorShapeBytes(model.cursorShape(), options.cursorShapes);
        view.cursorShape = model.cursorShape();
        view.cursorShapeChanged = true;
    }
    if (view.cursorVisible != true) {
        out += showCursor;
        view.cursorVisible = true;
    }
    return out;
}

std::string synchronized(const std::string& update) {
    if (update.empty()) return update;
    std::string out;
    out.reserve(update.size() + beginSynchronized.size() + endSynchronized.size());
    out += beginSynchronized;
    out += update;
    out += endSynchronized;
    return out;
}

bool sameCell(const ShownCell& a, const ShownCell& b) {
    return a.glyph == b.glyph && a.attributes == b.attributes;
}

int changedRows(const Screen& before, const Screen& after) {
    int rows = 0;
    for (int row = 1; row <= rowCount; ++row) {
        const auto first = before.begin() + index(row, 1);
        if (!std::equal(first, first + columnCount, after.begin() + index(row, 1), sameCell)) {
            ++rows;
        }
    }
    return rows;
}

// A terminal may show an update before all of it has come. Where that could show a half-drawn
// screen (the update changes more than one row, or erases the screen on the way) it goes in a
// synchronized-update frame. A change within one row shows at worst the way typing does, and
// there the frame would cost more than the change: a typed letter is one byte, the frame 16.
std::string framed(const std::string& update, bool erased, const Screen& before,
                   const Screen& after) {
    if (!erased && changedRows(before, after) <= 1) return update;
    return synchronized(update);
}

// The row the shell's prompt starts on after the program: below the last row that shows
// anything but the blanks of a cleared screen, and not above a visible cursor (on its row when
// it stands in column 1, where a line end leaves it). 0 while the terminal's cells are not
// known. It may lie one row below the screen.
int promptRow(const TerminalView& view, const RenderOptions& options) {
    if (!view.cellsKnown) return 0;
    const std::uint8_t cleared = appearanceOf(options).attributesOf(normalColours).background;
    int row = 1;
    for (int r = rowCount; r >= 1 && row == 1; --r) {
        const auto first = view.cells.begin() + index(r, 1);
        if (std::any_of(first, first + columnCount, [cleared](const ShownCell& cell) {
                return cell.glyph != blank || cell.attributes.background != cleared;
            })) {
            row = r + 1;
        }
    }
    if (view.cursorVisible == true && view.cursorRow > 0) {
        row = std::max(row, view.cursorColumn == 1 ? view.cursorRow : view.cursorRow + 1);
    }
    return row;
}

}  // namespace

std::string renderUpdate(TerminalView& view, const ScreenModel& model,
                         const RenderOptions& options) {
    std::string out;
    if (!view.autowrapOff) {
        out += autowrapOff;
        view.autowrapOff = true;
    }
    if (!model.cursorVisible() && view.cursorVisible != false) {
        out += hideCursor;
        view.cursorVisible = false;
    }
    const Screen before = view.cells;
    bool erased = false;
    out += paintCheapest(view, model, options, false, erased);
    out += cursorModeBytes(view, model, options);
    return framed(out, erased, before, view.cells);
}

std::string renderEnd(TerminalView& view, const ScreenModel& model, const RenderOptions& options) {
    const Screen before = view.cells;
    bool erased = false;
    std::string out = paintCheapest(view, model, options, false, erased);
    view.cursorVisible = model.cursorVisible();  // the prompt goes below the model's cursor
    out += renderHandBack(view, options);
    if (const int row = promptRow(view, options); row > 0) {
        view.cursorRow = std::min(row, rowCount);
        view.cursorColumn = 1;
        const ShownCell erasedCell{blank,
                                   {.foreground = TerminalAttributes::ownForeground,
                                    .background = TerminalAttributes::ownBackground}};
        std::fill(view.cells.begin() + index(view.cursorRow, 1), view.cells.end(), erasedCell);
        view.cellsKnown = row <= rowCount;  // not once the screen has scrolled
    }
    view.attributes.reset();
    view.cursorVisible = true;
    view.cursorShape.reset();
    view.cursorShapeChanged = false;
    view.autowrapOff = false;
    return framed(out, erased, before, view.cells);
}

std::string_view cursorStyleQuery() {
    return "\x1bP$q q\x1b\\\x1b[c";
}

std::string renderHandBack(const TerminalView& view, const RenderOptions& options) {
    std::string out(resetAttributes);
    if (view.cursorShapeChanged) {
        out += cursorShapeBytes(std::nullopt, options.cursorShapes, options.cursorStyleAtStart);
    }
    if (const int row = promptRow(view, options); row > 0) {
        // From the row above, a line feed reaches the row, or scrolls up to it at the bottom.
        out += row == 1 ? cursorPosition(1, 1) : cursorPosition(row - 1, 1) + "\n";
        out += eraseBelow;
    }
    out += showCursor;
    out += autowrapOn;
    return out;
}

}  // namespace screenkit
