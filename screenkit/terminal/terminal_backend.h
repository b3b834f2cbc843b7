#pragma once

#include <optional>
#include <string>

#include "screenkit/terminal/bell_pace.h"
#include "screenkit/terminal/ending_backend.h"
#include "screenkit/terminal/key_source.h"
#include "screenkit/terminal/renderer.h"
#include "screenkit/terminal/terminal_output.h"

namespace screenkit {

// The smallest terminal the screens fit on. Row 25 of the screen is never written by the
// programs, so a terminal of 24 rows shows every screen in full.
inline constexpr int minimumRows = 24;
inline constexpr int minimumColumns = 80;

// A terminal that reports no size is taken to fit.
constexpr bool fitsTheScreens(const std::optional<TerminalSize>& size) {
    return !size || (size->rows >= minimumRows && size->columns >= minimumColumns);
}

// The console shown on a terminal: every present is one update in one write, keys come from
// the key source, and the end leaves the last screen standing with the terminal's modes back.
// The screen is drawn in the terminal's top left corner; a terminal of 24 rows does not show
// row 25. After a resize, or when the program is continued after a stop, the whole screen is
// drawn again; while the terminal is smaller than the screens, a short notice stands in for
// them and no key is taken.
//
// The functions a typed key runs through, from the read to the write, are marked hot so that
// the compiler keeps them together: on a machine where every return from the kernel finds the
// translations of code addresses gone, each page of code a key touches costs about as much as
// a hundred instructions.
class TerminalBackend : public EndingBackend {
  public:
    TerminalBackend(TerminalOutput& output, KeySource& keys, bool keyboardIsTerminal,
                    const RenderOptions& options);

    // Draws the screen, whatever follows. Ends the program (ProgramEnded) when the terminal has
    // gone away.
    void present(const ScreenModel& screen, Wait next) override;
    Key readKey() override;
    void beep() override {
        if (bell_.mayRing()) output_.send("\a");
    }
    void discardTypeahead() override { keys_.discardTypeahead(); }
    void pauseBeforeStop() override { keys_.pauseBeforeStop(); }
    bool keyboardIsTerminal() const override { return keyboardIsTerminal_; }

    // The last update: the screen as the program left it and the terminal handed back, the
    // shell's prompt to follow below the screen.
    void end(const ScreenModel& screen) override;

  private:
    void followTerminal();
    void draw();
    void drawNotice();
    void forgetTheTerminal();
    const ScreenModel& shownPart();
    void send(const std::string& bytes);
    void updateHandBack();

    TerminalOutput& output_;
    KeySource& keys_;
    bool keyboardIsTerminal_;
    RenderOptions options_;
    TerminalView view_;
    std::optional<TerminalSize> size_;
    bool tooSmall_ = false;
    bool outputGone_ = false;
    ScreenModel screen_;                          // the last one presented
    ScreenModel shown_;                           // the part of it the terminal has room for
    std::optional<HandBackPlace> handBackPlace_;  // of the hand-back last given to the output
    BellPace bell_;
};

}  // namespace screenkit
