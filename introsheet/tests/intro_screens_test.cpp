// The five pages of chapter I, row for row and cell for cell, as a reader who goes through the
// whole chapter sees each at its key: every word of every page is held here, so that a change of
// one is seen. Every cell is in the normal colours.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "introsheet/intro_chapter.h"
#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/tests/screen_test_support.h"

namespace introsheet {
namespace {

// One expected screen of the chapter; page also picks the screen from screensAtKeys, where index 0
// is the title card and page n is index n.
struct PageScreen {
    int page;
    std::string_view screen;  // from row 1, trailing blanks and blank rows at the end left out
    // Every page lists no runs, which is how the test holds that every cell is in the normal
    // colours.
    std::vector<std::string> colouredRuns;
};

// clang-format off
// (the figures read best as the screens they show)
const PageScreen pageScreens[] = {
    {1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════
Almost everyone gets mild headaches.  They come from everyday causes
such as too much to drink, too little sleep or too long in front of
the television; a couple of aspirins and some rest usually cure them.

This program deals with the serious headaches, those that are chronic
and severe.  The most common of these are migraine and cluster
headaches.

The migraine headache is severe and recurrent, and it usually affects
only one side of the head.

The cluster headache is much like migraine, but each attack lasts a
relatively short time.  Its symptoms can disappear for years and then
return.

The next page compares the two.  Further on in the series there is a
short quiz on each of them, as well as quizzes on other types of
headaches.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {2, R"screen(
════════════════════════════════ PAGE 2 ══════════════════════════════
COMPARISON OF MIGRAINE AND CLUSTER HEADACHE CAUSES AND SYMPTOMS:

                         MIGRAINE               CLUSTER

Causes:                  Various                Unknown

Age of first attack      Varies                 Usually 30+

Duration                 8-36 hours             Two hours

Sex distribution         Mostly women           Mostly men

Frequency                1-8 per month          Daily for a few
                                                months and then
                                                goes away for long
                                                period of time.

Visual disturbance       Yes                    No
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {3, R"screen(
════════════════════════════════ PAGE 3 ══════════════════════════════
                         MIGRAINE               CLUSTER

Time of attack           Any time               Usually at night

Severity                 Severe-very severe     Very severe

Inherited                Yes                    No

Related disorders        Numerous               A few

Smoking a factor?        Not determined         Yes

Nausea/vomiting          Frequent               No

Premenstrual factor      Yes                    No

Certain psychological
type?                    No                     Yes
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {4, R"screen(
════════════════════════════════ PAGE 4 ══════════════════════════════

The material on this program consists of the following chapters:

Chapter I (this one) Introduction.

Chapter II.  There are various quizzes to help you find out what type
of headache, if any, you might have: migraine, hangovers, tension or
cluster.  There are also quizzes on the related illnesses pre-period
(pre-menstrual) syndrome, pseudo-migraine and low blood
sugar.

Chapter III.  This chapter contains information on cures such as
acupuncture, the Alexander Technique, astrology, chiropractic, faith
healing, health tonics, herbs and homeopathic medicine.

Chapter IV.  This chapter has information on more cures: hypnosis,
indirect hypnotic, Kai-Men, standard medicine and vitamins.
Standard medicine is covered in the greatest detail.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {5, R"screen(
════════════════════════════════ PAGE 5 ══════════════════════════════

Chapter V is the summary.

Also in this program are two text files:

The first is a meal schedule that may be of help to you.  Whatever
treatment you seek, keep a careful record of what you eat and of
anything you think may be causing you problems.  The author hopes
that this schedule will help you.

The second is an activity schedule.  Use it to keep track of your
activities and moods, and to see whether they are connected with
your headaches.

The authors hope that this program will help you, and they welcome
any comments or suggestions.


══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   END OF CHAPTER I (INTRODUCTION)                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},

};
// clang-format on

TEST(IntroScreens, EveryPageRowForRowAndCellForCell) {
    // The title card, then one key per page.
    screenkit::HeadlessBackend backend(
        screenkit::KeyScript().type(std::string(1 + std::size(pageScreens), ' ')));
    // The script typed above gives one space for the title card and one for each page, six keys in
    // all, and the console reads them from the headless backend.
    screenkit::Console console(backend);
    // A status of 0 shows that the key on the last page ended the chapter normally.
    EXPECT_EQ(screenkit::runProgram(console, runIntroSheet), 0);
    // One screen per key wait, as it stood when the key was awaited.
    const std::vector<screenkit::ScreenModel>& screens = backend.screensAtKeys();
    // Stops here if the count differs, since an extra or missing wait would put every page at the
    // wrong index.
    ASSERT_EQ(screens.size(), 1 + std::size(pageScreens));
    for (const PageScreen& expected : pageScreens) {
        // Labels any failure below with its page number.
        SCOPED_TRACE("page " + std::to_string(expected.page));
        const screenkit::ScreenModel& screen = screens.at(static_cast<std::size_t>(expected.page));
        // Blank rows inside a figure count too: page 5's two empty rows before the rule must be
        // blank on the screen as well, or the rule would not be on row 20.
        EXPECT_EQ(screenkit::testing::asText(screenkit::screenRows(screen)),
                  screenkit::testing::asText(screenkit::testing::rowsOfFigure(expected.screen)));
        // Any coloured run on the screen fails this, because every expected list is empty.
        EXPECT_EQ(screenkit::testing::colouredRuns(screen), expected.colouredRuns);
    }
}

}  // namespace
}  // namespace introsheet
