// Measures the web edition in headless Chromium, served by web/serve.mjs, as a reader meets it:
//   - the bytes a first visit to chapter I transfers, and a second visit (the browser's cache
//     kept), as the browser received them: headers, compressed bodies, every request;
//   - the time from navigation to the first full screen (the title card drawn and the chapter
//     waiting for a key), median and range over 10 visits, each in a fresh browser context;
//   - the time from a key press to the screen drawn anew, over 60 keys typed into an answer;
//   - the rows' height in CSS pixels on a phone upright and sideways, a tablet and a desktop;
//   - the first full screen on a phone held sideways with the CPU slowed four times, median of
//     10 visits;
//   - Lighthouse's scores, as a phone held sideways and as a desktop sees the page, each the median
//     of 3 runs.
//
//   npm ci --prefix web/bench     (Lighthouse, at the version web/bench/package-lock.json locks)
//   node web/bench/page_bench.mjs build-web/site
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import puppeteer from "puppeteer-core";

import { serveFolder } from "../serve.mjs";

const site = process.argv[2];
if (!site) {
  console.error("usage: node web/bench/page_bench.mjs SITE_FOLDER");
  process.exit(2);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

const { server, url } = await serveFolder(site);
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run", "--disable-quic"],
});

// The moment #terminal first carries data-idle, on the page's own clock from navigation.
const watchFirstScreen = () => {
  new MutationObserver((changes, observer) => {
    const terminal = document.getElementById("terminal");
    if (terminal && terminal.hasAttribute("data-idle")) {
      window.firstScreenAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-idle"] });
};

// A visit to chapter I until its first full screen, in `context` (a fresh one unless given), in
// a window of `viewport`, with the CPU `slowdown` times slower; with `record`, the bytes of each
// response as the browser received it (CDP's encodedDataLength: headers and body as they came
// over the network, nothing from the cache).
async function visit(record, { context, viewport = { width: 1280, height: 800 }, slowdown = 1 } = {}) {
  context ??= await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (slowdown > 1) {
    const session = await page.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  }
  await page.evaluateOnNewDocument(watchFirstScreen);
  const files = new Map();
  const file = (requestId) => {
    if (!files.has(requestId)) files.set(requestId, { status: "cache", encoding: "", bytes: 0 });
    return files.get(requestId);
  };
  if (record) {
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    session.on("Network.responseReceived", ({ requestId, response }) => {
      file(requestId).url = response.url;
      const headers = Object.fromEntries(
        Object.entries(response.headers).map(([name, value]) => [name.toLowerCase(), value]));
      file(requestId).encoding = headers["content-encoding"] ?? "";
    });
    // The status on the wire (a revalidation's 304); a response from the cache has none.
    session.on("Network.responseReceivedExtraInfo", ({ requestId, statusCode }) => {
      file(requestId).status = statusCode;
    });
    session.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
      file(requestId).bytes = encodedDataLength;
    });
  }
  await page.goto(`${url}#introsheet`);
  await page.waitForFunction(() => window.firstScreenAt !== undefined, { timeout: 30000 });
  const firstScreen = await page.evaluate(() => window.firstScreenAt);
  // What the page asks for once the screen is up (the manifest, the icons) counts too.
  await page.waitForNetworkIdle({ idleTime: 500 });
  return { page, context, firstScreen, files: [...files.values()].filter((file) => file.url) };
}

function printTransfer(title, files) {
  console.log(`${title}:`);
  console.log("  file                              status  encoding     bytes");
  let total = 0;
  for (const { url: fileUrl, status, encoding, bytes } of files) {
    const name = new URL(fileUrl).pathname.slice(1) || "index.html";
    total += bytes;
    console.log(`  ${name.padEnd(33)} ${String(status).padStart(6)}  ${encoding.padEnd(8)} ${String(bytes).padStart(8)}`);
  }
  console.log(`  ${"all".padEnd(33)} ${" ".repeat(16)} ${String(total).padStart(8)}  (${(total / 1000).toFixed(1)} KB)`);
}

// Bytes of a first visit, then of a second in the same browser context.
const first = await visit(true);
printTransfer("A first visit to chapter I, as received", first.files);
await first.page.close();
const second = await visit(true, { context: first.context });
printTransfer("A second visit, the cache kept", second.files);
await first.context.close();

// Navigation to the first full screen.
const times = [];
for (let run = 0; run < 10; run++) {
  const { context, firstScreen } = await visit(false);
  times.push(firstScreen);
  await context.close();
}
console.log(`Navigation to the first full screen, 10 visits: median ${ms(median(times))}, ` +
  `fastest ${ms(Math.min(...times))}, slowest ${ms(Math.max(...times))}`);

// Key to screen: a key typed into an answer, from its keydown to the terminal's next render.
const { page, context } = await visit(false);
await page.evaluate(() => delete document.getElementById("terminal").dataset.idle);
await page.evaluate(() => {
  window.keyTimes = [];
  let pressed = null;
  document.addEventListener("keydown", (event) => (pressed = event.timeStamp), true);
  window.seriesTerminal.onRender(() => {
    if (pressed === null) return;
    window.keyTimes.push(performance.now() - pressed);
    pressed = null;
  });
});
const press = async (key) => {
  await page.evaluate(() => delete document.getElementById("terminal").dataset.idle);
  await page.keyboard.press(key);
  await page.waitForSelector("#terminal[data-idle]");
  await new Promise((rendered) => setTimeout(rendered, 20));
};
await page.click('button[data-chapter="quizsheet"]');
await page.waitForFunction(() => document.getElementById("terminal").dataset.waits === "1");
await page.waitForSelector("#terminal[data-idle]");
for (const key of ["Space", "3", "Enter"]) await press(key);
await page.evaluate(() => (window.keyTimes = []));
for (let i = 0; i < 30; i++) {
  await press("y");
  await press("Backspace");
}
const keyTimes = await page.evaluate(() => window.keyTimes);
console.log(`Key to updated screen, ${keyTimes.length} keys: median ${ms(median(keyTimes))}, ` +
  `slowest ${ms(Math.max(...keyTimes))}`);
await context.close();

// The rows' height where a reader meets the page: phones and a tablet with touch, a desktop.
const touchScreen = (width, height, deviceScaleFactor) =>
  ({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
const places = [
  ["phone upright", touchScreen(390, 844, 3)],
  ["phone sideways", touchScreen(844, 390, 3)],
  ["tablet upright", touchScreen(820, 1180, 2)],
  ["desktop", { width: 1366, height: 681 }],
];
for (const [place, viewport] of places) {
  const visited = await visit(false, { viewport });
  const row = await visited.page.evaluate(() => document.querySelector(".xterm-screen").getBoundingClientRect().height / 25);
  console.log(`Rows at ${viewport.width}x${viewport.height} (${place}): ${row.toFixed(2)} CSS px`);
  await visited.context.close();
}

const slowTimes = [];
for (let run = 0; run < 10; run++) {
  const { context, firstScreen } = await visit(false, { viewport: touchScreen(844, 390, 3), slowdown: 4 });
  slowTimes.push(firstScreen);
  await context.close();
}
console.log(`First full screen at 844x390, CPU slowed 4 times, 10 visits: median ${ms(median(slowTimes))}, ` +
  `fastest ${ms(Math.min(...slowTimes))}, slowest ${ms(Math.max(...slowTimes))}`);

// Lighthouse's score in each category, 0 to 100, for `pageUrl` as a phone (mobile) or a
// desktop sees it, in the Chromium at `port`. The phone is held sideways, 844x390, as the page
// asks (upright, the font-size audit fails the small screen by design).
const screens = {
  mobile: { mobile: true, width: 844, height: 390, deviceScaleFactor: 3, disabled: false },
  desktop: { mobile: false, width: 1350, height: 940, deviceScaleFactor: 1, disabled: false },
};
async function lighthouseScores(pageUrl, formFactor, port) {
  const config = formFactor === "desktop" ? desktopConfig : undefined;
  const flags = { port, output: "json", logLevel: "error", formFactor, screenEmulation: screens[formFactor] };
  const { lhr } = await lighthouse(pageUrl, flags, config);
  return Object.fromEntries(
    Object.entries(lhr.categories).map(([name, { score }]) => [name, Math.round(score * 100)]));
}

const port = Number(new URL(browser.wsEndpoint()).port);
for (const formFactor of ["mobile", "desktop"]) {
  const runs = [];
  for (let run = 0; run < 3; run++) runs.push(await lighthouseScores(`${url}#introsheet`, formFactor, port));
  const scores = Object.keys(runs[0]).map(
    (category) => `${category} ${median(runs.map((scores) => scores[category]))} ` +
      `(${runs.map((scores) => scores[category]).join("/")})`);
  const { width, height } = screens[formFactor];
  console.log(`Lighthouse, ${formFactor} (${width}x${height}), median of 3 runs: ${scores.join(", ")}`);
}

await browser.close();
server.close();
