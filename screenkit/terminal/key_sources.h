#pragma once

#include "../key.h"
#include "key_decoder.h"
#include "redirected_keys.h"

namespace screenkit {

// Where the keys of a terminal backend come from.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // Blocks for the next key; keys that arrived earlier come first, in order.
    virtual Key readKey() = 0;
    virtual void discardTypeahead() = 0;
};

// Exit status when the keyboard's terminal goes away: as if it had hung up.
inline constexpr int terminalGoneStatus = 128 + 1;

// Keys typed on a terminal in raw mode. It waits with poll and never blocks for the rest of an
// escape sequence: an unfinished one is decided once the escape timeout has passed. When the
// terminal goes away (end of file or EIO) the program ends at once by ProgramEnded.
class TerminalKeys : public KeySource {
  public:
    TerminalKeys(int fd, bool utf8) : fd_(fd), decoder_(utf8) {}
    Key readKey() override;
    // Drops what the terminal holds and what the decoder holds.
    void discardTypeahead() override;

  private:
    int fd_;
    KeyDecoder decoder_;
};

// Keyboard input that is a file or a pipe: each byte is one key; its end gives
// KeyName::EndOfInput from then on.
class RedirectedKeySource : public KeySource {
  public:
    explicit RedirectedKeySource(int fd) : fd_(fd) {}
    Key readKey() override;
    // Bytes of a file were never typed ahead: nothing is dropped.
    void discardTypeahead() override {}

  private:
    int fd_;
    RedirectedKeys keys_;
};

}  // namespace screenkit
