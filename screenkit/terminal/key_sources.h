#pragma once

#include <optional>

#include "screenkit/key.h"
#include "screenkit/terminal/key_decoder.h"
#include "screenkit/terminal/redirected_keys.h"

namespace screenkit {

// Where the keys of a terminal backend come from. A source may be given a wake descriptor
// (see TerminalSession::wakeFd): when it becomes readable during a wait, the wait returns
// without a key so that the caller can see to the terminal first.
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
};

// Exit status when the keyboard's terminal goes away: as if it had hung up.
inline constexpr int terminalGoneStatus = 128 + 1;

// Keys typed on a terminal in raw mode. It waits with poll and never blocks for the rest of an
// escape sequence: an unfinished one is decided once the escape timeout has passed. When the
// terminal goes away (end of file, EIO or a hang-up) the program ends at once by ProgramEnded.
class TerminalKeys : public KeySource {
  public:
    TerminalKeys(int fd, bool utf8, int wakeFd = -1) : fd_(fd), wakeFd_(wakeFd), decoder_(utf8) {}
    Key readKey() override { return *nextKey(false); }
    std::optional<Key> readKeyUntilWoken() override { return nextKey(true); }
    void waitForWake() override;
    // Drops what the terminal holds and what the decoder holds.
    void discardTypeahead() override;

  private:
    std::optional<Key> nextKey(bool wakeable);

    int fd_;
    int wakeFd_;
    KeyDecoder decoder_;
};

// Keyboard input that is a file or a pipe: each byte is one key; its end gives
// KeyName::EndOfInput from then on.
class RedirectedKeySource : public KeySource {
  public:
    explicit RedirectedKeySource(int fd, int wakeFd = -1) : fd_(fd), wakeFd_(wakeFd) {}
    Key readKey() override { return *nextKey(false); }
    std::optional<Key> readKeyUntilWoken() override { return nextKey(true); }
    void waitForWake() override;
    // Bytes of a file were never typed ahead: nothing is dropped.
    void discardTypeahead() override {}

  private:
    std::optional<Key> nextKey(bool wakeable);

    int fd_;
    int wakeFd_;
    RedirectedKeys keys_;
};

}  // namespace screenkit
