#pragma once

#include <chrono>
#include <optional>

#include "screenkit/key.h"
#include "screenkit/posix/redirected_keys.h"
#include "screenkit/posix/terminal_replies.h"
#include "screenkit/terminal/key_decoder.h"
#include "screenkit/terminal/key_source.h"

namespace screenkit {

// Keys typed on a terminal in raw mode. The session's keyboard is waited for in its read
// (readKeyboard), any other with poll; the rest of an escape sequence is always waited for with
// poll: an unfinished one is decided once the escape timeout has passed. When the
// terminal goes away (end of file, EIO or a hang-up) the program ends at once by ProgramEnded.
class TerminalKeys : public KeySource {
  public:
    // `wakeFd` ends the waits that may be woken; `endingFd` (TerminalSession::endingFd) ends the
    // program from every wait.
    TerminalKeys(int fd, bool utf8, int wakeFd = -1, int endingFd = -1)
        : fd_(fd), wakeFd_(wakeFd), endingFd_(endingFd), decoder_(utf8) {}
    Key readKey() override { return *nextKey(false); }
    [[gnu::hot]] std::optional<Key> readKeyUntilWoken() override { return nextKey(true); }
    void waitForWake() override;
    // Drops what the terminal holds and what the decoder holds.
    void discardTypeahead() override;
    void pauseBeforeStop() override;

    // The start's query (cursorStyleQuery) has gone out: waits for its answers, no longer than
    // `bound` for a terminal that gives none. Keys typed meanwhile are kept, in order; answers
    // that come later are dropped wherever they come.
    void awaitReplies(std::chrono::milliseconds bound);
    // The cursor style the terminal reported, if it did.
    std::optional<int> cursorStyle() const { return replies_.cursorStyle(); }
    // At the end: answers still on their way from a terminal that has begun to answer are read
    // and dropped, not left for the shell.
    void drainReplies(std::chrono::milliseconds bound);

  private:
    std::optional<Key> nextKey(bool wakeable);
    void feed(std::string_view typed, KeyDecoder::Milliseconds elapsed);

    int fd_;
    int wakeFd_;
    int endingFd_;
    KeyDecoder decoder_;
    TerminalReplies replies_;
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
