#include "quizsheet/quiz_chapter.h"
#include "screenkit/terminal/run_on_terminal.h"

int main() {
    return screenkit::runOnTerminal(quizsheet::runQuizSheet);
}
