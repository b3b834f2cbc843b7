/*
 * Tests that RedirectedKeys turns bytes into keys one byte at a time, with no escape sequences or
 * conversion. CR, LF and CR LF each give one Enter, and a CR LF split across two feeds still gives
 * only one. Feeding the bytes whole or one by one gives the same keys. End of input comes only
 * after finish and after every key has been taken, and it then repeats.
 */
#include "screenkit/posix/redirected_keys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "screenkit/terminal/tests/key_test_support.h"

namespace screenkit {
namespace {

using namespace keys;

// Stops when nextKey has nothing ready or returns endOfInput, which is kept as the last key, so
// only a finished input's list ends with it.
std::vector<Key> takeKeys(RedirectedKeys& input) {
    std::vector<Key> keys;
    while (const std::optional<Key> key = input.nextKey()) {
        keys.push_back(*key);
        if (*key == endOfInput) break;
    }
    return keys;
}

// Keys of the bytes fed whole and fed byte by byte, up to and including the end of input.
TEST(RedirectedKeys, EachByteIsOneKeyAndLineEndsAreEnter) {
    struct Case {
        std::string_view bytes;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"1\n", {ch('1'), enter, endOfInput}},
        {"1\r\n", {ch('1'), enter, endOfInput}},
        {"1\r", {ch('1'), enter, endOfInput}},
        {"\r\r\n", {enter, enter, endOfInput}},
        {"\n\n", {enter, enter, endOfInput}},
        {"\n\r", {enter, enter, endOfInput}},
        {"\r\n\r\n", {enter, enter, endOfInput}},
        {"", {endOfInput}},
        // No escape sequences and no conversion: the bytes are the keys.
        {"\x1b[A", {esc, ch('['), ch('A'), endOfInput}},
        {"\x7f\b\t\x03", {ch(127), backspace, ch(9), ch(3), endOfInput}},
        {"\xc3\xa9", {ch(0xc3), ch(0xa9), endOfInput}},
    };
    // Each case runs twice: once fed whole and once fed byte by byte, so a line end split across
    // feeds must still give one Enter.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        RedirectedKeys whole;
        whole.feed(c.bytes);
        whole.finish();
        EXPECT_EQ(takeKeys(whole), c.keys);

        RedirectedKeys byteByByte;
        for (const char b : c.bytes) byteByByte.feed(std::string_view(&b, 1));
        byteByByte.finish();
        EXPECT_EQ(takeKeys(byteByByte), c.keys);
    }
}

// Enter is given at the CR without waiting to see if an LF follows. The LF that then arrives in
// the next feed belongs to the same line end and gives no key.
TEST(RedirectedKeys, EnterIsReadyBeforeTheByteAfterIt) {
    RedirectedKeys input;
    input.feed("y\r");
    EXPECT_EQ(takeKeys(input), (std::vector<Key>{ch('y'), enter}));
    input.feed("\nn");
    EXPECT_EQ(takeKeys(input), std::vector<Key>{ch('n')});
}

// A nullopt here means no key yet, not the end. After finish, endOfInput comes only once 'b' is
// taken, and it comes again on every later call.
TEST(RedirectedKeys, EndOfInputOnlyAfterEveryKeyAndThenForGood) {
    RedirectedKeys input;
    input.feed("a");
    EXPECT_EQ(input.nextKey(), ch('a'));
    EXPECT_EQ(input.nextKey(), std::nullopt);
    input.feed("b");
    input.finish();
    EXPECT_EQ(input.nextKey(), ch('b'));
    EXPECT_EQ(input.nextKey(), endOfInput);
    EXPECT_EQ(input.nextKey(), endOfInput);
}

}  // namespace
}  // namespace screenkit
