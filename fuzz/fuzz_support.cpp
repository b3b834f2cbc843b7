/*
 * Implements the shared fuzz harness. Fuzz bytes are split into timed arrivals, and FuzzKeyboard
 * turns them into keys, either through the terminal key decoder or through the redirected-input
 * reader. A Console drives the program through CheckingBackend, which checks every screen it is
 * shown and every key read. The console must call present, naming the wait that comes next, before
 * readKey; lastWait_ carries that wait between the two calls. runOnKeys builds a fresh keyboard,
 * backend and console for each keyboard kind, and any broken rule ends in fail.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "screenkit/posix/key_sources.h"

namespace fuzz {
namespace {

using screenkit::Key;
using screenkit::KeyName;

constexpr std::uint8_t arrivalMark = 0xFF;
// Far more screens than any key could ask for: a program past this draws in a loop.
constexpr int presentsPerKeyLimit = 1000;
// Meeting the end of the keys ends a program; one that asks again would ask for ever.
constexpr int endsOfInputLimit = 1;

}  // namespace

// The vector starts with one empty arrival after 0 ms, so bytes before any mark go to it. For
// example, 'a' 0xFF 0x05 'b' gives {"a", 0} and {"b", 5}. Two marks in a row, each followed by a
// time byte, give an empty arrival between them.
std::vector<Arrival> splitArrivals(Bytes input) {
    std::vector<Arrival> arrivals(1);
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] != arrivalMark) {
            arrivals.back().bytes += static_cast<char>(input[i]);
        } else if (i + 1 < input.size()) {
            // The pre-increment consumes the byte after the mark, so the loop never reads it as
            // data. Its value here is 0-254, since 0xFF was handled on the branch above.
            const std::uint8_t next = input[++i];
            if (next == arrivalMark) {
                arrivals.back().bytes += static_cast<char>(arrivalMark);
            } else {
                arrivals.push_back({{}, screenkit::KeyDecoder::Milliseconds{next}});
            }
        }
    }
    return arrivals;
}

void fail(std::string_view what) {
    // %.*s takes the length explicitly because a string_view need not be null-terminated.
    std::fprintf(stderr, "\n*** invariant broken: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

void checkDecodedKey(Key key) {
    switch (key.name) {
        case KeyName::Character:
            return;
        case KeyName::Alt:
            if (key.code == screenkit::keycode::escape) fail("Alt with Esc: Esc was taken twice");
            return;
        case KeyName::Function:
            if (key.code < 1 || key.code > 12) fail("function key number outside 1-12");
            return;
        // fail never returns, so this case cannot fall through into default.
        case KeyName::EndOfInput:
            fail("a key that no terminal bytes stand for");
        default:
            // Any name ordered after EndOfInput counts as outside the enumeration. Every other
            // non-character, non-function name must carry code 0.
            if (key.name > KeyName::EndOfInput) fail("key name outside the enumeration");
            if (key.code != 0) fail("a key without a character carries a code");
    }
}

void checkScreen(const screenkit::ScreenModel& screen) {
    using screenkit::ScreenModel;
    if (screen.cursorRow() < 1 || screen.cursorRow() > ScreenModel::rowCount) {
        fail("cursor row outside 1-25");
    }
    // pendingWrapColumn is one past the last column, so a cursor that has just written column 80
    // still passes.
    if (screen.cursorColumn() < 1 || screen.cursorColumn() > ScreenModel::pendingWrapColumn) {
        fail("cursor column outside 1-81");
    }
    const auto checkColour = [](screenkit::ColourPair colour) {
        if (colour.foreground > 31 || colour.background > 15) fail("colour pair out of range");
    };
    checkColour(screen.colour());
    for (int row = 1; row <= ScreenModel::rowCount; ++row) {
        for (int column = 1; column <= ScreenModel::columnCount; ++column) {
            checkColour(screen.cell(row, column).colour);
        }
    }
}

// The input is split once here. Both key sources exist, but nextKey and discardTypeahead only use
// the one that kind_ selects.
FuzzKeyboard::FuzzKeyboard(Bytes input, Keyboard kind)
    : kind_(kind), arrivals_(splitArrivals(input)) {}

// Each key is taken from the active source; when it has none, the next arrival is fed (a terminal
// also gets its delay) and the loop tries again. After the last arrival, one extra pass lets the
// escape timeout expire and finishes redirected input. Only the pass after that returns nothing.
std::optional<Key> FuzzKeyboard::nextKey() {
    for (;;) {
        const std::optional<Key> key =
            kind_ == Keyboard::Terminal ? decoder_.nextKey() : redirected_.nextKey();
        if (key) return key;
        if (nextArrival_ < arrivals_.size()) {
            const Arrival& arrival = arrivals_[nextArrival_++];
            if (kind_ == Keyboard::Terminal) {
                decoder_.feed(arrival.bytes, arrival.after);
            } else {
                redirected_.feed(arrival.bytes);
            }
        } else if (!allArrived_) {
            allArrived_ = true;
            redirected_.finish();
            decoder_.wait(screenkit::KeyDecoder::escapeTimeout);
            if (decoder_.waitingForMore()) fail("bytes still wait after the escape timeout");
        } else {
            return std::nullopt;
        }
    }
}

void FuzzKeyboard::discardTypeahead() {
    if (kind_ == Keyboard::Terminal) decoder_.clear();
}

void CheckingBackend::present(const screenkit::ScreenModel& screen, screenkit::Wait next) {
    using screenkit::Wait;
    checkScreen(screen);
    // presentsSinceKey_ is reset only in readKey, so this counts the draws made since the last key
    // was read.
    if (++presentsSinceKey_ > presentsPerKeyLimit) fail("draws on without asking for a key");
    // A LineKey wait is accepted only right after a LineRead or LineKey wait.
    if (next == Wait::LineKey && lastWait_ != Wait::LineRead && lastWait_ != Wait::LineKey) {
        fail("a line read goes on that never began");
    }
    lastWait_ = next;
}

Key CheckingBackend::readKey() {
    using screenkit::Wait;
    if (lastWait_ != Wait::OneKey && lastWait_ != Wait::LineRead && lastWait_ != Wait::LineKey) {
        fail("a key is read without a wait for it shown");
    }
    presentsSinceKey_ = 0;
    const std::optional<Key> key = keyboard_.nextKey();
    // A missing key and an EndOfInput key both count, so the second such key fails.
    if (!key || key->name == KeyName::EndOfInput) {
        if (++endsOfInput_ > endsOfInputLimit) fail("asks for keys after the end of input");
    }
    // Running out of keys ends the program as a vanished terminal would.
    if (!key) throw screenkit::ProgramEnded{screenkit::terminalGoneStatus};
    return *key;
}

void runOnKeys(Bytes input, const std::function<void(screenkit::Console&)>& body) {
    using namespace screenkit::exitStatus;
    for (const Keyboard kind : {Keyboard::Terminal, Keyboard::Redirected}) {
        FuzzKeyboard keyboard(input, kind);
        CheckingBackend backend(keyboard);
        screenkit::Console console(backend);
        // The status stays -1 unless ProgramEnded is thrown, and -1 fails the check below, so
        // endProgram has to end by throwing.
        int status = -1;
        try {
            body(console);
            console.endProgram();
        } catch (const screenkit::ProgramEnded& ended) {
            status = ended.status;
        }
        // Status 129 is accepted only from a terminal run; redirected input has to end the program
        // some other way.
        const bool terminalGone =
            kind == Keyboard::Terminal && status == screenkit::terminalGoneStatus;
        if (status != normal && status != fatalError && status != interrupted && !terminalGone) {
            fail("exit status other than 0, 1 or 130, or 129 when the terminal went away");
        }
        checkScreen(console.screen());
        // A terminal that went away leaves the screen as it was in the middle of a read.
        if (!terminalGone && console.screen().cursorVisible()) {
            fail("the program ends with the cursor shown");
        }
    }
}

}  // namespace fuzz
