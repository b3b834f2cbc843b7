// The treatment program, driven by any keys.

#include "curesheet/cure_chapter.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::runOnKeys({data, size}, curesheet::runCureSheet);
    return 0;
}
