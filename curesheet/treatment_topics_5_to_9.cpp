// Electroconvulsive therapy, faith healing, health tonics, herbs and homeopathy. Each page lists
// its rows from row 2, directly under the header rule; a new page is a new table of rows and an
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

// The heading is the second row, so it lands on row 3, under the blank first row. The page breaks
// off in the middle of point 1, whose sentence carries on in the first text row of the next page.
// Like every page in this file, it holds 18 rows, so under the header rule it fills rows 2 to 19.
constexpr PageRow electroconvulsiveTherapyPage1[] = {
    blankRow,
    heading(23, "ELECTROCONVULSIVE THERAPY CURE"),
    blankRow,
    "Electroconvulsive therapy (ECT) is commonly known as electric shock",
    "therapy.  Most of us know it from the films: a screaming patient is",
    "strapped to a table while a mad doctor sends painful currents through",
    "his body, and in the end the patient either dies or is left a nervous",
    "wreck.",
    blankRow,
    "That picture is unfortunate, and it is also inaccurate, because the",
    "therapy has been shown to be safe and effective.  The screaming",
    "patient is pure nonsense.  Before the treatment the patient is given",
    "an anaesthetic, and the dose of electricity that is used is very",
    "light.",
    blankRow,
    "A migraine sufferer can benefit from ECT in two ways:",
    blankRow,
    "1.  Migraine occurs when something goes wrong in the biochemical",
};

// Its first text row finishes point 1. The two pages are joined only by their order in the table
// of pages below, so reordering them or inserting a page between them splits that sentence.
constexpr PageRow electroconvulsiveTherapyPage2[] = {
    blankRow,
    "workings of the brain and the nervous system.  This disturbance makes",
    "the arteries of the brain swell, and the swelling brings the pain.",
    "Electric shocks, when they are properly given, can break up this",
    "biochemical activity, in much the same way as the drugs called beta",
    "blockers do.",
    blankRow,
    "2. The second reason is that people seldom have migraine attacks while",
    "they are under severe stress.  For many people the mere thought of",
    "shock treatment would cause exactly that kind of stress, and so it",
    "would free them of their migraine.  That, however, would be a",
    "terrible cure.",
    blankRow,
    "This treatment should be considered only when everything else has",
    "failed, and only under the supervision of a trained doctor.",
    blankRow,
    "Keep in mind that the treatment is not completely safe: up to one",
    "half of one per cent of the patients who receive it have died.",
};

// The order of the entries is the reading order. There are two pages, one per row table above.
constexpr FramedPage electroconvulsiveTherapyPages[] = {{electroconvulsiveTherapyPage1},
                                                        {electroconvulsiveTherapyPage2}};
// Compilation stops if isWellFormed rejects the table, so a page that breaks its rules never
// reaches a build.
static_assert(screenkit::isWellFormed(electroconvulsiveTherapyPages));

// The two brace rows are built from pieces, with quotationMark around each quoted phrase. The
// highlighted epigraph instead writes its quotes as escaped characters inside one string.
constexpr PageRow faithHealingPage1[] = {
    blankRow,
    heading(30, "FAITH HEALING"),
    blankRow,
    highlighted("\"Beloved, I wish above all things that you should prosper and be"),
    highlighted("in health, even as your soul prospers.\"--III John 1:2"),
    blankRow,
    {"The word ", quotationMark, "headache", quotationMark,
     " does not appear anywhere in the Bible, but the"},
    {"expression ", quotationMark, "driving out the devils", quotationMark,
     " is used often and may well refer"},
    "to migraine pain.",
    blankRow,
    "The best-known religious group that relies on faith healing instead",
    "of consulting doctors is the Christian Science Church.  In this church, ",
    "trained practitioners serve in place of medical doctors.",
    blankRow,
    "There is no record as such of the effect of faith healing on",
    "migraine.  Still, the members of this church, and the millions of",
    "fundamentalists who believe in the laying on of hands, will attest",
    "to its general validity.",
};

// A table with a single entry, since this topic fits on one page.
constexpr FramedPage faithHealingPages[] = {{faithHealingPage1}};
// The same compile-time check applies to a one-page table.
static_assert(screenkit::isWellFormed(faithHealingPages));

// The directions of each recipe start at column 38 on the first page and at column 45 on the
// second, Dova's mix included.
constexpr PageRow healthTonicPage1[] = {
    blankRow,
    heading(28, "HEALTH TONIC CURES"),
    blankRow,
    "Here are a few popular health drinks that will help you to get rid",
    "of your headaches.",
    blankRow,
    highlighted("NATURE'S OWN TONIC:"),
    blankRow,
    "5 tablespoons of wheat germ          Mix ingredients and",
    "4 brewer's yeast tablets             consume each morning",
    "4 tablespoons of tofu                to purify system and",
    "one glass of carrot juice            prevent headaches.",
    blankRow,
    highlighted("DOVA'S MIX"),
    blankRow,
    "Large glass of prune juice           Ingredients should be",
    "2 tablespoons of lemon juice         thoroughly mixed and ",
    "3 tablespoons of honey               consumed at noon or ",
};

// The first two text rows finish the ingredient list of Dova's mix, begun at the bottom of page 1,
// and the first of them also carries the end of its directions.
constexpr PageRow healthTonicPage2[] = {
    blankRow,
    "3 tablespoons crushed sesame seeds          early p.m.",
    "2 tablespoons of yoghurt",
    blankRow,
    highlighted("VIT-A-BREW"),
    blankRow,
    "2 cups warm organic apple juice             Mix thoroughly",
    "1 tablespoon of barley                      and take with",
    "1 teaspoon parsley                          evening meal",
    "a pinch sea salt",
    "2 teaspoons of organic honey",
    blankRow,
    "There are literally thousands of elixirs and brews for curing all",
    "kinds of illnesses.  Your local library or health-food store can",
    "give you more information about them.",
    blankRow,
    "An important point about these natural medicines is that they have",
    "no unwanted side effects.",
};

// Two pages in reading order; Dova's mix is split between them.
constexpr FramedPage healthTonicPages[] = {{healthTonicPage1}, {healthTonicPage2}};
// Compile-time check of this topic's page table, as for the other topics.
static_assert(screenkit::isWellFormed(healthTonicPages));

// Each entry opens with its number and the herb's names; entries 4 and 9 run on over a page
// break.
constexpr PageRow herbalPage1[] = {
    blankRow,
    heading(30, "HERBAL CURES"),
    blankRow,
    "Here are some of the herbs that are said to be useful in curing all",
    "types of headaches.",
    blankRow,
    "1.  BUTCHER'S BROOM (Ruscus Aculeatus).  Also known as knee holly,",
    "box holly, Jew's myrtle, sweet broom, pettigree and kneeholm.  Boil",
    "the root and drink the liquid.",
    blankRow,
    "2.  CUDWEED (Gnaphalium Vulgare). A/k/a cottonweed, chafeweed,",
    "owl's crown and everlasting.  Take it as a liquid or as a powder.",
    blankRow,
    "3.  DUCKWEED (Lens Palustris) A/k/a water lentils and duck's meat.",
    "The plant is applied to the forehead to ease the pain.",
    blankRow,
    "4.  FENNEL (SOW OR HOG'S) (Peucedanum Officinale).  A/k/a brimstone-",
    "wort, sulphurwort, hoar strange and hoar strong.  The juice of",
};

// The first text rows finish entry 4's sentence. The last row opens entry 9, whose text goes on at
// the top of the next page.
constexpr PageRow herbalPage2[] = {
    blankRow,
    "fennel, used with vinegar and rose water, is said to help against",
    "even the most persistent and severe headache.",
    blankRow,
    "5.  HOREHOUND (Marubium Vulgare)  Said to be effective against",
    "headaches, though no details are given of how it is to be used.",
    blankRow,
    "6.  IVY-TREE (Hedera Helix)  The fresh leaves are combined with rose",
    "water and oil of roses, and the mixture is applied to the forehead",
    "to relieve the pain.",
    blankRow,
    "7. MOSS (GROUND) (Lychen Terrestris).  The moss is boiled and then",
    "put on the temples and the forehead.",
    blankRow,
    "8. PEACH-TREE (Amygdalus Persica)  Anoint the forehead and the",
    "temples with the oil of the peach kernel.",
    blankRow,
    "9.  POPPY (WHITE OR OPIUM) (Papaver Somniferum).  Opium is the milky",
};

// Starts under the header rule with a blank row, so its text begins on row 3 as well.
constexpr PageRow herbalPage3[] = {
    blankRow,
    "juice of the plant, made into a powder.  It is an effective pain",
    "killer, but it has many undesirable after-effects.",
    blankRow,
    "10.  ROSE HIP (Rosa Canina).  Also called wild briar.  An ointment",
    "made of rose hips cools the head.",
    blankRow,
    "11.  SELF-HEAL (Prunella Vulgaris)  A juice made of the leaves is",
    "applied to the forehead and the temples.",
    blankRow,
    "12.  SUCCORY (WILD) (Cichorium Intybus)  A drink made with this herb",
    "is supposed to help children with headaches.",
    blankRow,
    "13.  THORNBERRY (BLACK) (Acacia Germanica)  A lotion made from the",
    "leaves eases pains in the head.",
    blankRow,
    "14.  VALERIAN (TRUE WILD) (Valeriana Sylvestris)  The root is said",
    "to be an excellent medicine for headaches.",
};

// The last page of the topic. It carries the numbering up to 17 and ends on the warning paragraph.
constexpr PageRow herbalPage4[] = {
    blankRow,
    "15.  VIOLET (Viola Odorata)  The fresh plant is placed on the",
    "forehead to relieve pain in the head.",
    blankRow,
    "16.  FEVERFEW.  A plant that has lately become very popular in",
    "England as a remedy for migraine.  So far the author has little",
    "information about it.",
    blankRow,
    "17.  CHINESE HERBS.  Thousands of Chinese herbs are used for all",
    "sorts of ailments.  Many of them have been in use for thousands of",
    "years, with excellent results.  Any large city with a Chinatown has",
    "a Chinese herbal store, and it is well worth a visit if you want to",
    "learn more.",
    blankRow,
    "WARNING--WARNING  Check that a herb is safe before you use it.  The",
    "books in the public libraries will give you this information.  And",
    "never take more than the recommended dose of any herb, however",
    "harmless it may seem.",
};

// Four pages in reading order. The entry numbers run from 1 to 17 across them, so reordering the
// pages breaks both the numbering and entries 4 and 9.
constexpr FramedPage herbalPages[] = {{herbalPage1}, {herbalPage2}, {herbalPage3}, {herbalPage4}};
// Compile-time check of the four-page table.
static_assert(screenkit::isWellFormed(herbalPages));

// Ends with a blank row after the lead-in sentence, so the numbered list starts whole on the next
// page instead of being split here.
constexpr PageRow homeopathicPage1[] = {
    blankRow,
    heading(29, "HOMEOPATHIC CURES"),
    blankRow,
    "Homeopathy comes from the Greek words homoios, meaning similar, and",
    "pathos, meaning suffering.  Its principle is that a substance which",
    "causes certain symptoms in a healthy person can cure a sick person",
    "who shows those same symptoms.  The method is holistic: it treats",
    "the whole person, physically, mentally and emotionally.  It offers",
    "safe cures and so avoids the medicines that have undesirable side",
    "effects.",
    blankRow,
    "Those who believe in the method say that the usual treatment of",
    "migraine and other headaches with drugs should be avoided.  In its",
    "place they favour natural cures, which allow the body to cure",
    "itself.",
    blankRow,
    "Here are some suggested homeopathic medicines:",
    blankRow,
};

// Holds all five numbered medicines. Words hyphenated across rows are plain text split between two
// row strings, so changing one row's wording can need the next row changed too.
constexpr PageRow homeopathicPage2[] = {
    blankRow,
    "1.  BELLADONNA The homeopathic medicine that is most often pre-",
    "scribed for severe headaches.  Take it every two hours until the",
    "pain has gone completely.",
    blankRow,
    "2.  BRYONIA Very effective against headaches of many kinds, and",
    "especially recommended in cases where the sufferer is highly",
    "sensitive to motion.",
    blankRow,
    "3. NUX VOMICA Useful for anyone who is suffering from a hangover.",
    blankRow,
    "4. GELSEMIUM Often recommended for migraine headaches.",
    blankRow,
    "5. PULSATILLA May be of help to women who suffer from the",
    "pre-period syndrome.",
    blankRow,
    "Books about homeopathy and about the many kinds of homeo-",
    "pathic medicines are available in libraries and bookshops.",
};

// Two pages: the introduction, then the list.
constexpr FramedPage homeopathicPages[] = {{homeopathicPage1}, {homeopathicPage2}};
// Compile-time check of the homeopathy table.
static_assert(screenkit::isWellFormed(homeopathicPages));

}  // namespace

// constinit makes this object initialised at compile time, so other translation units can read it
// during their own static initialisation without depending on initialisation order. extern gives a
// namespace-scope const object the external linkage it would otherwise lack.
extern constinit const PageSequence electroconvulsiveTherapyTopic{electroconvulsiveTherapyPages};

// The same pattern: one exported sequence per topic, built from that topic's page table in the
// anonymous namespace.
extern constinit const PageSequence faithHealingTopic{faithHealingPages};

extern constinit const PageSequence healthTonicTopic{healthTonicPages};

// Built from the four-page herbal table, in the same way as the others.
extern constinit const PageSequence herbalTopic{herbalPages};

extern constinit const PageSequence homeopathicTopic{homeopathicPages};

}  // namespace curesheet
