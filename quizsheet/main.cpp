/*
 * Starts the quizsheet program. main hands its arguments, the usage text and the chapter's entry
 * function runQuizSheet to screenkit::runProgram, and returns whatever status that call gives
 * back.
 */
#include "quizsheet/quiz_chapter.h"
#include "screenkit/posix/run_on_terminal.h"

namespace {

// This text only describes the keys and exit statuses for runProgram to show. Nothing in this
// initializer sets a status, so changing a status means changing the code that produces it as well
// as this text.
constexpr screenkit::ProgramUsage usage{
    .name = "quizsheet",
    .description =
        "Chronic headaches, chapter II: seven yes/no self-assessment quizzes with a\n"
        "percentage score, shown on an 80x25 text screen.\n",
    .keys =
        "  at a page       any key goes on\n"
        "  at the menu     the number of a quiz and Enter; Q and Enter quits\n"
        "  at a question   an answer that begins with y or Y counts as yes; Enter ends it\n"
        "  in an answer    Backspace, Delete, Left, Right, Home, End, Esc (whole line),\n"
        "                  Insert (insert or overtype); Ctrl+C stops the program\n",
    .exitStatuses =
        "  0      quit at the menu, or redirected input ended at a key wait\n"
        "  1      a fatal error (input past end of file in an answer), or a\n"
        "         terminal smaller than 80x24\n"
        "  2      a wrong argument\n"
        "  130    Ctrl+C in an answer\n"
        "  128+N  ended by signal N\n",
};

}  // namespace

int main(int argc, char** argv) {
    return screenkit::runProgram(usage, argc, argv, quizsheet::runQuizSheet);
}
