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

// After the start's wait a terminal may never answer: bytes are held back only while they can
// still be an answer of the shapes asked for, and given back as keys, in order, as soon as they
// cannot be one.
TEST(TerminalReplies, AfterTheWaitOnlyWhatCanStillBeAnAnswerIsHeld) {
    const std::string unended = "\x1bP1$r" + std::string(70, '2');
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::string keys;
        std::optional<int> style;
    } cases[] = {
        {"Alt+Shift+P, then Ctrl+C", {"\x1bP", "\x03"}, "\x1bP\x03", std::nullopt},
        {"a sequence that no answer begins with",
         {"\x1bPq#0\x1b\\"},
         "\x1bPq#0\x1b\\",
         std::nullopt},
        {"the attributes with a letter in them", {"\x1b[?6x2c"}, "\x1b[?6x2c", std::nullopt},
        {"longer than any answer",
         {unended.substr(0, 30), unended.substr(30)},
         unended,
         std::nullopt},
        {"a late answer among keys", {"a\x1bP1$r", "2 q\x1b\\b"}, "ab", 2},
        {"a key sequence typed", {"\x1b[A\x1bOP"}, "\x1b[A\x1bOP", std::nullopt},
    };
    for (const auto& c : cases) {
        TerminalReplies replies;
        replies.expect();
        std::string keys;
        for (const std::string& read : c.reads) keys += replies.keysOf(read, false);
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(replies.cursorStyle(), c.style) << c.name;
        EXPECT_TRUE(replies.expecting()) << c.name;
        EXPECT_EQ(replies.release(), "") << c.name;
    }
}

// A sequence that never ends, read as a terminal hands it over: every byte past the longest
// answer comes out as a key, and none is held back for long.
TEST(TerminalReplies, AnUnendedSequenceIsNotHeldBeyondTheLongestAnswer) {
    TerminalReplies replies;
    replies.expect();
    const std::string typed = "\x1bP1$r" + std::string(1 << 20, '5');
    std::size_t keys = 0;
    for (std::size_t at = 0; at < typed.size(); at += 256) {
        keys += replies.keysOf(std::string_view(typed).substr(at, 256), false).size();
        EXPECT_LE(at + std::min<std::size_t>(256, typed.size() - at) - keys, 64u) << at;
    }
    EXPECT_EQ(keys, typed.size());
}

// Only a terminal that has begun to answer owes the rest of its answer.
TEST(TerminalReplies, AnsweredOnceTheReportComes) {
    TerminalReplies replies;
    replies.expect();
    replies.keysOf("xy", false);
    EXPECT_FALSE(replies.answered());
    replies.keysOf("\x1bP0$r\x1b\\", false);
    EXPECT_TRUE(replies.answered());
    EXPECT_TRUE(replies.expecting());
}

}  // namespace
}  // namespace screenkit
