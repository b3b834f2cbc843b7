#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screenkit/posix/key_sources.h"
#include "screenkit/posix/terminal_session.h"
#include "screenkit/terminal/appearance.h"
#include "screenkit/terminal/bell_pace.h"
#include "screenkit/terminal/ending_backend.h"

namespace screenkit {

// Ends every screen of a transcript.
inline constexpr std::string_view transcriptSeparator =
    "--------------------------------------------------------------------------------\n";

// The screen as plain text: its rows up to the last one that is not blank, trailing blanks
// trimmed, each with a line feed, then the separator line. The glyphs are the appearance's.
std::string transcriptOf(const ScreenModel& screen, const Appearance& appearance);

// The console written as a transcript, for output that is not a terminal (a file, a pipe, a
// log, a screen reader): at every wait for one key and at the start of every line read, the
// screen as it stands, never an escape sequence. The last screen follows at the end, unless it
// was the last one written. The keys come as they would for a terminal.
class TranscriptBackend : public EndingBackend {
  public:
    // `errorFd`, unless -1, is also told a fatal error's message, after the program's name.
    // `echoTyping`: the transcript goes to the terminal typed on, which shows the keys of a
    // line read as they come (a typed character, Backspace as "\b \b"; keys that move within
    // the line show only in the next screen) and sounds its bell.
    TranscriptBackend(TerminalOutput& output, KeySource& keys, bool keyboardIsTerminal,
                      const Appearance& appearance, int errorFd = -1, bool echoTyping = false);

    // Writes the screen before a wait for one key or a line read. Ends the program
    // (ProgramEnded, status 1) when the transcript cannot be written.
    void present(const ScreenModel& screen, Wait next) override;
    // No wake: a transcript has nothing to redraw.
    Key readKey() override { return lastKey_ = keys_.readKey(); }
    void beep() override;
    void discardTypeahead() override { keys_.discardTypeahead(); }
    void pauseBeforeStop() override { keys_.pauseBeforeStop(); }
    bool keyboardIsTerminal() const override { return keyboardIsTerminal_; }
    void end(const ScreenModel& screen) override;
    void reportFatalError(std::string_view message) override;

  private:
    bool write(const ScreenModel& screen);
    void echo(const ScreenModel& screen);

    TerminalOutput& output_;
    KeySource& keys_;
    bool keyboardIsTerminal_;
    const Appearance& appearance_;
    int errorFd_;
    bool echoTyping_;
    std::optional<std::string> lastWritten_;
    Key lastKey_;
    std::string lineScreen_;  // the screen of a line read as its last key left it
    bool echoed_ = false;     // the terminal's cursor stands after echoed keys
    BellPace bell_;
};

}  // namespace screenkit
