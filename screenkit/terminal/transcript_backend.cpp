#include "screenkit/terminal/transcript_backend.h"

#include "screenkit/console.h"
#include "screenkit/screen_text.h"

namespace screenkit {

std::string transcriptOf(const ScreenModel& screen, const Appearance& appearance) {
    const auto glyphOf = [&appearance](std::uint8_t code) { return appearance.glyphOf(code); };
    return screenText(screen, glyphOf) + std::string(transcriptSeparator);
}

TranscriptBackend::TranscriptBackend(TerminalOutput& output, KeySource& keys,
                                     bool keyboardIsTerminal, const Appearance& appearance)
    : output_(output),
      keys_(keys),
      keyboardIsTerminal_(keyboardIsTerminal),
      appearance_(appearance) {
    output_.setHandBack({});  // nothing was changed on the output
}

// A line read shows its cursor; the line editor asks for a key after every key until Enter.
// So the screen is written when a key wait begins, or a line read whose last key was Enter.
Key TranscriptBackend::readKey() {
    const bool lineRead = screen_.cursorVisible();
    if ((!lineRead || !inLineRead_) && !write(screen_)) {
        throw ProgramEnded{exitStatus::fatalError};
    }
    inLineRead_ = lineRead;
    const Key key = keys_.readKey();  // no wake: a transcript has nothing to redraw
    if (key.isCharacter(keycode::enter)) inLineRead_ = false;
    return key;
}

void TranscriptBackend::end(const ScreenModel& screen) {
    if (transcriptOf(screen, appearance_) != lastWritten_) write(screen);
}

bool TranscriptBackend::write(const ScreenModel& screen) {
    lastWritten_ = transcriptOf(screen, appearance_);
    output_.send(*lastWritten_);
    return output_.working();
}

}  // namespace screenkit
