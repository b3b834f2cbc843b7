/*
 * Turns key presses into edits of one typed line and shows them on the console. LineEditor holds
 * the line, the edit position and insert mode, and reports for each key whether it edited, was
 * ignored or refused, or ended the line with Enter or Ctrl+C. LineEditorSession loops over the
 * console's keys, feeds each to one LineEditor, redraws the line cell by cell from the cell where
 * it started, wrapping at the screen width and scrolling the text window, and places the cursor
 * again after every key.
 */
#include "screenkit/line_editor.h"

#include <algorithm>

#include "screenkit/console.h"

namespace screenkit {
namespace {

// Only ASCII letters and digits make words; punctuation, blanks and codes above 127 all separate
// them.
bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The Ctrl+letter codes that are typed as characters and shown as their glyphs.
bool isTypedControlCharacter(std::uint8_t code) {
    // A Ctrl code not listed here and without a case of its own in applyCharacter, such as Ctrl+G
    // (7), is refused there.
    return code == ctrl('A') || code == ctrl('D') || code == ctrl('O') || code == ctrl('P') ||
           code == ctrl('Q') || code == ctrl('S') || (code >= ctrl('V') && code <= ctrl('Z'));
}

// The keys that leave insert mode before they act (Ctrl forms already named).
bool endsInsertMode(Key key) {
    switch (key.name) {
        case KeyName::Left:
        case KeyName::Right:
        case KeyName::CtrlLeft:
        case KeyName::CtrlRight:
        case KeyName::Home:
        case KeyName::End:
        case KeyName::CtrlEnd:
            return true;
        case KeyName::Character:
            switch (key.code) {
                case keycode::escape:
                case keycode::ctrlU:
                case keycode::lineFeed:
                case keycode::enter:
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace

[[gnu::hot]] LineEditor::Outcome LineEditor::apply(Key pressed) {
    // Ctrl forms become named keys first, so Ctrl+K reaches the Home case below and never the
    // character path.
    const Key key = withCtrlFormNamed(pressed);
    // Movement, clearing and Enter switch insert mode off before they act, so the next key sees
    // overwrite mode.
    if (endsInsertMode(key)) insertMode_ = false;
    switch (key.name) {
        case KeyName::Character:
            return applyCharacter(key.code);
        case KeyName::Left:
            if (position_ > 0) --position_;
            return Outcome::Edited;
        case KeyName::Right:
            if (position_ < line_.size()) {
                ++position_;
                return Outcome::Edited;
            }
            // At the end of the line Right types a blank, lengthening the line, and is refused
            // once the line holds maximumLength characters.
            return typeCharacter(' ');
        case KeyName::CtrlLeft:
            wordLeft();
            return Outcome::Edited;
        case KeyName::CtrlRight:
            wordRight();
            return Outcome::Edited;
        case KeyName::Home:
            position_ = 0;
            return Outcome::Edited;
        case KeyName::End:
            position_ = line_.size();
            return Outcome::Edited;
        case KeyName::CtrlEnd:
            line_.erase(position_);
            return Outcome::Edited;
        case KeyName::Insert:
            insertMode_ = !insertMode_;
            return Outcome::Edited;
        case KeyName::Delete:
            if (position_ < line_.size()) removeAt(position_);
            return Outcome::Edited;
        case KeyName::Function:
            return Outcome::Ignored;
        // Up, Down, PageUp, PageDown, ShiftTab, Alt and Other keys all land here and are beeped
        // at.
        default:
            return Outcome::Refused;
    }
}

[[gnu::hot]] LineEditor::Outcome LineEditor::applyCharacter(std::uint8_t code) {
    switch (code) {
        case keycode::backspace:
            // At position 0 Backspace deletes the character under the cursor instead, so a
            // non-empty line still shrinks from the front.
            if (position_ > 0) {
                --position_;
                removeAt(position_);
            } else if (!line_.empty()) {
                removeAt(0);
            }
            return Outcome::Edited;
        case keycode::escape:
        case keycode::ctrlU:
            line_.clear();
            position_ = 0;
            return Outcome::Edited;
        case keycode::tab:
            return typeTab();
        case keycode::enter:
            return Outcome::Finished;
        case keycode::ctrlC:
            return Outcome::Break;
        case keycode::lineFeed:
        case keycode::ctrlT:
            return Outcome::Ignored;
        default:
            // Codes 32 to 255 type as themselves; of the lower codes only those
            // isTypedControlCharacter lists do.
            if (code >= ' ' || isTypedControlCharacter(code)) return typeCharacter(code);
            return Outcome::Refused;
    }
}

[[gnu::hot]] LineEditor::Outcome LineEditor::typeCharacter(std::uint8_t code) {
    // Overwriting inside the line keeps its length, so it is allowed even when the line is full;
    // inserting or appending is refused at maximumLength.
    const bool grows = insertMode_ || position_ == line_.size();
    if (grows && line_.size() >= maximumLength) return Outcome::Refused;
    if (insertMode_) {
        line_.insert(position_, 1, static_cast<char>(code));
    } else if (position_ == line_.size()) {
        line_ += static_cast<char>(code);
    } else {
        line_[position_] = static_cast<char>(code);
    }
    ++position_;
    return Outcome::Edited;
}

LineEditor::Outcome LineEditor::typeTab() {
    // Blanks reach the next multiple of 8: position 3 gives 5, position 8 gives a full 8.
    const std::size_t blanks = 8 - position_ % 8;
    const std::size_t grownLength =
        insertMode_ ? line_.size() + blanks : std::max(line_.size(), position_ + blanks);
    if (grownLength > maximumLength) return Outcome::Refused;
    // The length is already checked, so none of these blanks can be refused.
    for (std::size_t i = 0; i < blanks; ++i) typeCharacter(' ');
    return Outcome::Edited;
}

void LineEditor::removeAt(std::size_t index) {
    line_.erase(index, 1);
}

// Skips the separators left of the cursor, then the word before them, stopping at that word's
// first character.
void LineEditor::wordLeft() {
    while (position_ > 0 && !isWordCharacter(line_[position_ - 1])) --position_;
    while (position_ > 0 && isWordCharacter(line_[position_ - 1])) --position_;
}

// Skips the rest of the current word, then the separators after it, stopping at the next word's
// start or the line end.
void LineEditor::wordRight() {
    while (position_ < line_.size() && isWordCharacter(line_[position_])) ++position_;
    while (position_ < line_.size() && !isWordCharacter(line_[position_])) ++position_;
}

// The line is anchored at the cursor as it stands now; rowAboveSecond starts at the anchor row but
// no lower than the text window bottom.
LineEditorSession::LineEditorSession(Console& console)
    : console_(console),
      anchorRow_(console.screen().cursorRow()),
      anchorColumn_(console.screen().cursorColumn()),
      rowAboveSecond_(std::min(anchorRow_, ScreenModel::textWindowBottom)) {}

[[gnu::hot]] std::string LineEditorSession::run() {
    LineEditor editor;
    std::size_t shownLength = 0;
    for (bool firstKey = true;; firstKey = false) {
        // Block cursor in insert mode, underline in overwrite mode, set anew before every key.
        console_.setCursorShape(editor.insertMode() ? CursorShape::Block : CursorShape::Underline);
        placeCursor(editor.position(), editor.line().size());
        console_.setCursorVisible(true);
        const Key key = console_.waitForKeyOfLine(firstKey);
        // Input that ends in the middle of a line is fatal, since the line can never be finished.
        if (key.name == KeyName::EndOfInput) {
            console_.fatalError("Input past end of file", "read a line");
        }
        switch (editor.apply(key)) {
            case LineEditor::Outcome::Edited:
                // shownLength is the length drawn last time, so draw can blank the cells a shorter
                // line no longer covers.
                draw(editor.line(), shownLength);
                shownLength = editor.line().size();
                break;
            case LineEditor::Outcome::Ignored:
                break;
            case LineEditor::Outcome::Refused:
                console_.beepAtRefusedKey();
                break;
            case LineEditor::Outcome::Finished:
                console_.setCursorVisible(false);
                // On Enter the cursor is hidden and put at the edit position, not the line end,
                // before the line is ended.
                placeCursor(editor.position(), editor.line().size());
                console_.writeTextAndEndLine();
                return editor.line();
            case LineEditor::Outcome::Break:
                // Break leaves the cursor after the last character before the program stops.
                placeCursor(editor.line().size(), editor.line().size());
                console_.breakProgram();
        }
    }
}

[[gnu::hot]] LineEditorSession::Place LineEditorSession::placeOf(int index) {
    // linear counts cells from column 1 of the anchor row. With 80 columns, anchor column 75 and
    // index 10 give linear 84, column 5, row rowAboveSecond + 1.
    const int linear = anchorColumn_ - 1 + index;
    const int column = linear % ScreenModel::columnCount + 1;
    if (linear < ScreenModel::columnCount) return {anchorRow_, column};
    int row = rowAboveSecond_ + linear / ScreenModel::columnCount;
    // Each row past the window bottom scrolls the text window once and moves the remembered rows
    // up with it; an anchor row below the window bottom stays where it is.
    for (; row > ScreenModel::textWindowBottom; --row) {
        console_.scrollTextWindow();
        if (anchorRow_ <= ScreenModel::textWindowBottom) --anchorRow_;
        --rowAboveSecond_;
    }
    return {row, column};
}

[[gnu::hot]] void LineEditorSession::draw(const std::string& line, std::size_t shownLength) {
    // Cells beyond the new line up to the old length are written as blanks, erasing deleted
    // characters.
    const std::size_t cells = std::max(line.size(), shownLength);
    for (std::size_t i = 0; i < cells; ++i) {
        const Place place = placeOf(static_cast<int>(i));
        console_.setCharacterAt(place.row, place.column,
                                i < line.size() ? static_cast<std::uint8_t>(line[i]) : ' ');
    }
}

[[gnu::hot]] void LineEditorSession::placeCursor(std::size_t position, std::size_t length) {
    const int index = static_cast<int>(position);
    // The cursor waits past the last column only at the line end when the next cell would start a
    // new row: anchor column 1 with 80 characters typed gives linear 80, so it goes to the row of
    // character 79 at pendingWrapColumn. With nothing typed this holds only if the prompt left the
    // cursor at pendingWrapColumn.
    const bool wrapPending = position == length &&
                             (anchorColumn_ - 1 + index) % ScreenModel::columnCount == 0 &&
                             (position > 0 || anchorColumn_ == ScreenModel::pendingWrapColumn);
    if (wrapPending) {
        console_.placeCursor(placeOf(index - 1).row, ScreenModel::pendingWrapColumn);
    } else {
        const Place place = placeOf(index);
        console_.placeCursor(place.row, place.column);
    }
}

}  // namespace screenkit
