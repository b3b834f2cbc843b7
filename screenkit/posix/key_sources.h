#pragma once

#include <optional>

#include "screenkit/key.h"
#include "screenkit/posix/redirected_keys.h"
#include "screenkit/terminal/key_decoder.h"
#include "screenkit/terminal/key_source.h"

namespace screenkit {

// Keys typed on a terminal in raw mode. It waits with poll and never blocks for the rest of an
// escape sequence: an unfinished one is decided once the escape timeout has passed. When the
// terminal goes away (end of file, EIO or a hang-up) the program ends at once by ProgramEnded.
class TerminalKeys : public KeySource {
  public:
    // `wakeFd` ends the waits that may be woken; `endingFd` (TerminalSession::endingFd) ends the
    // program from every wait.
    TerminalKeys(int fd, bool utf8, int wakeFd = -1, int endingFd = -1)
        : fd_(fd), wakeFd_(wakeFd), endingFd_(endingFd), decoder_(utf8) {}
    Key readKey() override { return *nextKey(false); }
    std::optional<Key> readKeyUntilWoken() override { return nextKey(true); }
    void waitForWake() override;
    // Drops what the terminal holds and what the decoder holds.
    void discardTypeahead() override;
    void pauseBeforeStop() override;

  private:
    std::optional<Key> nextKey(bool wakeable);

    int fd_;
    int wakeFd_;
    int endingFd_;
    KeyDecoder decoder_;
};

// Keyboard input that is a file or a pipe: each byte is one key; its end gives
// KeyName::EndOfInput from then on.
class RedirectedKeySource : public KeySource {
  public:
    explicit RedirectedKeySource(int fd, int wakeFd = -1, int endingFd = -1)
        : fd_(fd), wakeFd_(wakeFd), endingFd_(endingFd) {}
    Key readKey() override { return *nextKey(false); }
    std::optional<Key> readKeyUntilWoken() override { return nextKey(true); }
    void waitForWake() override;
    // Bytes of a file were never typed ahead: nothing is dropped.
    void discardTypeahead() override {}

  private:
    std::optional<Key> nextKey(bool wakeable);

    int fd_;
    int wakeFd_;
    int endingFd_;
    RedirectedKeys keys_;
};

}  // namespace screenkit
