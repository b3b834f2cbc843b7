#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "screenkit/backend.h"

namespace screenkit {

// A list of key presses to play to a program, built the way a user would type them.
class KeyScript {
  public:
    KeyScript& type(std::string_view characters);  // one character key per byte
    KeyScript& press(KeyName name, std::uint8_t code = 0);
    KeyScript& enter() { return type("\r"); }
    // The characters followed by Enter.
    KeyScript& line(std::string_view characters) { return type(characters).enter(); }

    const std::vector<Key>& keys() const { return keys_; }

  private:
    std::vector<Key> keys_;
};

// A backend without a terminal: plays a key script and keeps every screen it is shown.
// When the script is used up, the keyboard reports the end of input.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(const KeyScript& script = {}, bool keyboardIsTerminal = false)
        : keys_(script.keys()), keyboardIsTerminal_(keyboardIsTerminal) {}

    void present(const ScreenModel& screen, Wait next) override {
        presented_.push_back(screen);
        waits_.push_back(next);
    }
    Key readKey() override;
    void beep() override { ++beeps_; }
    void discardTypeahead() override { next_ = keys_.size(); }
    bool keyboardIsTerminal() const override { return keyboardIsTerminal_; }

    // Every screen presented, in order, and what the console said follows each.
    const std::vector<ScreenModel>& presented() const { return presented_; }
    const std::vector<Wait>& waits() const { return waits_; }
    // The screen shown when each key was asked for, in order.
    const std::vector<ScreenModel>& screensAtKeys() const { return screensAtKeys_; }
    int beeps() const { return beeps_; }
    std::size_t keysRead() const { return next_; }

  private:
    std::vector<Key> keys_;
    std::size_t next_ = 0;
    bool keyboardIsTerminal_;
    std::vector<ScreenModel> presented_;
    std::vector<Wait> waits_;
    std::vector<ScreenModel> screensAtKeys_;
    int beeps_ = 0;
};

}  // namespace screenkit
