#include "screenkit/posix/transcript_backend.h"

#include <unistd.h>

#include <cerrno>

#include "screenkit/console.h"
#include "screenkit/screen_text.h"

namespace screenkit {

std::string transcriptOf(const ScreenModel& screen, const Appearance& appearance) {
    const auto glyphOf = [&appearance](std::uint8_t code) { return appearance.glyphOf(code); };
    return screenText(screen, glyphOf) + std::string(transcriptSeparator);
}

TranscriptBackend::TranscriptBackend(TerminalOutput& output, KeySource& keys,
                                     bool keyboardIsTerminal, const Appearance& appearance,
                                     int errorFd)
    : output_(output),
      keys_(keys),
      keyboardIsTerminal_(keyboardIsTerminal),
      appearance_(appearance),
      errorFd_(errorFd) {
    output_.setHandBack({});  // nothing was changed on the output
}

void TranscriptBackend::present(const ScreenModel& screen, Wait next) {
    switch (next) {
        case Wait::OneKey:
        case Wait::LineRead:
            if (!write(screen)) throw ProgramEnded{exitStatus::fatalError};
            break;
        case Wait::End:
            end(screen);
            break;
        case Wait::None:
        case Wait::LineKey:
            break;
    }
}

void TranscriptBackend::end(const ScreenModel& screen) {
    if (transcriptOf(screen, appearance_) != lastWritten_) write(screen);
}

void TranscriptBackend::reportFatalError(std::string_view message) {
    if (errorFd_ < 0) return;
    const std::string line =
        std::string(program_invocation_short_name) + ": " + std::string(message) + "\n";
    const ssize_t ignored = ::write(errorFd_, line.data(), line.size());
    static_cast<void>(ignored);
}

bool TranscriptBackend::write(const ScreenModel& screen) {
    lastWritten_ = transcriptOf(screen, appearance_);
    output_.send(*lastWritten_);
    return output_.working();
}

}  // namespace screenkit
