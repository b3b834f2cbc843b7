// The lower bound of one update, from what the terminal shows (the screen of the previous
// update; nothing before the first) to the model. It is the least a renderer can send when it
// writes each differing cell once, the rows from top to bottom and each row from left to
// right, with these sequences: CSI row;column H, CSI n A/B/C/D, CR, LF (raw output), BS,
// CSI K, CSI J, CSI 2 J, SGR, CSI ? 25 l/h and the cursor shapes. It counts:
//
// 1. Cells. A cell differs when its glyph or its background differs or, unless it is to be a
//    blank, its foreground or its blinking. Each differing cell costs the UTF-8 bytes of its
//    glyph. Where the differing cells of a row end in a stretch of blanks in one background
//    that reaches column 80, CSI K (3 bytes) from any column of that stretch may take their
//    place. Where the screen ends in blanks of one background, those may be erased in one go
//    (CSI J, 3 bytes) from any cell of them up to the first that differs, after the cells
//    before them. Or the whole screen is erased first (CSI 2 J, 4 bytes) and every cell that
//    is not a blank in the erasing background differs. The cheapest of these counts.
// 2. Moves. Between two differing cells of a row, the shorter of CSI n C and the cells in
//    between written over (at least their UTF-8 bytes, their colours not counted). To the
//    first cell written on a row, the shortest of the cursor position, a vertical move (LF per
//    row down, CSI n A or B) with a horizontal one (CSI n C, CSI n D or BS per column), and CR
//    with a vertical move and CSI n C; each may also stop short on the row and write over the
//    cells up to the first one. Which column each row leaves the cursor in (after its last
//    cell, or where it erased) is chosen for the least total.
// 3. Colours. Along the written cells and the erases in order, the cheapest run of SGR: a
//    glyph needs all its attributes, a blank or an erase only its background. A change costs
//    the shorter of the changed attributes alone and a reset with all of them (the only form
//    while nothing is known).
// 4. Cursor. Hiding or showing it (6 bytes each), a new shape while it shows (5 bytes), and
//    the shortest move, as in 2, to where the model has it when it shows.
//
// Not counted: the synchronized-update frame, autowrap off, and the terminal's modes at the
// start and end. Tab stops are left out because a user may have moved them. Sequences beyond
// the list (erasing characters, scrolling regions, absolute column or row alone) can undercut
// the bound on some update; the curses library uses them.
//
// Each update starts from what the terminal shows after the previous one whatever renderer
// drew it: the previous screen, the cursor where that screen showed it. The colours in force
// and the place of a cursor that was hidden depend on the renderer, so they are taken to be
// whatever suits the update best; before the first update nothing is known.

#include "bench/lower_bound.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace bench {
namespace {

using screenkit::TerminalAttributes;
using Cell = LowerBound::Cell;
using Screen = LowerBound::Screen;

constexpr int rowCount = screenkit::ScreenModel::rowCount;
constexpr int columnCount = screenkit::ScreenModel::columnCount;
constexpr char32_t blank = U' ';
constexpr std::size_t never = std::numeric_limits<std::size_t>::max() / 4;

constexpr int index(int row, int column) {
    return (row - 1) * columnCount + column - 1;
}

std::size_t utf8Bytes(char32_t glyph) {
    return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4;
}

std::size_t digits(int n) {
    return n < 10 ? 1 : 2;
}

// CSI n final, with n left out for 1.
std::size_t csiBytes(int n) {
    return n == 1 ? 3 : 3 + digits(n);
}

std::size_t positionBytes(int row, int column) {
    if (column == 1) return row == 1 ? 3 : 3 + digits(row);
    return 4 + digits(row) + digits(column);
}

bool looksSame(const Cell& shown, const Cell& wanted) {
    if (shown.glyph != wanted.glyph) return false;
    if (shown.attributes.background != wanted.attributes.background) return false;
    return wanted.glyph == blank || (shown.attributes.foreground == wanted.attributes.foreground &&
                                     shown.attributes.blink == wanted.attributes.blink);
}

struct Position {
    static constexpr int unknown = 0;    // the cursor has to be placed outright
    static constexpr int anywhere = -1;  // the cursor may stand wherever suits
    int row = unknown;
    int column = 0;
    friend auto operator<=>(const Position&, const Position&) = default;
};

// The shortest moves over the screen being drawn.
class Moves {
  public:
    explicit Moves(const Screen& wanted) : wanted_(wanted) {}

    // Writing over the wanted cells from `first` up to `last`, both on `row`.
    std::size_t overwrite(int row, int first, int last) const {
        std::size_t bytes = 0;
        for (int column = first; column <= last; ++column) {
            bytes += utf8Bytes(wanted_[index(row, column)].glyph);
        }
        return bytes;
    }

    // Onwards along a row, from `from` to `to`.
    std::size_t forward(int row, int from, int to) const {
        if (to <= from) return to == from ? 0 : never;
        return std::min(csiBytes(to - from), overwrite(row, from, to - 1));
    }

    std::size_t reach(Position from, int row, int column) const {
        if (from.row == Position::anywhere) return 0;
        std::size_t best = positionBytes(row, column);
        best = std::min(best, positionBytes(row, 1) + overwrite(row, 1, column - 1));
        if (from.row == Position::unknown) return best;

        std::size_t vertical = 0;
        if (row > from.row)
            vertical = std::min<std::size_t>(row - from.row, csiBytes(row - from.row));
        if (row < from.row) vertical = csiBytes(from.row - row);
        if (column >= from.column) {
            best = std::min(best, vertical + forward(row, from.column, column));
        } else {
            const int back = from.column - column;
            best = std::min(best, vertical + std::min<std::size_t>(back, csiBytes(back)));
        }
        best = std::min(best, 1 + vertical + forward(row, 1, column));
        return best;
    }

  private:
    const Screen& wanted_;
};

// What an update needs of a colour at one point: all attributes, or only a background.
struct ColourNeed {
    TerminalAttributes attributes;
    bool backgroundOnly = false;
    bool metBy(const TerminalAttributes& a) const {
        return backgroundOnly ? a.background == attributes.background : a == attributes;
    }
    friend bool operator==(const ColourNeed&, const ColourNeed&) = default;
};

constexpr std::size_t foregroundBytes(int) {
    return 2;  // 30-37 or 90-97
}

std::size_t sgrBytes(const std::optional<TerminalAttributes>& from, const TerminalAttributes& to) {
    if (from == to) return 0;
    const std::size_t full = 4 + foregroundBytes(to.foreground) + 3 + (to.blink ? 2 : 0) + 1;
    if (!from) return full;
    // CSI, each changed parameter with its separator or the final m.
    std::size_t changes = 2;
    if (from->foreground != to.foreground) changes += foregroundBytes(to.foreground) + 1;
    if (from->background != to.background) changes += 2 + 1;
    if (from->blink != to.blink) changes += (to.blink ? 1 : 2) + 1;
    return std::min(changes, full);
}

// The cheapest SGR run that meets every need in order, over the attributes made of the
// foregrounds, backgrounds and blinking the needs use. At the start the attributes are not
// known (`known` false) or may be whatever suits.
std::size_t colourCost(bool known, const std::vector<ColourNeed>& needs) {
    if (needs.empty()) return 0;
    std::set<int> foregrounds, backgrounds, blinks;
    auto note = [&](const TerminalAttributes& a, bool backgroundOnly) {
        if (!backgroundOnly) {
            foregrounds.insert(a.foreground);
            blinks.insert(a.blink);
        }
        backgrounds.insert(a.background);
    };
    for (const ColourNeed& need : needs) note(need.attributes, need.backgroundOnly);
    if (foregrounds.empty()) {
        foregrounds.insert(7);
        blinks.insert(0);
    }
    std::vector<TerminalAttributes> states;
    for (int f : foregrounds) {
        for (int b : backgrounds) {
            for (int k : blinks) {
                states.push_back(
                    {static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(b), k != 0});
            }
        }
    }

    std::vector<std::size_t> cost(states.size(), never);
    bool first = true;
    for (const ColourNeed& need : needs) {
        std::vector<std::size_t> next(states.size(), never);
        for (std::size_t to = 0; to < states.size(); ++to) {
            if (!need.metBy(states[to])) continue;
            if (first) {
                next[to] = known ? 0 : sgrBytes(std::nullopt, states[to]);
                continue;
            }
            for (std::size_t from = 0; from < states.size(); ++from) {
                if (cost[from] == never) continue;
                next[to] = std::min(next[to], cost[from] + sgrBytes(states[from], states[to]));
            }
        }
        cost = std::move(next);
        first = false;
    }
    return *std::min_element(cost.begin(), cost.end());
}

// The cells and moves of all rows: the bytes for each place the cursor can end in, and the
// colour needs along the way.
struct Painting {
    std::map<Position, std::size_t> ends;
    std::vector<ColourNeed> needs;
};

Painting paint(const Screen& shown, const Screen& wanted, Position start) {
    const Moves moves(wanted);
    Painting painting;
    std::map<Position, std::size_t> ends = {{start, 0}};

    for (int row = 1; row <= rowCount; ++row) {
        std::vector<int> changed;
        for (int column = 1; column <= columnCount; ++column) {
            if (!looksSame(shown[index(row, column)], wanted[index(row, column)])) {
                changed.push_back(column);
            }
        }
        if (changed.empty()) continue;

        for (int column : changed) {
            const Cell& cell = wanted[index(row, column)];
            const ColourNeed need{cell.attributes, cell.glyph == blank};
            if (painting.needs.empty() || !(painting.needs.back() == need)) {
                painting.needs.push_back(need);
            }
        }

        // The blank stretch that reaches column 80.
        int stretch = columnCount + 1;
        const Cell& last = wanted[index(row, columnCount)];
        while (stretch > 1) {
            const Cell& cell = wanted[index(row, stretch - 1)];
            if (cell.glyph != blank || cell.attributes.background != last.attributes.background ||
                last.glyph != blank) {
                break;
            }
            --stretch;
        }
        const auto tail = std::lower_bound(changed.begin(), changed.end(), stretch);

        // Writes the cells in order from `from`; the bytes and the column the cursor ends in.
        auto write = [&](Position from, auto first, auto end) {
            std::size_t bytes = moves.reach(from, row, *first);
            int column = *first;
            for (auto it = first; it != end; ++it) {
                bytes += moves.forward(row, column, *it);
                bytes += utf8Bytes(wanted[index(row, *it)].glyph);
                column = std::min(*it + 1, columnCount);
            }
            return std::pair{bytes, column};
        };

        std::map<Position, std::size_t> next;
        auto keep = [&next](Position end, std::size_t bytes) {
            auto [it, added] = next.emplace(end, bytes);
            if (!added) it->second = std::min(it->second, bytes);
        };
        for (const auto& [from, before] : ends) {
            const auto [bytes, column] = write(from, changed.begin(), changed.end());
            keep({row, column}, before + bytes);
            if (tail == changed.end()) continue;
            // The blank stretch erased from the cheapest column of it up to its first change.
            std::size_t bodyBytes = 0;
            Position eraseFrom = from;
            if (tail != changed.begin()) {
                const auto [written, end] = write(from, changed.begin(), tail);
                bodyBytes = written;
                eraseFrom = {row, end};
            }
            for (int column = stretch; column <= *tail; ++column) {
                keep({row, column}, before + bodyBytes + moves.reach(eraseFrom, row, column) + 3);
            }
        }
        ends = std::move(next);
    }
    painting.ends = std::move(ends);
    return painting;
}

// The fewest bytes of the painting with the cursor then put where the model shows it.
std::size_t placingCursor(const Painting& painting, const Moves& moves,
                          std::optional<Position> cursor) {
    std::size_t least = never;
    for (const auto& [end, bytes] : painting.ends) {
        least =
            std::min(least, bytes + (cursor ? moves.reach(end, cursor->row, cursor->column) : 0));
    }
    return least;
}

// The first cell of the blanks in one background that end the screen, and the first of them
// that differs from what is shown; nothing where there is no such change.
std::optional<std::pair<int, int>> blankEnd(const Screen& shown, const Screen& wanted) {
    const Cell& last = wanted.back();
    if (last.glyph != blank) return std::nullopt;
    auto first = static_cast<int>(wanted.size()) - 1;
    while (first > 0 && wanted[first - 1].glyph == blank &&
           wanted[first - 1].attributes.background == last.attributes.background) {
        --first;
    }
    for (int i = first; i < static_cast<int>(wanted.size()); ++i) {
        if (!looksSame(shown[i], wanted[i])) return std::pair{first, i};
    }
    return std::nullopt;
}

Screen wantedOf(const screenkit::ScreenModel& model) {
    static const screenkit::PcAppearance appearance;
    Screen cells;
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            const screenkit::Cell& cell = model.cell(row, column);
            cells[index(row, column)] = {appearance.glyphOf(cell.code),
                                         appearance.attributesOf(cell.colour)};
        }
    }
    return cells;
}

}  // namespace

std::size_t LowerBound::update(const screenkit::ScreenModel& model) {
    const Screen wanted = wantedOf(model);
    std::size_t bytes = 0;
    const bool visible = model.cursorVisible();
    if (cursorVisible_ != visible) bytes += 6;
    if (visible && cursorShape_ != model.cursorShape()) bytes += 5;
    std::optional<Position> cursor;
    if (visible) {
        cursor = Position{model.cursorRow(), std::min(model.cursorColumn(), columnCount)};
    }
    Position start;
    if (shown_)
        start = cursorRow_ ? Position{cursorRow_, cursorColumn_} : Position{Position::anywhere, 0};

    const Moves moves(wanted);
    std::size_t best = never;
    auto consider = [&](const Painting& painting, std::size_t bytes) {
        best = std::min(best, bytes + colourCost(shown_.has_value(), painting.needs));
    };
    if (shown_) {
        const Painting over = paint(*shown_, wanted, start);
        consider(over, placingCursor(over, moves, cursor));

        // Or the changes before the blank end of the screen, and then the blank end erased in
        // one go (CSI J, 3 bytes) from wherever suits between its start and its first change.
        if (const auto end = blankEnd(*shown_, wanted)) {
            const auto [first, changed] = *end;
            Screen before = wanted;
            std::copy(shown_->begin() + first, shown_->end(), before.begin() + first);
            Painting painting = paint(*shown_, before, start);
            painting.needs.push_back({wanted.back().attributes, true});
            std::size_t bytes = never;
            for (const auto& [from, drawn] : painting.ends) {
                for (int i = first; i <= changed; ++i) {
                    const Position at{i / columnCount + 1, i % columnCount + 1};
                    bytes = std::min(
                        bytes, drawn + moves.reach(from, at.row, at.column) + 3 +
                                   (cursor ? moves.reach(at, cursor->row, cursor->column) : 0));
                }
            }
            consider(painting, bytes);
        }
    }

    std::set<int> backgrounds;
    for (const Cell& cell : wanted) {
        if (cell.glyph == blank) backgrounds.insert(cell.attributes.background);
    }
    if (backgrounds.empty()) backgrounds.insert(0);
    for (int background : backgrounds) {
        Screen erased;
        erased.fill({blank, {7, static_cast<std::uint8_t>(background), false}});
        Painting painting = paint(erased, wanted, start);
        painting.needs.insert(painting.needs.begin(),
                              {{7, static_cast<std::uint8_t>(background), false}, true});
        consider(painting, 4 + placingCursor(painting, moves, cursor));
    }

    shown_ = wanted;
    cursorRow_ = cursor ? cursor->row : 0;
    cursorColumn_ = cursor ? cursor->column : 0;
    cursorVisible_ = visible;
    if (visible) cursorShape_ = model.cursorShape();
    return bytes + best;
}

}  // namespace bench
