#include "terminal_backend.h"

#include <cerrno>
#include <ctime>

namespace screenkit {

TerminalBackend::TerminalBackend(TerminalOutput& output, KeySource& keys, bool keyboardIsTerminal,
                                 const RenderOptions& options)
    : output_(output), keys_(keys), keyboardIsTerminal_(keyboardIsTerminal), options_(options) {
    output_.setHandBack(renderHandBack(view_, options_));
}

void TerminalBackend::present(const ScreenModel& screen) {
    const std::string update = renderUpdate(view_, screen, options_);
    updateHandBack();  // first: a signal may come as soon as the update is out
    if (!update.empty()) output_.send(update);
}

void TerminalBackend::end(const ScreenModel& screen) {
    const std::string update = renderEnd(view_, screen, options_);
    updateHandBack();
    output_.send(update);
}

// The hand-back changes only when the cursor's shape is first changed.
void TerminalBackend::updateHandBack() {
    if (view_.cursorShapeChanged == handBackShapeChanged_) return;
    handBackShapeChanged_ = view_.cursorShapeChanged;
    output_.setHandBack(renderHandBack(view_, options_));
}

void TerminalBackend::pauseBeforeStop() {
    // A key held down when the program stopped would otherwise answer the last prompt at once.
    if (!keyboardIsTerminal_) return;
    timespec pause{.tv_sec = 0, .tv_nsec = 300'000'000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace screenkit
