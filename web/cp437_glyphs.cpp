// Prints the Unicode code points of every glyph the screens can show, one U+XXXX a line: what
// the page's font must keep when it is cut down.
#include <cstdio>

#include "screenkit/cp437.h"

int main() {
    for (int code = 0; code < 256; ++code) {
        std::printf("U+%04X\n", static_cast<unsigned>(
                                    screenkit::unicodeOfCp437(static_cast<std::uint8_t>(code))));
    }
}
