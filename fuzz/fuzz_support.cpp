#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

using screenkit::Key;
using screenkit::KeyName;

constexpr std::uint8_t arrivalMark = 0xFF;
// Far more screens than any key could ask for: a program past this draws in a loop.
constexpr int presentsPerKeyLimit = 1000;
// At the end of input a line read stops with a fatal error whose stop sequence reads once more.
constexpr int endsOfInputLimit = 2;

}  // namespace

std::vector<Arrival> splitArrivals(Bytes input) {
    std::vector<Arrival> arrivals(1);
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] != arrivalMark) {
            arrivals.back().bytes += static_cast<char>(input[i]);
        } else if (i + 1 < input.size()) {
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
        case KeyName::EndOfInput:
        case KeyName::CtrlBreak:
            fail("a key that no terminal bytes stand for");
        default:
            if (key.name > KeyName::EndOfInput) fail("key name outside the enumeration");
            if (key.code != 0) fail("a key without a character carries a code");
    }
}

void checkScreen(const screenkit::ScreenModel& screen) {
    using screenkit::ScreenModel;
    if (screen.cursorRow() < 1 || screen.cursorRow() > ScreenModel::rowCount) {
        fail("cursor row outside 1-25");
    }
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

FuzzKeyboard::FuzzKeyboard(Bytes input, bool utf8)
    : decoder_(utf8), arrivals_(splitArrivals(input)) {}

Key FuzzKeyboard::nextKey() {
    for (;;) {
        if (const std::optional<Key> key = decoder_.nextKey()) return *key;
        if (nextArrival_ < arrivals_.size()) {
            const Arrival& arrival = arrivals_[nextArrival_++];
            decoder_.feed(arrival.bytes, arrival.after);
        } else if (!timedOut_) {
            timedOut_ = true;
            decoder_.wait(screenkit::KeyDecoder::escapeTimeout);
            if (decoder_.waitingForMore()) fail("bytes still wait after the escape timeout");
        } else {
            return Key::named(KeyName::EndOfInput);
        }
    }
}

void CheckingBackend::present(const screenkit::ScreenModel& screen) {
    checkScreen(screen);
    if (++presentsSinceKey_ > presentsPerKeyLimit) fail("draws on without asking for a key");
}

Key CheckingBackend::readKey() {
    presentsSinceKey_ = 0;
    const Key key = keyboard_.nextKey();
    if (key.name == KeyName::EndOfInput && ++endsOfInput_ > endsOfInputLimit) {
        fail("asks for keys after the end of input");
    }
    return key;
}

void runOnKeys(Bytes input, const std::function<void(screenkit::Console&)>& body) {
    for (const bool keyboardIsTerminal : {true, false}) {
        FuzzKeyboard keyboard(input);
        CheckingBackend backend(keyboard, keyboardIsTerminal);
        screenkit::Console console(backend);
        int status = -1;
        try {
            body(console);
            console.endProgram();
        } catch (const screenkit::ProgramEnded& ended) {
            status = ended.status;
        }
        if (status != screenkit::exitStatus::normal &&
            status != screenkit::exitStatus::fatalError &&
            status != screenkit::exitStatus::interrupted) {
            fail("exit status other than 0, 1 or 130");
        }
        checkScreen(console.screen());
        if (console.screen().cursorVisible()) fail("the program ends with the cursor shown");
    }
}

}  // namespace fuzz
