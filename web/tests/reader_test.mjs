// The web edition for readers who listen or use only a keyboard, in a real browser: the reading
// mode's announcements, the mode kept in the address, the keys that leave the terminal, Ctrl+C
// with a selection, the licences, and axe-core on the page in many states.
//
//   node reader_test.mjs --browser chromium|firefox --test NAME --site DIR --single-file FILE
//                        --model series_model_screens --programs NATIVE_BUILD_DIR
//
// Exits 0 when the test passes; otherwise prints what differed and exits 1.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { fail, line, modelRun, open, options, press, readScreen, repeat, runNamedTest, settle } from "./browser_test.mjs";

const require = createRequire(import.meta.url);
const { spokenScreen } = require("../page/reader.js");
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

const desktop = { width: 1100, height: 720 };
const again = "Press any key, tap the screen, or choose a chapter to begin again.";

// Every announcement of the page's live region, in order, kept by the page from its start.
function listen(page) {
  return page.evaluateOnNewDocument(() => {
    window.heard = [];
    new MutationObserver(() => {
      const text = document.getElementById("reader-announcement")?.textContent ?? "";
      if (text !== "" && text !== window.heard[window.heard.length - 1]) window.heard.push(text);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
}

// The announcements once `count` have been made and no more follow for a while.
async function heard(page, count) {
  await page
    .waitForFunction((n) => window.heard.length >= n, { timeout: 15000 }, count)
    .catch(async () => fail(`${count} announcements awaited; heard ${JSON.stringify(await heardSoFar(page), null, 1)}`));
  await new Promise((quiet) => setTimeout(quiet, 400));
  return page.evaluate(() => window.heard.map((text) => text.replace(/\u00a0$/, "")));
}
const heardSoFar = (page) => page.evaluate(() => window.heard);

// What the page should announce at each wait of a run of `keys`: the model's screen at that wait,
// as a transcript has it.
function screensToAnnounce(chapter, keys) {
  return modelRun(chapter, keys).atWaits.map(({ rows, cursor }) => {
    const kept = rows.map((row) => row.replace(/ +$/, ""));
    while (kept.length > 0 && kept[kept.length - 1] === "") kept.pop();
    const wait = cursor.visible ? { kind: "line", start: { row: cursor.row, column: cursor.column } } : { kind: "key" };
    return spokenScreen(kept.map((row) => `${row}\n`).join(""), wait);
  });
}

async function pressAll(page, keys) {
  for (const key of keys) await press(page, key);
}

// Presses each key once the announcement of the one before has been made: announcements that
// come faster than that give way to the latest.
async function pressHeard(page, keys) {
  for (const key of keys) {
    const count = await page.evaluate(() => window.heard.length);
    await press(page, key);
    await page
      .waitForFunction((n) => window.heard.length > n, { timeout: 15000 }, count)
      .catch(() => fail(`nothing was announced after ${JSON.stringify(key)}`));
  }
}

function sameList(what, seen, expected) {
  for (let i = 0; i < Math.max(seen.length, expected.length); i++) {
    if (seen[i] !== expected[i]) {
      fail(`${what}: announcement ${i + 1} was\n  ${JSON.stringify(seen[i])}\nwhere\n  ${JSON.stringify(expected[i])}\nwas due`);
    }
  }
}

const focusedId = (page) =>
  page.evaluate(() => {
    const focused = document.activeElement;
    if (focused.closest("#terminal")) return "terminal";
    return focused.id || focused.dataset.chapter || focused.tagName;
  });

const statusLine = (page) => page.evaluate(() => document.getElementById("chapter-status").textContent);

const tests = {
  // Whole screens at every wait, the key's effect in an answer, the end in the page's words.
  async reader_announcements(browser, site) {
    // A tour through a menu, a typing slip, the astrology table and its page 2, back to the menu,
    // a refused answer, and the end.
    const keys = [" ", "3", "Backspace", "Up", "3", "Enter", "x", "x", "x", "x", "Enter", "x", ...line("q")];
    const screens = screensToAnnounce("curesheet", keys);
    const { page, errors } = await open(browser, `${site}?reader#curesheet`, desktop, listen);
    await heard(page, 1);
    await pressHeard(page, keys);
    const said = await heard(page, 15);
    const [card, menu, astrology, page2, page3, page4, menuAgain, retry, menuThird] = screens;
    sameList("the tour of chapter III", said, [card, menu, "3", "3 removed", "refused", "3", astrology, page2, page3,
      page4, menuAgain, retry, menuThird, "q", `Chapter III has ended. ${again}`]);
    if (!astrology.includes("\nAQUARIUS (Jan 20-Feb 19) Tiger\nPISCES (Feb 20-Mar 21) Rabbit\n")) {
      fail(`the astrology table ran its columns together: ${astrology}`);
    }
    if (!page2.startsWith("PAGE 2\n") || !retry.includes("\nPLEASE TRY AGAIN\n")) fail("the frame's words were lost");
    const region = await page.evaluate(() => ({
      latest: document.getElementById("reader-announcement").textContent,
      xtermRegions: document.querySelectorAll("#terminal .live-region").length,
      rows: document.querySelector(".xterm-accessibility-tree")?.textContent ?? "",
    }));
    if (region.latest !== said[said.length - 1]) fail(`the live region keeps more than the latest: ${region.latest}`);
    if (region.xtermRegions !== 0) fail("xterm.js's own live region is still on the page");
    if (!region.rows.includes("TREATMENT MENU I")) fail("the rows left the accessibility tree");
    if ((await statusLine(page)) !== `Chapter III has ended. ${again}`) fail(`the status line says ${await statusLine(page)}`);

    // A burst of keys faster than anyone can listen: only the last screen is announced.
    await pressHeard(page, ["x", " ", ...line("3")]);
    await page.evaluate(() => window.seriesTerminal.input("xxx"));
    await settle(page);
    const burst = await heard(page, 20);
    const lastPage = screensToAnnounce("curesheet", [" ", ...line("3"), "x", "x", "x"])[5];
    sameList("a burst of three pages", burst.slice(19), [lastPage]);

    // A quiz page: the answers so far, then the question waiting for its answer.
    const quiz = await open(browser, `${site}?reader#quizsheet`, desktop, listen);
    const quizKeys = [" ", ...line("3"), ...line("y")];
    await heard(quiz.page, 1);
    await pressHeard(quiz.page, quizKeys);
    const quizSaid = await heard(quiz.page, 6);
    const questions = screensToAnnounce("quizsheet", quizKeys);
    sameList("a quiz page", quizSaid, [questions[0], questions[1], "3", questions[2], "y", questions[3]]);
    if (!questions[3].endsWith("\nSevere headache? > y\nNausea or vomiting? >")) fail(`the question is not last: ${questions[3]}`);
    // Keys that come at once, as a paste does, are told once, by what they typed together.
    await quiz.page.evaluate(() => window.seriesTerminal.input("yes"));
    await settle(quiz.page);
    const pasted = await heard(quiz.page, 7);
    if (pasted.length !== 7 || pasted[6] !== "yes") fail(`a paste of "yes" was told as ${JSON.stringify(pasted.slice(6))}`);
    if (errors.length || quiz.errors.length) fail(`errors on the page: ${[...errors, ...quiz.errors].join("; ")}`);
  },

  // The switch comes first, the address turns the mode on and follows the switch, and the
  // terminal tells what the mode is at the moment it takes the focus.
  async reader_address(browser, site) {
    const { page } = await open(browser, `${site}?keep=1&reader#quizsheet`, desktop, listen);
    const state = () =>
      page.evaluate(() => ({
        on: document.getElementById("screen-reader").checked,
        mode: window.seriesTerminal.options.screenReaderMode,
        search: location.search,
        hash: location.hash,
        help: document.getElementById(document.querySelector(".xterm-helper-textarea").getAttribute("aria-describedby"))
          .textContent,
      }));
    let now = await state();
    if (!now.on || !now.mode || !now.help.startsWith("Screen reader mode is on")) {
      fail(`?reader did not turn the mode on: ${JSON.stringify(now)}`);
    }
    if (!now.help.includes("Shift+Tab")) fail(`the terminal's description leaves out Tab: ${now.help}`);
    await heard(page, 1);
    await page.click("#screen-reader");
    now = await state();
    if (now.on || now.mode || now.search !== "?keep=1" || now.hash !== "#quizsheet") {
      fail(`the switch turned off left ${JSON.stringify(now)}`);
    }
    if ((await focusedId(page)) !== "terminal") fail("the switch kept the focus");
    await page.click("#screen-reader");
    now = await state();
    if (now.search !== "?keep=1&reader") fail(`the switch turned on made the address ${now.search}`);
    // Back, to an address from before the switch was turned on: the chapter follows, the mode holds.
    await page.click('button[data-chapter="curesheet"]');
    await page.waitForFunction(() => location.hash === "#curesheet");
    await page.evaluate(() => history.back());
    await page
      .waitForFunction(() => location.hash === "#quizsheet" && document.title.startsWith("Chapter II:"), { timeout: 15000 })
      .catch(() => fail("Back did not bring chapter II again"));
    now = await state();
    if (!now.on || now.search !== "?keep=1&reader") fail(`Back left ${JSON.stringify(now)}`);

    // Without ?reader, nothing is announced and the switch comes first in the page's order.
    const plain = await open(browser, `${site}#quizsheet`, desktop, listen);
    // From the heading, where a screen reader starts on the page, Tab reaches the switch first.
    await plain.page.evaluate(() => {
      const heading = document.querySelector("h1");
      heading.tabIndex = -1;
      heading.focus();
      heading.removeAttribute("tabindex");
    });
    await plain.page.keyboard.press("Tab");
    if ((await focusedId(plain.page)) !== "screen-reader") fail(`Tab from the top reached ${await focusedId(plain.page)}`);
    await plain.page.focus(".xterm-helper-textarea");
    // Turned on in the middle of an answer: the answer is kept, the screen announced once.
    await pressAll(plain.page, [" ", "1", "2"]);
    if ((await heardSoFar(plain.page)).length !== 0) fail("the mode off announced screens");
    await plain.page.click("#screen-reader");
    const said = await heard(plain.page, 1);
    if (said.length !== 1 || !said[0].endsWith("\nNumber ? >> 12")) fail(`turned on in an answer: ${JSON.stringify(said)}`);
    await pressHeard(plain.page, ["Enter", "x", "3"]);
    if (!(await heard(plain.page, 4))[1].includes("PLEASE TRY AGAIN")) fail("the answer typed before the switch was lost");
    // Turned off in the middle of an answer: kept, and nothing more is said.
    await plain.page.click("#screen-reader");
    await press(plain.page, "Enter");
    if (!(await readScreen(plain.page)).rows.join("\n").includes("HANGOVER QUIZ")) fail("the answer was lost");
    const afterOff = await heard(plain.page, 4);
    if (afterOff.length !== 4) fail(`the mode off still announced: ${JSON.stringify(afterOff.slice(4))}`);

    // The single file from disk keeps the mode in its address too.
    const file = await open(browser, `${pathToFileURL(resolve(options["single-file"])).href}?reader#curesheet`);
    await file.page.click("#screen-reader");
    const fileAddress = await file.page.evaluate(() => location.search + location.hash);
    if (fileAddress !== "#curesheet") fail(`the single file's switch turned off made its address ${fileAddress}`);

    // What a screen reader is told as the terminal takes the focus (Chromium's accessibility tree).
    if (options.browser === "chromium") {
      const focused = await plain.page.accessibility.snapshot({ interestingOnly: false })
        .then(function find(node) {
          return node.focused ? node : (node.children ?? []).map(find).find(Boolean);
        });
      if (!focused?.name?.startsWith("Chronic headaches") || !focused.description?.startsWith("Screen reader mode is off")) {
        fail(`the terminal is announced as "${focused?.name}", described as "${focused?.description}"`);
      }
    }
  },

  // Shift+Tab leaves the terminal for the controls before it; Tab types blanks in an answer and
  // leaves at a one-key wait and after the end. With the mode off and on.
  async keyboard_exits(browser, site) {
    for (const address of ["#quizsheet", "?reader#quizsheet"]) {
      const { page } = await open(browser, `${site}${address}`);
      const waits = async () => (await readScreen(page)).waits;
      await page.keyboard.press("Tab");
      if ((await focusedId(page)) !== "licences-open" || (await waits()) !== 1) {
        fail(`${address}: Tab at the title card went to ${await focusedId(page)}`);
      }
      await page.focus(".xterm-helper-textarea");
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      if ((await focusedId(page)) !== "curesheet" || (await waits()) !== 1) {
        fail(`${address}: Shift+Tab went to ${await focusedId(page)}`);
      }
      await page.focus(".xterm-helper-textarea");
      const keys = [" ", "1", "Tab", "2"];
      await pressAll(page, keys);
      const model = modelRun("quizsheet", keys).atKeys[keys.length];
      const screen = await readScreen(page);
      const prompt = model.cursor.row - 1;
      if (screen.rows[prompt] !== model.rows[prompt].trimEnd() || screen.cursor.column !== model.cursor.column) {
        fail(`${address}: Tab in an answer made "${screen.rows[prompt]}", not "${model.rows[prompt]}"`);
      }
      if ((await focusedId(page)) !== "terminal") fail(`${address}: Tab in an answer left the terminal`);
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      if ((await focusedId(page)) !== "curesheet") fail(`${address}: Shift+Tab in an answer stayed`);
      await page.focus(".xterm-helper-textarea");
      await pressAll(page, ["Esc", ...line("q")]);
      await page.keyboard.press("Tab");
      const ended = await readScreen(page);
      if ((await focusedId(page)) !== "licences-open" || ended.exitStatus !== 0) {
        fail(`${address}: Tab after the end went to ${await focusedId(page)} (status ${ended.exitStatus})`);
      }
      await page.close();
    }
  },

  // Ctrl+C with a selection copies it; without one it is what it always was.
  async ctrl_c_copy(browser, site) {
    const { page } = await open(browser, `${site}#quizsheet`);
    await pressAll(page, [" ", ...line("3")]);
    await page.evaluate(() => {
      window.copied = [];
      document.addEventListener("copy", (event) => window.copied.push(event.clipboardData.getData("text/plain")));
    });
    const box = await page.evaluate(() => {
      const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
      return { x: screen.x, y: screen.y, width: screen.width / 80, height: screen.height / 25 };
    });
    const row = (await readScreen(page)).rows.findIndex((text) => text.includes("following"));
    const rowY = box.y + box.height * (row + 0.5);
    await page.mouse.move(box.x + 1, rowY);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 40, rowY, { steps: 5 });
    await page.mouse.up();
    const selected = await page.evaluate(() => window.seriesTerminal.getSelection());
    if (!selected.includes("following")) fail(`the mouse selected "${selected}"`);
    const before = await readScreen(page);
    await page.keyboard.down("Control");
    await page.keyboard.press("c");
    await page.keyboard.up("Control");
    await new Promise((copiedOrNot) => setTimeout(copiedOrNot, 300));
    const after = await readScreen(page);
    const copied = await page.evaluate(() => window.copied);
    if (copied.length !== 1 || copied[0] !== selected) fail(`Ctrl+C copied ${JSON.stringify(copied)}`);
    if (after.rows.join("\n") !== before.rows.join("\n") || after.waits !== before.waits) {
      fail("Ctrl+C with a selection reached the chapter");
    }
    await page.evaluate(() => window.seriesTerminal.clearSelection());
    await press(page, "CtrlC");
    if (!(await readScreen(page)).rows.some((row) => row.includes("*Break*"))) fail("Ctrl+C without a selection did not break off");
    await press(page, "x");
    const status = await page.evaluate(() => document.getElementById("terminal").dataset.exitStatus);
    if (status !== "130") fail(`the chapter ended with ${status}`);
    if ((await statusLine(page)) !== `Chapter II was stopped with Ctrl+C. ${again}`) fail(`the status line says ${await statusLine(page)}`);
    if ((await page.evaluate(() => window.copied)).length !== 1) fail("Ctrl+C without a selection copied");
  },

  // The licences open over the screen in a dialog that nothing covers, and close again.
  async licences_dialog(browser, site) {
    const { page } = await open(browser, `${site}#curesheet`);
    for (const close of ["button", "Escape"]) {
      await page.click("#licences-open");
      const covered = await page.evaluate(() => {
        const dialog = document.getElementById("licences");
        const box = dialog.getBoundingClientRect();
        const points = [[0.1, 0.1], [0.5, 0.5], [0.9, 0.1], [0.1, 0.9], [0.9, 0.9]];
        return {
          open: dialog.open,
          inView: box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth,
          covered: points.filter(([x, y]) => {
            const top = document.elementFromPoint(box.left + x * box.width, box.top + y * box.height);
            return !top || !dialog.contains(top);
          }).length,
          text: dialog.textContent,
        };
      });
      if (!covered.open || !covered.inView || covered.covered > 0) fail(`the licences: ${JSON.stringify({ ...covered, text: "" })}`);
      if (!covered.text.includes("xterm.js") || !covered.text.includes("MIT")) fail("the licences are not in the dialog");
      if (close === "button") await page.click("#licences-close");
      else await page.keyboard.press("Escape");
      if (await page.evaluate(() => document.getElementById("licences").open)) fail(`the licences did not close with ${close}`);
      if ((await focusedId(page)) !== "licences-open") fail(`closed with ${close}, the focus went to ${await focusedId(page)}`);
    }
  },

  // axe-core finds nothing in the states a reader meets, with the mode off and on.
  async axe(browser, site) {
    const check = async (page, state) => {
      for (const mode of ["off", "on"]) {
        if (mode === "on") await page.click("#screen-reader");
        await new Promise((drawn) => setTimeout(drawn, 200));
        await page.evaluate(axeSource);
        const violations = await page.evaluate(async () =>
          (await window.axe.run(document)).violations.map((violation) =>
            `${violation.id} (${violation.impact}) at ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`));
        if (violations.length) fail(`${state}, mode ${mode}: ${violations.join("; ")}`);
      }
      await page.click("#screen-reader");
    };
    const quiz = await open(browser, `${site}#quizsheet`);
    const states = [
      ["the title card", []],
      ["a menu", [" "]],
      ["the retry notice", ["Enter"]],
      ["a quiz question", ["x", ...line("5")]],
      ["the migraine quiz's result page", [...repeat(11, line("y")), "x", ...repeat(12, line("y")), "x"]],
      ["the hangover quiz's score page", ["x", ...line("3"), ...repeat(11, line("n")), "x", ...repeat(3, line("y"))]],
      ["a chapter's end", ["x", ...line("q")]],
    ];
    for (const [state, keys] of states) {
      await pressAll(quiz.page, keys);
      await check(quiz.page, state);
    }
    const migraine = screensToAnnounce("quizsheet", [" ", ...line("5"), ...repeat(11, line("y")), "x",
      ...repeat(12, line("y")), "x"]);
    if (!migraine[migraine.length - 1].includes("headaches then you may have migraine")) fail("not the migraine result page");
    const cure = await open(browser, `${site}#curesheet`);
    await pressAll(cure.page, [" ", ...line("4")]);
    if (!(await readScreen(cure.page)).rows.join("\n").includes("CHIROPRACTIC")) fail("not the chiropractic page");
    await check(cure.page, "chapter III's chiropractic page 1");
  },
};

await runNamedTest(tests);
