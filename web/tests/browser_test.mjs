// One test of the web edition in a real browser, driven as a reader would drive it:
//
//   node browser_test.mjs --browser chromium|firefox --test NAME --site DIR --single-file FILE
//                         --model series_model_screens --programs NATIVE_BUILD_DIR
//
// The screens are held to the terminal edition: the native program's transcript for the same
// keys (typed through a pipe in their Ctrl forms), and the headless console's screens with their
// colours. Exits 0 when the test passes; otherwise prints what differed and exits 1.
import { execFileSync, spawnSync } from "node:child_process";
import { join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { parseArgs } from "node:util";
import puppeteer from "puppeteer-core";

import { serveFolder } from "../serve.mjs";

const { values: options } = parseArgs({
  options: Object.fromEntries(
    ["browser", "test", "site", "single-file", "model", "programs"].map((name) => [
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
for (const letter of "BFHKNEURI]\\") {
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
async function open(browser, url, prepare) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  await page.setViewport({ width: 1100, height: 720 });
  if (prepare) await prepare(page);
  await page.goto(url);
  await settle(page);
  return { page, errors };
}

// Drives `keys` and holds every screen at every new wait to the native transcript and the
// model's colours, then the end to the native program's status and last screen.
async function tour(page, chapter, keys) {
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
    await press(page, key);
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
        { timeout: 5000 })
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
        { timeout: 5000 }, width, height).catch(() => fail(`80x25 does not fill a ${width}x${height} window`));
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
      await new Promise((refitted) => setTimeout(refitted, 200));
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
  const { server, url } = await serveFolder(options.site);
  const browser = await launch();
  const timer = setTimeout(() => fail("the test took longer than four minutes"), 240000);
  try {
    await test(browser, url);
  } catch (error) {
    fail(error.stack || String(error));
  } finally {
    clearTimeout(timer);
    await browser.close();
    server.close();
  }
  console.log(`PASS: ${options.test} in ${options.browser}`);
}

// The reading mode's tests (reader_test.mjs) drive the page with these.
export { fail, line, modelRun, nativeRun, open, options, press, readScreen, repeat, settle };

if (process.argv[1] === fileURLToPath(import.meta.url)) await runNamedTest(tests);
