#pragma once

#include <optional>
#include <string_view>

namespace screenkit {

// The rows and columns a terminal has.
struct TerminalSize {
    int rows = 0;
    int columns = 0;
};

// What happened to the terminal since it was last asked.
struct TerminalEvents {
    bool resized = false;
    // The program was stopped and continued: the terminal may show anything by now.
    bool continued = false;
};

// Where the updates of the screen go: the host's terminal.
class TerminalOutput {
  public:
    virtual ~TerminalOutput() = default;
    // Sends the bytes with one write (more only where the terminal takes them in parts).
    virtual void send(std::string_view bytes) = 0;
    // What to send to the terminal should a signal stop the program now: its own modes back.
    virtual void setHandBack(std::string_view bytes) = 0;
    // False once the output has gone away: nothing sent since has arrived.
    virtual bool working() const { return true; }
    virtual std::optional<TerminalSize> size() const { return std::nullopt; }
    virtual TerminalEvents takeEvents() { return {}; }
};

}  // namespace screenkit
