/*
 * Emulates just enough of a terminal to check what screenkit sends. feed runs a state machine over
 * text, ESC, CSI and DCS states, and decodes UTF-8 text into glyphs that print stores at the
 * cursor with the current pen. control and sequence move the cursor, erase, scroll and set modes.
 * Anything unhandled goes to error instead of being ignored, so tests can require an empty error
 * list. DCS strings and CSI c requests are kept as queries, and cellShowing, looksLike and
 * describe build, compare and print expected cells.
 */
#include "screenkit/terminal/tests/test_terminal.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "screenkit/cp437.h"

namespace screenkit::testing {

// Palette 0-7 becomes SGR 30-37 and 8-15 becomes 90-97, so foreground 12 gives 94. Background 0-7
// becomes 40-47. Higher values set only bold or reverse, when they equal the own-colour markers.
TestTerminal::Cell TestTerminal::cellShowing(char32_t glyph, const TerminalAttributes& attributes) {
    Cell cell;
    cell.glyph = glyph;
    cell.blink = attributes.blink;
    if (attributes.foreground < 8) {
        cell.foreground = 30 + attributes.foreground;
    } else if (attributes.foreground < 16) {
        cell.foreground = 90 + attributes.foreground - 8;
    } else {
        cell.bold = attributes.foreground == TerminalAttributes::ownForegroundBold;
    }
    if (attributes.background < 8) {
        cell.background = 40 + attributes.background;
    } else {
        cell.reverse = attributes.background == TerminalAttributes::ownColoursReversed;
    }
    return cell;
}

// A blank is compared on background and reverse alone, because its foreground, bold and blink are
// invisible.
bool TestTerminal::looksLike(const Cell& shown, const Cell& wanted) {
    return shown.glyph == wanted.glyph && shown.background == wanted.background &&
           shown.reverse == wanted.reverse &&
           (wanted.glyph == U' ' || (shown.foreground == wanted.foreground &&
                                     shown.bold == wanted.bold && shown.blink == wanted.blink));
}

std::string TestTerminal::describe(const Cell& cell) {
    std::ostringstream text;
    text << "U+" << std::hex << static_cast<int>(cell.glyph) << std::dec << " in "
         << cell.foreground << (cell.bold ? " bold" : "") << (cell.blink ? " blinking" : "")
         << " on " << cell.background << (cell.reverse ? " reversed" : "");
    return text.str();
}

// One cell per position, stored row by row: row r, column c is at index (r - 1) * columns + c - 1.
TestTerminal::TestTerminal(int rows, int columns, Erasing erasing)
    : rowCount_(rows),
      columnCount_(columns),
      erasing_(erasing),
      cells_(static_cast<std::size_t>(rows * columns)) {}

void TestTerminal::error(std::string what) {
    errors_.push_back(std::move(what));
}

// State carries over between calls, so a sequence or UTF-8 character split across two feeds still
// parses.
void TestTerminal::feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // CAN ends a sequence unfinished; elsewhere it does nothing.
        if (byte == 0x18) {
            state_ = State::Text;
            utf8Remaining_ = 0;
            continue;
        }
        switch (state_) {
            case State::Escape:
                // Only the CSI and DCS introducers are accepted after ESC. Any other byte is an
                // error, and the byte is dropped.
                if (c == '[' || c == 'P') {
                    state_ = c == '[' ? State::Csi : State::Dcs;
                    csi_.clear();
                } else {
                    error("ESC " + std::string(1, c));
                    state_ = State::Text;
                }
                continue;
            case State::Csi:
                // A final byte in 0x40-0x7E ends the CSI. Parameter and intermediate bytes collect
                // in csi_ until then.
                if (byte >= 0x40 && byte <= 0x7E) {
                    state_ = State::Text;
                    sequence(c);
                } else {
                    csi_ += c;
                }
                continue;
            case State::Dcs:
                // The DCS body collects until ESC. The next byte should be a backslash, which
                // completes the string terminator.
                if (byte == 0x1B) {
                    state_ = State::DcsEscape;
                } else {
                    csi_ += c;
                }
                continue;
            case State::DcsEscape:
                if (c != '\\') error("DCS not ended by ST");
                // The query is recorded even when the terminator was wrong.
                queries_.push_back("DCS " + csi_);
                state_ = State::Text;
                continue;
            case State::Text:
                break;
        }
        if (utf8Remaining_ > 0) {
            // A byte that is not a continuation (10xxxxxx) abandons the character and is itself
            // dropped, not reprocessed.
            if ((byte & 0xC0) != 0x80) {
                error("broken UTF-8");
                utf8Remaining_ = 0;
                continue;
            }
            utf8Character_ = (utf8Character_ << 6) | (byte & 0x3F);
            if (--utf8Remaining_ == 0) print(utf8Character_);
        } else if (byte == 0x1B) {
            state_ = State::Escape;
        } else if (byte < 0x20 || byte == 0x7F) {
            control(c);
        } else if (byte < 0x80) {
            print(byte);
        } else if (byte >= 0xC2 && byte < 0xF5) {
            // A lead byte sets how many continuations follow and keeps its payload bits. 0xC3
            // expects one more byte and keeps 0x03; with 0xA9 that gives (0x03 << 6) | 0x29 =
            // 0xE9. Bytes 0x80-0xC1 and 0xF5 and above are rejected.
            utf8Remaining_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
            utf8Character_ = byte & (byte < 0xE0 ? 0x1F : byte < 0xF0 ? 0x0F : 0x07);
        } else {
            error("broken UTF-8");
        }
    }
}

// Each glyph is encoded as UTF-8 and trailing blanks are kept; expectShowsRows trims them.
std::string TestTerminal::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columnCount_; ++column)
        appendUtf8(text, cell(row, column).glyph);
    return text;
}

// The wrap is deferred. Printing in the last column sets wrapPending_, and only the next glyph
// moves to column 1 of the next line, scrolling if needed. With autowrap off, later glyphs
// overwrite the last column.
void TestTerminal::print(char32_t glyph) {
    if (wrapPending_) {
        wrapPending_ = false;
        column_ = 1;
        lineFeed();
    }
    Cell& target = cells_[static_cast<std::size_t>((row_ - 1) * columnCount_ + column_ - 1)];
    target = pen_;
    target.glyph = glyph;
    if (column_ < columnCount_) {
        ++column_;
    } else if (autowrap_) {
        wrapPending_ = true;
    }
}

// At the bottom row the cursor stays put. Every row moves up one and the last row is blanked.
void TestTerminal::lineFeed() {
    if (row_ < rowCount_) {
        ++row_;
        return;
    }
    std::copy(cells_.begin() + columnCount_, cells_.end(), cells_.begin());
    erase((rowCount_ - 1) * columnCount_, rowCount_ * columnCount_);
}

// Blanks cell indices in [fromIndex, toIndex). Only in InBackgroundInForce mode do the blanks take
// the pen's colours, and erasing while reverse is on is flagged.
void TestTerminal::erase(int fromIndex, int toIndex) {
    if (pen_.reverse) error("erase in reverse video");
    Cell blank;
    if (erasing_ == Erasing::InBackgroundInForce) {
        blank.foreground = pen_.foreground;
        blank.background = pen_.background;
    }
    std::fill(cells_.begin() + fromIndex, cells_.begin() + toIndex, blank);
}

// CR, LF and BS cancel a pending wrap. The bell only counts and leaves the wrap pending, and any
// other control is an error.
void TestTerminal::control(char c) {
    switch (c) {
        case '\r':
            column_ = 1;
            break;
        case '\n':
            lineFeed();
            break;
        case '\a':
            ++bells_;
            return;
        case '\b':
            if (column_ > 1) --column_;
            break;
        default:
            error("control " + std::to_string(static_cast<int>(c)));
            return;
    }
    wrapPending_ = false;
}

// Strips a leading '?' and a trailing space, then splits the rest on ';'. An empty field counts as
// 0 with given false: an empty body gives {0}, and "5;10" with H gives row 5, column 10.
void TestTerminal::sequence(char final) {
    std::string_view body = csi_;
    const bool privateMode = body.starts_with('?');
    if (privateMode) body.remove_prefix(1);
    const bool space = body.ends_with(' ');
    if (space) body.remove_suffix(1);

    std::vector<int> parameters;
    std::vector<bool> given;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(body.find(';', start), body.size());
        int value = 0;
        const auto [next, problem] = std::from_chars(body.data() + start, body.data() + end, value);
        // Stray characters fail, and so does an out-of-range number in a non-empty field. An empty
        // field passes.
        if (next != body.data() + end || (problem != std::errc() && start != end)) {
            error("CSI " + csi_ + final);
            return;
        }
        parameters.push_back(value);
        given.push_back(start != end);
        if (end == body.size()) break;
        start = end + 1;
    }
    const int first = parameters[0];
    // Cursor moves by 1 when the count is missing or 0.
    const int count = given[0] && first > 0 ? first : 1;
    const std::string name = std::string(privateMode ? "?" : "") + (space ? " " : "") + final;

    if (name == "?h" || name == "?l") {
        const bool on = final == 'h';
        if (first == 7) {
            autowrap_ = on;
        } else if (first == 25) {
            cursorVisible_ = on;
        } else if (first == 2026) {
            // Opening an update already open, or closing one not open, is an error.
            if (synchronizing_ == on) error("synchronized update nested or unopened");
            synchronizing_ = on;
        } else {
            error("CSI ?" + std::to_string(first) + final);
        }
    } else if (name == "c") {
        queries_.push_back("CSI c");
    } else if (name == "?c") {
        consoleCursor_ = first;
    } else if (name == " q") {
        cursorStyle_ = first;
    } else if (name == "H") {
        // An out-of-range position is flagged but still clamped onto the screen.
        if ((given[0] && first > rowCount_) ||
            (parameters.size() > 1 && given[1] && parameters[1] > columnCount_)) {
            error("cursor position beyond the screen: CSI " + csi_ + final);
        }
        row_ = std::clamp(given[0] ? first : 1, 1, rowCount_);
        column_ =
            std::clamp(parameters.size() > 1 && given[1] ? parameters[1] : 1, 1, columnCount_);
    } else if (name == "A") {
        row_ = std::max(row_ - count, 1);
    } else if (name == "B") {
        row_ = std::min(row_ + count, rowCount_);
    } else if (name == "C") {
        column_ = std::min(column_ + count, columnCount_);
    } else if (name == "D") {
        column_ = std::max(column_ - count, 1);
    } else if (name == "K" && first == 0) {
        erase((row_ - 1) * columnCount_ + column_ - 1, row_ * columnCount_);
    } else if (name == "J" && first == 0) {
        erase((row_ - 1) * columnCount_ + column_ - 1, rowCount_ * columnCount_);
    } else if (name == "J" && first == 2) {
        erase(0, rowCount_ * columnCount_);
    } else if (name == "m") {
        selectGraphicRendition(parameters);
    } else {
        error("CSI " + csi_ + final);
    }
    // Every sequence, even one flagged as an error, cancels a pending wrap.
    wrapPending_ = false;
}

// Parameters apply left to right. 0 resets the pen to a default Cell, and a bare "m" parses as
// {0}, so it resets too.
void TestTerminal::selectGraphicRendition(const std::vector<int>& parameters) {
    for (const int p : parameters) {
        if (p == 0) {
            pen_ = Cell{};
        } else if (p == 1) {
            pen_.bold = true;
        } else if (p == 22) {
            pen_.bold = false;
        } else if (p == 7) {
            pen_.reverse = true;
        } else if (p == 27) {
            pen_.reverse = false;
        } else if (p == 39) {
            pen_.foreground = 39;
        } else if (p == 49) {
            pen_.background = 49;
        } else if (p == 5) {
            pen_.blink = true;
        } else if (p == 25) {
            pen_.blink = false;
        } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
            pen_.foreground = p;
        } else if (p >= 40 && p <= 47) {
            pen_.background = p;
        } else {
            error("SGR " + std::to_string(p));
        }
    }
}

}  // namespace screenkit::testing
