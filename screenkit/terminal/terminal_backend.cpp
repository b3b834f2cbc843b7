#include "screenkit/terminal/terminal_backend.h"

#include <string>

#include "screenkit/console.h"

namespace screenkit {

TerminalBackend::TerminalBackend(TerminalOutput& output, KeySource& keys, bool keyboardIsTerminal,
                                 const RenderOptions& options)
    : output_(output),
      keys_(keys),
      keyboardIsTerminal_(keyboardIsTerminal),
      options_(options),
      size_(output.size()),
      tooSmall_(!fitsTheScreens(size_)) {
    updateHandBack();
}

[[gnu::hot]] void TerminalBackend::present(const ScreenModel& screen, Wait /*next*/) {
    screen_.copyFrom(screen);
    followTerminal();
    if (!tooSmall_) {
        draw();
    } else if (!view_.cellsKnown) {
        drawNotice();
    }
    if (outputGone_) throw ProgramEnded{terminalGoneStatus};
}

[[gnu::hot]] Key TerminalBackend::readKey() {
    for (;;) {
        followTerminal();
        if (outputGone_) throw ProgramEnded{terminalGoneStatus};
        if (tooSmall_) {
            keys_.waitForWake();
        } else if (const std::optional<Key> key = keys_.readKeyUntilWoken()) {
            return *key;
        }
    }
}

void TerminalBackend::end(const ScreenModel& screen) {
    screen_.copyFrom(screen);
    followTerminal();
    if (tooSmall_) {
        send(renderHandBack(view_, options_));
        return;
    }
    const std::string update = renderEnd(view_, shownPart(), options_);
    updateHandBack();
    send(update);
}

// After a resize or a stop the terminal may show anything: everything is drawn anew.
[[gnu::hot]] void TerminalBackend::followTerminal() {
    const TerminalEvents events = output_.takeEvents();
    if (!events.resized && !events.continued) return;
    size_ = output_.size();
    tooSmall_ = !fitsTheScreens(size_);
    forgetTheTerminal();
    if (tooSmall_) {
        drawNotice();
    } else {
        draw();
    }
}

[[gnu::hot]] void TerminalBackend::draw() {
    const std::string update = renderUpdate(view_, shownPart(), options_);
    updateHandBack();  // first: a signal may come as soon as the update is out
    if (!update.empty()) send(update);
}

// Short rows, so that even a very small terminal shows most of it.
void TerminalBackend::drawNotice() {
    ScreenModel notice;
    notice.writeText("Terminal too small:");
    notice.setCursor(2, 1);
    notice.writeText(std::to_string(size_->columns) + "x" + std::to_string(size_->rows) +
                     ", needs " + std::to_string(minimumColumns) + "x" +
                     std::to_string(minimumRows));
    const std::string update = renderUpdate(view_, notice, options_);
    updateHandBack();
    send(update);
}

void TerminalBackend::forgetTheTerminal() {
    const bool cursorShapeChanged = view_.cursorShapeChanged;
    view_ = TerminalView{};
    view_.cursorShapeChanged = cursorShapeChanged;  // the user's own shape still has to come back
}

const ScreenModel& TerminalBackend::shownPart() {
    if (!size_ || size_->rows > minimumRows) return screen_;
    shown_.copyFrom(screen_);
    shown_.setColour(normalColours);
    for (int column = 1; column <= ScreenModel::columnCount; ++column) {
        shown_.setCell(ScreenModel::rowCount, column, ' ');
    }
    if (shown_.cursorRow() == ScreenModel::rowCount) {
        shown_.setCursorVisible(false);
        shown_.setCursor(minimumRows, shown_.cursorColumn());
    }
    return shown_;
}

[[gnu::hot]] void TerminalBackend::send(const std::string& bytes) {
    output_.send(bytes);
    if (!output_.working()) outputGone_ = true;
}

// The hand-back follows the cursor's shape and where the screen ends, which most keys leave
// as they were: it is rendered again only when they change.
[[gnu::hot]] void TerminalBackend::updateHandBack() {
    const HandBackPlace place = handBackPlace(view_, options_);
    if (handBackPlace_ == place) return;
    output_.setHandBack(renderHandBack(view_, options_));
    handBackPlace_ = place;
}

}  // namespace screenkit
