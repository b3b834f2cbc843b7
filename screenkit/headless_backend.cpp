/*
 * Records keys into a script one by one and plays them back; each key read first saves the screen
 * presented last, and once the script is used up every read reports the end of input.
 */
#include "screenkit/headless_backend.h"

namespace screenkit {

KeyScript& KeyScript::type(std::string_view characters) {
    for (char c : characters) keys_.push_back(Key::character(static_cast<std::uint8_t>(c)));
    return *this;
}

KeyScript& KeyScript::press(KeyName name, std::uint8_t code) {
    keys_.push_back(Key::named(name, code));
    return *this;
}

Key HeadlessBackend::readKey() {
    if (!presented_.empty()) screensAtKeys_.push_back(presented_.back());
    if (next_ >= keys_.size()) return Key::named(KeyName::EndOfInput);
    return keys_[next_++];
}

}  // namespace screenkit
