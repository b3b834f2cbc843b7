#pragma once

#include <termios.h>

#include <string_view>

namespace screenkit {

// Where the updates of the screen go.
class TerminalOutput {
  public:
    virtual ~TerminalOutput() = default;
    // Sends the bytes with one write (more only where the terminal takes them in parts).
    virtual void send(std::string_view bytes) = 0;
    // What to send to the terminal should a signal stop the program now: its own modes back.
    virtual void setHandBack(std::string_view bytes) = 0;
};

// The one owner of the terminal's settings and of giving them back. It saves the keyboard
// terminal's settings at the start, puts the keyboard in raw mode, and restores exactly the
// saved settings on every way out: `restore` (also run by the destructor), and SIGTERM, SIGHUP
// and SIGINT sent from outside, which send the hand-back bytes, restore, and end the process
// with status 128 + the signal number. Only one session exists at a time: the signal handler
// reaches it through process-wide state.
class TerminalSession : public TerminalOutput {
  public:
    TerminalSession(int inputFd, int outputFd);
    ~TerminalSession() override { restore(); }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool keyboardIsTerminal() const { return keyboardIsTerminal_; }
    // The output goes to the keyboard's own terminal, whose output post-processing is off, so
    // a line feed reaches it as a plain line feed.
    bool outputIsRawTerminal() const { return outputIsRawTerminal_; }

    void send(std::string_view bytes) override;
    void setHandBack(std::string_view bytes) override;

    // Gives the saved settings and signal dispositions back; later calls do nothing.
    void restore();

  private:
    int inputFd_;
    int outputFd_;
    bool keyboardIsTerminal_ = false;
    bool settingsChanged_ = false;
    bool outputIsRawTerminal_ = false;
    bool outputBroken_ = false;
    bool restored_ = false;
    termios saved_{};
};

}  // namespace screenkit
