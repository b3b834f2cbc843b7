#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screenkit/backend.h"
#include "screenkit/console.h"
#include "screenkit/key.h"
#include "screenkit/posix/redirected_keys.h"
#include "screenkit/screen_model.h"
#include "screenkit/terminal/key_decoder.h"

// What every fuzz target shares: fuzz bytes read as what a terminal sends, keys decoded from
// them, and the checks of what must hold whatever was typed.
namespace fuzz {

using Bytes = std::span<const std::uint8_t>;

// A run of bytes that reach the program together, `after` the previous run.
struct Arrival {
    std::string bytes;
    screenkit::KeyDecoder::Milliseconds after{0};
};

// Fuzz input is the byte stream of a terminal cut into arrivals: 0xFF followed by a byte t
// (0-254) ends an arrival, and the next one comes t milliseconds later; 0xFF 0xFF stands for
// one 0xFF sent by the terminal; a lone 0xFF at the very end is dropped. Seeds stay readable:
// "x\r1\r" is four keys arriving at once.
std::vector<Arrival> splitArrivals(Bytes input);

// Writes what broke and aborts, so that the fuzzer keeps the input.
[[noreturn]] void fail(std::string_view what);

// The decoder never makes these: EndOfInput, a function key outside 1-12, Alt
// with Esc, or a code on a key that has none.
void checkDecodedKey(screenkit::Key key);
// Cursor row 1-25 and column 1-81; the current colour pair and every cell's pair in range.
void checkScreen(const screenkit::ScreenModel& screen);

// How the keys reach the program.
enum class Keyboard {
    Terminal,    // through the key decoder, at the pace the input gives
    Redirected,  // a file or a pipe: each byte is one key
};

// The keys of fuzz input as the program's keyboard gives them. A terminal's arrivals are fed
// to the decoder when the keys before them are used up; once every arrival is in, the escape
// timeout passes and the rest is taken for what it is. Redirected input gets the arrivals'
// bytes through the mend of line ends, and reports EndOfInput once they are used up.
class FuzzKeyboard {
  public:
    explicit FuzzKeyboard(Bytes input, Keyboard kind = Keyboard::Terminal);

    // The next key; nothing once a terminal's keys are used up.
    std::optional<screenkit::Key> nextKey();
    // A terminal drops the keys and bytes that arrived and were not taken; the bytes of a file
    // were never typed ahead.
    void discardTypeahead();
    Keyboard kind() const { return kind_; }

  private:
    Keyboard kind_;
    screenkit::KeyDecoder decoder_;
    screenkit::RedirectedKeys redirected_;
    std::vector<Arrival> arrivals_;
    std::size_t nextArrival_ = 0;
    bool allArrived_ = false;
};

// A backend that checks every screen it is shown and that every key is read after the console
// announced a wait for it, and plays the keys of a FuzzKeyboard. When a terminal's keys are used
// up, the terminal is gone, as the terminal backend has it. It stops a program that keeps drawing
// without asking for a key, or keeps asking for keys after it was told that there are none,
// instead of letting it hang.
class CheckingBackend : public screenkit::Backend {
  public:
    explicit CheckingBackend(FuzzKeyboard& keyboard) : keyboard_(keyboard) {}

    void present(const screenkit::ScreenModel& screen, screenkit::Wait next) override;
    screenkit::Key readKey() override;
    void beep() override {}
    void discardTypeahead() override { keyboard_.discardTypeahead(); }
    bool keyboardIsTerminal() const override { return keyboard_.kind() == Keyboard::Terminal; }

  private:
    FuzzKeyboard& keyboard_;
    int presentsSinceKey_ = 0;
    // What the console said follows the last screen; no key is read before a wait begins.
    screenkit::Wait lastWait_ = screenkit::Wait::None;
    int endsOfInput_ = 0;
};

// Runs `body` as a program on the keys of `input`, once typed on a terminal and once as
// redirected input, and checks its screens, its exit status and the screen it leaves.
void runOnKeys(Bytes input, const std::function<void(screenkit::Console&)>& body);

}  // namespace fuzz
