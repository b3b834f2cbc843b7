// The key decoder on any bytes, with any timing, in both character sets.

#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

using screenkit::Key;
using screenkit::KeyDecoder;

// An unfinished sequence is cut off long before this; more bytes waiting means the decoder
// keeps whatever it is sent.
constexpr std::size_t waitingBytesLimit = 64;

void takeKeys(KeyDecoder& decoder, std::vector<Key>& keys) {
    while (const std::optional<Key> key = decoder.nextKey()) {
        fuzz::checkDecodedKey(*key);
        keys.push_back(*key);
    }
}

// The keys of all the bytes: fed in one piece, or one byte at a time, at once.
std::vector<Key> decodeAtOnce(const std::string& bytes, bool utf8, bool byteByByte) {
    KeyDecoder decoder(utf8);
    std::vector<Key> keys;
    std::size_t waitingBytes = 0;
    if (byteByByte) {
        for (const char byte : bytes) {
            const std::size_t keysBefore = keys.size();
            decoder.feed(std::string_view(&byte, 1));
            takeKeys(decoder, keys);
            waitingBytes =
                decoder.waitingForMore() && keys.size() == keysBefore ? waitingBytes + 1 : 0;
            if (waitingBytes > waitingBytesLimit) fuzz::fail("the decoder waits without bound");
        }
    } else {
        decoder.feed(bytes);
        takeKeys(decoder, keys);
    }
    decoder.wait(KeyDecoder::escapeTimeout);
    takeKeys(decoder, keys);
    if (decoder.waitingForMore()) fuzz::fail("bytes still wait after the escape timeout");
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<fuzz::Arrival> arrivals = fuzz::splitArrivals({data, size});
    std::string allBytes;
    for (const fuzz::Arrival& arrival : arrivals) allBytes += arrival.bytes;

    for (const bool utf8 : {true, false}) {
        // With the timing of the input: whatever the pauses, every key is well formed and
        // nothing is left waiting after the timeout.
        KeyDecoder decoder(utf8);
        std::vector<Key> keys;
        for (const fuzz::Arrival& arrival : arrivals) {
            decoder.feed(arrival.bytes, arrival.after);
            takeKeys(decoder, keys);
        }
        decoder.wait(KeyDecoder::escapeTimeout);
        takeKeys(decoder, keys);
        if (decoder.waitingForMore()) fuzz::fail("bytes still wait after the escape timeout");
        if (keys.size() > allBytes.size()) fuzz::fail("more keys than bytes");

        // Without pauses, how the bytes are cut into reads must not change the keys.
        if (decodeAtOnce(allBytes, utf8, false) != decodeAtOnce(allBytes, utf8, true)) {
            fuzz::fail("the keys depend on how the bytes were cut into reads");
        }
    }
    return 0;
}
