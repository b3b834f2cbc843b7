// What the reading mode says (web/page/reader.js), on real screens of the headless console and on
// rows and answers made to show each rule:
//
//   node reader_spoken_test.mjs --model series_model_screens
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { test } from "node:test";
import { parseArgs } from "node:util";

const { values: options } = parseArgs({ options: { model: { type: "string" } } });
const { spokenItems, spokenScreen, keyEffect } = createRequire(import.meta.url)("../page/reader.js");

// The screens at the waits of a run on the model, as the web host hands them over, with the wait
// each is handed over at.
function screensAtWaits(chapter, keys) {
  const run = JSON.parse(execFileSync(options.model, [chapter, ...keys], { encoding: "utf8", maxBuffer: 1 << 28 }));
  return run.atWaits.map(({ rows, cursor }) => {
    const kept = rows.map((row) => row.replace(/ +$/, ""));
    while (kept.length > 0 && kept[kept.length - 1] === "") kept.pop();
    const text = kept.map((row) => `${row}\n`).join("");
    const wait = cursor.visible ? { kind: "line", start: { row: cursor.row, column: cursor.column } } : { kind: "key" };
    return { text, wait };
  });
}

const spoken = ({ text, wait }) => spokenScreen(text, wait).split("\n");

test("rows: drawing left out, letter-spaced words joined, table columns kept apart", () => {
  const rows = [
    ["║   P L E A S E  T R Y  A G A I N                                    ║", ["PLEASE TRY AGAIN"]],
    ["║     P R E S S   A N Y   K E Y   TO   S T A R T   P R O G R A M     ║", ["PRESS ANY KEY TO START PROGRAM"]],
    ["════════════════════════════════ PAGE 2 ══════════════════════════════", ["PAGE 2"]],
    ["AQUARIUS (Jan 20-Feb 19) Tiger     PISCES (Feb 20-Mar 21) Rabbit",
      ["AQUARIUS (Jan 20-Feb 19) Tiger", "PISCES (Feb 20-Mar 21) Rabbit"]],
    ["Causes:               │ Various                │ Unknown", ["Causes:", "Various", "Unknown"]],
    ["a science.  Opinions on", ["a science. Opinions on"]],
    [" (1)  ACUPUNCTURE", ["(1) ACUPUNCTURE"]],
    ["Number ?     >>", ["Number ?", ">>"]],
    ["take a B vitamin, or I do", ["take a B vitamin, or I do"]],
    ["┌──┴────────────────────────────────────┬══╡", []],
  ];
  for (const [row, items] of rows) assert.deepEqual(spokenItems(row), items, row);
});

test("a whole page: every row in order, the frame's words, then the wait", () => {
  const [, , page1, page2] = screensAtWaits("curesheet", [" ", "3", "Enter", "x", "x", "x", "x", "q", "Enter"]);
  assert.deepEqual(spoken(page1), [
    "PAGE 1",
    'ASTROLOGY "CURE"',
    "Astrology is the study of the positions of the sun, the moon, the",
    "planets and the stars, and of their influence on human affairs.",
    "The signs are:",
    "AQUARIUS (Jan 20-Feb 19) Tiger",
    "PISCES (Feb 20-Mar 21) Rabbit",
    "ARIES (Mar 22-Apr 20) Dragon",
    "TAURUS (Apr 21-May 21) Snake",
    "GEMINI (May 22-Jun 22) Horse",
    "CANCER (Jun 23-Jul 23) Goat",
    "LEO (Jul 24-Aug 23) Monkey",
    "VIRGO (Aug 24-Sep 23) Rooster",
    "LIBRA (Sep 24-Oct 23) Dog",
    "SCORPIO (Oct 24-Nov 22) Pig",
    "SAGITTARIUS (Nov 23-Dec 22) Rat",
    "CAPRICORN (Dec 23-Jan 19) Buffalo",
    "Scientists argue whether astrology is truly a science. Opinions on",
    "the question differ widely. In recent years, however, astrology has",
    "become more widely accepted, and that acceptance has reached as high",
    "PRESS ANY KEY TO CONTINUE",
    "Press any key to continue.",
  ]);
  assert.equal(spoken(page2)[0], "PAGE 2");
});

test("the title card, the retry notice and the menu that comes back", () => {
  const [card, menu, retry, again] = screensAtWaits("curesheet", [" ", " ", "9", "Enter", "x", "q", "Enter"]);
  assert.deepEqual(spoken(card), ["ZR", "Chapter II", "Chapter I", "Chapter V", "Chapter IV", "Chapter III",
    "TREATMENT MENU I", "PRESS ANY KEY TO START PROGRAM", "Press any key to continue."]);
  assert.deepEqual(spoken(retry).slice(-2), ["PLEASE TRY AGAIN", "Press any key to continue."]);
  // The prompt comes last, once, where the chapter waits for the answer.
  for (const screen of [menu, again]) {
    const lines = spoken(screen);
    assert.equal(lines[lines.length - 1], "Number ? >>");
    assert.equal(lines.filter((line) => line.startsWith("Number")).length, 1);
  }
});

test("a question: the answers above, then the prompt with the answer typed so far", () => {
  const [, , , second] = screensAtWaits("quizsheet", [" ", "3", "Enter", "y", "Enter", "q"]);
  const lines = spoken(second);
  assert.deepEqual(lines.slice(-2), ["Severe headache? > y", "Nausea or vomiting? >"]);
  const typed = { text: second.text.replace("Nausea or vomiting?  >", "Nausea or vomiting?  >  no"), wait: second.wait };
  assert.equal(spoken(typed).at(-1), "Nausea or vomiting? > no");
});

test("a key in an answer: the characters typed or removed, or the one the cursor is on", () => {
  const effects = [
    [{ answer: "", cursor: 0 }, { answer: "y", cursor: 1 }, "y"],
    [{ answer: "ys", cursor: 1 }, { answer: "yes", cursor: 2 }, "e"],
    [{ answer: "yes", cursor: 3 }, { answer: "ye", cursor: 2 }, "s removed"],
    [{ answer: "yes", cursor: 0 }, { answer: "", cursor: 0 }, "yes removed"],
    [{ answer: "yes", cursor: 0 }, { answer: "Yes", cursor: 1 }, "Y"],
    [{ answer: "ab", cursor: 2 }, { answer: "ab      ", cursor: 8 }, "6 blanks"],
    [{ answer: "ab ", cursor: 3 }, { answer: "ab", cursor: 2 }, "blank removed"],
    [{ answer: "yes", cursor: 3 }, { answer: "yes", cursor: 0 }, "y"],
    [{ answer: "yes", cursor: 0 }, { answer: "yes", cursor: 3 }, "end of answer"],
    [{ answer: "yes", cursor: 1 }, { answer: "yes", cursor: 1 }, ""],
  ];
  for (const [before, after, said] of effects) {
    assert.equal(keyEffect(before, after), said, `${JSON.stringify(before)} to ${JSON.stringify(after)}`);
  }
});
