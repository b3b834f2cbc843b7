// Every page of the nine treatment topics, row for row and cell for cell, as a reader who opens
// each topic from the menu and reads it to its end sees it at the page's key: every word of
// every page is held here, so that a change of one is seen, and so is every cell in other
// colours than the normal pair.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "curesheet/cure_chapter.h"
#include "screenkit/headless_backend.h"
#include "screenkit/program.h"
#include "screenkit/tests/screen_test_support.h"

namespace curesheet {
namespace {

// One row of the table below for each page of each topic. Both loops of the test walk the table in
// order, so rows must appear in the order a reader meets them: topics in the order they are opened
// and, within a topic, pages 1, 2, 3 and so on without gaps.
struct TopicScreen {
    std::string_view topic;  // its answer at the menu
    // Counts from 1 within a topic. A row with page 1 is where both loops treat a new topic as
    // opened from the menu: the first loop types its answer, and the second skips two menu
    // screens. A topic whose rows did not start at 1, or were split up, would shift every later
    // index.
    int page;
    std::string_view screen;  // from row 1, trailing blanks and blank rows at the end left out
    // Compared in order with testing::colouredRuns(screen) for the same page. An empty list means
    // every cell of that page is in the normal colour pair. In the figures, the first two numbers
    // of each entry match where its text begins, counting rows and columns from one: on
    // chiropractic page 1, "cause" stands on row 16 from column 12.
    std::vector<std::string> colouredRuns;
};

// clang-format off
// (the figures read best as the screens they show)
const TopicScreen topicScreens[] = {
    {"1", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                            ACUPUNCTURE CURE

Acupuncture is an ancient Chinese science in which fine needles are
placed at key points of the body.  The needles are meant to relieve
pain and to cure disease.

Acupuncturists also prescribe herbs according to the classic text "The
Doctrine of the Seven Recipes".

Against a headache, the acupuncturist sets dozens of needles into
the scalp of the sufferer.  In addition, he may prescribe a herb
from the Chinese tradition, one that is used especially to ease
headache pain.

Acupuncturists practise in many parts of the country.  If your usual
healer has brought you no relief, you should at least consider
acupuncture.  It apparently works.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"2", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════


                         ALEXANDER TECHNIQUE CURE

The Alexander Technique is a method that teaches a person to use his
body efficiently and without stress.  Once he has learned it, the
patient feels physically well, and his mental attitude improves as
well.  As a result, many of the underlying causes of headache simply
disappear.

The technique is safe and takes relatively little time.  Instead of
forcing a treatment on the patient, the teacher works with the needs
of the patient as they are.

There are centres for the Alexander Technique around the country.
It goes beyond work on the body alone: it promotes harmony between
the body and the mind.

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"3", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                             ASTROLOGY "CURE"

Astrology is the study of the positions of the sun, the moon, the
planets and the stars, and of their influence on human affairs.

The signs are:

AQUARIUS (Jan 20-Feb 19) Tiger     PISCES (Feb 20-Mar 21) Rabbit
ARIES (Mar 22-Apr 20) Dragon       TAURUS (Apr 21-May 21) Snake
GEMINI (May 22-Jun 22) Horse       CANCER (Jun 23-Jul 23) Goat
LEO (Jul 24-Aug 23) Monkey         VIRGO (Aug 24-Sep 23) Rooster
LIBRA (Sep 24-Oct 23) Dog          SCORPIO (Oct 24-Nov 22) Pig
SAGITTARIUS (Nov 23-Dec 22) Rat    CAPRICORN (Dec 23-Jan 19) Buffalo

Scientists argue whether astrology is truly a science.  Opinions on
the question differ widely.  In recent years, however, astrology has
become more widely accepted, and that acceptance has reached as high
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"3", 2, R"screen(
════════════════════════════════ PAGE 2 ══════════════════════════════

as the head of government: a former president is said to have based
some of his key decisions on the advice of an astrologer.

As in any science, the practitioners of astrology differ greatly in
ability.  Some have only a superficial knowledge of the subject,
while others have studied it for years.  The adviser of the former
president is counted among the well-trained practitioners, the
ones whom some would call "scientific" astrologers.

According to astrology, it is the people born under certain signs
who suffer from migraine and other headaches.  Those who suffer the
most are the Capricorns, born between Dec 23 and Jan 19.  A typical
Capricorn is said to be stubborn, authoritarian, choleric and
conventional.

The next page lists the signs of the zodiac, each with its chance
of a predisposition to severe headaches.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"3", 3, R"screen(
════════════════════════════════ PAGE 3 ══════════════════════════════

Severity of headaches by sign:

CAPRICORN (12/23 to 1/19)  Very Severe
AQUARIUS (1/20 to 2/19) Mixed
PISCES (2/20 to 3/21) Headaches are rare unless married to a Virgo.
This combination leads to severe headaches for a Pisces.
ARIES (3/22 to 4/20) Severe.
TAURUS (4/21 to 5/21) Mild.
GEMINI (5/22 to 6/22) Mild.
CANCER (6/23 to 7/23) Generally mild depending on the house.
LEO (7/24 to 8/23) Mild.
VIRGO (8/24 to 9/23) Own headaches rare but gives them to others.
LIBRA (9/24 to 10/23) Few or no headaches
SCORPIO (10/24 to 11/22) Variable by house
SAGITTARIUS (11/23 to 12/22) Severe in Summer months and mild
the rest of the year.

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"3", 4, R"screen(
════════════════════════════════ PAGE 4 ══════════════════════════════

Due to space limitations, we have not been able to explain the nature
of the signs, nor why the time of a person's birth should decide
whether he suffers from headaches.  Astrology is complicated, and for a
complete reading you will need the help of a knowledgeable astrologer.

You may have wondered why the word cure is written in quotation marks
in the title of this section.  The reason is that astrology teaches
that our fate is fixed by the stars under which we are born.  A
Capricorn cannot change his stars, and so he must simply learn to
live with his pain.

For a Pisces, on the other hand, the solution looks simple enough:
he need only end his relationship with the Virgo who is the cause of
all his problems.

Those born under the other signs have other solutions open to them,
and for that reason astrology deserves your consideration.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"4", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                            CHIROPRACTIC CURE

Chiropractic is a system of therapy that treats disease by working
with the hands on the spinal column and other structures of the body.
One who practises chiropractic is called a chiropractor.

Chiropractors divide the disorders of the body into two kinds: (1)
organic disorders and (2) musculoskeletal disorders.  Headaches
belong to the second kind.

Chiropractors hold that aspirin and the other pain-killers only cover
up the pain; they bring no permanent cure.  Instead of taking them,
the headache sufferer should go to a chiropractor and have the
underlying cause treated.

In the chiropractor's view, migraine and tension headaches come from
taut muscles and constricted nerves in the forehead, the temples, the
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {"16:12:1/0:cause"}},
    {"4", 2, R"screen(
════════════════════════════════ PAGE 2 ══════════════════════════════
face, the neck and the shoulders.  The tension in these muscles and
nerves dilates the arteries that lead to the brain.  The only lasting
cure is to manipulate the taut muscles back into alignment.  Once
they are aligned, the tightness goes, and with it the pressure on the
arteries, which relieves the swelling.

The main area of manipulation is the cervical vertebrae, the bones of
the neck.  From there the nerves lead to the scalp, the head and the
brain.

Once the cervical spine, or the whole spine if need be, has been
aligned, the causes of the headache should be gone, and the relief
should last a long time or even for good.

If nothing else has helped you, chiropractic deserves consideration.
The next page gives the addresses of the national chiropractic
organisations.  If you write to us, we will gladly send you the
address of the chiropractic organisation in your own state.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"4", 3, R"screen(
════════════════════════════════ PAGE 3 ══════════════════════════════

Example National Association of Chiropractors
100 Sample Street
Anytown, ST 00001

Example International Association of Chiropractors
200 Placeholder Avenue
Othertown, ST 00002

Example National Association of Chiropractors
300 Specimen Road, Suite 4
Sampleton, ST 00003

Example Council on Chiropractic Education
400 Model Lane
Anytown, ST 00004


══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"5", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                      ELECTROCONVULSIVE THERAPY CURE

Electroconvulsive therapy (ECT) is commonly known as electric shock
therapy.  Most of us know it from the films: a screaming patient is
strapped to a table while a mad doctor sends painful currents through
his body, and in the end the patient either dies or is left a nervous
wreck.

That picture is unfortunate, and it is also inaccurate, because the
therapy has been shown to be safe and effective.  The screaming
patient is pure nonsense.  Before the treatment the patient is given
an anaesthetic, and the dose of electricity that is used is very
light.

A migraine sufferer can benefit from ECT in two ways:

1.  Migraine occurs when something goes wrong in the biochemical
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"5", 2, R"screen(
════════════════════════════════ PAGE 2 ══════════════════════════════

workings of the brain and the nervous system.  This disturbance makes
the arteries of the brain swell, and the swelling brings the pain.
Electric shocks, when they are properly given, can break up this
biochemical activity, in much the same way as the drugs called beta
blockers do.

2. The second reason is that people seldom have migraine attacks while
they are under severe stress.  For many people the mere thought of
shock treatment would cause exactly that kind of stress, and so it
would free them of their migraine.  That, however, would be a
terrible cure.

This treatment should be considered only when everything else has
failed, and only under the supervision of a trained doctor.

Keep in mind that the treatment is not completely safe: up to one
half of one per cent of the patients who receive it have died.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"6", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                             FAITH HEALING

"Beloved, I wish above all things that you should prosper and be
in health, even as your soul prospers."--III John 1:2

The word "headache" does not appear anywhere in the Bible, but the
expression "driving out the devils" is used often and may well refer
to migraine pain.

The best-known religious group that relies on faith healing instead
of consulting doctors is the Christian Science Church.  In this church,
trained practitioners serve in place of medical doctors.

There is no record as such of the effect of faith healing on
migraine.  Still, the members of this church, and the millions of
fundamentalists who believe in the laying on of hands, will attest
to its general validity.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {"5:1:1/0:\"Beloved, I wish above all things that you should prosper and be", "6:1:1/0:in health, even as your soul prospers.\"--III John 1:2"}},
    {"7", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                           HEALTH TONIC CURES

Here are a few popular health drinks that will help you to get rid
of your headaches.

NATURE'S OWN TONIC:

5 tablespoons of wheat germ          Mix ingredients and
4 brewer's yeast tablets             consume each morning
4 tablespoons of tofu                to purify system and
one glass of carrot juice            prevent headaches.

DOVA'S MIX

Large glass of prune juice           Ingredients should be
2 tablespoons of lemon juice         thoroughly mixed and
3 tablespoons of honey               consumed at noon or
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {"8:1:1/0:NATURE'S OWN TONIC:", "15:1:1/0:DOVA'S MIX"}},
    {"7", 2, R"screen(
════════════════════════════════ PAGE 2 ══════════════════════════════

3 tablespoons crushed sesame seeds          early p.m.
2 tablespoons of yoghurt

VIT-A-BREW

2 cups warm organic apple juice             Mix thoroughly
1 tablespoon of barley                      and take with
1 teaspoon parsley                          evening meal
a pinch sea salt
2 teaspoons of organic honey

There are literally thousands of elixirs and brews for curing all
kinds of illnesses.  Your local library or health-food store can
give you more information about them.

An important point about these natural medicines is that they have
no unwanted side effects.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {"6:1:1/0:VIT-A-BREW"}},
    {"8", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                             HERBAL CURES

Here are some of the herbs that are said to be useful in curing all
types of headaches.

1.  BUTCHER'S BROOM (Ruscus Aculeatus).  Also known as knee holly,
box holly, Jew's myrtle, sweet broom, pettigree and kneeholm.  Boil
the root and drink the liquid.

2.  CUDWEED (Gnaphalium Vulgare). A/k/a cottonweed, chafeweed,
owl's crown and everlasting.  Take it as a liquid or as a powder.

3.  DUCKWEED (Lens Palustris) A/k/a water lentils and duck's meat.
The plant is applied to the forehead to ease the pain.

4.  FENNEL (SOW OR HOG'S) (Peucedanum Officinale).  A/k/a brimstone-
wort, sulphurwort, hoar strange and hoar strong.  The juice of
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"8", 2, R"screen(
════════════════════════════════ PAGE 2 ══════════════════════════════

fennel, used with vinegar and rose water, is said to help against
even the most persistent and severe headache.

5.  HOREHOUND (Marubium Vulgare)  Said to be effective against
headaches, though no details are given of how it is to be used.

6.  IVY-TREE (Hedera Helix)  The fresh leaves are combined with rose
water and oil of roses, and the mixture is applied to the forehead
to relieve the pain.

7. MOSS (GROUND) (Lychen Terrestris).  The moss is boiled and then
put on the temples and the forehead.

8. PEACH-TREE (Amygdalus Persica)  Anoint the forehead and the
temples with the oil of the peach kernel.

9.  POPPY (WHITE OR OPIUM) (Papaver Somniferum).  Opium is the milky
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"8", 3, R"screen(
════════════════════════════════ PAGE 3 ══════════════════════════════

juice of the plant, made into a powder.  It is an effective pain
killer, but it has many undesirable after-effects.

10.  ROSE HIP (Rosa Canina).  Also called wild briar.  An ointment
made of rose hips cools the head.

11.  SELF-HEAL (Prunella Vulgaris)  A juice made of the leaves is
applied to the forehead and the temples.

12.  SUCCORY (WILD) (Cichorium Intybus)  A drink made with this herb
is supposed to help children with headaches.

13.  THORNBERRY (BLACK) (Acacia Germanica)  A lotion made from the
leaves eases pains in the head.

14.  VALERIAN (TRUE WILD) (Valeriana Sylvestris)  The root is said
to be an excellent medicine for headaches.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"8", 4, R"screen(
════════════════════════════════ PAGE 4 ══════════════════════════════

15.  VIOLET (Viola Odorata)  The fresh plant is placed on the
forehead to relieve pain in the head.

16.  FEVERFEW.  A plant that has lately become very popular in
England as a remedy for migraine.  So far the author has little
information about it.

17.  CHINESE HERBS.  Thousands of Chinese herbs are used for all
sorts of ailments.  Many of them have been in use for thousands of
years, with excellent results.  Any large city with a Chinatown has
a Chinese herbal store, and it is well worth a visit if you want to
learn more.

WARNING--WARNING  Check that a herb is safe before you use it.  The
books in the public libraries will give you this information.  And
never take more than the recommended dose of any herb, however
harmless it may seem.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"9", 1, R"screen(
════════════════════════════════ PAGE 1 ══════════════════════════════

                            HOMEOPATHIC CURES

Homeopathy comes from the Greek words homoios, meaning similar, and
pathos, meaning suffering.  Its principle is that a substance which
causes certain symptoms in a healthy person can cure a sick person
who shows those same symptoms.  The method is holistic: it treats
the whole person, physically, mentally and emotionally.  It offers
safe cures and so avoids the medicines that have undesirable side
effects.

Those who believe in the method say that the usual treatment of
migraine and other headaches with drugs should be avoided.  In its
place they favour natural cures, which allow the body to cure
itself.

Here are some suggested homeopathic medicines:

══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO CONTINUE                                        ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},
    {"9", 2, R"screen(
════════════════════════════════ PAGE 2 ══════════════════════════════

1.  BELLADONNA The homeopathic medicine that is most often pre-
scribed for severe headaches.  Take it every two hours until the
pain has gone completely.

2.  BRYONIA Very effective against headaches of many kinds, and
especially recommended in cases where the sufferer is highly
sensitive to motion.

3. NUX VOMICA Useful for anyone who is suffering from a hangover.

4. GELSEMIUM Often recommended for migraine headaches.

5. PULSATILLA May be of help to women who suffer from the
pre-period syndrome.

Books about homeopathy and about the many kinds of homeo-
pathic medicines are available in libraries and bookshops.
══════════════════════════════════════════════════════════════════════
╔════════════════════════════════════════════════════════════════════╗
║   PRESS ANY KEY TO RETURN TO MENU                                  ║
╚════════════════════════════════════════════════════════════════════╝)screen",
     {}},

};
// clang-format on

TEST(TopicScreens, EveryPageOfEveryTopicRowForRowAndCellForCell) {
    // The title card, then each topic chosen at the menu and read page by page.
    screenkit::KeyScript keys;
    // This key is read at the title card and only dismisses it.
    keys.type(" ");
    for (const TopicScreen& expected : topicScreens) {
        // A topic's answer is typed once, as its digit followed by Enter, at the menu that
        // precedes its first page.
        if (expected.page == 1) keys.line(expected.topic);
        // One key per page. On a topic's last page the key returns to the menu, where the next
        // topic's answer or the final quit is typed.
        keys.type(" ");
    }
    // The quit line is typed at the menu left standing after the last page of the last topic.
    keys.line("q");
    screenkit::HeadlessBackend backend(keys);
    screenkit::Console console(backend);
    EXPECT_EQ(screenkit::runProgram(console, runCureSheet), 0);
    // This confirms that the program read every scripted key before it ended. If the table's page
    // counts disagreed with the program, page keys and answers would fall at the wrong screens and
    // the scripted quit would not line up with the menu.
    EXPECT_EQ(backend.keysRead(), keys.keys().size());

    // At the keys: the title card; for each topic the menu (twice: the answer is a line read)
    // and then its pages; the menu again at the end.
    const std::vector<screenkit::ScreenModel>& screens = backend.screensAtKeys();
    // Starts past index 0, the title card taken at the first key.
    std::size_t next = 1;
    for (const TopicScreen& expected : topicScreens) {
        SCOPED_TRACE("topic " + std::string(expected.topic) + " page " +
                     std::to_string(expected.page));
        // Each answer is a single digit, so opening a topic produces two menu screens, one at the
        // digit and one at its Enter, before the first page.
        if (expected.page == 1) next += 2;
        ASSERT_LT(next, screens.size());
        // The screen taken at the key read on this page, which is the key that turns or leaves it.
        const screenkit::ScreenModel& screen = screens[next++];
        // Both sides are compared as whole text, so a failing page is reported in full rather than
        // one row at a time.
        EXPECT_EQ(screenkit::testing::asText(screenkit::screenRows(screen)),
                  screenkit::testing::asText(screenkit::testing::rowsOfFigure(expected.screen)));
        EXPECT_EQ(screenkit::testing::colouredRuns(screen), expected.colouredRuns);
    }
    // After the last page only the menu screens at the quit's "q" and Enter remain. The table has
    // 20 pages over 9 topics, so next ends at 1 + 9 × 2 + 20 = 39 and 41 screens are expected, one
    // for each of the 41 scripted keys. Any surplus means the program shows pages that the table
    // lacks.
    EXPECT_EQ(screens.size(), next + 2) << "pages not in the table";
}

}  // namespace
}  // namespace curesheet
