// Acupuncture, the Alexander technique, astrology and chiropractic. Each page lists its
// rows from row 2, directly under the header rule; a new page is a new table of rows and an
// entry in its topic's table of pages.

#include "curesheet/treatment_topic.h"

namespace curesheet {
namespace {

using screenkit::blankRow;
using screenkit::FramedPage;
using screenkit::heading;
using screenkit::highlighted;
using screenkit::PageRow;
using screenkit::PageSequence;

// Eighteen entries fill screen rows 2 to 19. A bare string is a one-piece text row, and a braced
// list is a row of several pieces. The quoted title is split across two rows, with the quotation
// marks as pieces of their own, as the tests require.
constexpr PageRow acupuncturePage1[] = {
    blankRow,
    heading(29, "ACUPUNCTURE CURE"),
    blankRow,
    "Acupuncture is an ancient Chinese science in which fine needles are",
    "placed at key points of the body.  The needles are meant to relieve",
    "pain and to cure disease.",
    blankRow,
    {"Acupuncturists also prescribe herbs according to the classic text ", quotationMark, "The "},
    {"Doctrine of the Seven Recipes", quotationMark, "."},
    blankRow,
    "Against a headache, the acupuncturist sets dozens of needles into",
    "the scalp of the sufferer.  In addition, he may prescribe a herb",
    "from the Chinese tradition, one that is used especially to ease",
    "headache pain.",
    blankRow,
    "Acupuncturists practise in many parts of the country.  If your usual",
    "healer has brought you no relief, you should at least consider",
    "acupuncture.  It apparently works.",
};

// One page, so topic 1 shows only the footer that returns to the menu.
constexpr FramedPage acupuncturePages[] = {{acupuncturePage1}};
// Checked at compile time, so a page table that `isWellFormed` rejects stops the build rather than
// the tests.
static_assert(screenkit::isWellFormed(acupuncturePages));

// Seventeen rows, two blank rows before the heading, so its shape starts "..H" and the last text
// row sits on screen row 18.
constexpr PageRow alexanderTechniquePage1[] = {
    blankRow,
    blankRow,
    heading(26, "ALEXANDER TECHNIQUE CURE"),
    blankRow,
    "The Alexander Technique is a method that teaches a person to use his",
    "body efficiently and without stress.  Once he has learned it, the",
    "patient feels physically well, and his mental attitude improves as",
    "well.  As a result, many of the underlying causes of headache simply",
    "disappear.",
    blankRow,
    "The technique is safe and takes relatively little time.  Instead of",
    "forcing a treatment on the patient, the teacher works with the needs",
    "of the patient as they are.",
    blankRow,
    "There are centres for the Alexander Technique around the country.",
    "It goes beyond work on the body alone: it promotes harmony between",
    "the body and the mind.",
};

// A single page, as for acupuncture.
constexpr FramedPage alexanderTechniquePages[] = {{alexanderTechniquePage1}};
// Fails the build if `isWellFormed` rejects the table.
static_assert(screenkit::isWellFormed(alexanderTechniquePages));

// The heading is built from four pieces so that both quotation marks stand alone. The menu line of
// topic 3 is tested for the same split. The sign table rows are single pieces, with their blanks
// kept inside the text.
constexpr PageRow astrologyPage1[] = {
    blankRow,
    heading(30, "ASTROLOGY ", quotationMark, "CURE", quotationMark),
    blankRow,
    "Astrology is the study of the positions of the sun, the moon, the",
    "planets and the stars, and of their influence on human affairs.",
    blankRow,
    "The signs are:",
    blankRow,
    "AQUARIUS (Jan 20-Feb 19) Tiger     PISCES (Feb 20-Mar 21) Rabbit",
    "ARIES (Mar 22-Apr 20) Dragon       TAURUS (Apr 21-May 21) Snake",
    "GEMINI (May 22-Jun 22) Horse       CANCER (Jun 23-Jul 23) Goat",
    "LEO (Jul 24-Aug 23) Monkey         VIRGO (Aug 24-Sep 23) Rooster",
    "LIBRA (Sep 24-Oct 23) Dog          SCORPIO (Oct 24-Nov 22) Pig",
    "SAGITTARIUS (Nov 23-Dec 22) Rat    CAPRICORN (Dec 23-Jan 19) Buffalo",
    blankRow,
    "Scientists argue whether astrology is truly a science.  Opinions on",
    "the question differ widely.  In recent years, however, astrology has",
    "become more widely accepted, and that acceptance has reached as high",
};

// Page 2 carries no heading. Its first row is blank, like pages 3 and 4, and only chiropractic
// page 2 begins directly with text.
constexpr PageRow astrologyPage2[] = {
    blankRow,
    "as the head of government: a former president is said to have based",
    "some of his key decisions on the advice of an astrologer.",
    blankRow,
    "As in any science, the practitioners of astrology differ greatly in",
    "ability.  Some have only a superficial knowledge of the subject,",
    "while others have studied it for years.  The adviser of the former",
    "president is counted among the well-trained practitioners, the",
    {"ones whom some would call ", quotationMark, "scientific", quotationMark, " astrologers."},
    blankRow,
    "According to astrology, it is the people born under certain signs",
    "who suffer from migraine and other headaches.  Those who suffer the",
    "most are the Capricorns, born between Dec 23 and Jan 19.  A typical",
    "Capricorn is said to be stubborn, authoritarian, choleric and",
    "conventional.",
    blankRow,
    "The next page lists the signs of the zodiac, each with its chance",
    "of a predisposition to severe headaches.",
};

// Seventeen rows, so screen rows 2 to 18 are used and row 19 stays empty on screen.
constexpr PageRow astrologyPage3[] = {
    blankRow,
    "Severity of headaches by sign:",
    blankRow,
    "CAPRICORN (12/23 to 1/19)  Very Severe",
    "AQUARIUS (1/20 to 2/19) Mixed",
    "PISCES (2/20 to 3/21) Headaches are rare unless married to a Virgo.",
    "This combination leads to severe headaches for a Pisces.",
    "ARIES (3/22 to 4/20) Severe.",
    "TAURUS (4/21 to 5/21) Mild.",
    "GEMINI (5/22 to 6/22) Mild.",
    "CANCER (6/23 to 7/23) Generally mild depending on the house.",
    "LEO (7/24 to 8/23) Mild.",
    "VIRGO (8/24 to 9/23) Own headaches rare but gives them to others.",
    "LIBRA (9/24 to 10/23) Few or no headaches",
    "SCORPIO (10/24 to 11/22) Variable by house",
    "SAGITTARIUS (11/23 to 12/22) Severe in Summer months and mild",
    "the rest of the year.",
};

// Holds the longest rows of topics 1 to 4, 71 bytes, which the length test pins. Lengthening any
// row here past 72 fails the line-length test.
constexpr PageRow astrologyPage4[] = {
    blankRow,
    "Due to space limitations, we have not been able to explain the nature",
    "of the signs, nor why the time of a person's birth should decide",
    "whether he suffers from headaches.  Astrology is complicated, and for a",
    "complete reading you will need the help of a knowledgeable astrologer.",
    blankRow,
    "You may have wondered why the word cure is written in quotation marks",
    "in the title of this section.  The reason is that astrology teaches",
    "that our fate is fixed by the stars under which we are born.  A",
    "Capricorn cannot change his stars, and so he must simply learn to",
    "live with his pain.",
    blankRow,
    "For a Pisces, on the other hand, the solution looks simple enough:",
    "he need only end his relationship with the Virgo who is the cause of",
    "all his problems.",
    blankRow,
    "Those born under the other signs have other solutions open to them,",
    "and for that reason astrology deserves your consideration.",
};

// Page order is screen order. Every page but the fourth shows the continue footer, and the fourth
// shows the return footer.
constexpr FramedPage astrologyPages[] = {
    {astrologyPage1}, {astrologyPage2}, {astrologyPage3}, {astrologyPage4}};
// Checked at compile time for all four pages at once.
static_assert(screenkit::isWellFormed(astrologyPages));

// The only highlighted piece of these four topics is "cause", made with `highlighted`. The tests
// expect it alone to be coloured on this page, at row 16, column 12.
constexpr PageRow chiropracticPage1[] = {
    blankRow,
    heading(29, "CHIROPRACTIC CURE"),
    blankRow,
    "Chiropractic is a system of therapy that treats disease by working",
    "with the hands on the spinal column and other structures of the body.",
    "One who practises chiropractic is called a chiropractor.",
    blankRow,
    "Chiropractors divide the disorders of the body into two kinds: (1)",
    "organic disorders and (2) musculoskeletal disorders.  Headaches",
    "belong to the second kind.",
    blankRow,
    "Chiropractors hold that aspirin and the other pain-killers only cover",
    "up the pain; they bring no permanent cure.  Instead of taking them,",
    "the headache sufferer should go to a chiropractor and have the",
    {"underlying ", highlighted("cause"), " treated."},
    blankRow,
    "In the chiropractor's view, migraine and tension headaches come from",
    "taut muscles and constricted nerves in the forehead, the temples, the",
};

// Goes straight on under the header rule, finishing the paragraph of page 1.
constexpr PageRow chiropracticPage2[] = {
    "face, the neck and the shoulders.  The tension in these muscles and",
    "nerves dilates the arteries that lead to the brain.  The only lasting",
    "cure is to manipulate the taut muscles back into alignment.  Once",
    "they are aligned, the tightness goes, and with it the pressure on the",
    "arteries, which relieves the swelling.",
    blankRow,
    "The main area of manipulation is the cervical vertebrae, the bones of",
    "the neck.  From there the nerves lead to the scalp, the head and the",
    "brain.",
    blankRow,
    "Once the cervical spine, or the whole spine if need be, has been",
    "aligned, the causes of the headache should be gone, and the relief",
    "should last a long time or even for good.",
    blankRow,
    "If nothing else has helped you, chiropractic deserves consideration.",
    "The next page gives the addresses of the national chiropractic",
    "organisations.  If you write to us, we will gladly send you the",
    "address of the chiropractic organisation in your own state.",
};

// Made-up organisations and addresses: no such bodies, streets or postal codes exist.
constexpr PageRow chiropracticPage3[] = {
    blankRow,
    "Example National Association of Chiropractors",
    "100 Sample Street",
    "Anytown, ST 00001",
    blankRow,
    "Example International Association of Chiropractors",
    "200 Placeholder Avenue",
    "Othertown, ST 00002",
    blankRow,
    "Example National Association of Chiropractors",
    "300 Specimen Road, Suite 4",
    "Sampleton, ST 00003",
    blankRow,
    "Example Council on Chiropractic Education",
    "400 Model Lane",
    "Anytown, ST 00004",
};

// Three pages: the description, its continuation, and the list of organisations.
constexpr FramedPage chiropracticPages[] = {
    {chiropracticPage1}, {chiropracticPage2}, {chiropracticPage3}};
// Fails the build if any of the three pages is rejected by `isWellFormed`.
static_assert(screenkit::isWellFormed(chiropracticPages));

}  // namespace

// `extern` gives this const object external linkage so other files can name it, and `constinit`
// requires static initialisation, so its value does not depend on the order in which files start
// up.
extern constinit const PageSequence acupunctureTopic{acupuncturePages};

// Same linkage and static initialisation as the acupuncture topic.
extern constinit const PageSequence alexanderTechniqueTopic{alexanderTechniquePages};

// The four astrology pages, in their array order.
extern constinit const PageSequence astrologyTopic{astrologyPages};

// The three chiropractic pages. The arrays referred to have static storage duration, so they
// outlive any use of this sequence.
extern constinit const PageSequence chiropracticTopic{chiropracticPages};

}  // namespace curesheet
