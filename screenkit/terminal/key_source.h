#pragma once

#include <optional>

#include "screenkit/key.h"

namespace screenkit {

// Where the keys of a terminal backend come from: the host's keyboard. A source may be woken by
// its host (a resize, a continue after a stop): the wait then returns without a key so that the
// caller can see to the terminal first.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // Blocks for the next key; keys that arrived earlier come first, in order.
    virtual Key readKey() = 0;
    // The same, but nothing when the wake descriptor became readable first.
    virtual std::optional<Key> readKeyUntilWoken() { return readKey(); }
    // Blocks, taking no keys, until the wake descriptor becomes readable. Keys typed meanwhile
    // are kept for later.
    virtual void waitForWake() {}
    virtual void discardTypeahead() = 0;
    // The pause before the last key of the stop sequence, where a key held down when the
    // program stopped would otherwise answer the last prompt at once.
    virtual void pauseBeforeStop() {}
};

// Exit status when the keyboard's terminal goes away: as if it had hung up.
inline constexpr int terminalGoneStatus = 128 + 1;

}  // namespace screenkit
