/*
 * Command-line entry for chapter I: runProgram gets the usage text, the arguments and
 * runIntroSheet, and its result becomes the exit status.
 */
#include "introsheet/intro_chapter.h"
#include "screenkit/posix/run_on_terminal.h"

namespace {

// Help text for the program: its name, what it shows, the one key it waits for at each screen and
// its exit statuses.
constexpr screenkit::ProgramUsage usage{
    .name = "introsheet",
    .description =
        "Chronic headaches, chapter I: an introduction, shown on an 80x25 text screen.\n"
        "A title card, then five pages read strictly forward.\n",
    .keys =
        "  any key    goes on, at the title card and at the foot of every page;\n"
        "             the key on the last page ends the program\n",
    .exitStatuses =
        "  0      the last page was read, or redirected input ended\n"
        "  1      a fatal error, or a terminal smaller than 80x24\n"
        "  2      a wrong argument\n"
        "  128+N  ended by signal N\n",
};

}  // namespace

int main(int argc, char** argv) {
    return screenkit::runProgram(usage, argc, argv, introsheet::runIntroSheet);
}
