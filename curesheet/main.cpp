/*
 * Runs runCureSheet on the real terminal and returns its exit status.
 */
#include "curesheet/cure_chapter.h"
#include "screenkit/terminal/run_on_terminal.h"

int main() {
    return screenkit::runOnTerminal(curesheet::runCureSheet);
}
