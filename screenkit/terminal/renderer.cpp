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
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "screenkit/cp437.h"

namespace screenkit {
namespace {

constexpr int rowCount = TerminalView::rowCount;
constexpr int columnCount = TerminalView::columnCount;
constexpr int cellCount = rowCount * columnCount;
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

[[gnu::hot]] const Appearance& appearanceOf(const RenderOptions& options) {
    static const PcAppearance pc;
    return options.appearance ? *options.appearance : pc;
}

// A cell as one word: the glyph in the low half, the attributes above it, and the cell's last
// byte, which is padding, left out. Rows are compared and made a word per cell.
static_assert(sizeof(ShownCell) == 8 && offsetof(ShownCell, attributes) == 4 &&
              offsetof(TerminalAttributes, background) == 1 &&
              offsetof(TerminalAttributes, blink) == 2);
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
constexpr std::uint64_t cellBits = 0x00ff'ffff'ffff'ffff;

[[gnu::hot]] std::uint64_t bitsOf(const ShownCell& cell) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &cell, sizeof bits);
    return bits & cellBits;
}

std::uint64_t attributeBits(const TerminalAttributes& attributes) {
    return std::uint64_t{attributes.foreground} << 32 | std::uint64_t{attributes.background} << 40 |
           std::uint64_t{attributes.blink} << 48;
}

bool sameCell(const ShownCell& a, const ShownCell& b) {
    return bitsOf(a) == bitsOf(b);
}

// A blank shows only its background; anything else shows all of its attributes.
bool looksSame(const ShownCell& shown, const ShownCell& wanted) {
    if (sameCell(shown, wanted)) return true;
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

[[gnu::hot]] void appendCsi(std::string& out, int n, char final) {
    out += "\x1b[";
    if (n != 1) out += std::to_string(n);
    out += final;
}

[[gnu::hot]] std::string cursorPosition(int row, int column) {
    std::string out = "\x1b[";
    if (row != 1 || column != 1) out += std::to_string(row);
    if (column != 1) out += ';' + std::to_string(column);
    out += 'H';
    return out;
}

int digits(int n) {
    int count = 1;
    for (; n >= 10; n /= 10) ++count;
    return count;
}

// The length of CSI n final, n left out where it is 1.
std::size_t csiLength(int n) {
    return static_cast<std::size_t>(3 + (n != 1 ? digits(n) : 0));
}

// The shortest way from one cell to another: absolute, or relative moves with or without CR.
// Each way is measured before the shortest is written.
[[gnu::hot]] std::string moveBytes(int fromRow, int fromColumn, int toRow, int toColumn,
                                   bool lineFeed) {
    enum class Way : std::uint8_t { Absolute, Direct, ViaReturn };
    Way way = Way::Absolute;
    if (fromRow != 0 && fromColumn != 0) {
        std::size_t best = 3;  // CSI H
        if (toRow != 1 || toColumn != 1) best += static_cast<std::size_t>(digits(toRow));
        if (toColumn != 1) best += static_cast<std::size_t>(1 + digits(toColumn));
        std::size_t vertical = 0;
        if (toRow > fromRow) {
            vertical = csiLength(toRow - fromRow);
            const auto lineFeeds = static_cast<std::size_t>(toRow - fromRow);
            if (lineFeed && lineFeeds <= vertical) vertical = lineFeeds;
        } else if (toRow < fromRow) {
            vertical = csiLength(fromRow - toRow);
        }
        const std::size_t direct =
            vertical + (toColumn != fromColumn ? csiLength(std::abs(toColumn - fromColumn)) : 0);
        const std::size_t viaReturn = 1 + vertical + (toColumn > 1 ? csiLength(toColumn - 1) : 0);
        if (direct < best) {
            best = direct;
            way = Way::Direct;
        }
        if (viaReturn < best) way = Way::ViaReturn;
    }
    if (way == Way::Absolute) return cursorPosition(toRow, toColumn);

    std::string out;
    if (way == Way::ViaReturn) out += '\r';
    if (toRow > fromRow) {
        const auto lineFeeds = static_cast<std::size_t>(toRow - fromRow);
        if (lineFeed && lineFeeds <= csiLength(toRow - fromRow)) {
            out.append(lineFeeds, '\n');
        } else {
            appendCsi(out, toRow - fromRow, 'B');
        }
    } else if (toRow < fromRow) {
        appendCsi(out, fromRow - toRow, 'A');
    }
    if (way == Way::ViaReturn) {
        if (toColumn > 1) appendCsi(out, toColumn - 1, 'C');
    } else if (toColumn > fromColumn) {
        appendCsi(out, toColumn - fromColumn, 'C');
    } else if (toColumn < fromColumn) {
        appendCsi(out, fromColumn - toColumn, 'D');
    }
    return out;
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
[[gnu::hot]] std::string attributeBytes(const std::optional<TerminalAttributes>& from,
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

// Whether the cursor may reach `column` of `row` by writing over the cells on the way, where that
// is shorter than a move and their attributes are in force already: only rightwards on its row.
bool mayWriteOver(int cursorRow, int cursorColumn,
                  const std::optional<TerminalAttributes>& attributes, int row, int column) {
    return cursorRow == row && cursorColumn != 0 && cursorColumn < column && attributes;
}

// A row of the view, copied as bytes: made as a Row first, each cell would be set only to be
// written over.
[[gnu::hot]] Row shownRow(const TerminalView& view, int row) {
    std::array<std::byte, sizeof(Row)> bytes;
    std::memcpy(bytes.data(), &view.cells[index(row, 1)], bytes.size());
    return __builtin_bit_cast(Row, bytes);  // std::bit_cast, which the web build's library lacks
}

// The terminal as the drawing of one row leaves it, with the columns the drawing wrote and the
// columns it found changed (0: none).
struct Pen {
    // On the row `drawn` as the view shows it, with the view's cursor and attributes.
    [[gnu::hot]] Pen(const TerminalView& view, int drawn)
        : row(view.cursorRow),
          column(view.cursorColumn),
          attributes(view.attributes),
          cells(shownRow(view, drawn)) {}

    int row = 0;
    int column = 0;
    std::optional<TerminalAttributes> attributes;
    Row cells;
    std::string out;
    int firstWritten = columnCount + 1;
    int lastWritten = 0;
    int firstChanged = 0;
    int lastChanged = 0;

    void wrote(int first, int last) {
        firstWritten = std::min(first, firstWritten);
        lastWritten = std::max(last, lastWritten);
    }
};

// Draws one row from what it shows to what is wanted.
class RowPainter {
  public:
    RowPainter(const Row& wanted, int row, const RenderOptions& options, RenderWork* work)
        : wanted_(wanted),
          row_(row),
          lineFeed_(options.lineFeedMovesDown),
          erasesInBackground_(options.erasesInBackground),
          work_(work) {}

    // The cheapest drawing of the changed cells, which lie in the columns `column` to `last`:
    // each one written, or the blank stretch at the end of the row erased from one of its
    // changed cells on. `stretch`: where that stretch starts, if the caller knows it.
    [[gnu::hot]] void paint(Pen& pen, int column, int last = columnCount,
                            std::optional<int> stretch = std::nullopt) const {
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
        if (!stretch) stretch = erasableStretch();
        for (;;) {
            const int changed = nextChanged(pen, column, last);
            if (changed > last) break;
            if (pen.firstChanged == 0) pen.firstChanged = changed;
            pen.lastChanged = changed;
            if (changed >= *stretch) {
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
    }

    // Moves the cursor to `column`, or writes over the unchanged cells up to it where that is
    // shorter and their attributes are in force already.
    [[gnu::hot]] void reach(Pen& pen, int column) const {
        bool overwrite = false;
        pen.out += reachBytes(pen, column, overwrite);
        if (overwrite) {
            for (int c = pen.column; c < column; ++c) {
                pen.cells[c - 1] = {wanted(c).glyph, *pen.attributes};
            }
            pen.wrote(pen.column, column - 1);
            painted(column - pen.column);
        }
        pen.row = row_;
        pen.column = column;
    }

  private:
    const ShownCell& wanted(int column) const { return wanted_[column - 1]; }

    // The bytes of `reach`; `overwrite` tells whether they write over the cells on the way.
    [[gnu::hot]] std::string reachBytes(const Pen& pen, int column, bool& overwrite) const {
        overwrite = false;
        if (pen.row == row_ && pen.column == column) return {};
        std::string move = moveBytes(pen.row, pen.column, row_, column, lineFeed_);
        if (mayWriteOver(pen.row, pen.column, pen.attributes, row_, column)) {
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

    // The first cell from `column` to `last` that does not look as wanted; past `last` if none.
    int nextChanged(const Pen& pen, int column, int last) const {
        const int from = column;
        while (column <= last && looksSame(pen.cells[column - 1], wanted(column))) ++column;
        if (work_ && from <= last) {
            work_->cellsCompared += static_cast<std::size_t>(std::min(column, last) - from + 1);
        }
        return column;
    }

    void painted(int cells) const {
        if (work_) work_->cellsPainted += static_cast<std::size_t>(cells);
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
        pen.wrote(column, column);
        painted(1);
        pen.column = std::min(column + 1, columnCount);
    }

    // Blanks the rest of the row from the cursor in the wanted background.
    void erase(Pen& pen, int column) const {
        setAttributes(pen, attributesToWrite(pen.attributes, wanted(column)));
        pen.out += eraseToEndOfRow;
        std::fill(pen.cells.begin() + column - 1, pen.cells.end(),
                  ShownCell{blank, *pen.attributes});
        pen.wrote(column, columnCount);
        painted(columnCount - column + 1);
    }

    const Row& wanted_;
    int row_;
    bool lineFeed_;
    bool erasesInBackground_;
    RenderWork* work_;
};

std::uint8_t utf8Length(char32_t glyph) {
    return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4;
}

// Room for the rows a trial drawing saves, each row at most once. A typed key saves one: that
// lies in the pool itself, and only an update of more rows takes room from the heap. Room on the
// stack for all of them would be 16 KB, every page of which the stack's guard probes at every
// update.
class RowPool {
  public:
    RowPool() = default;
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;

    // The row's cells are left as they are: its maker writes every one. A Row is an aggregate,
    // so the bytes of the pool hold one without a constructor (which would set each cell).
    [[gnu::hot]] Row& take() {
        if (used_ < inlineRows) return *std::launder(reinterpret_cast<Row*>(storage_[used_++]));
        // Room for every row once, so the copies handed out never move.
        if (more_.empty()) more_.reserve(rowCount - inlineRows);
        assert(more_.size() < more_.capacity());
        ++used_;
        return more_.emplace_back();
    }

  private:
    static constexpr int inlineRows = 1;

    int used_ = 0;
    alignas(Row) std::byte storage_[inlineRows][sizeof(Row)];
    std::vector<Row> more_;
};

// Which rows have a copy in the pool.
class RowSlots {
  public:
    explicit RowSlots(RowPool& pool) : pool_(pool) {}

    const Row* find(int row) const { return rows_[row - 1]; }
    Row& make(int row) {
        Row& made = pool_.take();
        rows_[row - 1] = &made;
        return made;
    }

  private:
    RowPool& pool_;
    std::array<Row*, rowCount> rows_{};
};

// The model's cells as the terminal is to show them, each row brought up to date with the
// model the first time it is asked for: an update reads the rows that changed since the view
// last saw them, and few others.
class WantedScreen {
  public:
    WantedScreen(const ScreenModel& model, const Appearance& appearance, TerminalView& view,
                 RenderWork* work)
        : model_(model),
          appearance_(appearance),
          view_(view),
          made_(madeIn(view, appearance)),
          work_(work) {
        const bool seen = view.cellsKnown && view.appearanceSeen == &appearance;
        for (int row = 1; row <= rowCount; ++row) {
            changed_[row - 1] = !seen || view.rowStamps[row - 1] != model.rowStamp(row);
        }
        firstChangedColumn_.fill(1);
        lastChangedColumn_.fill(columnCount);
    }

    // The row may differ from what the terminal shows; every other row looks as wanted.
    bool changed(int row) const { return changed_[row - 1]; }

    [[gnu::hot]] const Row& row(int row) {
        if (!made_.made[row - 1] || made_.stamps[row - 1] != model_.rowStamp(row)) update(row);
        return rowOf(row);
    }
    const ShownCell& cell(int at) { return row(at / columnCount + 1)[at % columnCount]; }

    const ShownRowSummary& summary(int row) {
        if (!changed(row)) return view_.rowSummaries[row - 1];
        return madeSummary(row);
    }

    // The summary of the row as wanted, made where it has to be.
    const ShownRowSummary& madeSummary(int row) {
        this->row(row);
        return made_.summaries[row - 1];
    }

    // The first and last column of the row, once made, where the terminal may show something
    // else than wanted: the model's cells that changed since the row the terminal shows, where
    // that row was made too; all columns where not. Empty (first past last) where none changed.
    std::pair<int, int> changedColumns(int row) const {
        return {firstChangedColumn_[row - 1], lastChangedColumn_[row - 1]};
    }

  private:
    // The rows as made so far, in `appearance`: made anew, with its glyphs, for another one.
    static WantedRows& madeIn(TerminalView& view, const Appearance& appearance) {
        WantedRows& made = view.wanted;
        if (made.appearance == &appearance) return made;
        for (int code = 0; code < 256; ++code) {
            const char32_t glyph = appearance.glyphOf(static_cast<std::uint8_t>(code));
            made.glyphs[code] = glyph;
            made.glyphBytes[code] = glyph == blank ? 0 : utf8Length(glyph);
        }
        made.made.fill(false);
        made.appearance = &appearance;
        return made;
    }

    Row& rowOf(int row) {
        // The cells of a row lie as a Row's do, and a Row is an aggregate of them.
        static_assert(sizeof(Row) == columnCount * sizeof(ShownCell));
        return *std::launder(reinterpret_cast<Row*>(&made_.cells[index(row, 1)]));
    }

    // Makes the columns of the row that differ from the model's cells it was made of: all of
    // them where it was never made.
    [[gnu::hot]] void update(int row) {
        const Cell* const source = &model_.cell(row, 1);
        Cell* const kept = &made_.sources[index(row, 1)];
        ShownRowSummary& summary = made_.summaries[row - 1];
        const std::uint8_t* const lengths = made_.glyphBytes.data();
        const bool wasMade = made_.made[row - 1];
        // The terminal shows the row as it was last made: the cells that changed since are all
        // that may look otherwise than wanted. (A stamp of 0 in the view tells nothing.)
        const bool shownAsMade =
            wasMade && view_.cellsKnown && view_.appearanceSeen == &appearance_ &&
            view_.rowStamps[row - 1] != 0 && view_.rowStamps[row - 1] == made_.stamps[row - 1];
        int first = 1;
        int last = columnCount;
        unsigned glyphBytes = 0;
        if (wasMade) {
            const auto [firstByte, lastByte] = differingBytes(source, kept);
            if (firstByte > lastByte) {
                if (work_) work_->cellsCompared += columnCount;
                if (shownAsMade) noteChangedColumns(row, columnCount + 1, columnCount);
                made_.stamps[row - 1] = model_.rowStamp(row);
                return;
            }
            first = firstByte / static_cast<int>(sizeof(Cell)) + 1;
            last = lastByte / static_cast<int>(sizeof(Cell)) + 1;
            if (shownAsMade) noteChangedColumns(row, first, last);
            if (work_) {
                work_->cellsCompared +=
                    static_cast<std::size_t>(std::min(first + columnCount - last + 1, columnCount));
            }
            glyphBytes = summary.glyphBytes;
            for (int column = first; column <= last; ++column) {
                glyphBytes -= lengths[kept[column - 1].code];
            }
        }
        // The appearance is asked for the attributes once for each run of cells in one colour
        // pair, not for every cell; each cell is written as one word.
        Row& cells = rowOf(row);
        ColourPair colour = source[first - 1].colour;
        std::uint64_t attributes = attributeBits(appearance_.attributesOf(colour));
        // In locals: the cells written could otherwise alias the table.
        const char32_t* const glyphs = made_.glyphs.data();
        for (int column = first; column <= last; ++column) {
            const Cell& cell = source[column - 1];
            if (cell.colour.foreground != colour.foreground ||
                cell.colour.background != colour.background) [[unlikely]] {
                colour = cell.colour;
                attributes = attributeBits(appearance_.attributesOf(colour));
            }
            const std::uint64_t bits = glyphs[cell.code] | attributes;
            std::memcpy(static_cast<void*>(&cells[column - 1]), &bits, sizeof bits);
            glyphBytes += lengths[cell.code];
        }
        std::copy(source + first - 1, source + last, kept + first - 1);
        summary.glyphBytes = static_cast<std::uint16_t>(glyphBytes);
        noteBlankEnd(summary, cells, wasMade ? last : columnCount);
        made_.made[row - 1] = true;
        made_.stamps[row - 1] = model_.rowStamp(row);
    }

    void noteChangedColumns(int row, int first, int last) {
        firstChangedColumn_[row - 1] = static_cast<std::uint8_t>(first);
        lastChangedColumn_[row - 1] = static_cast<std::uint8_t>(last);
    }

    // The first and the last byte where two rows of the model's cells differ (the first past
    // the last where none does), looked for a word at a time.
    static std::pair<int, int> differingBytes(const Cell* one, const Cell* other) {
        static_assert(sizeof(Cell) == 3 && columnCount * sizeof(Cell) % 8 == 0);
        constexpr int size = columnCount * sizeof(Cell);
        const auto* a = reinterpret_cast<const unsigned char*>(one);
        const auto* b = reinterpret_cast<const unsigned char*>(other);
        const auto differing = [&](int at) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a + at, sizeof x);
            std::memcpy(&y, b + at, sizeof y);
            return x ^ y;
        };
        int first = 0;
        std::uint64_t bits = 0;
        while (first < size && (bits = differing(first)) == 0) first += 8;
        if (first == size) return {size, size - 1};
        first += std::countr_zero(bits) / 8;
        int last = size - 8;
        while ((bits = differing(last)) == 0) last -= 8;
        last += 7 - std::countl_zero(bits) / 8;
        return {first, last};
    }

    // The blanks in one background that end the row, after its columns up to `last` may have
    // changed: the columns after it hold what they held.
    static void noteBlankEnd(ShownRowSummary& summary, const Row& cells, int last) {
        const ShownCell& end = cells.back();
        int column = 0;
        if (last == columnCount) {
            column = end.glyph == blank ? columnCount : columnCount + 1;
        } else if (summary.blankEndColumn > last + 1) {
            return;  // the cell before the blank end, and all after it, are as they were
        } else {
            column = last + 1;
        }
        if (column <= columnCount) {
            while (column > 1 && cells[column - 2].glyph == blank &&
                   cells[column - 2].attributes.background == end.attributes.background) {
                --column;
            }
        }
        summary.blankEndColumn = static_cast<std::uint8_t>(column);
        summary.blankEndBackground = end.attributes.background;
    }

    const ScreenModel& model_;
    const Appearance& appearance_;
    const TerminalView& view_;
    WantedRows& made_;
    RenderWork* work_;
    std::array<bool, rowCount> changed_{};
    std::array<std::uint8_t, rowCount> firstChangedColumn_;
    std::array<std::uint8_t, rowCount> lastChangedColumn_;
};

// The rows a trial drawing changed, as they were before it, and the pen: another drawing starts
// over from the same view without a copy of the whole view.
class Trial {
  public:
    [[gnu::hot]] Trial(const TerminalView& view, RowPool& pool)
        : rows_(pool),
          cursorRow_(view.cursorRow),
          cursorColumn_(view.cursorColumn),
          attributes_(view.attributes),
          cellsKnown_(view.cellsKnown) {}

    // Before the row changes.
    [[gnu::hot]] void save(const TerminalView& view, int row) {
        if (rows_.find(row)) return;
        std::copy_n(view.cells.begin() + index(row, 1), columnCount, rows_.make(row).begin());
    }

    void undo(TerminalView& view) const {
        for (int row = 1; row <= rowCount; ++row) {
            if (const Row* saved = rows_.find(row)) {
                std::copy(saved->begin(), saved->end(), view.cells.begin() + index(row, 1));
            }
        }
        view.cursorRow = cursorRow_;
        view.cursorColumn = cursorColumn_;
        view.attributes = attributes_;
        view.cellsKnown = cellsKnown_;
    }

  private:
    RowSlots rows_;
    int cursorRow_;
    int cursorColumn_;
    std::optional<TerminalAttributes> attributes_;
    bool cellsKnown_;
};

// One update's drawing of the model on the view. It looks only at the rows that changed since
// the view last saw them (every row after the screen is erased), and a drawing that may lose to
// a cheaper one is drawn as a trial and undone.
class Painting {
  public:
    [[gnu::hot]] Painting(TerminalView& view, const ScreenModel& model,
                          const RenderOptions& options, RenderWork* work)
        : view_(view),
          model_(model),
          options_(options),
          appearance_(appearanceOf(options)),
          wanted_(model, appearance_, view, work),
          work_(work) {}

    // The cheapest of drawing over what the terminal shows, of the same with the blank end of
    // the screen erased in one go, and of drawing on an erased screen.
    [[gnu::hot]] std::string cheapest() {
        if (!view_.cellsKnown) {
            erased_ = true;
            return paintScreen();
        }
        Trial trial(view_, rows_);
        trial_ = &trial;
        std::string best = paintScreen();
        std::optional<int> erasedBelow;
        if (const std::optional<int> first = blankEnd(); first && changedRowsFrom(*first) > 1) {
            startOver(trial);
            std::string below = paintErasingBelow(*first);
            if (below.size() < best.size()) {
                best = std::move(below);
                erasedBelow = first;
            } else {
                startOver(trial);
                best = paintScreen();
            }
        }
        if (best.size() > leastAfterErasing()) {
            startOver(trial);
            view_.cellsKnown = false;
            std::string cleared = paintScreen();
            if (cleared.size() < best.size()) {
                erased_ = true;
                trial_ = nullptr;
                return cleared;
            }
            startOver(trial);
            best = erasedBelow ? paintErasingBelow(*erasedBelow) : paintScreen();
        }
        trial_ = nullptr;
        return best;
    }

    // The screen was erased on the way.
    bool erased() const { return erased_; }

    // The update could show a half-drawn screen: it erases the screen, or changes more than
    // one row.
    bool couldShowHalfDrawn() const {
        return erased_ || std::count(rowsChanged_.begin(), rowsChanged_.end(), true) > 1;
    }

    // Every row shows the model's row now: the view keeps their stamps.
    [[gnu::hot]] void noteRowsShown() {
        for (int row = 1; row <= rowCount; ++row) {
            if (!wanted_.changed(row)) continue;
            view_.rowSummaries[row - 1] = wanted_.summary(row);
            view_.rowStamps[row - 1] = model_.rowStamp(row);
        }
        view_.appearanceSeen = &appearance_;
    }

  private:
    void startOver(const Trial& trial) {
        trial.undo(view_);
        allRows_ = false;
        rowsChanged_.fill(false);
    }

    bool looked(int row) const { return allRows_ || wanted_.changed(row); }

    void compared(std::size_t cells) const {
        if (work_) work_->cellsCompared += cells;
    }

    // The cells, then the cursor where the model shows it.
    [[gnu::hot]] std::string paintScreen() {
        std::string out;
        if (!view_.cellsKnown) out += eraseAll();
        out += paintCells(cellCount);
        if (model_.cursorVisible()) out += placeCursor(model_.cursorRow(), model_.cursorColumn());
        return out;
    }

    // Where the blanks in one erasable background that end the row as wanted start; past the
    // row where it ends otherwise.
    int stretchOf(int row) {
        const ShownRowSummary& summary = wanted_.madeSummary(row);
        const TerminalAttributes end{.background = summary.blankEndBackground};
        if (!erasable(end, options_.erasesInBackground)) return columnCount + 1;
        return summary.blankEndColumn;
    }

    // Draws every row that differs, up to the cell `stopAt`: from there on the cells stay as
    // the terminal shows them.
    [[gnu::hot]] std::string paintCells(int stopAt) {
        std::string out;
        for (int row = 1; row <= rowCount && index(row, 1) < stopAt; ++row) {
            if (!looked(row)) continue;
            const Row& wantedRow = wanted_.row(row);
            Pen pen(view_, row);
            // Where the screen was erased on the way, every cell may have changed.
            const auto [first, last] =
                allRows_ ? std::pair{1, columnCount} : wanted_.changedColumns(row);
            if (index(row, columnCount) < stopAt) {
                RowPainter(wantedRow, row, options_, work_).paint(pen, first, last, stretchOf(row));
            } else {
                Row partly = wantedRow;
                std::copy(view_.cells.begin() + stopAt,
                          view_.cells.begin() + index(row, columnCount) + 1,
                          partly.begin() + (stopAt - index(row, 1)));
                RowPainter(partly, row, options_, work_).paint(pen, 1);
            }
            out += keep(row, std::move(pen));
        }
        return out;
    }

    // What the pen drew on a row becomes what the terminal shows; returns the bytes.
    [[gnu::hot]] std::string keep(int row, Pen&& pen) {
        if (pen.firstWritten <= pen.lastWritten) {
            const auto shown = view_.cells.begin() + index(row, 1);
            const auto first = pen.cells.begin() + pen.firstWritten - 1;
            const auto last = pen.cells.begin() + pen.lastWritten;
            compared(static_cast<std::size_t>(last - first));
            if (!std::equal(first, last, shown + (pen.firstWritten - 1), sameCell)) {
                rowsChanged_[row - 1] = true;
                if (trial_) trial_->save(view_, row);
                std::copy(first, last, shown + (pen.firstWritten - 1));
            }
        }
        if (pen.firstChanged != 0 && !allRows_) {
            firstChanged_[row - 1] = pen.firstChanged;
            lastChanged_[row - 1] = pen.lastChanged;
        }
        view_.cursorRow = pen.row;
        view_.cursorColumn = pen.column;
        view_.attributes = pen.attributes;
        return std::move(pen.out);
    }

    // Every cell of the screen becomes the same blank: every row is drawn from now on.
    void fillAll(const ShownCell& cell) {
        for (int row = 1; row <= rowCount; ++row) {
            if (trial_) trial_->save(view_, row);
            rowsChanged_[row - 1] = true;
        }
        view_.cells.fill(cell);
        if (work_) work_->cellsPainted += cellCount;
        allRows_ = true;
    }

    // Erases the whole screen in the background most of the blanks want, or in the terminal's
    // own where it erases in nothing else.
    std::string eraseAll() {
        view_.cellsKnown = true;
        if (!options_.erasesInBackground) {
            // Any background but reverse video may stay in force; unknown attributes are set.
            std::string out;
            TerminalAttributes attributes = view_.attributes.value_or(
                TerminalAttributes{.foreground = TerminalAttributes::ownForeground,
                                   .background = TerminalAttributes::ownBackground});
            if (!view_.attributes || !erasable(attributes, true)) {
                attributes.background = TerminalAttributes::ownBackground;
                out = attributeBytes(view_.attributes, attributes);
                view_.attributes = attributes;
            }
            out += eraseScreen;
            attributes.background = TerminalAttributes::ownBackground;
            fillAll({blank, attributes});
            return out;
        }
        std::map<int, int> blanksByBackground;
        const ShownCell* sample = nullptr;
        for (int row = 1; row <= rowCount; ++row) {
            for (const ShownCell& cell : wanted_.row(row)) {
                if (cell.glyph != blank || !erasable(cell.attributes, true)) continue;
                const int count = ++blanksByBackground[cell.attributes.background];
                if (!sample || count > blanksByBackground[sample->attributes.background]) {
                    sample = &cell;
                }
            }
        }
        ShownCell erased = sample ? *sample : ShownCell{blank, wanted_.row(1).front().attributes};
        if (!erasable(erased.attributes, true)) {
            erased.attributes.background = TerminalAttributes::ownBackground;
        }
        const TerminalAttributes attributes = attributesToWrite(view_.attributes, erased);
        std::string out = attributeBytes(view_.attributes, attributes);
        out += eraseScreen;
        view_.attributes = attributes;
        fillAll({blank, attributes});
        return out;
    }

    [[gnu::hot]] std::string placeCursor(int row, int column) {
        column = std::min(column, columnCount);  // the pending wrap shows in column 80
        if (view_.cursorRow == row && view_.cursorColumn == column) return {};
        // Only a drawing that may write over cells needs the row's copy.
        if (!mayWriteOver(view_.cursorRow, view_.cursorColumn, view_.attributes, row, column)) {
            std::string move = moveBytes(view_.cursorRow, view_.cursorColumn, row, column,
                                         options_.lineFeedMovesDown);
            view_.cursorRow = row;
            view_.cursorColumn = column;
            return move;
        }
        Pen pen(view_, row);
        RowPainter(wanted_.row(row), row, options_, work_).reach(pen, column);
        return keep(row, std::move(pen));
    }

    // What drawing on an erased screen takes at the least: the erase and every glyph.
    [[gnu::hot]] std::size_t leastAfterErasing() {
        std::size_t bytes = eraseScreen.size();
        for (int row = 1; row <= rowCount; ++row) bytes += wanted_.summary(row).glyphBytes;
        return bytes;
    }

    // The first cell of the blanks in one erasable background that end the screen, if it ends
    // so.
    [[gnu::hot]] std::optional<int> blankEnd() {
        const ShownRowSummary& last = wanted_.summary(rowCount);
        const TerminalAttributes background{.background = last.blankEndBackground};
        if (last.blankEndColumn > columnCount ||
            !erasable(background, options_.erasesInBackground)) {
            return std::nullopt;
        }
        int row = rowCount;
        int column = last.blankEndColumn;
        while (row > 1 && column == 1) {
            const ShownRowSummary& above = wanted_.summary(row - 1);
            if (above.blankEndColumn > columnCount ||
                above.blankEndBackground != last.blankEndBackground) {
                break;
            }
            --row;
            column = above.blankEndColumn;
        }
        return index(row, column);
    }

    // The rows with cells that differ from the cell `first` on, as the drawing over what the
    // terminal shows found them.
    int changedRowsFrom(int first) const {
        const int firstRow = first / columnCount + 1;
        int rows = 0;
        for (int row = firstRow; row <= rowCount; ++row) {
            const int last = lastChanged_[row - 1];
            if (last != 0 && (row > firstRow || last > first % columnCount)) ++rows;
        }
        return rows;
    }

    // The first cell from `from` on that does not look as wanted; the screen's size if none.
    int nextDifference(int from) {
        for (int at = from; at < cellCount;) {
            const int row = at / columnCount + 1;
            if (!looked(row)) {
                at = row * columnCount;
                continue;
            }
            compared(1);
            if (!looksSame(view_.cells[at], wanted_.cell(at))) return at;
            ++at;
        }
        return cellCount;
    }

    // The changes before the blank end of the screen drawn, then the blank end erased in one go
    // from the cheapest place between its start and its first change. Only where the changes
    // in the blank end reach more than one row: within one, erasing to the end of that row
    // does as well.
    std::string paintErasingBelow(int first) {
        const int changed = nextDifference(first);
        std::string out = paintCells(first);

        const auto rowOfIndex = [](int i) { return i / columnCount + 1; };
        const auto columnOfIndex = [](int i) { return i % columnCount + 1; };
        const int pen = view_.cursorRow == 0 ? -1 : index(view_.cursorRow, view_.cursorColumn);
        int from = changed;
        std::string move;
        if (pen >= first && pen <= changed) {
            from = pen;
        } else {
            move = moveBytes(view_.cursorRow, view_.cursorColumn, rowOfIndex(changed),
                             columnOfIndex(changed), options_.lineFeedMovesDown);
            for (int row = rowOfIndex(first) + 1; index(row, 1) <= changed; ++row) {
                std::string toRow = moveBytes(view_.cursorRow, view_.cursorColumn, row, 1,
                                              options_.lineFeedMovesDown);
                if (toRow.size() < move.size()) {
                    move = std::move(toRow);
                    from = index(row, 1);
                }
            }
        }
        out += move;
        const TerminalAttributes attributes =
            attributesToWrite(view_.attributes, wanted_.cell(changed));
        out += attributeBytes(view_.attributes, attributes);
        out += eraseBelow;
        view_.attributes = attributes;
        view_.cursorRow = rowOfIndex(from);
        view_.cursorColumn = columnOfIndex(from);
        const ShownCell erased{blank, attributes};
        for (int row = rowOfIndex(from); row <= rowCount; ++row) {
            const auto begin = view_.cells.begin() + std::max(from, index(row, 1));
            const auto end = view_.cells.begin() + index(row, columnCount) + 1;
            compared(static_cast<std::size_t>(end - begin));
            if (std::all_of(begin, end,
                            [&](const ShownCell& cell) { return sameCell(cell, erased); })) {
                continue;
            }
            rowsChanged_[row - 1] = true;
            if (trial_) trial_->save(view_, row);
            std::fill(begin, end, erased);
            if (work_) work_->cellsPainted += static_cast<std::size_t>(end - begin);
        }

        if (model_.cursorVisible()) out += placeCursor(model_.cursorRow(), model_.cursorColumn());
        return out;
    }

    TerminalView& view_;
    const ScreenModel& model_;
    const RenderOptions& options_;
    const Appearance& appearance_;
    RowPool rows_;  // for the rows a trial saves
    WantedScreen wanted_;
    RenderWork* work_;
    Trial* trial_ = nullptr;
    bool allRows_ = false;  // the screen was erased: every row is drawn
    bool erased_ = false;
    std::array<bool, rowCount> rowsChanged_{};  // rows whose cells the drawing changed
    // The first and last column per row that did not look as wanted before the drawing; 0:
    // none.
    std::array<int, rowCount> firstChanged_{};
    std::array<int, rowCount> lastChanged_{};
};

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

// Whether a row shows anything but the blanks of a cleared screen; from its summary where the
// view knows the row, from its cells where not.
bool showsMore(const TerminalView& view, int row, std::uint8_t cleared,
               const Appearance& appearance) {
    if (view.rowStamps[row - 1] != 0 && view.appearanceSeen == &appearance) {
        const ShownRowSummary& summary = view.rowSummaries[row - 1];
        return summary.blankEndColumn != 1 || summary.blankEndBackground != cleared;
    }
    const auto first = view.cells.begin() + index(row, 1);
    return std::any_of(first, first + columnCount, [cleared](const ShownCell& cell) {
        return cell.glyph != blank || cell.attributes.background != cleared;
    });
}

// The row the shell's prompt starts on after the program: below the last row that shows
// anything but the blanks of a cleared screen, and not above a visible cursor (on its row when
// it stands in column 1, where a line end leaves it). 0 while the terminal's cells are not
// known. It may lie one row below the screen.
[[gnu::hot]] int promptRow(const TerminalView& view, const RenderOptions& options) {
    if (!view.cellsKnown) return 0;
    const Appearance& appearance = appearanceOf(options);
    const std::uint8_t cleared = appearance.attributesOf(normalColours).background;
    int row = 1;
    for (int r = rowCount; r >= 1 && row == 1; --r) {
        if (showsMore(view, r, cleared, appearance)) row = r + 1;
    }
    if (view.cursorVisible == true && view.cursorRow > 0) {
        row = std::max(row, view.cursorColumn == 1 ? view.cursorRow : view.cursorRow + 1);
    }
    return row;
}

}  // namespace

[[gnu::hot]] std::string renderUpdate(TerminalView& view, const ScreenModel& model,
                                      const RenderOptions& options, RenderWork* work) {
    std::string out;
    if (!view.autowrapOff) {
        out += autowrapOff;
        view.autowrapOff = true;
    }
    if (!model.cursorVisible() && view.cursorVisible != false) {
        out += hideCursor;
        view.cursorVisible = false;
    }
    Painting painting(view, model, options, work);
    out += painting.cheapest();
    painting.noteRowsShown();
    out += cursorModeBytes(view, model, options);
    // A terminal may show an update before all of it has come. Where that could show a
    // half-drawn screen the update goes in a synchronized-update frame. A change within one row
    // shows at worst the way typing does, and there the frame would cost more than the change:
    // a typed letter is one byte, the frame 16.
    return painting.couldShowHalfDrawn() ? synchronized(out) : out;
}

std::string renderEnd(TerminalView& view, const ScreenModel& model, const RenderOptions& options) {
    const Screen before = view.cells;
    Painting painting(view, model, options, nullptr);
    std::string out = painting.cheapest();
    painting.noteRowsShown();
    view.cursorVisible = model.cursorVisible();  // the prompt goes below the model's cursor
    out += renderHandBack(view, options);
    if (const int row = promptRow(view, options); row > 0) {
        view.cursorRow = std::min(row, rowCount);
        view.cursorColumn = 1;
        const ShownCell erasedCell{blank,
                                   {.foreground = TerminalAttributes::ownForeground,
                                    .background = TerminalAttributes::ownBackground}};
        std::fill(view.cells.begin() + index(view.cursorRow, 1), view.cells.end(), erasedCell);
        std::fill(view.rowStamps.begin() + view.cursorRow - 1, view.rowStamps.end(), 0);
        view.cellsKnown = row <= rowCount;  // not once the screen has scrolled
    }
    view.attributes.reset();
    view.cursorVisible = true;
    view.cursorShape.reset();
    view.cursorShapeChanged = false;
    view.autowrapOff = false;
    if (!painting.erased() && changedRows(before, view.cells) <= 1) return out;
    return synchronized(out);
}

std::string_view cursorStyleQuery() {
    return "\x1bP$q q\x1b\\\x1b[c";
}

[[gnu::hot]] HandBackPlace handBackPlace(const TerminalView& view, const RenderOptions& options) {
    return {.promptRow = promptRow(view, options), .cursorShapeChanged = view.cursorShapeChanged};
}

std::string renderHandBack(const TerminalView& view, const RenderOptions& options) {
    const HandBackPlace place = handBackPlace(view, options);
    std::string out(resetAttributes);
    if (place.cursorShapeChanged) {
        out += cursorShapeBytes(std::nullopt, options.cursorShapes, options.cursorStyleAtStart);
    }
    if (const int row = place.promptRow; row > 0) {
        // From the row above, a line feed reaches the row, or scrolls up to it at the bottom.
        out += row == 1 ? cursorPosition(1, 1) : cursorPosition(row - 1, 1) + "\n";
        out += eraseBelow;
    }
    out += showCursor;
    out += autowrapOn;
    return out;
}

}  // namespace screenkit
