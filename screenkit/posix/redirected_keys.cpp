#include "screenkit/posix/redirected_keys.h"

namespace screenkit {

void RedirectedKeys::feed(std::string_view bytes) {
    constexpr char carriageReturn = '\r';
    constexpr char lineFeed = '\n';
    for (const char byte : bytes) {
        // The carriage return was already delivered as Enter, so nothing waits for the byte
        // after it: a pipe fed by hand answers at once.
        const bool lineFeedOfCrLf = byte == lineFeed && afterCarriageReturn_;
        afterCarriageReturn_ = byte == carriageReturn;
        if (lineFeedOfCrLf) continue;
        if (byte == lineFeed) {
            keys_.push_back(Key::character(keycode::enter));
        } else {
            keys_.push_back(Key::character(static_cast<std::uint8_t>(byte)));
        }
    }
}

std::optional<Key> RedirectedKeys::nextKey() {
    if (keys_.empty()) {
        if (finished_) return Key::named(KeyName::EndOfInput);
        return std::nullopt;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace screenkit
