#include "screenkit/posix/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screenkit {
namespace {

// The answers come in pieces as the reads split them, keys among them; what is left is keys.
TEST(TerminalReplies, AnswersAreTakenOutOfTheKeysWhereverTheReadsSplitThem) {
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::string keys;
        std::optional<int> style;
        bool stillExpecting;
    } cases[] = {
        {"whole", {"\x1bP1$r6 q\x1b\\\x1b[?64;1c"}, "", 6, false},
        {"keys around", {"a\x1bP1$r2 q\x1b\\b\x1b[?62c", "c"}, "abc", 2, false},
        {"split everywhere", {"\x1b", "P1$r", "4 q\x1b", "\\\x1b[", "?6", "2c"}, "", 4, false},
        {"unknown request", {"\x1bP0$r\x1b\\\x1b[?62c"}, "", std::nullopt, false},
        {"style out of range", {"\x1bP1$r9 q\x1b\\\x1b[?62c"}, "", std::nullopt, false},
        {"attributes alone", {"\x1b[?62;22c"}, "", std::nullopt, false},
        {"keys, no answer yet", {"x\x1b[A\x1bOP"}, "x\x1b[A\x1bOP", std::nullopt, true},
        {"after the attributes all is keys",
         {"\x1b[?62c\x1bP1$r6 q\x1b\\"},
         "\x1bP1$r6 q\x1b\\",
         std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        TerminalReplies replies;
        replies.expect();
        std::string keys;
        for (const std::string& read : c.reads) keys += replies.keysOf(read, true);
        keys += replies.release();
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(replies.cursorStyle(), c.style) << c.name;
        EXPECT_EQ(replies.expecting(), c.stillExpecting) << c.name;
    }
}

// Once the program runs, a lone Esc at the end of a read is a key at once.
TEST(TerminalReplies, ALoneEscIsHeldOnlyWhileTheStartWaits) {
    TerminalReplies replies;
    replies.expect();
    EXPECT_EQ(replies.keysOf("\x1b", false), "\x1b");
    EXPECT_EQ(replies.keysOf("\x1b", true), "");
    EXPECT_EQ(replies.release(), "\x1b");
}

}  // namespace
}  // namespace screenkit
