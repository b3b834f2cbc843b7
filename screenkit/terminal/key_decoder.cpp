#include "screenkit/terminal/key_decoder.h"

#include <algorithm>
#include <string>

#include "screenkit/cp437.h"

namespace screenkit {
namespace {

// The byte sequences of the named keys, as xterm, tmux, rxvt and the Linux console send them,
// written without their leading ESC and without a modifier parameter: ESC [ 1 ; 5 D is looked
// up as "[D" with modifier 5, ESC [ 3 ; 2 ~ as "[3~" with modifier 2, ESC O 5 D as "OD" with
// modifier 5.
//
// Modifiers (1 none, 2 Shift, 3 Alt, 4 Shift+Alt, 5 Ctrl, 6 Ctrl+Shift, 7 Ctrl+Alt, 8 all):
// with Shift alone a key is itself; with Ctrl held it is its `withCtrl` key, or Other when it
// has none; with Alt and no Ctrl it is Other. A function key is itself whatever is held.
struct Sequence {
    std::string_view bytes;
    Key key;
    KeyName withCtrl = KeyName::Other;
};

constexpr Key named(KeyName name) {
    return Key::named(name);
}
constexpr Key function(std::uint8_t number) {
    return Key::named(KeyName::Function, number);
}

constexpr Sequence kSequences[] = {
    // Cursor keys, in normal and in application cursor mode.
    {"[A", named(KeyName::Up)},
    {"OA", named(KeyName::Up)},
    {"[B", named(KeyName::Down)},
    {"OB", named(KeyName::Down)},
    {"[C", named(KeyName::Right), KeyName::CtrlRight},
    {"OC", named(KeyName::Right), KeyName::CtrlRight},
    {"[D", named(KeyName::Left), KeyName::CtrlLeft},
    {"OD", named(KeyName::Left), KeyName::CtrlLeft},
    {"Oc", named(KeyName::CtrlRight)},  // rxvt
    {"Od", named(KeyName::CtrlLeft)},   // rxvt

    // Editing keys.
    {"[H", named(KeyName::Home)},
    {"OH", named(KeyName::Home)},
    {"[1~", named(KeyName::Home)},
    {"[7~", named(KeyName::Home)},  // rxvt
    {"[F", named(KeyName::End), KeyName::CtrlEnd},
    {"OF", named(KeyName::End), KeyName::CtrlEnd},
    {"[4~", named(KeyName::End), KeyName::CtrlEnd},
    {"[8~", named(KeyName::End), KeyName::CtrlEnd},  // rxvt
    {"[2~", named(KeyName::Insert)},
    {"[3~", named(KeyName::Delete)},
    {"[5~", named(KeyName::PageUp)},
    {"[6~", named(KeyName::PageDown)},
    {"[Z", named(KeyName::ShiftTab)},

    // Function keys.
    {"OP", function(1)},
    {"OQ", function(2)},
    {"OR", function(3)},
    {"OS", function(4)},
    {"[P", function(1)},  // with a modifier: ESC [ 1 ; 2 P
    {"[Q", function(2)},
    {"[R", function(3)},
    {"[S", function(4)},
    {"[11~", function(1)},
    {"[12~", function(2)},
    {"[13~", function(3)},
    {"[14~", function(4)},
    {"[15~", function(5)},
    {"[17~", function(6)},
    {"[18~", function(7)},
    {"[19~", function(8)},
    {"[20~", function(9)},
    {"[21~", function(10)},
    {"[23~", function(11)},
    {"[24~", function(12)},
    {"[[A", function(1)},  // Linux console
    {"[[B", function(2)},
    {"[[C", function(3)},
    {"[[D", function(4)},
    {"[[E", function(5)},

    // The numeric keypad, should another program have left it in application mode.
    {"OM", Key::character(13)},
    {"Oj", Key::character('*')},
    {"Ok", Key::character('+')},
    {"Ol", Key::character(',')},
    {"Om", Key::character('-')},
    {"On", Key::character('.')},
    {"Oo", Key::character('/')},
    {"Op", Key::character('0')},
    {"Oq", Key::character('1')},
    {"Or", Key::character('2')},
    {"Os", Key::character('3')},
    {"Ot", Key::character('4')},
    {"Ou", Key::character('5')},
    {"Ov", Key::character('6')},
    {"Ow", Key::character('7')},
    {"Ox", Key::character('8')},
    {"Oy", Key::character('9')},
    {"OX", Key::character('=')},
};

constexpr Key kOther = Key::named(KeyName::Other);
constexpr std::uint8_t kEscape = 27;
// Longer control sequences are not keys; cutting them off bounds what is kept waiting.
constexpr std::size_t kLongestSequence = 32;

struct Decoded {
    Key key;
    std::size_t length;
};
// Nothing: the bytes are the unfinished start of a key.
using Result = std::optional<Decoded>;

std::uint8_t byteAt(std::string_view in, std::size_t i) {
    return static_cast<std::uint8_t>(in[i]);
}

bool isParameterByte(std::uint8_t b) {
    return b >= 0x30 && b <= 0x3F;
}
bool isIntermediateByte(std::uint8_t b) {
    return b >= 0x20 && b <= 0x2F;
}
bool isFinalByte(std::uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}

// A typed character outside ASCII as a key. Only codes from 128 up are taken: a character that
// merely looks like one of the control code glyphs (a musical note for 13) must not act as
// Enter or Ctrl with a letter.
Key keyOfUnicode(char32_t character) {
    const std::optional<std::uint8_t> code = cp437OfUnicode(character);
    if (code && *code >= 128) return Key::character(*code);
    return kOther;
}

// A UTF-8 character takes its length from its lead byte. A form that is complete but stands
// for no character (overlong, a surrogate, past U+10FFFF) is one Other, as is a lead byte whose
// continuation bytes stop short; the byte that cut it short starts the next key.
Result decodeUtf8(std::string_view in, bool timedOut) {
    const std::uint8_t lead = byteAt(in, 0);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
        value = lead & 0x07;
    } else {
        return Decoded{kOther, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i == in.size()) return timedOut ? Result{Decoded{kOther, i}} : std::nullopt;
        const std::uint8_t b = byteAt(in, i);
        if ((b & 0xC0) != 0x80) return Decoded{kOther, i};
        value = (value << 6) | (b & 0x3F);
    }
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid =
        value >= shortest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    return Decoded{valid ? keyOfUnicode(value) : kOther, length};
}

// One key that does not begin with ESC.
[[gnu::hot]] Result decodeCharacter(std::string_view in, bool utf8, bool timedOut) {
    const std::uint8_t b = byteAt(in, 0);
    // Backspace is DEL on most terminals and Ctrl+H on some.
    if (b == 127 || b == 8) return Decoded{Key::character(keycode::backspace), 1};
    if (b < 128) return Decoded{Key::character(b), 1};
    if (utf8) return decodeUtf8(in, timedOut);
    return Decoded{keyOfUnicode(b), 1};  // Latin-1
}

std::optional<int> numberOf(std::string_view digits) {
    if (digits.empty()) return 1;
    if (digits.size() > 3) return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// `modifier` is 1 or more.
Key withModifier(const Sequence& sequence, int modifier) {
    if (modifier <= 2 || sequence.key.name == KeyName::Function) return sequence.key;
    if (modifier >= 5 && modifier <= 8 && sequence.withCtrl != KeyName::Other) {
        return Key::named(sequence.withCtrl);
    }
    return kOther;
}

Key keyOfSequence(const std::string& base, int modifier) {
    const auto* found = std::find_if(std::begin(kSequences), std::end(kSequences),
                                     [&](const Sequence& s) { return s.bytes == base; });
    if (found == std::end(kSequences)) return kOther;
    return withModifier(*found, modifier);
}

// A whole control sequence: `introducer` is '[' or 'O', `parameters` the bytes between it and
// `finalByte`.
Key keyOfControlSequence(char introducer, std::string_view parameters, char finalByte) {
    std::optional<int> modifier = 1;
    // rxvt marks modified editing keys by their final byte.
    if (introducer == '[' && (finalByte == '^' || finalByte == '$' || finalByte == '@')) {
        if (parameters.find(';') != std::string_view::npos) return kOther;
        modifier = finalByte == '^' ? 5 : finalByte == '$' ? 2 : 6;
        finalByte = '~';
    }
    const std::size_t separator = parameters.find(';');
    const std::string_view first = parameters.substr(0, separator);
    if (separator != std::string_view::npos) {
        const std::string_view second = parameters.substr(separator + 1);
        if (second.find(';') != std::string_view::npos) return kOther;
        modifier = numberOf(second);
    }
    std::string base(1, introducer);
    if (finalByte == '~') {
        if (introducer != '[' || first.empty() || !numberOf(first)) return kOther;
        base += first;
    } else if (separator != std::string_view::npos) {
        // ESC [ 1 ; 5 D: the first parameter is always 1.
        if (first != "1" && !first.empty()) return kOther;
    } else {
        // ESC O 5 D and ESC [ 5 D: a lone parameter is the modifier.
        modifier = numberOf(first);
    }
    base += finalByte;
    if (!modifier || *modifier < 1) return kOther;
    return keyOfSequence(base, *modifier);
}

// In starts with ESC followed by '[' or 'O'.
Result decodeControlSequence(std::string_view in, bool timedOut) {
    const char introducer = in[1];
    // A sequence cut short after ESC [ or ESC O is what Alt with '[' or 'O' sends.
    const auto cutShort = [&](std::size_t length) {
        return Decoded{length == 2 ? Key::named(KeyName::Alt, byteAt(in, 1)) : kOther, length};
    };
    if (introducer == '[' && in.size() > 2 && in[2] == '[') {
        if (in.size() == 3) return timedOut ? Result{Decoded{kOther, 3}} : std::nullopt;
        if (!isFinalByte(byteAt(in, 3))) return Decoded{kOther, 3};
        return Decoded{keyOfSequence(std::string(in.substr(1, 3)), 1), 4};
    }
    // Past the longest sequence the bytes so far are one Other, whatever follows, so that the
    // cut falls in the same place however the bytes arrive.
    const std::size_t end = std::min(in.size(), kLongestSequence);
    std::size_t i = 2;
    while (i < end && isParameterByte(byteAt(in, i))) ++i;
    const std::string_view parameters = in.substr(2, i - 2);
    // rxvt ends a shifted editing key with '$', which is otherwise an intermediate byte.
    if (introducer == '[' && i < end && in[i] == '$' &&
        parameters.find_first_not_of("0123456789;") == std::string_view::npos) {
        return Decoded{keyOfControlSequence(introducer, parameters, '$'), i + 1};
    }
    const std::size_t parametersEnd = i;
    while (i < end && isIntermediateByte(byteAt(in, i))) ++i;
    if (i == kLongestSequence) return Decoded{kOther, i};
    if (i == in.size()) return timedOut ? Result{cutShort(i)} : std::nullopt;
    if (!isFinalByte(byteAt(in, i))) return cutShort(i);    // the stray byte starts the next key
    if (parametersEnd != i) return Decoded{kOther, i + 1};  // no key has intermediate bytes
    return Decoded{keyOfControlSequence(introducer, parameters, in[i]), i + 1};
}

Result decodeEscape(std::string_view in, bool utf8, bool timedOut) {
    if (in.size() == 1)
        return timedOut ? Result{Decoded{Key::character(kEscape), 1}} : std::nullopt;
    const std::uint8_t next = byteAt(in, 1);
    // Esc pressed twice: the first is Esc, the second starts afresh.
    if (next == kEscape) return Decoded{Key::character(kEscape), 1};
    if (next == '[' || next == 'O') return decodeControlSequence(in, timedOut);
    // Alt with a key sends ESC and then what the key sends alone.
    const Result alone = decodeCharacter(in.substr(1), utf8, timedOut);
    if (!alone) return std::nullopt;
    const Key key =
        alone->key.name == KeyName::Character ? Key::named(KeyName::Alt, alone->key.code) : kOther;
    return Decoded{key, 1 + alone->length};
}

Result decodeKey(std::string_view in, bool utf8, bool timedOut) {
    if (byteAt(in, 0) == kEscape) return decodeEscape(in, utf8, timedOut);
    return decodeCharacter(in, utf8, timedOut);
}

}  // namespace

[[gnu::hot]] void KeyDecoder::feed(std::string_view bytes, Milliseconds elapsed) {
    wait(elapsed);
    if (bytes.empty()) return;
    pending_ += bytes;
    pendingAge_ = Milliseconds{0};
    decodePending(false);
}

void KeyDecoder::wait(Milliseconds elapsed) {
    if (pending_.empty()) return;
    pendingAge_ += elapsed;
    if (pendingAge_ >= escapeTimeout) decodePending(true);
}

[[gnu::hot]] std::optional<Key> KeyDecoder::nextKey() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::clear() {
    keys_.clear();
    pending_.clear();
    pendingAge_ = Milliseconds{0};
}

// Once timed out, every unfinished key is taken for what it is, so nothing stays pending.
[[gnu::hot]] void KeyDecoder::decodePending(bool timedOut) {
    std::size_t start = 0;
    while (start < pending_.size()) {
        const Result decoded = decodeKey(std::string_view(pending_).substr(start), utf8_, timedOut);
        if (!decoded) break;
        keys_.push_back(decoded->key);
        start += decoded->length;
    }
    pending_.erase(0, start);
    if (pending_.empty()) pendingAge_ = Milliseconds{0};
}

}  // namespace screenkit
