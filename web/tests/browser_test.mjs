// One test of the web edition in a real browser, driven as a reader would drive it:
//
//   node browser_test.mjs --browser chromium|firefox --test NAME --site DIR --single-file FILE
//                         --model series_model_screens --programs NATIVE_BUILD_DIR [--url URL]
//                         [--picture FILE]
//
// The site is served by web/serve.mjs, or by the server at URL that serves it already. With
// --picture, touch_tours also saves the README's picture of a phone held sideways.
// The screens are held to the terminal edition: the native program's transcript for the same
// keys (typed through a pipe in their Ctrl forms), and the headless console's screens with their
// colours. Exits 0 when the test passes; otherwise prints what differed and exits 1.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import puppeteer from "puppeteer-core";

import { writeInstallFiles } from "../install-files.mjs";
import { serveFolder } from "../serve.mjs";

const { values: options } = parseArgs({
  options: Object.fromEntries(
    ["browser", "test", "site", "single-file", "model", "programs", "url", "picture"].map((name) => [
      name,
      { type: "string" },
    ])),
});

// Each named key: what the browser presses, and the byte of its Ctrl form for a pipe.
const namedKeys = {
  Enter: { press: ["Enter"], ctrl: "\r" },
  Backspace: { press: ["Backspace"], ctrl: "\x08" },
  Delete: { press: ["Delete"] },
  Tab: { press: ["Tab"], ctrl: "\t" },
  Esc: { press: ["Escape"], ctrl: "\x15" },
  Insert: { press: ["Insert"], ctrl: "\x12" },
  Left: { press: ["ArrowLeft"], ctrl: "\x1d" },
  Right: { press: ["ArrowRight"], ctrl: "\x1c" },
  CtrlLeft: { press: ["Control", "ArrowLeft"], ctrl: "\x02" },
  CtrlRight: { press: ["Control", "ArrowRight"], ctrl: "\x06" },
  Home: { press: ["Home"], ctrl: "\x0b" },
  End: { press: ["End"], ctrl: "\x0e" },
  CtrlEnd: { press: ["Control", "End"], ctrl: "\x05" },
  CtrlC: { press: ["Control", "c"], ctrl: "\x03" },
  Up: { press: ["ArrowUp"] },
};
// The Ctrl forms of the editing keys, typed as Ctrl with a letter or a bracket.
for (const letter of "BFHKNEURIJ]\\") {
  namedKeys[`Ctrl+${letter}`] = {
    press: ["Control", letter.toLowerCase()],
    ctrl: String.fromCharCode(letter.charCodeAt(0) & 0x1f),
  };
}
// What the headless console is given for a key: a Ctrl form is the character it types.
const modelKey = (key) => (key.startsWith("Ctrl+") ? namedKeys[key].ctrl : key);

const line = (text) => [...text, "Enter"];
const repeat = (count, keys) => Array.from({ length: count }, () => keys).flat();

// Whole runs of the three chapters, from the title card to their end.
const tours = {
  introsheet: { keys: repeat(6, [" "]) },
  quizsheet: {
    keys: [
      " ",
      ...line("3"), // the hangover quiz: eleven questions, a page, three more
      ...["y", "n", "Y", "yes", "no", "y", "n", "y", "n", "y", "n"].flatMap(line),
      "x",
      ...["y", "n", "y"].flatMap(line),
      "x",
      ...line(" 9"), // refused
      "x",
      ...line("q"),
    ],
  },
  // Every topic, page by page: the pages each topic has, in the menu's order.
  curesheet: {
    keys: [
      " ",
      ...[1, 1, 4, 3, 2, 1, 2, 4, 2].flatMap((pages, topic) => [...line(String(topic + 1)), ...repeat(pages, ["x"])]),
      ...line("Q"),
    ],
  },
};

// The same chapters with taps and on-screen keys alone, as a touch-only reader runs them: "tap"
// is a tap on the screen, anything else the on-screen key of that data-key.
const touchTours = {
  introsheet: repeat(6, ["tap"]),
  quizsheet: [
    "tap",
    "3", "Enter",
    ..."ynyynynynyn".split("").flatMap((answer) => [answer, "Enter"]),
    "tap",
    "n", "Backspace", "y", "Enter", "n", "Enter", "y", "Enter",
    "tap",
    "Space", "9", "Enter", // refused
    "tap",
    "q", "Enter",
  ],
  curesheet: [
    "tap",
    ...[1, 1, 4, 3, 2, 1, 2, 4, 2].flatMap((pages, topic) => [String(topic + 1), "Enter", ...repeat(pages, ["tap"])]),
    "q", "Enter",
  ],
};
// What a tap or an on-screen key types, in the names the tours use.
const touchKey = (step) => (step === "tap" || step === "Space" ? " " : step);

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exit(1);
}

function ctrlBytes(keys) {
  return keys
    .map((key) => {
      if (key.length === 1) return key;
      if (!namedKeys[key].ctrl) throw new Error(`${key} has no Ctrl form for a pipe`);
      return namedKeys[key].ctrl;
    })
    .join("");
}

// The native program's transcript for the keys: its screens, each as its rows.
function nativeRun(chapter, keys) {
  const program = join(options.programs, chapter, chapter);
  const run = spawnSync(program, [], {
    input: ctrlBytes(keys),
    env: { ...process.env, LC_ALL: "C.UTF-8", TERM: "xterm-256color" },
    encoding: "utf8",
  });
  const separator = "-".repeat(80) + "\n";
  const screens = run.stdout.split(separator).slice(0, -1).map((screen) => screen.split("\n").slice(0, -1));
  return { status: run.status, screens };
}

function modelRun(chapter, keys) {
  const json = execFileSync(options.model, [chapter, ...keys.map(modelKey)], {
    encoding: "utf8",
    maxBuffer: 1 << 28,
  });
  return JSON.parse(json);
}

// A phone held sideways (or upright): CSS pixels, three device pixels to one, touch only.
const phone = (width, height) => ({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

async function launch() {
  if (options.browser === "firefox") {
    return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true });
  }
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--no-first-run", "--disable-quic"],
  });
}

// The page's terminal as the tests see it: rows of text, colours as in the model's dump.
function readScreen(page) {
  return page.evaluate(() => {
    const buffer = window.seriesTerminal.buffer.active;
    const hex = "0123456789abcdef";
    const rows = [];
    const colours = [];
    for (let y = 0; y < 25; y++) {
      const line = buffer.getLine(y);
      rows.push(line.translateToString(true));
      let row = "";
      for (let x = 0; x < 80; x++) {
        const cell = line.getCell(x);
        let fg = cell.isFgDefault() ? 7 : cell.getFgColor();
        let bg = cell.isBgDefault() ? 0 : cell.getBgColor();
        if (cell.isInverse()) [fg, bg] = [bg, fg];
        row += hex[fg & 15] + hex[bg & 15];
      }
      colours.push(row);
    }
    const element = document.getElementById("terminal");
    return {
      rows,
      colours,
      cursor: { row: buffer.cursorY + 1, column: buffer.cursorX + 1 },
      waits: Number(element.dataset.waits),
      exitStatus: element.dataset.exitStatus === undefined ? null : Number(element.dataset.exitStatus),
    };
  });
}

const trimmed = (rows) => {
  const kept = rows.map((row) => row.replace(/ +$/, ""));
  while (kept.length > 0 && kept[kept.length - 1] === "") kept.pop();
  return kept;
};

function sameRows(what, shown, expected) {
  const a = trimmed(shown);
  const b = trimmed(expected);
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] !== b[i]) {
      fail(`${what}: row ${i + 1} shows\n  "${a[i] ?? ""}"\nwhere the terminal edition shows\n  "${b[i] ?? ""}"`);
    }
  }
}

// A blank shows its background alone, so its foreground is not compared.
function sameColours(what, shown, expected) {
  for (let row = 0; row < 25; row++) {
    for (let column = 0; column < 80; column++) {
      const seen = shown.colours[row].substr(column * 2, 2);
      const wanted = expected.colours[row].substr(column * 2, 2);
      const blank = expected.rows[row][column] === " ";
      if (blank ? seen[1] !== wanted[1] : seen !== wanted) {
        fail(`${what}: row ${row + 1}, column ${column + 1} has colours ${seen} where the model has ${wanted}`);
      }
    }
  }
}

async function settle(page) {
  await page.waitForSelector("#terminal[data-idle], #terminal[data-exit-status]", { timeout: 20000 });
}

// The page refits the screen some frames after a resize, later still on a busy machine: done
// once the screen's box has held still for two looks 100 ms apart.
async function screenAtRest(page) {
  const box = () => page.evaluate(() => JSON.stringify(document.querySelector(".xterm-screen").getBoundingClientRect()));
  let last = await box();
  for (let still = 0, looks = 0; still < 2 && looks < 100; looks++) {
    await new Promise((later) => setTimeout(later, 100));
    const now = await box();
    still = now === last ? still + 1 : 0;
    last = now;
  }
}

async function press(page, key) {
  await page.evaluate(() => delete document.getElementById("terminal").dataset.idle);
  if (key.length === 1) {
    await page.keyboard.type(key);
  } else {
    const [first, second] = namedKeys[key].press;
    if (second) {
      await page.keyboard.down(first);
      await page.keyboard.press(second);
      await page.keyboard.up(first);
    } else {
      await page.keyboard.press(first);
    }
  }
  await settle(page);
}

// `prepare(page)`, if given, runs before the page loads.
async function open(browser, url, viewport = { width: 1100, height: 720 }, prepare = null) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  await page.setViewport(viewport);
  if (prepare) await prepare(page);
  await page.goto(url);
  await settle(page);
  return { page, errors };
}

// A tap on the screen, or on the on-screen key `key`, as a finger gives it.
async function tap(page, step) {
  if (step === "tap") {
    const { x, y } = await page.evaluate(() => {
      const box = document.querySelector(".xterm-screen").getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    });
    await page.touchscreen.tap(x, y);
  } else {
    const button = await page.$(`button[data-key="${step}"]`);
    if (!button) fail(`there is no on-screen key ${step}`);
    await button.tap();
  }
}

async function tapAndSettle(page, step) {
  await page.evaluate(() => delete document.getElementById("terminal").dataset.idle);
  await tap(page, step);
  await settle(page);
}

// Drives `keys` (by `drive`, the keyboard's unless told) and holds every screen at every new wait
// to the native transcript and the model's colours, then the end to the native program's status
// and last screen.
async function tour(page, chapter, keys, drive = (key) => press(page, key)) {
  const native = nativeRun(chapter, keys);
  const model = modelRun(chapter, keys);
  let seen = 0;
  const check = async (after) => {
    const screen = await readScreen(page);
    if (screen.waits > seen + 1) fail(`${chapter}: ${after} began ${screen.waits - seen} waits at once`);
    if (screen.waits === seen + 1) {
      seen = screen.waits;
      const what = `${chapter}, wait ${seen} (${after})`;
      if (!native.screens[seen - 1]) fail(`${what}: the native run has no such screen`);
      sameRows(what, screen.rows, native.screens[seen - 1]);
      sameColours(what, screen, model.atWaits[seen - 1]);
    }
    return screen;
  };
  await check("the start");
  let screen = null;
  for (const [index, key] of keys.entries()) {
    await drive(key, index);
    screen = await check(`key ${index + 1}, ${JSON.stringify(key)}`);
    if (screen.exitStatus !== null && index !== keys.length - 1) fail(`${chapter} ended early, at key ${index + 1}`);
  }
  if (screen.exitStatus === null) fail(`${chapter} did not end`);
  if (screen.exitStatus !== native.status) {
    fail(`${chapter} ended with status ${screen.exitStatus}, the native program with ${native.status}`);
  }
  sameRows(`${chapter}, the last screen`, screen.rows, native.screens[native.screens.length - 1]);
  if (seen !== model.atWaits.length) fail(`${chapter}: ${seen} waits seen, the model had ${model.atWaits.length}`);
}

async function cursorShape(page) {
  return page.evaluate(() => {
    const cursor = document.querySelector(".xterm-cursor");
    if (!cursor) return "none";
    return [...cursor.classList].find((name) => /^xterm-cursor-(block|underline|bar)$/.test(name)) || "none";
  });
}

// How many lines of the screenshot of `clip` run unbroken through it, `down` or `across`. A line
// is a run of lit pixels where it crosses the middle of the clip; it is unbroken when, all along
// it, the light across the line (its pixels and one more on each side, so that a line drawn
// between two pixels counts whole) is at least four fifths of its median. Even a
// seam of a fraction of a pixel between two cells shows; a line that jogs sideways by a pixel
// shows too. `seen` tells the lines found and the pixels each misses.
async function unbrokenLines(page, direction, clip) {
  const whole = {
    x: Math.round(clip.x),
    y: Math.round(clip.y),
    width: Math.floor(clip.width),
    height: Math.floor(clip.height),
  };
  const png = await page.screenshot({ clip: whole, encoding: "base64" });
  return page.evaluate(
    async (data, across) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      // Along a line: position `along` on it, `at` across it.
      const length = across ? image.width : image.height;
      const breadth = across ? image.height : image.width;
      const brightness = (along, at) => {
        if (at < 0 || at >= breadth) return 0;
        const [x, y] = across ? [along, at] : [at, along];
        return pixels[(y * image.width + x) * 4];
      };
      const middle = Math.floor(length / 2);
      const lines = [];
      for (let at = 0; at < breadth; at++) {
        if (brightness(middle, at) <= 80) continue;
        const line = lines[lines.length - 1];
        if (line && line.last === at - 1) line.last = at;
        else lines.push({ first: at, last: at });
      }
      const light = (along, { first, last }) => {
        let sum = 0;
        for (let at = first - 1; at <= last + 1; at++) sum += brightness(along, at);
        return sum;
      };
      const missing = lines.map((line) => {
        const all = [...Array(length).keys()].map((along) => light(along, line));
        const usual = [...all].sort((a, b) => a - b)[all.length >> 1];
        return all.filter((value) => value < 0.8 * usual).length;
      });
      return {
        lines: missing.filter((count) => count === 0).length,
        seen: lines.map((line, i) => `line at ${line.first} misses ${missing[i]}`).join(", ") || "no line",
      };
    },
    png,
    direction === "across");
}

// The screen's box, and the size of its cells, in CSS pixels.
function screenBox(page) {
  return page.evaluate(() => {
    const box = document.querySelector(".xterm-screen").getBoundingClientRect();
    return { x: box.x, y: box.y, right: box.right, bottom: box.bottom, row: box.height / 25, column: box.width / 80 };
  });
}

// Whatever the page draws over the screen, sought on a grid of points across it.
function elementsOverScreen(page) {
  return page.evaluate(() => {
    const terminal = document.getElementById("terminal");
    const box = terminal.querySelector(".xterm-screen").getBoundingClientRect();
    const found = new Set();
    for (let i = 0; i <= 16; i++) {
      for (let j = 0; j <= 16; j++) {
        const x = box.left + 1 + ((box.width - 2) * i) / 16;
        const y = box.top + 1 + ((box.height - 2) * j) / 16;
        for (const element of document.elementsFromPoint(x, y)) {
          if (!terminal.contains(element) && !element.contains(terminal)) {
            found.add(element.tagName.toLowerCase() + (element.id ? `#${element.id}` : ""));
          }
        }
      }
    }
    return [...found];
  });
}

const cursorRowInView = () => {
  const box = document.querySelector(".xterm-screen").getBoundingClientRect();
  const row = box.height / 25;
  const top = box.top + window.seriesTerminal.buffer.active.cursorY * row;
  const view = window.visualViewport;
  return top >= view.offsetTop - 0.5 && top + row <= view.offsetTop + view.height + 0.5;
};

// What a soft keyboard sends, as a browser hands it to the page: text inserted with no key
// pressed (which the page may refuse, as it would take it itself), composed text, and keys
// pressed as keyCode 229 with their text inserted after.
function installSoftKeyboard() {
  const field = () => document.querySelector(".xterm-helper-textarea");
  const insert = (inputType, text) => {
    const init = { inputType, data: inputType === "insertText" ? text : null, bubbles: true, cancelable: true, composed: true };
    if (field().dispatchEvent(new InputEvent("beforeinput", init))) {
      field().value += inputType === "insertText" ? text : "\n";
      field().dispatchEvent(new InputEvent("input", { ...init, cancelable: false }));
    }
  };
  const key229 = (type) => {
    const event = new KeyboardEvent(type, { key: "Unidentified", bubbles: true, cancelable: true });
    Object.defineProperty(event, "keyCode", { value: 229 });
    field().dispatchEvent(event);
  };
  window.softKeyboard = {
    insertText: (text) => insert("insertText", text),
    insertLineBreak: () => insert("insertLineBreak"),
    insertParagraph: () => insert("insertParagraph"),
    compose(text) {
      field().dispatchEvent(new CompositionEvent("compositionstart", { data: "", bubbles: true }));
      field().dispatchEvent(new CompositionEvent("compositionupdate", { data: text, bubbles: true }));
      field().value += text;
      field().dispatchEvent(new InputEvent("input", { inputType: "insertCompositionText", data: text, isComposing: true, bubbles: true }));
      field().dispatchEvent(new CompositionEvent("compositionend", { data: text, bubbles: true }));
    },
    pressed229(then) {
      key229("keydown");
      then();
      key229("keyup");
    },
  };
}

async function dropIdle(page) {
  await page.evaluate(() => delete document.getElementById("terminal").dataset.idle);
}

function sameScreenAsModel(what, screen, model) {
  sameRows(what, screen.rows, model.rows);
  if (model.cursor.visible && (model.cursor.row !== screen.cursor.row || model.cursor.column !== screen.cursor.column)) {
    fail(`${what}: the cursor is at ${screen.cursor.row},${screen.cursor.column}, ` +
      `where the model has it at ${model.cursor.row},${model.cursor.column}`);
  }
}

const tests = {
  async tours(browser, site) {
    for (const [chapter, { keys }] of Object.entries(tours)) {
      const { page, errors } = await open(browser, `${site}#${chapter}`);
      await tour(page, chapter, keys);
      if (errors.length) fail(`${chapter}: errors on the page: ${errors.join("; ")}`);
      await page.close();
    }
  },

  // Every editing key, and every Ctrl form a browser lets through, held at every key to the
  // headless console's screen.
  async line_editor(browser, site) {
    const keys = [" ", ...line("3"), ..."abcdef", "Left", "Left", "Delete", "Insert", "X", "Home",
      "y", "End", "Tab", "q", "CtrlLeft", "CtrlLeft", "CtrlRight", "Backspace", "Right", "Right", "Right",
      "CtrlEnd", "Up", "Esc", "w", "Home", "Insert", "Z", "Enter",
      ..."uvwxyz", "Ctrl+]", "Ctrl+]", "Ctrl+H", "Ctrl+B", "Ctrl+\\", "Ctrl+F", "Ctrl+R", "a", "Ctrl+R",
      "Ctrl+I", "b", "Ctrl+K", "c", "Ctrl+E", "Ctrl+U", "d", "Enter"];
    const model = modelRun("quizsheet", keys);
    const { page } = await open(browser, `${site}#quizsheet`);
    const shapes = new Set();
    for (const [index, key] of keys.entries()) {
      await press(page, key);
      const screen = await readScreen(page);
      const what = `the line editor after key ${index + 1}, ${JSON.stringify(key)}`;
      sameRows(what, screen.rows, model.atKeys[index + 1].rows);
      sameColours(what, screen, model.atKeys[index + 1]);
      const cursor = model.atKeys[index + 1].cursor;
      if (cursor.visible && (cursor.row !== screen.cursor.row || cursor.column !== screen.cursor.column)) {
        fail(`${what}: the cursor is at ${screen.cursor.row},${screen.cursor.column}, ` +
          `where the model has it at ${cursor.row},${cursor.column}`);
      }
      if (index >= 3) shapes.add(await cursorShape(page));
    }
    if (!shapes.has("xterm-cursor-underline") || !shapes.has("xterm-cursor-block")) {
      fail(`the cursor showed as ${[...shapes].join(", ")}, not as underline and block`);
    }
  },

  async break_and_quit(browser, site) {
    const { page } = await open(browser, `${site}#quizsheet`);
    await tour(page, "quizsheet", [" ", ...line("3"), "y", "CtrlC", "x"]);
    const quit = await open(browser, `${site}#curesheet`);
    await tour(quit.page, "curesheet", [" ", ...line("q")]);
    // Any key starts the chapter again.
    await press(quit.page, "x");
    const again = await readScreen(quit.page);
    if (again.exitStatus !== null || again.waits !== 1) fail("a key after the end did not start the chapter again");
  },

  // The buttons and the address pick the chapter; the terminal keeps the keyboard and its size.
  async chapter_choice(browser, site) {
    const { page } = await open(browser, site);
    const title = async () => (await readScreen(page)).rows.join("\n");
    if (!(await title()).includes("Chapter I ")) fail("index.html alone did not start chapter I");
    await page.click('button[data-chapter="curesheet"]');
    await page.waitForFunction(() => location.hash === "#curesheet");
    await settle(page);
    const focused = await page.evaluate(() => document.activeElement.closest("#terminal") !== null);
    if (!focused) fail("the keyboard focus stayed on the button");
    await page.evaluate(() => {
      window.bells = 0;
      window.seriesTerminal.onBell(() => window.bells++);
    });
    await press(page, " ");
    await press(page, "Enter"); // an empty choice, refused: the button must not be clicked again
    if (!(await title()).includes("P L E A S E")) fail("Enter after the button click did not reach chapter III");
    if ((await page.evaluate(() => window.bells)) !== 1) fail("the refused choice did not ring the bell");

    await page.click("#screen-reader");
    await page
      .waitForFunction(
        () => document.querySelector(".xterm-accessibility-tree")?.textContent.includes("P L E A S E"),
        { timeout: 15000 })
      .catch(() => fail("the screen reader switch did not put the rows in the accessibility tree"));
    // Text is selected with the mouse, for copying.
    const screenBox = await page.evaluate(() => {
      const box = document.querySelector(".xterm-screen").getBoundingClientRect();
      return { x: box.x, y: box.y, cellWidth: box.width / 80, cellHeight: box.height / 25 };
    });
    const rowY = screenBox.y + screenBox.cellHeight * 2.5;
    await page.mouse.move(screenBox.x + 1, rowY);
    await page.mouse.down();
    await page.mouse.move(screenBox.x + screenBox.cellWidth * 60, rowY, { steps: 5 });
    await page.mouse.up();
    const selected = await page.evaluate(() => window.seriesTerminal.getSelection());
    if (selected.trim() === "") fail("dragging the mouse over a row selected nothing");
    const kept = await page.evaluate(() => document.cookie + localStorage.length + sessionStorage.length);
    if (kept !== "00") fail(`the page keeps something: ${kept}`);
    // As the Back button does; a change of the address's fragment alone is no navigation to wait for.
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => location.hash === "" && document.getElementById("terminal").dataset.waits === "1");
    await settle(page);
    if (!(await title()).includes("Chapter I ")) fail("Back did not start chapter I again");
    await page.evaluate(() => history.forward());
    await page.waitForFunction(() => location.hash === "#curesheet" && document.getElementById("terminal").dataset.waits === "1");
    for (const [width, height] of [[700, 500], [1600, 1000]]) {
      await page.setViewport({ width, height });
      await page.waitForFunction(
        (w, h) => {
          const box = document.querySelector(".xterm-screen").getBoundingClientRect();
          const term = window.seriesTerminal;
          return term.cols === 80 && term.rows === 25 && box.right <= w && box.bottom <= h && box.width > w * 0.6;
        },
        { timeout: 15000 }, width, height).catch(() => fail(`80x25 does not fill a ${width}x${height} window`));
    }
  },

  // The rules of the title card: the footer box's double rules down from row 21 to row 23 with
  // no gap between the rows and along row 21 with no gap between the cells, and the front card's
  // edge straight through three rows, in windows of several sizes (and so at several font sizes).
  async title_card_rules(browser, site) {
    const { page } = await open(browser, `${site}#introsheet`);
    for (const [width, height] of [[1100, 720], [1000, 660], [1280, 800], [860, 560], [1440, 900]]) {
      await page.setViewport({ width, height });
      await page.waitForFunction(
        (w) => document.querySelector(".xterm-screen").getBoundingClientRect().width > w * 0.6,
        {}, width);
      await screenAtRest(page);
      const cell = await page.evaluate(() => {
        const r = document.querySelector(".xterm-screen").getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width / 80, height: r.height / 25 };
      });
      const window = `in a ${width}x${height} window`;
      // Row 22's two strokes, into the corners above and below as far as both strokes of each
      // corner reach (a quarter of a cell).
      const down = await unbrokenLines(page, "down", {
        x: cell.x,
        y: cell.y + 20.75 * cell.height,
        width: cell.width,
        height: 1.5 * cell.height,
      });
      if (down.lines < 2) fail(`the double rule down rows 21 to 23 has gaps ${window}: ${down.seen}`);
      // Row 21's two strokes from a fifth of a cell into the left corner to a fifth into the
      // right one.
      const across = await unbrokenLines(page, "across", {
        x: cell.x + 0.8 * cell.width,
        y: cell.y + 20 * cell.height,
        width: 68.4 * cell.width,
        height: cell.height,
      });
      if (across.lines < 2) fail(`the double rule along row 21 has gaps ${window}: ${across.seen}`);
      // The front card's left edge, from its corner in row 1 through row 2 into the joint of
      // row 3: one line, straight and whole.
      const edge = await unbrokenLines(page, "down", {
        x: cell.x + 21 * cell.width,
        y: cell.y + 0.6 * cell.height,
        width: cell.width,
        height: 1.8 * cell.height,
      });
      if (edge.lines < 1) fail(`the front card's edge down rows 1 to 3 is broken ${window}: ${edge.seen}`);
    }
  },

  // Each chapter from its title card to its end with taps and on-screen keys alone, on a phone
  // held sideways; then a tap after the end starts it again, while a mouse click and a long
  // press on the screen are no keys.
  async touch_tours(browser, site) {
    for (const [chapter, steps] of Object.entries(touchTours)) {
      const { page, errors } = await open(browser, `${site}#${chapter}`, phone(844, 390));
      await page.evaluate(() => {
        window.keyEvents = 0;
        for (const type of ["keydown", "keypress", "keyup"]) document.addEventListener(type, () => window.keyEvents++, true);
      });
      await tour(page, chapter, steps.map(touchKey), (key, index) => tapAndSettle(page, steps[index]));
      if (await page.evaluate(() => window.keyEvents)) fail(`${chapter}: the tour made key events`);
      await tapAndSettle(page, "tap");
      const again = await readScreen(page);
      if (again.exitStatus !== null || again.waits !== 1) fail(`${chapter}: a tap after the end did not start it again`);
      if (errors.length) fail(`${chapter}: errors on the page: ${errors.join("; ")}`);
      await page.close();
    }
    const { page } = await open(browser, `${site}#introsheet`, phone(844, 390));
    const box = await screenBox(page);
    const x = box.x + 40 * box.column;
    const y = box.y + 12 * box.row;
    await page.mouse.click(x, y);
    await page.touchscreen.touchStart(x, y);
    await new Promise((held) => setTimeout(held, 800));
    await page.touchscreen.touchEnd();
    await new Promise((looked) => setTimeout(looked, 300));
    if ((await readScreen(page)).waits !== 1) fail("a mouse click or a long press on the screen was taken for a key");
    if (options.picture) {
      const shown = await open(browser, `${site}#quizsheet`, { ...phone(844, 390), deviceScaleFactor: 2 });
      for (const step of ["tap", "3", "Enter", "y", "Enter", "n"]) await tapAndSettle(shown.page, step);
      await shown.page.screenshot({ path: options.picture });
    }
  },

  // Answers typed as soft keyboards send them, with the "Screen reader" switch off and on, held
  // at every step to the headless console's screen; Ctrl+J from a keyboard stays ignored, and a
  // key pressed on a real keyboard is typed once.
  async soft_keyboard(browser, site) {
    const steps = [
      { send: (k) => k.insertText(" "), keys: [" "] },
      { send: (k) => k.insertText("3"), keys: ["3"] },
      { send: (k) => k.insertLineBreak(), keys: ["Enter"] },
      { send: (k) => k.insertText("y"), keys: ["y"] },
      { send: (k) => k.insertParagraph(), keys: ["Enter"] },
      { send: (k) => k.compose("n"), keys: ["n"] },
      { send: (k) => k.insertLineBreak(), keys: ["Enter"] },
      { send: (k) => k.pressed229(() => k.insertText("yes")), keys: ["y", "e", "s"] },
      { send: (k) => k.pressed229(() => k.insertLineBreak()), keys: ["Enter"] },
      { send: (k) => k.insertText("no\n"), keys: ["n", "o", "Enter"] },
      { press: "Ctrl+J", keys: ["Ctrl+J"] },
      { send: (k) => k.compose("yes"), keys: ["y", "e", "s"] },
      { send: (k) => k.insertText("\r\n"), keys: ["Enter"] },
      { press: "y", keys: ["y"] },
      { press: "Enter", keys: ["Enter"] },
    ];
    const model = modelRun("quizsheet", steps.flatMap((step) => step.keys));
    for (const readerMode of [false, true]) {
      const { page, errors } = await open(browser, `${site}#quizsheet`);
      if (readerMode) {
        await page.click("#screen-reader");
        await page.waitForFunction(() => document.querySelector(".xterm-accessibility-tree"));
      }
      await page.evaluate(installSoftKeyboard);
      // What the field tells a soft keyboard: text, an Enter key, no corrections, no capitals.
      const field = await page.evaluate(() => {
        const textarea = document.querySelector(".xterm-helper-textarea");
        return Object.fromEntries(["inputmode", "enterkeyhint", "autocorrect", "autocapitalize", "spellcheck"]
          .map((name) => [name, textarea.getAttribute(name)]));
      });
      const wanted = { inputmode: "text", enterkeyhint: "enter", autocorrect: "off", autocapitalize: "none", spellcheck: "false" };
      if (JSON.stringify(field) !== JSON.stringify(wanted)) fail(`the field for typed text says ${JSON.stringify(field)}`);
      let keys = 0;
      for (const [index, step] of steps.entries()) {
        if (step.press) {
          await press(page, step.press);
        } else {
          await dropIdle(page);
          await page.evaluate(`(${step.send})(window.softKeyboard)`);
        }
        keys += step.keys.length;
        const what = `with the screen reader switch ${readerMode ? "on" : "off"}, step ${index + 1} (${step.keys.join(" ")})`;
        await settle(page).catch(() => fail(`${what}: the chapter was given nothing to read`));
        sameScreenAsModel(what, await readScreen(page), model.atKeys[keys]);
      }
      if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);
      await page.close();
    }
  },

  // The screen's size: on phones and tablets (with touch, where the browser emulates it), a
  // soft keyboard's share of the window, a phone turned in the middle of an answer; then a
  // desktop window, and browser zoom from 100 % to 200 %.
  async sizes(browser, site) {
    const keyNames = [..."123456789", "y", "n", "q", "Space", "Backspace", "Enter", "Keyboard"];
    if (options.browser === "chromium") {
      for (const [width, height, least] of [[844, 390, 14], [800, 360, 13], [820, 1180, 18], [1180, 820, 18], [390, 844, 0]]) {
        const { page, errors } = await open(browser, `${site}#quizsheet`, phone(width, height));
        const what = `at ${width}x${height} with touch`;
        const box = await screenBox(page);
        if (box.row < least) fail(`${what}: the rows are ${box.row} px tall, fewer than ${least}`);
        if (box.x < 0 || box.y < 0 || box.right > width + 0.5 || box.bottom > height + 0.5) {
          fail(`${what}: the screen (${box.x},${box.y} to ${box.right},${box.bottom}) is not all in view`);
        }
        const over = await elementsOverScreen(page);
        if (over.length) fail(`${what}: ${over.join(", ")} lie over the screen`);
        const keys = await page.evaluate(() =>
          [...document.querySelectorAll("button[data-key]")].filter((key) => key.checkVisibility()).map((key) => {
            const r = key.getBoundingClientRect();
            return { name: key.dataset.key, width: r.width, height: r.height, inView: r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight };
          }));
        for (const name of keyNames) {
          const key = keys.find((shown) => shown.name === name);
          if (!key) fail(`${what}: no on-screen key ${name} is shown`);
          if (key.width < 44 || key.height < 44) fail(`${what}: the on-screen key ${name} is ${key.width}x${key.height}`);
          if (!key.inView) fail(`${what}: the on-screen key ${name} is out of view`);
        }
        const hint = await page.evaluate(() => {
          const line = [...document.querySelectorAll("body *")].find(
            (e) => e.children.length === 0 && e.textContent.trim() === "Turn your phone sideways for a larger screen.");
          return Boolean(line?.checkVisibility() && line.getBoundingClientRect().bottom <= innerHeight);
        });
        if (hint !== (height > width && width < 500)) fail(`${what}: the line that says to turn the phone is ${hint ? "" : "not "}shown`);
        await tapAndSettle(page, "tap");
        if ((await readScreen(page)).waits !== 2) fail(`${what}: a tap on the title card did not go on`);
        if (errors.length) fail(`${what}: errors on the page: ${errors.join("; ")}`);
        await page.close();
      }

      // A soft keyboard takes the lower part of the window while the menu's answer is typed; then
      // the phone is turned upright and back.
      const { page } = await open(browser, `${site}#quizsheet`, phone(844, 390));
      await tapAndSettle(page, "tap");
      await tapAndSettle(page, "3");
      const typed = await readScreen(page);
      const before = await screenBox(page);
      await page.setViewport(phone(844, 180));
      await page.waitForFunction(cursorRowInView, { timeout: 15000 })
        .catch(() => fail("with a soft keyboard up, the cursor's row is out of view"));
      const keyboardUp = await screenBox(page);
      if (keyboardUp.row !== before.row) fail(`with a soft keyboard up, the rows went from ${before.row} to ${keyboardUp.row} px`);
      for (const [width, height] of [[390, 844], [844, 390]]) {
        await page.setViewport(phone(width, height));
        // Refitted: the rest of the page beside the screen when the phone is held sideways.
        await page.waitForFunction((sideways) => document.documentElement.classList.contains("beside") === sideways, {}, width > height);
        await new Promise((refitted) => setTimeout(refitted, 100));
        const turned = await readScreen(page);
        sameRows(`turned to ${width}x${height}`, turned.rows, typed.rows);
        if (turned.cursor.row !== typed.cursor.row || turned.cursor.column !== typed.cursor.column) {
          fail(`turned to ${width}x${height}, the cursor went from ${JSON.stringify(typed.cursor)} to ${JSON.stringify(turned.cursor)}`);
        }
      }
      await tapAndSettle(page, "Enter");
      sameScreenAsModel("the answer typed before the phone was turned", await readScreen(page),
        modelRun("quizsheet", [" ", "3", "Enter"]).atKeys[3]);
      // Held sideways, the chapter buttons are behind the menu button.
      if (await page.$('button[data-chapter="introsheet"]').then((button) => button.isVisible())) {
        fail("held sideways, the chapter buttons are shown beside the screen");
      }
      await (await page.$("#menu-button")).tap();
      await (await page.waitForSelector('button[data-chapter="introsheet"]', { visible: true, timeout: 15000 })).tap();
      await page.waitForFunction(() => document.title.startsWith("Chapter I:"));
      await settle(page);
      await page.close();
    }

    // A desktop window, zoomed from 100 % to 200 % and back.
    const { page, errors } = await open(browser, `${site}#quizsheet`, { width: 1366, height: 681, deviceScaleFactor: 1 });
    const scrolling = () => page.evaluate(() => ({
      width: document.documentElement.scrollWidth,
      height: document.documentElement.scrollHeight,
      right: document.querySelector(".xterm-screen").getBoundingClientRect().right + scrollX,
    }));
    const atFull = await screenBox(page);
    const unzoomed = await scrolling();
    if (unzoomed.width > 1366 || unzoomed.height > 681) fail(`at 100 % the page needs scrolling: ${JSON.stringify(unzoomed)}`);
    const touchParts = await page.evaluate(() =>
      [...document.querySelectorAll("button[data-key], #turn-hint")].filter((e) => e.checkVisibility()).length);
    if (touchParts) fail("a desktop with a mouse shows on-screen keys or the line about turning the phone");
    await page.setViewport({ width: 683, height: 340, deviceScaleFactor: 2 });
    // Zoomed, the page's own line wraps and takes a little of the room: the cells come to at least
    // 1.8 times their device pixels, as checked just below.
    await page.waitForFunction((row) => document.querySelector(".xterm-screen").getBoundingClientRect().height / 25 >= row * 0.9,
      { timeout: 15000 }, atFull.row).catch(() => fail("zoomed to 200 %, the screen did not grow"));
    const zoomed = await screenBox(page);
    for (const [what, ratio] of [["tall", zoomed.row / atFull.row], ["wide", zoomed.column / atFull.column]]) {
      if (2 * ratio < 1.8) fail(`zoomed to 200 %, the cells are ${(2 * ratio).toFixed(2)} times as many device pixels ${what}`);
    }
    const scrolled = await scrolling();
    if (scrolled.width < scrolled.right - 0.5) fail(`zoomed to 200 %, the screen's right part cannot be scrolled to: ${JSON.stringify(scrolled)}`);
    if (scrolled.width > Math.ceil(scrolled.right) + 8) fail(`zoomed to 200 %, the page scrolls wider than the screen needs: ${JSON.stringify(scrolled)}`);
    await page.setViewport({ width: 1366, height: 681, deviceScaleFactor: 1 });
    await page.waitForFunction((row) => Math.abs(document.querySelector(".xterm-screen").getBoundingClientRect().height / 25 - row) < 0.01,
      { timeout: 15000 }, atFull.row).catch(() => fail("back at 100 %, the screen did not come back to its size"));
    const back = await scrolling();
    if (back.width > 1366 || back.height > 681) fail(`back at 100 % the page needs scrolling: ${JSON.stringify(back)}`);
    if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);
  },

  // The web app manifest and its icons, as the site serves them; the icons the same at every
  // build; the single file without any.
  async manifest(browser, site) {
    const { page, errors } = await open(browser, site);
    const address = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
    if (!address) fail("the page links no manifest");
    const manifest = await page.evaluate(async (url) => (await fetch(url)).json(), address);
    for (const field of ["name", "short_name", "start_url"]) {
      if (typeof manifest[field] !== "string" || manifest[field] === "") fail(`the manifest has no ${field}`);
    }
    const wanted = { orientation: "landscape", theme_color: "#000000", background_color: "#000000" };
    for (const [field, value] of Object.entries(wanted)) {
      if (manifest[field] !== value) fail(`the manifest's ${field} is ${manifest[field]}, not ${value}`);
    }
    if (!["fullscreen", "standalone"].includes(manifest.display)) fail(`the manifest's display is ${manifest.display}`);
    const icons = { "icon.svg": "any", "icon-192.png": "192x192", "icon-512.png": "512x512" };
    for (const [file, sizes] of Object.entries(icons)) {
      const icon = (manifest.icons || []).find((listed) => listed.src === file);
      if (!icon || icon.sizes !== sizes) fail(`the manifest does not list ${file} with sizes ${sizes}`);
      const [width, height] = await page.evaluate(async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        return [image.naturalWidth, image.naturalHeight];
      }, new URL(file, address).href).catch((error) => fail(`${file} does not load: ${error.message}`));
      if (sizes !== "any" && `${width}x${height}` !== sizes) fail(`${file} is ${width}x${height}`);
    }
    if (options.browser === "chromium") {
      const session = await page.createCDPSession();
      const { errors: manifestErrors } = await session.send("Page.getAppManifest");
      if (manifestErrors.length) fail(`the browser finds faults in the manifest: ${JSON.stringify(manifestErrors)}`);
    }
    if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);
    const scratch = mkdtempSync(join(tmpdir(), "series-icons-"));
    try {
      writeInstallFiles((name, contents) => writeFileSync(join(scratch, name), contents));
      for (const file of ["manifest.webmanifest", ...Object.keys(icons)]) {
        if (!readFileSync(join(scratch, file)).equals(readFileSync(join(options.site, file)))) {
          fail(`${file} came out different at a second build`);
        }
      }
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
    if (readFileSync(options["single-file"], "utf8").includes('rel="manifest"')) fail("the single file links a manifest");
  },

  // What a careless or hostile reader may do: a malformed address, a double click on the running
  // chapter's button while it stops, keys and taps while it pauses before the stop prompt or
  // while it tells a lone Esc from a sequence, rapid taps, and a paste far too long.
  async bad_input(browser, site) {
    const touch = options.browser === "chromium";
    const chapterTitle = (page) => page.evaluate(() => document.title);

    // Any address that names no chapter is chapter I, at the start and later.
    for (const hash of ["#%", "#%E0%A4%A", "#nothing"]) {
      const { page, errors } = await open(browser, `${site}${hash}`);
      if (!(await chapterTitle(page)).startsWith("Chapter I:")) fail(`${hash} did not start chapter I`);
      if (hash === "#%") {
        await page.evaluate(() => (location.hash = "quizsheet"));
        await page.waitForFunction(() => document.title.startsWith("Chapter II:"));
        await settle(page);
        await page.evaluate(() => (location.hash = "%E0%A4%A"));
        await page.waitForFunction(() => document.title.startsWith("Chapter I:"));
        await settle(page);
      }
      if (errors.length) fail(`${hash}: errors on the page: ${errors.join("; ")}`);
      await page.close();
    }

    // A double click on the running chapter's button during the pause after Ctrl+C starts it
    // once: data-waits goes back to 0 once only.
    {
      const { page, errors } = await open(browser, `${site}#quizsheet`);
      // Every value data-waits takes: each change's value before it, then the last.
      await page.evaluate(() => {
        const terminal = document.getElementById("terminal");
        window.waitCounts = [];
        new MutationObserver((changes) => {
          for (const change of changes) window.waitCounts.push(change.oldValue);
        }).observe(terminal, { attributes: true, attributeFilter: ["data-waits"], attributeOldValue: true });
        window.waitCountsSince = () => [...window.waitCounts.slice(1), terminal.dataset.waits];
      });
      for (let round = 1; round <= 3; round++) {
        for (const key of [" ", "3", "Enter"]) await press(page, key);
        // Both clicks 0.1 s into the 0.3 s pause, however slow the test's machine is.
        await page.evaluate(async () => {
          window.waitCounts = [];
          window.seriesTerminal.input("\x03");
          await new Promise((paused) => setTimeout(paused, 100));
          const button = document.querySelector('button[data-chapter="quizsheet"]');
          button.click();
          button.click();
        });
        await page.waitForFunction(() => document.getElementById("terminal").dataset.waits === "1");
        await settle(page);
        await new Promise((more) => setTimeout(more, 400));
        const counts = await page.evaluate(() => window.waitCountsSince());
        if (counts.filter((count) => count === "0").length !== 1 || counts[counts.length - 1] !== "1") {
          fail(`round ${round}: a double click during the stop started the chapter more than once (data-waits went ${counts.join(", ")})`);
        }
      }
      await tour(page, "quizsheet", [" ", ...line("q")]);
      if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);
      await page.close();
    }

    // Keys and taps during the pause before the stop prompt are dropped, as the terminal edition
    // drops typeahead there; an Esc followed at once by an on-screen key is the same as by a key.
    {
      const { page, errors } = await open(browser, `${site}#quizsheet`, touch ? phone(844, 390) : undefined);
      const keys = [" ", "3", "Enter", "a", "b"];
      for (const key of keys) await press(page, key);
      const escThen = async (second) => {
        await dropIdle(page);
        await page.evaluate((byKey) => {
          window.seriesTerminal.input("\x1b");
          if (byKey) window.seriesTerminal.input("y");
          else document.querySelector('button[data-key="y"]').click();
        }, second === "key");
        await settle(page);
        return readScreen(page);
      };
      const typed = await escThen("key");
      for (const key of ["Esc", "a", "b"]) await press(page, key);
      const tapped = await escThen("on-screen key");
      sameRows("Esc and an on-screen key at once, against Esc and a key", tapped.rows, typed.rows);
      if (tapped.cursor.column !== typed.cursor.column) fail("Esc and an on-screen key left the cursor elsewhere than Esc and a key");
      await page.close();
      const again = await open(browser, `${site}#quizsheet`, touch ? phone(844, 390) : undefined);
      for (const key of [" ", "3", "Enter", "y"]) await press(again.page, key);
      const model = modelRun("quizsheet", [" ", "3", "Enter", "y", "CtrlC"]);
      await dropIdle(again.page);
      // A key, an on-screen key and a tap on the screen 0.1 s into the 0.3 s pause, however slow
      // the test's machine is.
      await again.page.evaluate(async () => {
        const terminal = window.seriesTerminal;
        terminal.input("\x03");
        await new Promise((paused) => setTimeout(paused, 100));
        terminal.input("x");
        document.querySelector('button[data-key="n"]').click();
        const screen = document.querySelector(".xterm-screen");
        const box = screen.getBoundingClientRect();
        const at = { clientX: box.x + 10, clientY: box.y + 10, pointerId: 7, pointerType: "touch", bubbles: true };
        screen.dispatchEvent(new PointerEvent("pointerdown", at));
        screen.dispatchEvent(new PointerEvent("pointerup", at));
      });
      await settle(again.page);
      await new Promise((more) => setTimeout(more, 400));
      const stopped = await readScreen(again.page);
      if (stopped.exitStatus !== null) fail("a key during the pause before the stop prompt was taken for the prompt's key");
      sameScreenAsModel("the stop prompt after keys during the pause", stopped, model.atKeys[5]);
      await press(again.page, "x");
      if ((await readScreen(again.page)).exitStatus !== 130) fail("the key at the stop prompt did not end the chapter with status 130");
      if (errors.length || again.errors.length) fail(`errors on the page: ${[...errors, ...again.errors].join("; ")}`);
      await again.page.close();
    }

    // Ten taps in about 100 ms, on the on-screen keys in an answer and on the screen at pages
    // that wait for a key: none lost, none doubled.
    if (touch) {
      const { page, errors } = await open(browser, `${site}#curesheet`, phone(844, 390));
      for (const step of ["tap", "3", "Enter"]) await tapAndSettle(page, step);
      await dropIdle(page);
      const started = Date.now();
      for (let i = 0; i < 4; i++) await tap(page, "tap");
      await settle(page);
      await page.waitForFunction(() => document.getElementById("terminal").dataset.waitKind === "line");
      await settle(page);
      await dropIdle(page);
      const digits = [..."1234567891"];
      for (const digit of digits) await tap(page, digit);
      const elapsed = Date.now() - started;
      await settle(page);
      const keys = [" ", "3", "Enter", " ", " ", " ", " ", ...digits];
      sameScreenAsModel(`after rapid taps (${elapsed} ms for 14)`, await readScreen(page),
        modelRun("curesheet", keys).atKeys[keys.length]);
      if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);
      await page.close();
    }

    // A paste of 130,000 characters into an answer: kept whole (every byte taken before the
    // chapter is idle again), with one flash at most per frame, and the answer goes on after it.
    {
      const { page, errors } = await open(browser, `${site}#quizsheet`);
      for (const key of [" ", "3", "Enter"]) await press(page, key);
      await page.evaluate(() => {
        const terminal = document.getElementById("terminal");
        window.counted = { bells: 0, flashes: 0, frames: 0 };
        window.seriesTerminal.onBell(() => window.counted.bells++);
        new MutationObserver((changes) => {
          for (const change of changes) {
            if (terminal.classList.contains("flash") && !(change.oldValue || "").includes("flash")) window.counted.flashes++;
          }
        }).observe(terminal, { attributes: true, attributeFilter: ["class"], attributeOldValue: true });
        const frame = () => {
          window.counted.frames++;
          requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
      });
      await dropIdle(page);
      await page.evaluate(() => window.seriesTerminal.paste("y".repeat(130000)));
      await page.waitForSelector("#terminal[data-idle]", { timeout: 120000 });
      await new Promise((rung) => setTimeout(rung, 300));
      const counted = await page.evaluate(() => window.counted);
      // Every refused character would ring; the terminal rings at most once in 100 ms.
      if (counted.bells < 1) fail("a long paste that the answer could not take rang no bell");
      if (counted.flashes > counted.frames + 1) fail(`the bell flashed ${counted.flashes} times in ${counted.frames} frames`);
      for (const key of ["Esc", "y", "Enter"]) await press(page, key);
      sameScreenAsModel("the answer after a long paste", await readScreen(page),
        modelRun("quizsheet", [" ", "3", "Enter", "y", "Enter"]).atKeys[5]);
      if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);
    }
  },

  // The single file from disk: the whole series with no request but for the file itself.
  async single_file_offline(browser) {
    const file = pathToFileURL(resolve(options["single-file"])).href;
    const page = await browser.newPage();
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    // With the network off, where the browser lets a test switch it off.
    if (options.browser === "chromium") await page.setOfflineMode(true);
    await page.goto(`${file}#quizsheet`);
    await settle(page);
    await tour(page, "quizsheet", [" ", ...line("q")]);
    const elsewhere = requests.filter((url) => !url.startsWith(file) && !url.startsWith("data:"));
    if (elsewhere.length) fail(`the single file made requests: ${elsewhere.join(", ")}`);
    if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);
  },
};

// Runs the test of `suite` named on the command line, in the browser named there.
export async function runNamedTest(suite) {
  const test = suite[options.test];
  if (!test) fail(`no test named ${options.test}`);
  const { server, url } = options.url ? { url: options.url } : await serveFolder(options.site);
  const browser = await launch();
  const timer = setTimeout(() => fail("the test took longer than four minutes"), 240000);
  try {
    await test(browser, url);
  } catch (error) {
    fail(error.stack || String(error));
  } finally {
    clearTimeout(timer);
    await browser.close();
    server?.close();
  }
  console.log(`PASS: ${options.test} in ${options.browser}`);
}

// The reading mode's tests (reader_test.mjs) drive the page with these.
export { fail, line, modelRun, nativeRun, open, options, press, readScreen, repeat, settle };

if (process.argv[1] === fileURLToPath(import.meta.url)) await runNamedTest(tests);
