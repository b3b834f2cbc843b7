/*
 * Writes the console as plain-text screens rather than drawing it. present writes the screen
 * before each wait for one key or a line read, and keeps it as the line's starting point. During a
 * line read, echo compares each new screen with that point and shows only keys that changed it.
 * write records lastWritten_ so that end skips a last screen identical to it, and echoed_ makes
 * the next screen begin on a new line after echoed keys. Keys pass through to the key source;
 * readKey keeps the last one for echo.
 */
#include "screenkit/posix/transcript_backend.h"

#include <unistd.h>

#include <cerrno>

#include "screenkit/console.h"
#include "screenkit/cp437.h"
#include "screenkit/screen_text.h"

namespace screenkit {

std::string transcriptOf(const ScreenModel& screen, const Appearance& appearance) {
    const auto glyphOf = [&appearance](std::uint8_t code) { return appearance.glyphOf(code); };
    return screenText(screen, glyphOf) + std::string(transcriptSeparator);
}

TranscriptBackend::TranscriptBackend(TerminalOutput& output, KeySource& keys,
                                     bool keyboardIsTerminal, const Appearance& appearance,
                                     int errorFd, bool echoTyping)
    : output_(output),
      keys_(keys),
      keyboardIsTerminal_(keyboardIsTerminal),
      appearance_(appearance),
      errorFd_(errorFd),
      echoTyping_(echoTyping) {
    output_.setHandBack({});  // nothing was changed on the output
}

void TranscriptBackend::present(const ScreenModel& screen, Wait next) {
    switch (next) {
        case Wait::OneKey:
        case Wait::LineRead:
            if (!write(screen)) throw ProgramEnded{exitStatus::fatalError};
            // The screen just written is what echo compares each key of the following line read
            // against.
            lineScreen_ = *lastWritten_;
            break;
        case Wait::End:
            end(screen);
            break;
        // Without echoing, keys of a line read show only in the next written screen.
        case Wait::LineKey:
            if (echoTyping_) echo(screen);
            break;
        case Wait::None:
            break;
    }
}

void TranscriptBackend::beep() {
    // Only a terminal being typed on rings, and bell_ decides whether this ring may sound now.
    if (echoTyping_ && bell_.mayRing()) output_.send("\a");
}

// Only a key that changed the line shows: one that was refused has beeped instead.
void TranscriptBackend::echo(const ScreenModel& screen) {
    std::string now = transcriptOf(screen, appearance_);
    // The same text means the key changed nothing visible, so nothing is echoed.
    if (now == lineScreen_) return;
    lineScreen_ = std::move(now);
    std::string shown;
    if (lastKey_.isCharacter(keycode::backspace)) {
        shown = "\b \b";
    } else if (lastKey_.name == KeyName::Character && lastKey_.code >= ' ') {
        appendUtf8(shown, appearance_.glyphOf(lastKey_.code));
    }
    // Keys with nothing to show have still updated lineScreen_, so the next key compares against
    // their effect.
    if (shown.empty()) return;
    echoed_ = true;
    output_.send(shown);
}

void TranscriptBackend::end(const ScreenModel& screen) {
    // An empty lastWritten_ never equals the text, so a program that wrote no screen still gets
    // its last one; write's result is not checked here.
    if (transcriptOf(screen, appearance_) != lastWritten_) write(screen);
}

void TranscriptBackend::reportFatalError(std::string_view message) {
    // A negative descriptor turns the message off.
    if (errorFd_ < 0) return;
    const std::string line =
        std::string(program_invocation_short_name) + ": " + std::string(message) + "\n";
    // One write attempt; a short or failed write is not retried.
    const ssize_t ignored = ::write(errorFd_, line.data(), line.size());
    static_cast<void>(ignored);
}

bool TranscriptBackend::write(const ScreenModel& screen) {
    lastWritten_ = transcriptOf(screen, appearance_);
    if (echoed_) output_.send("\n");  // the next screen starts below the echoed answer
    echoed_ = false;
    output_.send(*lastWritten_);
    return output_.working();
}

}  // namespace screenkit
