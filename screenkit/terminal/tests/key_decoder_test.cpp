/*
 * Checks the decoder that turns the bytes a terminal sends into keys. The decoder is fed bytes,
 * optionally with the milliseconds that passed before them. wait tells it that time passes,
 * nextKey hands out finished keys one at a time, and waitingForMore stays true while an escape
 * sequence or UTF-8 character is still unfinished. The helpers feed each case whole, byte by byte
 * and cut in two at every place, then let the escape timeout pass, so every table also proves that
 * how the reads are split never changes the keys. Further tests cover timing, order, clear and
 * random input.
 */
#include "screenkit/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "screenkit/terminal/tests/key_test_support.h"

namespace screenkit {
namespace {

using namespace std::literals;
using namespace keys;
using Milliseconds = KeyDecoder::Milliseconds;

// Drains only the finished keys: nextKey returns nothing once the queue is empty, and bytes of an
// unfinished sequence stay inside the decoder.
std::vector<Key> takeKeys(KeyDecoder& decoder) {
    std::vector<Key> keys;
    while (const std::optional<Key> key = decoder.nextKey()) keys.push_back(*key);
    return keys;
}

// Feeds the pieces with no time between them, then lets the escape timeout pass.
std::vector<Key> decodePieces(const std::vector<std::string_view>& pieces, bool utf8 = true) {
    // With utf8 false, each byte above ASCII is one character of its own, as Latin1WhenNotUtf8
    // shows.
    KeyDecoder decoder(utf8);
    for (const std::string_view piece : pieces) decoder.feed(piece);
    // Waiting the full timeout settles a pending lone Esc or a cut sequence, so every case ends
    // fully decoded; the next line checks that nothing is left pending.
    decoder.wait(KeyDecoder::escapeTimeout);
    EXPECT_FALSE(decoder.waitingForMore());
    return takeKeys(decoder);
}

std::vector<Key> decode(std::string_view bytes, bool utf8 = true) {
    return decodePieces({bytes}, utf8);
}

struct DecodeCase {
    std::string_view bytes;
    std::vector<Key> keys;
};

// Each case is also fed byte by byte and cut in two at every place: a key press whose bytes
// arrive in several reads must decode as when they arrive in one.
void expectDecodes(const std::vector<DecodeCase>& cases, bool utf8 = true) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(decode(c.bytes, utf8), c.keys);
        std::vector<std::string_view> bytes;
        // One-byte views, each fed as a read of its own.
        for (std::size_t i = 0; i < c.bytes.size(); ++i) bytes.push_back(c.bytes.substr(i, 1));
        EXPECT_EQ(decodePieces(bytes, utf8), c.keys) << "byte by byte";
        // The cut runs from 1 to size-1, so neither piece is empty: "\x1b[A" is tried as "\x1b" +
        // "[A" and as "\x1b[" + "A".
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            EXPECT_EQ(decodePieces({c.bytes.substr(0, cut), c.bytes.substr(cut)}, utf8), c.keys)
                << "cut after " << cut << " bytes";
        }
    }
}

TEST(KeyDecoder, CursorAndEditingKeysInEveryForm) {
    // Each key in both its ESC [ and ESC O forms; Home and End also come as the tilde codes 1 or 7
    // and 4 or 8.
    expectDecodes({
        {"\x1b[A", {up}},       {"\x1bOA", {up}},    {"\x1b[B", {down}},    {"\x1bOB", {down}},
        {"\x1b[C", {right}},    {"\x1bOC", {right}}, {"\x1b[D", {left}},    {"\x1bOD", {left}},
        {"\x1b[H", {home}},     {"\x1bOH", {home}},  {"\x1b[1~", {home}},   {"\x1b[7~", {home}},
        {"\x1b[F", {end}},      {"\x1bOF", {end}},   {"\x1b[4~", {end}},    {"\x1b[8~", {end}},
        {"\x1b[2~", {insert}},  {"\x1b[3~", {del}},  {"\x1b[5~", {pageUp}}, {"\x1b[6~", {pageDown}},
        {"\x1b[Z", {shiftTab}},
    });
}

TEST(KeyDecoder, CtrlWithLeftRightAndEnd) {
    expectDecodes({
        {"\x1b[1;5D", {ctrlLeft}},
        {"\x1b[1;5C", {ctrlRight}},
        {"\x1b[1;5F", {ctrlEnd}},
        {"\x1b[4;5~", {ctrlEnd}},
        {"\x1b[8;5~", {ctrlEnd}},
        {"\x1bO5D", {ctrlLeft}},  // older xterm
        {"\x1bO5C", {ctrlRight}},
        {"\x1b[5D", {ctrlLeft}},
        {"\x1bOd", {ctrlLeft}},  // rxvt
        {"\x1bOc", {ctrlRight}},
        {"\x1b[8^", {ctrlEnd}},
    });
}

// Shift alone leaves a key as it is; any Ctrl makes the Ctrl form where the key has one and
// Other where it has none; Alt without Ctrl gives Other.
TEST(KeyDecoder, ModifierParameters) {
    // The second parameter is 1 plus the modifier bits Shift 1, Alt 2 and Ctrl 4. So 2 is Shift
    // and gives left, 3 is Alt and gives Other, and 5 to 8 all hold Ctrl. 9 and 0 are out of range
    // and give Other. Up has no Ctrl form, so Ctrl+Up is Other. An empty parameter counts as none.
    expectDecodes({
        {"\x1b[1;2D", {left}},      {"\x1b[1;3D", {other}},    {"\x1b[1;4D", {other}},
        {"\x1b[1;5D", {ctrlLeft}},  {"\x1b[1;6D", {ctrlLeft}}, {"\x1b[1;7D", {ctrlLeft}},
        {"\x1b[1;8D", {ctrlLeft}},  {"\x1b[1;9D", {other}},    {"\x1b[1;0D", {other}},
        {"\x1b[1;6C", {ctrlRight}}, {"\x1b[1;8F", {ctrlEnd}},  {"\x1b[1;2A", {up}},
        {"\x1b[1;5A", {other}},     {"\x1b[1;3H", {other}},    {"\x1b[1;5H", {other}},
        {"\x1b[3;2~", {del}},       {"\x1b[3;5~", {other}},    {"\x1b[5;5~", {other}},
        {"\x1b[1;2Z", {shiftTab}},  {"\x1b[;D", {left}},       {"\x1b[8$", {end}},
    });
}

TEST(KeyDecoder, FunctionKeysWithAndWithoutModifiers) {
    // F1 to F4 arrive as ESC O P to S, as the tilde codes 11 to 14, or as ESC [ [ A to E. Codes 22
    // and 25 lie in the gaps of the tilde codes and give Other. Modifiers on function keys are
    // dropped.
    expectDecodes({
        {"\x1bOP", {fn(1)}},     {"\x1bOQ", {fn(2)}},      {"\x1bOR", {fn(3)}},
        {"\x1bOS", {fn(4)}},     {"\x1b[11~", {fn(1)}},    {"\x1b[12~", {fn(2)}},
        {"\x1b[13~", {fn(3)}},   {"\x1b[14~", {fn(4)}},    {"\x1b[15~", {fn(5)}},
        {"\x1b[17~", {fn(6)}},   {"\x1b[18~", {fn(7)}},    {"\x1b[19~", {fn(8)}},
        {"\x1b[20~", {fn(9)}},   {"\x1b[21~", {fn(10)}},   {"\x1b[23~", {fn(11)}},
        {"\x1b[24~", {fn(12)}},  {"\x1b[[A", {fn(1)}},     {"\x1b[[B", {fn(2)}},
        {"\x1b[[C", {fn(3)}},    {"\x1b[[D", {fn(4)}},     {"\x1b[[E", {fn(5)}},
        {"\x1b[1;2P", {fn(1)}},  {"\x1b[1;5S", {fn(4)}},   {"\x1bO2Q", {fn(2)}},
        {"\x1b[15;5~", {fn(5)}}, {"\x1b[24;3~", {fn(12)}}, {"\x1b[17;8~", {fn(6)}},
        {"\x1b[22~", {other}},   {"\x1b[25~", {other}},
    });
}

TEST(KeyDecoder, KeypadInApplicationModeTypesItsCharacters) {
    // The keypad's ESC O forms give Enter and the digits and signs printed on the keys.
    expectDecodes({{"\x1bOM", {enter}},
                   {"\x1bOp", {ch('0')}},
                   {"\x1bOy", {ch('9')}},
                   {"\x1bOk", {ch('+')}},
                   {"\x1bOn", {ch('.')}}});
}

TEST(KeyDecoder, CharactersAndControlCodes) {
    // Control bytes stay character codes. CR is Enter, both DEL and BS are Backspace, and LF stays
    // code 10.
    expectDecodes({
        {"a", {ch('a')}},
        {"Az 9~", {ch('A'), ch('z'), ch(' '), ch('9'), ch('~')}},
        {"\r", {enter}},
        {"\t", {ch(9)}},
        {"\x03", {ch(3)}},
        {"\x01\x1a", {ch(1), ch(26)}},
        {"\0"sv, {ch(0)}},
        {"\n", {ch(10)}},  // Ctrl+J is its own key on a terminal
        {"\x1c\x1d\x1f", {ch(28), ch(29), ch(31)}},
        {"\x7f", {backspace}},
        {"\b", {backspace}},
        {"O[", {ch('O'), ch('[')}},
    });
}

TEST(KeyDecoder, EscAloneAndTwice) {
    // A second Esc ends the first at once. The last Esc still pairs with a character that follows
    // it, as in "\x1b\x1bx".
    expectDecodes({
        {"\x1b", {esc}},
        {"\x1b\x1b", {esc, esc}},
        {"\x1b\x1b\x1b", {esc, esc, esc}},
        {"\x1b\x1b[A", {esc, up}},
        {"\x1b\x1bx", {esc, alt('x')}},
    });
}

TEST(KeyDecoder, AltWithACharacter) {
    // Alt carries the console code of the character: é gives 130, DEL gives 8 (the Backspace code)
    // and CR gives 13. A character with no console code makes the whole press Other.
    expectDecodes({
        {"\x1bx", {alt('x')}},
        {"\x1bX", {alt('X')}},
        {"\x1b"
         "5",
         {alt('5')}},
        {"\x1b ", {alt(' ')}},
        {"\x1b\xc3\xa9", {alt(130)}},
        {"\x1b\x7f", {alt(8)}},
        {"\x1b\r", {alt(13)}},
        {"\x1b\xe2\x82\xac", {other}},
        {"\x1bxy", {alt('x'), ch('y')}},
        // Alt with '[' or 'O' sends what a sequence starts with; nothing follows it.
        {"\x1b[", {alt('[')}},
        {"\x1bO", {alt('O')}},
    });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
    // Each unknown or malformed sequence becomes one Other, with no bytes leaking out as
    // characters. This covers paste markers around text, terminal replies, extra parameters, colon
    // separators, out-of-range numbers and unknown finals.
    expectDecodes({
        {"\x1b[200~hi\x1b[201~", {other, ch('h'), ch('i'), other}},
        {"\x1b[?1;2c", {other}},
        {"\x1b[>0;276;0c", {other}},
        {"\x1b[1;2;3A", {other}},
        {"\x1b[2 q", {other}},
        {"\x1b[99~", {other}},
        {"\x1b[03~", {other}},
        {"\x1b[1x", {other}},
        {"\x1bOz", {other}},
        {"\x1bO~", {other}},
        {"\x1b[[Z", {other}},
        {"\x1b[Ix", {other, ch('x')}},
        {"\x1b[1:5D", {other}},
        {"\x1b[1234;5D", {other}},
    });
}

// A sequence runs to 32 bytes at most: those are one Other, cut at the same byte however they
// arrive, and what follows is read afresh.
TEST(KeyDecoder, OverlongSequencesAreCutAfter32Bytes) {
    // The Other, then ten characters typed afresh and the last one.
    const auto otherThenTen = [](char typed, char last) {
        // One Other for the first 32 bytes, then the rest read afresh as plain characters.
        std::vector<Key> keys{other};
        keys.insert(keys.end(), 10, ch(typed));
        keys.push_back(ch(last));
        return keys;
    };
    // 2 + 40 + 1 = 43 bytes: 32 go to the Other, and 10 nines and the tilde remain.
    const std::string digits = "\x1b[" + std::string(40, '9') + "~";
    const std::string shiftedDigits = "\x1b[" + std::string(40, '1') + "$";
    // 3 + 31 + 1 = 35 bytes, which leaves two spaces and the A after the 32.
    const std::string intermediates = "\x1b[1" + std::string(31, ' ') + "A";
    expectDecodes({
        {digits, otherThenTen('9', '~')},
        {shiftedDigits, otherThenTen('1', '$')},
        {intermediates, {other, ch(' '), ch(' '), ch('A')}},
    });
}

// An unfinished sequence cut short by a byte that cannot belong to it gives Other for what came
// before, and the byte is a key of its own.
TEST(KeyDecoder, SequencesCutShort) {
    // ESC [ followed by a byte that cannot continue it is Alt+[, the same as when nothing follows.
    // An Esc inside a sequence ends it and starts a new one.
    expectDecodes({
        {"\x1b[1;5", {other}},
        {"\x1b[3", {other}},
        {"\x1b[[", {other}},
        {"\x1bO5", {other}},
        {"\x1b[1;5\r", {other, enter}},
        {"\x1b[[\x7f", {other, backspace}},
        {"\x1b[\r", {alt('['), enter}},
        {"\x1b[1\x1b[A", {other, up}},
        {"\x1b[1;5\xc3\xa9", {other, ch(130)}},
    });
}

TEST(KeyDecoder, TypedCharactersArriveAsUtf8) {
    // A character becomes its code in the console's character set, so é is 130. Characters outside
    // that set give Other, and glyphs the set shows for control codes are never mapped back to
    // those controls.
    expectDecodes({
        {"\xc3\xa9", {ch(130)}},      // é
        {"\xc3\xbc", {ch(129)}},      // ü
        {"\xc2\xbd", {ch(171)}},      // ½
        {"\xce\xb1", {ch(224)}},      // α
        {"\xe2\x96\x91", {ch(176)}},  // ░
        {"\xc2\xb2", {ch(253)}},      // ², left for the console to skip
        {"\xe2\x82\xac", {other}},    // €
        {"\xf0\x9f\x98\x80", {other}},
        {"\xe2\x98\xba", {other}},  // ☺ is shown by code 1 but typing it is not Ctrl+A
        {"\xe2\x99\xaa", {other}},  // ♪ is shown by code 13 but typing it is not Enter
        {"a\xc3\xa9z", {ch('a'), ch(130), ch('z')}},
    });
}

TEST(KeyDecoder, InvalidUtf8IsOneOtherAndKeepsTheNextByte) {
    // A stray lead or continuation byte is one Other: "\xf8" and its four continuation bytes give
    // five. A sequence cut short is one Other, and the byte that cut it is decoded afresh.
    // Overlong, surrogate and past-range forms are one Other each.
    expectDecodes({
        {"\x80"
         "a",
         {other, ch('a')}},
        {"\xbf"
         "a",
         {other, ch('a')}},
        {"\xff"
         "a",
         {other, ch('a')}},
        {"\xf8\x88\x80\x80\x80", {other, other, other, other, other}},
        {"\xc3"
         "a",
         {other, ch('a')}},
        {"\xe2\x82"
         "a",
         {other, ch('a')}},
        {"\xc3\x1b[A", {other, up}},
        {"\xc3\xc3\xa9", {other, ch(130)}},
        {"\xc3", {other}},
        {"\xe2\x82", {other}},
        {"\xf0\x9f\x98", {other}},
        {"\xc0\xaf", {other}},          // overlong '/'
        {"\xc1\xbf", {other}},          // overlong
        {"\xe0\x80\xaf", {other}},      // overlong
        {"\xf0\x80\x80\xaf", {other}},  // overlong
        {"\xed\xa0\x80", {other}},      // surrogate
        {"\xf4\x90\x80\x80", {other}},  // past U+10FFFF
    });
}

TEST(KeyDecoder, Latin1WhenNotUtf8) {
    // Each byte is read on its own and mapped to a console code; bytes with no code in the set,
    // such as \x80 and \xc3, give Other.
    expectDecodes(
        {
            {"\xe9", {ch(130)}},
            {"\xfc", {ch(129)}},
            {"\xa0", {ch(255)}},
            {"\xbd", {ch(171)}},
            {"\xc4\xe9", {ch(142), ch(130)}},
            {"\xc3\xe9", {other, ch(130)}},  // no Ã in the character set
            {"\x80", {other}},
            {"\x1b[A", {up}},
            {"\x1b\xe9", {alt(130)}},
            {"\x7f", {backspace}},
        },
        false);
}

TEST(KeyDecoder, LoneEscIsEscOnlyOnceTheTimeoutHasPassed) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    // One millisecond short of the timeout, the Esc may still begin a sequence, so no key is ready
    // yet.
    decoder.wait(KeyDecoder::escapeTimeout - Milliseconds{1});
    EXPECT_TRUE(decoder.waitingForMore());
    EXPECT_EQ(decoder.nextKey(), std::nullopt);
    decoder.wait(Milliseconds{1});
    EXPECT_FALSE(decoder.waitingForMore());
    EXPECT_EQ(takeKeys(decoder), std::vector<Key>{esc});
}

TEST(KeyDecoder, TimeBetweenBytesDecidesBetweenEscAndAlt) {
    struct Case {
        // The milliseconds go to feed as the time that passed before those bytes arrived.
        std::vector<std::pair<std::string_view, int>> feeds;  // bytes, milliseconds before them
        std::vector<Key> keys;
    };
    // The cases put the cut between 49 and 50 ms. The gap is measured from the previous byte, so
    // four gaps of 40 ms still make one Ctrl+Left even though 160 ms pass in all. Once a sequence
    // is cut, its later bytes are plain characters.
    const Case cases[] = {
        {{{"\x1b", 0}, {"a", 49}}, {alt('a')}},
        {{{"\x1b", 0}, {"a", 50}}, {esc, ch('a')}},
        {{{"\x1b", 0}, {"[A", 60}}, {esc, ch('['), ch('A')}},
        {{{"\x1b[", 0}, {"A", 60}}, {alt('['), ch('A')}},
        // The clock starts again with every byte.
        {{{"\x1b", 0}, {"[", 40}, {"1", 40}, {";5", 40}, {"D", 40}}, {ctrlLeft}},
        {{{"\x1b[1;5", 0}, {"D", 50}}, {other, ch('D')}},
        {{{"\xc3", 0}, {"\xa9", 49}}, {ch(130)}},
        {{{"\xc3", 0}, {"\xa9", 50}}, {other, other}},
        {{{"ab\x1b", 0}, {"\x1b", 80}, {"c", 0}}, {ch('a'), ch('b'), esc, alt('c')}},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        for (const auto& [bytes, milliseconds] : c.feeds) {
            decoder.feed(bytes, Milliseconds{milliseconds});
        }
        decoder.wait(KeyDecoder::escapeTimeout);
        EXPECT_EQ(takeKeys(decoder), c.keys) << testing::PrintToString(c.feeds);
    }
}

TEST(KeyDecoder, KeysBeforeAnUnfinishedSequenceAreReadyAtOnce) {
    // Keys before the unfinished sequence are handed out without waiting, while the sequence keeps
    // waitingForMore true until its last bytes arrive.
    KeyDecoder decoder;
    decoder.feed("ab\x1b[1;");
    EXPECT_EQ(decoder.nextKey(), ch('a'));
    EXPECT_EQ(decoder.nextKey(), ch('b'));
    EXPECT_EQ(decoder.nextKey(), std::nullopt);
    EXPECT_TRUE(decoder.waitingForMore());
    decoder.feed("5C");
    EXPECT_FALSE(decoder.waitingForMore());
    EXPECT_EQ(decoder.nextKey(), ctrlRight);
}

TEST(KeyDecoder, KeysTypedAheadKeepTheirOrder) {
    KeyDecoder decoder;
    // Feeding between takes appends after the queued keys, so order follows the bytes.
    decoder.feed("1\x1b[A2");
    EXPECT_EQ(decoder.nextKey(), ch('1'));
    decoder.feed("\x1b[3~\xc3\xa9\r");
    EXPECT_EQ(takeKeys(decoder), (std::vector<Key>{up, ch('2'), del, ch(130), enter}));
}

TEST(KeyDecoder, ClearDropsKeysAndTheUnfinishedSequence) {
    // After clear, the "A" is a plain character and not the end of ESC [ 1 A.
    KeyDecoder decoder;
    decoder.feed("ab\x1b[1");
    decoder.clear();
    EXPECT_FALSE(decoder.waitingForMore());
    EXPECT_EQ(decoder.nextKey(), std::nullopt);
    decoder.feed("A");
    EXPECT_EQ(takeKeys(decoder), std::vector<Key>{ch('A')});
}

// The rules the decoder keeps for its output. Function keys are numbered 1 to 12, Alt never
// carries code 27 because Esc Esc splits into two Esc keys, and every other named key has code 0.
bool isValid(Key key) {
    switch (key.name) {
        case KeyName::Character:
            return true;
        case KeyName::Function:
            return key.code >= 1 && key.code <= 12;
        case KeyName::Alt:
            return key.code != 27;
        case KeyName::EndOfInput:
            return false;  // never from a terminal's bytes
        default:
            return key.name < KeyName::EndOfInput && key.code == 0;
    }
}

// Whatever bytes come, in whatever pieces and at whatever pace: no crash, only valid keys, never
// more keys than bytes, nothing left waiting once the timeout has passed, and the same keys for
// every split when no time passes between the pieces.
TEST(KeyDecoder, AnyBytesInAnyPiecesGiveValidKeys) {
    // A fixed seed makes each run feed the same bytes.
    std::mt19937 random(20240611);
    // Bytes weighted toward sequence starts, parameter digits, finals and UTF-8 lead and
    // continuation bytes, so short random strings often reach the decoding paths.
    const std::string_view likely =
        "\x1b\x1b\x1b[[O;;0125789~^$@ADHPZadpq\x7f\b\r\xc3\xa9\xe2\x82\xac\x80\xff\xf0\x9f";
    const auto randomBytes = [&] {
        // Between 0 and 23 bytes; one byte in four is drawn from all 256 values.
        std::string bytes(random() % 24, '\0');
        for (char& b : bytes) {
            b = random() % 4 == 0 ? static_cast<char>(random() % 256)
                                  : likely[random() % likely.size()];
        }
        return bytes;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::string bytes = randomBytes();
        const bool utf8 = round % 2 == 0;
        SCOPED_TRACE(testing::PrintToString(bytes));
        const std::vector<Key> whole = decode(bytes, utf8);
        // Each byte yields at most one key, so more keys than bytes would mean a key was made from
        // nothing.
        EXPECT_LE(whole.size(), bytes.size());
        for (const Key key : whole) EXPECT_TRUE(isValid(key)) << testing::PrintToString(key);

        std::vector<std::string_view> pieces;
        // Pieces of 1 to 4 bytes; substr shortens the last one where the string runs out.
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t length = 1 + random() % 4;
            pieces.push_back(std::string_view(bytes).substr(at, length));
            at += length;
        }
        EXPECT_EQ(decodePieces(pieces, utf8), whole);

        // Random gaps of 0 to 79 ms straddle the timeout, so the clock cuts some sequences. The
        // keys may then differ from the whole decode, so only validity, the count and the final
        // settled state are checked.
        KeyDecoder paced(utf8);
        for (const std::string_view piece : pieces) {
            paced.feed(piece, Milliseconds{random() % 80});
            if (random() % 3 == 0) paced.wait(Milliseconds{random() % 80});
        }
        paced.wait(KeyDecoder::escapeTimeout);
        EXPECT_FALSE(paced.waitingForMore());
        const std::vector<Key> pacedKeys = takeKeys(paced);
        EXPECT_LE(pacedKeys.size(), bytes.size());
        for (const Key key : pacedKeys) EXPECT_TRUE(isValid(key)) << testing::PrintToString(key);
    }
}

}  // namespace
}  // namespace screenkit
