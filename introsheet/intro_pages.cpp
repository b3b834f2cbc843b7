// The five pages of the introduction. Each line is one row of the screen from row 2, broken by
// hand to at most 69 characters so that nothing wraps. A page ends on row 19 at the latest,
// above the footer rule.

#include "introsheet/intro_chapter.h"
#include "screenkit/framed_page.h"

namespace introsheet {
namespace {

using screenkit::blankRow;
using screenkit::FramedPage;
using screenkit::PageRow;

// Page 1 holds 18 rows, filling rows 2 to 19 exactly, so one more row here would reach the footer
// rule.
constexpr PageRow kIntroduction[] = {
    "Almost everyone gets mild headaches.  They come from everyday causes",
    "such as too much to drink, too little sleep or too long in front of",
    "the television; a couple of aspirins and some rest usually cure them.",
    blankRow,
    "This program deals with the serious headaches, those that are chronic",
    "and severe.  The most common of these are migraine and cluster",
    "headaches.",
    blankRow,
    "The migraine headache is severe and recurrent, and it usually affects",
    "only one side of the head.",
    blankRow,
    "The cluster headache is much like migraine, but each attack lasts a",
    "relatively short time.  Its symptoms can disappear for years and then",
    "return.",
    blankRow,
    "The next page compares the two.  Further on in the series there is a",
    "short quiz on each of them, as well as quizzes on other types of",
    "headaches.",
};

// The comparison is laid out in fixed columns: the row's name at column 1, migraine at
// column 26, cluster at column 49.
constexpr std::string_view kColumnHeads =
    "                         MIGRAINE               CLUSTER ";

// The three continuation rows of the cluster frequency are indented 48 blanks so they stay under
// the cluster entries at column 49; this page also takes all 18 rows, from row 2 to row 19.
constexpr PageRow kComparisonFirstPart[] = {
    "COMPARISON OF MIGRAINE AND CLUSTER HEADACHE CAUSES AND SYMPTOMS:",
    blankRow,
    kColumnHeads,
    blankRow,
    "Causes:                  Various                Unknown",
    blankRow,
    "Age of first attack      Varies                 Usually 30+",
    blankRow,
    "Duration                 8-36 hours             Two hours",
    blankRow,
    "Sex distribution         Mostly women           Mostly men",
    blankRow,
    "Frequency                1-8 per month          Daily for a few",
    "                                                months and then",
    "                                                goes away for long",
    "                                                period of time.",
    blankRow,
    "Visual disturbance       Yes                    No",
};

// The column heads open this half again so that it reads on its own page; the last entry is split
// over two rows, with its answers on the second, and the page again ends on row 19.
constexpr PageRow kComparisonSecondPart[] = {
    kColumnHeads,
    blankRow,
    "Time of attack           Any time               Usually at night",
    blankRow,
    "Severity                 Severe-very severe     Very severe",
    blankRow,
    "Inherited                Yes                    No",
    blankRow,
    "Related disorders        Numerous               A few",
    blankRow,
    "Smoking a factor?        Not determined         Yes",
    blankRow,
    "Nausea/vomiting          Frequent               No",
    blankRow,
    "Premenstrual factor      Yes                    No",
    blankRow,
    "Certain psychological",
    "type?                    No                     Yes",
};

// The leading blank row puts the text on row 3; the five-line entry for chapter II keeps each line
// within the limit, and the page runs to row 19.
constexpr PageRow kContents[] = {
    blankRow,
    "The material on this program consists of the following chapters:",
    blankRow,
    "Chapter I (this one) Introduction.",
    blankRow,
    "Chapter II.  There are various quizzes to help you find out what type",
    "of headache, if any, you might have: migraine, hangovers, tension or",
    "cluster.  There are also quizzes on the related illnesses pre-period",
    "(pre-menstrual) syndrome, pseudo-migraine and low blood",
    "sugar.",
    blankRow,
    "Chapter III.  This chapter contains information on cures such as",
    "acupuncture, the Alexander Technique, astrology, chiropractic, faith",
    "healing, health tonics, herbs and homeopathic medicine.",
    blankRow,
    "Chapter IV.  This chapter has information on more cures: hypnosis,",
    "indirect hypnotic, Kai-Men, standard medicine and vitamins.",
    "Standard medicine is covered in the greatest detail.",
};

// Sixteen rows, ending on row 17, so rows 18 and 19 stay blank above the footer rule.
constexpr PageRow kClosing[] = {
    blankRow,
    "Chapter V is the summary.",
    blankRow,
    "Also in this program are two text files:",
    blankRow,
    "The first is a meal schedule that may be of help to you.  Whatever",
    "treatment you seek, keep a careful record of what you eat and of",
    "anything you think may be causing you problems.  The author hopes",
    "that this schedule will help you.",
    blankRow,
    "The second is an activity schedule.  Use it to keep track of your",
    "activities and moods, and to see whether they are connected with",
    "your headaches.",
    blankRow,
    "The authors hope that this program will help you, and they welcome",
    "any comments or suggestions.",
};

// The order here is the reading order, and a page's number is its index plus one.
constexpr FramedPage kPages[] = {
    {kIntroduction}, {kComparisonFirstPart}, {kComparisonSecondPart}, {kContents}, {kClosing},
};
// Compilation stops if isWellFormed rejects these pages.
static_assert(screenkit::isWellFormed(kPages));

}  // namespace

// constinit makes the span constant-initialized, so code running during another file's static
// initialization already sees the five pages; it refers to kPages, which lives for the whole
// program.
constinit const std::span<const FramedPage> introPages = kPages;

}  // namespace introsheet
