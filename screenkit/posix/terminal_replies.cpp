#include "screenkit/posix/terminal_replies.h"

namespace screenkit {
namespace {

constexpr char escape = 0x1b;

bool isFinalByte(char c) {
    return c >= 0x40 && c <= 0x7e;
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
        if (rest.size() < 2 || (rest[1] == '[' && rest.size() < 3)) {
            if (!holdEscape) {
                keys += rest;
                break;
            }
            held_ = rest;
            break;
        }
        if (rest[1] == 'P') {  // DCS ... ST
            const std::size_t end = rest.find("\x1b\\", 2);
            if (end == std::string_view::npos) {
                held_ = rest;
                break;
            }
            noteReport(rest.substr(2, end - 2));
            at += end + 2;
            continue;
        }
        if (rest[1] == '[' && rest[2] == '?') {  // no key sends CSI ?
            std::size_t end = 3;
            while (end < rest.size() && !isFinalByte(rest[end])) ++end;
            if (end == rest.size()) {
                held_ = rest;
                break;
            }
            if (rest[end] == 'c') expecting_ = false;  // the device attributes come last
            at += end + 1;
            continue;
        }
        keys += in[at++];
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
    constexpr std::string_view valid = "1$r";
    constexpr std::string_view request = " q";
    if (!body.starts_with(valid) || !body.ends_with(request)) return;
    const std::string_view number =
        body.substr(valid.size(), body.size() - valid.size() - request.size());
    if (number.size() != 1 || number[0] < '0' || number[0] > '6') return;
    cursorStyle_ = number[0] - '0';
}

}  // namespace screenkit
