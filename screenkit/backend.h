#pragma once

#include <cstdint>

#include "screenkit/key.h"
#include "screenkit/screen_model.h"

namespace screenkit {

// What the program does next, as the console tells its backend with every screen it shows.
enum class Wait : std::uint8_t {
    None,      // no wait: a beep follows and the program goes on
    OneKey,    // a wait for one key
    LineRead,  // a line read begins: a wait for its first key
    LineKey,   // a line read goes on: a wait for its next key
    End,       // no more keys: the program ends
};

// Where the console's screen is shown and its keys come from: a real terminal, or a
// headless stand-in for tests and pictures.
class Backend {
  public:
    virtual ~Backend() = default;

    // Makes the model visible as it is now, before `next`: before every wait for the keyboard,
    // at a beep and at the end.
    virtual void present(const ScreenModel& screen, Wait next) = 0;
    // Blocks for the next key. Keys typed ahead are delivered first, in order.
    virtual Key readKey() = 0;
    virtual void beep() = 0;
    // Drops the keys typed ahead and not yet read.
    virtual void discardTypeahead() = 0;
    // The pause before the last key of the stop sequence, so that a held key is not taken.
    virtual void pauseBeforeStop() {}
    virtual bool keyboardIsTerminal() const = 0;
};

}  // namespace screenkit
