// The introduction, driven by any keys.

#include "fuzz/fuzz_support.h"
#include "introsheet/intro_chapter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::runOnKeys({data, size}, introsheet::runIntroSheet);
    return 0;
}
