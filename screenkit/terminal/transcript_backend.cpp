#include "transcript_backend.h"

#include "../console.h"
#include "../cp437.h"

namespace screenkit {

std::string transcriptOf(const ScreenModel& screen, const Appearance& appearance) {
    std::string text;
    std::size_t used = 0;  // the length of `text` up to the last row that is not blank
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        std::string line;
        std::size_t trimmed = 0;
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            const char32_t glyph = appearance.glyphOf(screen.cell(row, column).code);
            appendUtf8(line, glyph);
            if (glyph != U' ') trimmed = line.size();
        }
        line.resize(trimmed);
        text += line;
        text += '\n';
        if (trimmed > 0) used = text.size();
    }
    text.resize(used);
    text += transcriptSeparator;
    return text;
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
