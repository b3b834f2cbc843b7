#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "screenkit/terminal/terminal_output.h"

namespace screenkit {

// Ends the program, the terminal handed back, when a signal that ends it has come; returns
// otherwise. For every wait of the program that such a signal may interrupt.
void endOnPendingSignal();

// Reads keys from the session's keyboard `fd` and waits for them in the read itself, so that a
// key costs one system call, not a poll and a read. Every signal the program notes ends the
// read at once: its handler makes the file description non-blocking while a read is under way or
// about to begin, and the description is blocking again before this returns. Returns what read
// returns, or -1 with EAGAIN where the wait must poll instead: `fd` is not the keyboard read this
// way (a keyboard that was non-blocking at the start is not), or an event the wait must see is
// already noted (an ending; a wake where `wakeable`).
ssize_t readKeyboard(int fd, std::span<char> bytes, bool wakeable);

// The size of the terminal on `fd`; nothing where it is no terminal or reports no size.
std::optional<TerminalSize> terminalSizeOf(int fd);

// The one owner of the terminal's settings and of giving them back. It saves the keyboard
// terminal's settings at the start, puts the keyboard in raw mode, and restores exactly the
// saved settings on every way out:
// - `restore`, also run by the destructor;
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT and SIGPIPE are noted and make `endingFd` readable; the
//   program then sends the hand-back between two updates (`send`, `takeEvents`, or a key
//   source's wait through `endOnPendingSignal`), restores the settings and ends with status
//   128 + the signal number. A write they interrupt returns, so that a terminal stopped by XOFF
//   cannot keep the program; the hand-back then goes out without blocking, after a CAN.
//   SIGHUP, SIGINT and SIGQUIT ignored at the start stay ignored;
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT: the same as far as it can be done safely, then
//   the signal is raised again to take its default course;
// - SIGTSTP, SIGTTIN and SIGTTOU: the terminal is given back before the program stops; when it
//   is continued in the foreground, raw mode comes back and the event `continued` is noted.
//   Continued in the background, it takes the terminal again at `takeEvents`, which stops it
//   until it is in the foreground.
// SIGWINCH notes the event `resized`. Every event also makes `wakeFd` readable, so that a wait
// for keys can poll it. Only one session exists at a time: the signal handlers reach it through
// process-wide state.
class TerminalSession : public TerminalOutput {
  public:
    // `plainText`: the output gets lines of text, not a drawn screen, so its line ends keep the
    // terminal's own output processing even where it is the keyboard's terminal.
    TerminalSession(int inputFd, int outputFd, bool plainText = false);
    ~TerminalSession() override { restore(); }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool keyboardIsTerminal() const { return keyboardIsTerminal_; }
    bool outputIsTerminal() const { return outputIsTerminal_; }
    // The output goes to the keyboard's own terminal, whose output post-processing is off, so
    // a line feed reaches it as a plain line feed.
    bool outputIsRawTerminal() const { return outputIsRawTerminal_; }
    // Readable once an event has come; `takeEvents` empties it.
    int wakeFd() const { return wakeRead_; }
    // Readable once a signal that ends the program has come; never emptied.
    int endingFd() const { return endingRead_; }
    // Why the output stopped working (an errno value), 0 while it works.
    int writeError() const { return writeError_; }

    // A signal handler can only send what is put aside for it in advance; a longer hand-back
    // is cut to this.
    static constexpr std::size_t handBackLimit = 256;

    void send(std::string_view bytes) override;
    void setHandBack(std::string_view bytes) override;
    [[gnu::hot]] bool working() const override { return !outputBroken_; }
    std::optional<TerminalSize> size() const override;
    TerminalEvents takeEvents() override;

    // Gives the saved settings and signal dispositions back; later calls do nothing.
    void restore();

  private:
    void takeTerminalBack();

    int inputFd_;
    int outputFd_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int endingRead_ = -1;
    int endingWrite_ = -1;
    int writeError_ = 0;
    bool keyboardIsTerminal_ = false;
    bool outputIsTerminal_ = false;
    bool settingsChanged_ = false;
    bool outputIsRawTerminal_ = false;
    bool outputBroken_ = false;
    bool restored_ = false;
    termios saved_{};
};

}  // namespace screenkit
