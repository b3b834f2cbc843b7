#include "screenkit/line_editor.h"

#include <algorithm>

#include "screenkit/console.h"

namespace screenkit {
namespace {

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Ctrl+letter codes that are typed as characters and shown as their glyphs.
bool isTypedControlCharacter(std::uint8_t code) {
    return code == 1 || code == 4 || code == 15 || code == 16 || code == 17 || code == 19 ||
           (code >= 22 && code <= 26);
}

// The keys that leave insert mode before they act.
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
                case 29:
                case 28:
                case 2:
                case 6:
                case 11:
                case 14:
                case 5:  // their Ctrl forms
                case 27:
                case 21:
                case 10:
                case 13:
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace

LineEditor::Outcome LineEditor::apply(Key key) {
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
        default:
            return Outcome::Refused;
    }
}

LineEditor::Outcome LineEditor::applyCharacter(std::uint8_t code) {
    switch (code) {
        case 8:  // Backspace
            if (position_ > 0) {
                --position_;
                removeAt(position_);
            } else if (!line_.empty()) {
                removeAt(0);
            }
            return Outcome::Edited;
        case 29:
            return apply(Key::named(KeyName::Left));
        case 28:
            return apply(Key::named(KeyName::Right));
        case 2:
            return apply(Key::named(KeyName::CtrlLeft));
        case 6:
            return apply(Key::named(KeyName::CtrlRight));
        case 11:
            return apply(Key::named(KeyName::Home));
        case 14:
            return apply(Key::named(KeyName::End));
        case 5:
            return apply(Key::named(KeyName::CtrlEnd));
        case 18:
            return apply(Key::named(KeyName::Insert));
        case 27:  // Esc
        case 21:
            line_.clear();
            position_ = 0;
            return Outcome::Edited;
        case 9:
            return typeTab();
        case 13:
            return Outcome::Finished;
        case 3:
            return Outcome::Break;
        case 10:
        case 20:
        case 253:
            return Outcome::Ignored;
        default:
            if (code >= 32 || isTypedControlCharacter(code)) return typeCharacter(code);
            return Outcome::Refused;
    }
}

LineEditor::Outcome LineEditor::typeCharacter(std::uint8_t code) {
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
    const std::size_t blanks = 8 - position_ % 8;
    const std::size_t grownLength =
        insertMode_ ? line_.size() + blanks : std::max(line_.size(), position_ + blanks);
    if (grownLength > maximumLength) return Outcome::Refused;
    for (std::size_t i = 0; i < blanks; ++i) typeCharacter(' ');
    return Outcome::Edited;
}

void LineEditor::removeAt(std::size_t index) {
    line_.erase(index, 1);
}

void LineEditor::wordLeft() {
    while (position_ > 0 && !isWordCharacter(line_[position_ - 1])) --position_;
    while (position_ > 0 && isWordCharacter(line_[position_ - 1])) --position_;
}

void LineEditor::wordRight() {
    while (position_ < line_.size() && isWordCharacter(line_[position_])) ++position_;
    while (position_ < line_.size() && !isWordCharacter(line_[position_])) ++position_;
}

// Shows a LineEditor on the console's screen: the line from the cell after the prompt, wrapping
// at column 80 and scrolling the text window when it runs past row 24.
class LineEditorSession {
  public:
    explicit LineEditorSession(Console& console)
        : console_(console),
          screen_(console.screen_),
          anchorRow_(screen_.cursorRow()),
          anchorColumn_(screen_.cursorColumn()),
          rowAboveSecond_(std::min(anchorRow_, ScreenModel::textWindowBottom)) {}

    std::string run() {
        LineEditor editor;
        std::size_t shownLength = 0;
        for (;;) {
            screen_.setCursorShape(editor.insertMode() ? CursorShape::Block
                                                       : CursorShape::Underline);
            placeCursor(editor.position(), editor.line().size());
            screen_.setCursorVisible(true);
            console_.present();
            const Key key = console_.backend_.readKey();
            if (key.name == KeyName::EndOfInput) {
                console_.fatalError("Input past end of file", "read a line");
            }
            switch (editor.apply(key)) {
                case LineEditor::Outcome::Edited:
                    draw(editor.line(), shownLength);
                    shownLength = editor.line().size();
                    break;
                case LineEditor::Outcome::Ignored:
                    break;
                case LineEditor::Outcome::Refused:
                    console_.backend_.beep();
                    break;
                case LineEditor::Outcome::Finished:
                    screen_.setCursorVisible(false);
                    placeCursor(editor.position(), editor.line().size());
                    screen_.lineEnd();
                    return editor.line();
                case LineEditor::Outcome::Break:
                    placeCursor(editor.line().size(), editor.line().size());
                    console_.backend_.discardTypeahead();
                    screen_.setCursorVisible(false);
                    screen_.writeCharacters("*Break*");
                    screen_.lineEnd();
                    console_.stopSequence(exitStatus::interrupted);
            }
        }
    }

  private:
    struct Place {
        int row;
        int column;
    };

    // Where character `index` of the line stands (-1: the last cell before it). A row the line
    // runs onto below row 24 is brought in by scrolling the text window, as a line end does.
    Place placeOf(int index) {
        const int linear = anchorColumn_ - 1 + index;
        const int column = linear % ScreenModel::columnCount + 1;
        if (linear < ScreenModel::columnCount) return {anchorRow_, column};
        int row = rowAboveSecond_ + linear / ScreenModel::columnCount;
        for (; row > ScreenModel::textWindowBottom; --row) {
            screen_.scrollTextWindow();
            if (anchorRow_ <= ScreenModel::textWindowBottom) --anchorRow_;
            --rowAboveSecond_;
        }
        return {row, column};
    }

    void draw(const std::string& line, std::size_t shownLength) {
        const std::size_t cells = std::max(line.size(), shownLength);
        for (std::size_t i = 0; i < cells; ++i) {
            const Place place = placeOf(static_cast<int>(i));
            screen_.setCell(place.row, place.column, i < line.size() ? line[i] : ' ');
        }
    }

    // The cursor at the edit position. After a character written in column 80 at the end of
    // the line it waits at column 81, as it does after writing text.
    void placeCursor(std::size_t position, std::size_t length) {
        const int index = static_cast<int>(position);
        const bool wrapPending = position == length &&
                                 (anchorColumn_ - 1 + index) % ScreenModel::columnCount == 0 &&
                                 (position > 0 || anchorColumn_ == ScreenModel::pendingWrapColumn);
        if (wrapPending) {
            screen_.setCursor(placeOf(index - 1).row, ScreenModel::pendingWrapColumn);
        } else {
            const Place place = placeOf(index);
            screen_.setCursor(place.row, place.column);
        }
    }

    Console& console_;
    ScreenModel& screen_;
    int anchorRow_;
    int anchorColumn_;
    // The line's second row comes below this one. A line begun on row 25 goes on at row 24, as
    // a line end from row 25 does.
    int rowAboveSecond_;
};

std::string Console::readLine(std::string_view prompt) {
    screen_.writeCharacters(prompt);
    soundBells();
    return LineEditorSession(*this).run();
}

}  // namespace screenkit
