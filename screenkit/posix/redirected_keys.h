#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "screenkit/key.h"

namespace screenkit {

// Keyboard input that is a file or a pipe: each byte is one character key as it is, with no
// escape sequences and no character set conversion. The one mend is for line ends, so that a
// file written with LF or with CRLF line ends types the same: a line feed counts as Enter, and
// a line feed directly after a carriage return belongs to that Enter.
class RedirectedKeys {
  public:
    void feed(std::string_view bytes);
    // The input is used up; once every key is taken, `nextKey` reports the end of input.
    void finish() { finished_ = true; }

    // The oldest key not yet taken; nothing while more bytes are awaited; KeyName::EndOfInput
    // (every time it is asked) once the input is used up.
    std::optional<Key> nextKey();

  private:
    std::deque<Key> keys_;
    bool afterCarriageReturn_ = false;
    bool finished_ = false;
};

}  // namespace screenkit
