#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "screenkit/key.h"

namespace screenkit {

// Turns the bytes a terminal keyboard sends into key presses. It never reads anything itself:
// the caller feeds it bytes and tells it how much time went by, so that a lone Esc can be told
// from the start of a sequence. An unfinished sequence waits for more bytes until
// `escapeTimeout` has passed with none, then is taken for what it is (ESC alone is Esc).
//
// Every key press gives exactly one key, however many bytes it sends; a sequence that is not
// known but is well formed is swallowed whole as KeyName::Other, so that nothing of it turns up
// as typed characters.
class KeyDecoder {
  public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds escapeTimeout{50};

    // `utf8`: typed non-ASCII characters arrive as UTF-8 (otherwise one byte each, taken as
    // Latin-1).
    explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

    // Bytes that arrived `elapsed` after the previous feed or wait.
    void feed(std::string_view bytes, Milliseconds elapsed = Milliseconds{0});
    // Time went by without a byte.
    void wait(Milliseconds elapsed);

    // The oldest key not yet taken; nothing while none is complete.
    std::optional<Key> nextKey();
    // True while a complete key waits to be taken.
    bool hasKey() const { return !keys_.empty(); }
    // True while an unfinished sequence waits for more bytes: the caller should wait for input
    // no longer than `escapeTimeout`, then call `wait`.
    bool waitingForMore() const { return !pending_.empty(); }
    // Drops every key not yet taken and any unfinished sequence.
    void clear();

  private:
    void decodePending(bool timedOut);

    bool utf8_;
    std::string pending_;
    Milliseconds pendingAge_{0};
    std::deque<Key> keys_;
};

}  // namespace screenkit
