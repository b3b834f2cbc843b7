#include "screenkit/posix/terminal_replies.h"

namespace screenkit {
namespace {

constexpr char escape = 0x1b;

// The longest answer taken: xterm's longest to the query is about 40 bytes.
constexpr std::size_t longestReply = 64;

enum class Shape : std::uint8_t { None, Start, Whole };

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the bytes from an ESC on are one of the answers asked for, the start of one, or
// neither: DCS 0/1 $ r ... ST, the report of the cursor's style, or CSI ? digits and ; c, the
// device attributes. `length`: the answer's bytes, when whole.
Shape shapeOf(std::string_view bytes, std::size_t& length) {
    if (bytes.size() < 2) return Shape::Start;
    std::size_t at = 2;
    if (bytes[1] == 'P') {
        constexpr std::string_view lead = "$r";
        if (at < bytes.size() && bytes[at] != '0' && bytes[at] != '1') return Shape::None;
        for (++at; at < bytes.size() && at < 3 + lead.size(); ++at) {
            if (bytes[at] != lead[at - 3]) return Shape::None;
        }
        for (; at < bytes.size(); ++at) {
            if (bytes[at] == escape) {
                if (at + 1 == bytes.size()) break;
                if (bytes[at + 1] != '\\') return Shape::None;
                length = at + 2;
                return length <= longestReply ? Shape::Whole : Shape::None;
            }
            if (bytes[at] < 0x20 || bytes[at] > 0x7e) return Shape::None;
        }
    } else if (bytes[1] == '[') {
        if (at < bytes.size() && bytes[at] != '?') return Shape::None;
        for (++at; at < bytes.size(); ++at) {
            if (bytes[at] == 'c') {
                length = at + 1;
                return length <= longestReply ? Shape::Whole : Shape::None;
            }
            if (!isDigit(bytes[at]) && bytes[at] != ';') return Shape::None;
        }
    } else {
        return Shape::None;
    }
    return bytes.size() < longestReply ? Shape::Start : Shape::None;
}

}  // namespace

std::string TerminalReplies::keysOf(std::string_view bytes, bool holdEscape) {
    if (!expecting_ && held_.empty()) return std::string(bytes);
    const std::string in = held_ + std::string(bytes);
    held_.clear();
    std::string keys;
    std::size_t at = 0;
    while (at < in.size()) {
        if (!expecting_ || in[at] != escape) {
            keys += in[at++];
            continue;
        }
        const std::string_view rest = std::string_view(in).substr(at);
        std::size_t length = 0;
        const Shape shape = shapeOf(rest, length);
        if (shape == Shape::None) {
            keys += in[at++];  // an Esc typed: the bytes after it are looked at anew
        } else if (shape == Shape::Start) {
            // After the start's wait, a lone Esc or the start of a key's sequence at the end of
            // a read is a key at once.
            const bool keyStart = rest.size() < 2 || (rest[1] == '[' && rest.size() < 3);
            if (!holdEscape && keyStart) {
                keys += rest;
            } else {
                held_ = rest;
            }
            break;
        } else {
            if (rest[1] == 'P') {
                noteReport(rest.substr(2, length - 4));
            } else {
                expecting_ = false;  // the device attributes come last
            }
            at += length;
        }
    }
    return keys;
}

std::string TerminalReplies::release() {
    std::string held;
    held.swap(held_);
    return held;
}

// "1$r" then the style and " q"; "0$r" where the terminal does not know the request.
void TerminalReplies::noteReport(std::string_view body) {
    answered_ = true;
    constexpr std::string_view valid = "1$r";
    constexpr std::string_view request = " q";
    if (!body.starts_with(valid) || !body.ends_with(request)) return;
    const std::string_view number =
        body.substr(valid.size(), body.size() - valid.size() - request.size());
    if (number.size() != 1 || number[0] < '0' || number[0] > '6') return;
    cursorStyle_ = number[0] - '0';
}

}  // namespace screenkit
