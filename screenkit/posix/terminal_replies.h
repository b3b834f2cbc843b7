#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace screenkit {

// The terminal's answers to the start's query (cursorStyleQuery), picked out of the bytes the
// keyboard sends: the report of the cursor's style (DCS 1 $ r n SP q ST, or DCS 0 $ r ST) and
// the device attributes (CSI ? digits and ; c), which come last and end the wait for answers.
// Whatever else comes is keys, kept in order. Until the device attributes come, an answer that
// comes late is still recognised and dropped; after them, every byte is a key. Bytes are held
// back only while they can still be an answer of those shapes, 64 bytes at most: as soon as they
// cannot be one, they are keys, so that a terminal that never answers costs no key.
class TerminalReplies {
  public:
    // The query has gone out: answers are on their way.
    void expect() { expecting_ = true; }
    bool expecting() const { return expecting_; }
    // The terminal has answered the query in part: the rest of its answer is on its way.
    bool answered() const { return answered_; }
    // The style (0-6) the terminal reported, if it did.
    std::optional<int> cursorStyle() const { return cursorStyle_; }

    // The keys among `bytes`, the answers taken out. An answer cut short waits for its rest;
    // so does a lone ESC or ESC [ at the end, where `holdEscape` (while the start waits for
    // the answers: an Esc key typed then is decided once they are in, by `release`).
    std::string keysOf(std::string_view bytes, bool holdEscape);
    // What is held back, given up as keys.
    std::string release();

  private:
    void noteReport(std::string_view body);

    bool expecting_ = false;
    bool answered_ = false;
    std::optional<int> cursorStyle_;
    std::string held_;
};

}  // namespace screenkit
