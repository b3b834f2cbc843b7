// The quiz program, driven by any keys.

#include "fuzz/fuzz_support.h"
#include "quizsheet/quiz_chapter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::runOnKeys({data, size}, quizsheet::runQuizSheet);
    return 0;
}
