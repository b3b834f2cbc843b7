// Measures the web edition in headless Chromium, as a first-time reader meets it:
//   - the bytes a first visit to chapter I transfers, each file as served and gzipped (-9);
//   - the time from navigation to the first full screen (the title card drawn and the chapter
//     waiting for a key), median and range over 10 visits, each in a fresh browser context;
//   - the time from a key press to the screen drawn anew, over 60 keys typed into an answer;
//   - the rows' height in CSS pixels on a phone upright and sideways, a tablet and a desktop;
//   - the first full screen on a phone held sideways with the CPU slowed four times, median of
//     10 visits;
//   - Lighthouse's accessibility, best-practices and SEO scores, as a phone held sideways and as
//     a desktop sees the page.
//
//   npm ci --prefix web/bench     (Lighthouse, at the version web/bench/package-lock.json locks)
//   node web/bench/page_bench.mjs build-web/site
import { gzipSync } from "node:zlib";
import lighthouse from "lighthouse";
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

async function visit(record, viewport = { width: 1280, height: 800 }, slowdown = 1) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (slowdown > 1) {
    const session = await page.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  }
  await page.evaluateOnNewDocument(watchFirstScreen);
  const bodies = [];
  if (record) {
    page.on("response", async (response) => {
      bodies.push(response.buffer().then((body) => ({ url: response.url(), body })));
    });
  }
  await page.goto(`${url}#introsheet`);
  await page.waitForFunction(() => window.firstScreenAt !== undefined, { timeout: 30000 });
  const firstScreen = await page.evaluate(() => window.firstScreenAt);
  return { page, context, firstScreen, files: await Promise.all(bodies) };
}

// Bytes of a first visit.
const first = await visit(true);
console.log("A first visit to chapter I:");
console.log("  file                 bytes     gzip -9");
let total = 0;
let totalGzip = 0;
for (const { url: fileUrl, body } of first.files) {
  const name = new URL(fileUrl).pathname.slice(1) || "index.html";
  const gzipped = gzipSync(body, { level: 9 }).length;
  total += body.length;
  totalGzip += gzipped;
  console.log(`  ${name.padEnd(18)} ${String(body.length).padStart(8)} ${String(gzipped).padStart(10)}`);
}
console.log(`  ${"all".padEnd(18)} ${String(total).padStart(8)} ${String(totalGzip).padStart(10)}` +
  `  (${(totalGzip / 1024).toFixed(1)} KiB gzipped)`);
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
  const visited = await visit(false, viewport);
  const row = await visited.page.evaluate(() => document.querySelector(".xterm-screen").getBoundingClientRect().height / 25);
  console.log(`Rows at ${viewport.width}x${viewport.height} (${place}): ${row.toFixed(2)} CSS px`);
  await visited.context.close();
}

const slowTimes = [];
for (let run = 0; run < 10; run++) {
  const { context, firstScreen } = await visit(false, touchScreen(844, 390, 3), 4);
  slowTimes.push(firstScreen);
  await context.close();
}
console.log(`First full screen at 844x390, CPU slowed 4 times, 10 visits: median ${ms(median(slowTimes))}, ` +
  `fastest ${ms(Math.min(...slowTimes))}, slowest ${ms(Math.max(...slowTimes))}`);

// Lighthouse in this Chromium. The phone is held sideways, 844x390, as the page asks (upright,
// the font-size audit fails the small screen by design).
const screens = {
  mobile: { mobile: true, width: 844, height: 390, deviceScaleFactor: 3, disabled: false },
  desktop: { mobile: false, width: 1350, height: 940, deviceScaleFactor: 1, disabled: false },
};
const port = Number(new URL(browser.wsEndpoint()).port);
for (const [formFactor, screenEmulation] of Object.entries(screens)) {
  const { lhr } = await lighthouse(`${url}#introsheet`, {
    port,
    logLevel: "error",
    onlyCategories: ["accessibility", "best-practices", "seo"],
    formFactor,
    screenEmulation,
  });
  const scores = Object.values(lhr.categories).map(({ title, score }) => `${title} ${Math.round(score * 100)}`);
  console.log(`Lighthouse, ${formFactor} (${screenEmulation.width}x${screenEmulation.height}): ${scores.join(", ")}`);
}

await browser.close();
server.close();
