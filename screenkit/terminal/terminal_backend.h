#pragma once

#include "../backend.h"
#include "key_sources.h"
#include "renderer.h"
#include "terminal_session.h"

namespace screenkit {

// The console shown on a terminal: every present is one update in one write, keys come from
// the key source, and the end leaves the last screen standing with the terminal's modes back.
class TerminalBackend : public Backend {
  public:
    TerminalBackend(TerminalOutput& output, KeySource& keys, bool keyboardIsTerminal,
                    const RenderOptions& options);

    void present(const ScreenModel& screen) override;
    Key readKey() override { return keys_.readKey(); }
    void beep() override { output_.send("\a"); }
    void discardTypeahead() override { keys_.discardTypeahead(); }
    void pauseBeforeStop() override;
    bool keyboardIsTerminal() const override { return keyboardIsTerminal_; }

    // The last update: the screen as the program left it, the cursor visible at its place,
    // colours, cursor shape and autowrap given back.
    void end(const ScreenModel& screen);

  private:
    void updateHandBack();

    TerminalOutput& output_;
    KeySource& keys_;
    bool keyboardIsTerminal_;
    RenderOptions options_;
    TerminalView view_;
    bool handBackShapeChanged_ = false;
};

}  // namespace screenkit
