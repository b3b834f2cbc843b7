// The five pages of the introduction. Each line is one row of the screen, broken by hand to at
// most 69 characters so that nothing wraps; an empty text leaves the row blank. A page's body
// must end on row 19 at the latest, above the footer rule.

#include "introsheet/intro_chapter.h"

namespace introsheet {
namespace {

constexpr std::string_view kIntroduction[] = {
    "Almost everyone gets mild headaches.  They come from everyday causes",
    "such as too much to drink, too little sleep or too long in front of",
    "the television; a couple of aspirins and some rest usually cure them.",
    "",
    "This program deals with the serious headaches, those that are chronic",
    "and severe.  The most common of these are migraine and cluster",
    "headaches.",
    "",
    "The migraine headache is severe and recurrent, and it usually affects",
    "only one side of the head.",
    "",
    "The cluster headache is much like migraine, but each attack lasts a",
    "relatively short time.  Its symptoms can disappear for years and then",
    "return.",
    "",
    "The next page compares the two.  Further on in the series there is a",
    "short quiz on each of them, as well as quizzes on other types of",
    "headaches.",
};

// The comparison is laid out in fixed columns: the row's name at column 1, migraine at
// column 26, cluster at column 49.
constexpr std::string_view kColumnHeads =
    "                         MIGRAINE               CLUSTER ";

constexpr std::string_view kComparisonFirstPart[] = {
    "COMPARISON OF MIGRAINE AND CLUSTER HEADACHE CAUSES AND SYMPTOMS:",
    "",
    kColumnHeads,
    "",
    "Causes:                  Various                Unknown",
    "",
    "Age of first attack      Varies                 Usually 30+",
    "",
    "Duration                 8-36 hours             Two hours",
    "",
    "Sex distribution         Mostly women           Mostly men",
    "",
    "Frequency                1-8 per month          Daily for a few",
    "                                                months and then",
    "                                                goes away for long",
    "                                                period of time.",
    "",
    "Visual disturbance       Yes                    No",
};

constexpr std::string_view kComparisonSecondPart[] = {
    kColumnHeads,
    "",
    "Time of attack           Any time               Usually at night",
    "",
    "Severity                 Severe-very severe     Very severe",
    "",
    "Inherited                Yes                    No",
    "",
    "Related disorders        Numerous               A few",
    "",
    "Smoking a factor?        Not determined         Yes",
    "",
    "Nausea/vomiting          Frequent               No",
    "",
    "Premenstrual factor      Yes                    No",
    "",
    "Certain psychological",
    "type?                    No                     Yes",
};

constexpr std::string_view kContents[] = {
    "The material on this program consists of the following chapters:",
    "",
    "Chapter I (this one) Introduction.",
    "",
    "Chapter II.  There are various quizzes to help you find out what type",
    "of headache, if any, you might have: migraine, hangovers, tension or",
    "cluster.  There are also quizzes on the related illnesses pre-period",
    "(pre-menstrual) syndrome, pseudo-migraine and low blood",
    "sugar.",
    "",
    "Chapter III.  This chapter contains information on cures such as",
    "acupuncture, the Alexander Technique, astrology, chiropractic, faith",
    "healing, health tonics, herbs and homeopathic medicine.",
    "",
    "Chapter IV.  This chapter has information on more cures: hypnosis,",
    "indirect hypnotic, Kai-Men, standard medicine and vitamins.",
    "Standard medicine is covered in the greatest detail.",
};

constexpr std::string_view kClosing[] = {
    "Chapter V is the summary.",
    "",
    "Also in this program are two text files:",
    "",
    "The first is a meal schedule that may be of help to you.  Whatever",
    "treatment you seek, keep a careful record of what you eat and of",
    "anything you think may be causing you problems.  The author hopes",
    "that this schedule will help you.",
    "",
    "The second is an activity schedule.  Use it to keep track of your",
    "activities and moods, and to see whether they are connected with",
    "your headaches.",
    "",
    "The authors hope that this program will help you, and they welcome",
    "any comments or suggestions.",
};

constexpr std::string_view kEndOfChapter = "END OF CHAPTER I (INTRODUCTION)";

}  // namespace

constexpr std::array<IntroPage, 5> introPages = {{
    {.pageNumber = 1,
     .bodyStartRow = 2,
     .bodyLines = kIntroduction,
     .footerPrompt = screenkit::prompts::continuePage},
    {.pageNumber = 2,
     .bodyStartRow = 2,
     .bodyLines = kComparisonFirstPart,
     .footerPrompt = screenkit::prompts::continuePage},
    {.pageNumber = 3,
     .bodyStartRow = 2,
     .bodyLines = kComparisonSecondPart,
     .footerPrompt = screenkit::prompts::continuePage},
    {.pageNumber = 4,
     .bodyStartRow = 3,
     .bodyLines = kContents,
     .footerPrompt = screenkit::prompts::continuePage},
    {.pageNumber = 5, .bodyStartRow = 3, .bodyLines = kClosing, .footerPrompt = kEndOfChapter},
}};

}  // namespace introsheet
