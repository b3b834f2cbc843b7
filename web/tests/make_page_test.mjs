// web/make-page.mjs on small stand-ins for the module, the font and xterm.js, with the page's
// own sources:
//
//   node --test web/tests/make_page_test.mjs
import { execFileSync } from "node:child_process";
import {
  cpSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import assert from "node:assert/strict";

const web = fileURLToPath(new URL("..", import.meta.url));
const top = mkdtempSync(join(tmpdir(), "make-page-test-"));
after(() => rmSync(top, { recursive: true, force: true }));

// The inputs, in a folder of their own so that a test may change one byte of one.
function inputs(name) {
  const folder = join(top, name);
  mkdirSync(join(folder, "xterm/lib"), { recursive: true });
  mkdirSync(join(folder, "xterm/css"));
  cpSync(join(web, "page"), join(folder, "page"), { recursive: true });
  writeFileSync(join(folder, "series.js"), 'var wasmBinaryFile="series.wasm";');
  writeFileSync(join(folder, "series.wasm"), "\0asm");
  writeFileSync(join(folder, "font.woff"), "wOFF");
  writeFileSync(join(folder, "xterm/lib/xterm.js"), "var Terminal;\n//# sourceMappingURL=xterm.js.map\n");
  writeFileSync(join(folder, "xterm/css/xterm.css"), ".xterm {}");
  for (const licence of ["xterm/LICENSE", "LICENSE", "font-LICENSE"]) writeFileSync(join(folder, licence), licence);
  return folder;
}

function makePage(folder, site) {
  execFileSync(process.execPath, [
    join(web, "make-page.mjs"),
    ...["--page", join(folder, "page"), "--module", join(folder, "series.js")],
    ...["--font", join(folder, "font.woff"), "--xterm", join(folder, "xterm")],
    ...["--licence", join(folder, "LICENSE"), "--font-licence", join(folder, "font-LICENSE")],
    ...["--site", site, "--single-file", join(folder, "single.html")],
  ]);
  return Object.fromEntries(
    readdirSync(site, { recursive: true, withFileTypes: true })
      .filter((entry) => entry.isFile())
      .map((entry) => {
        const path = join(entry.parentPath ?? entry.path, entry.name);
        return [path.slice(site.length + 1), readFileSync(path)];
      }));
}

const original = inputs("original");
const site = join(top, "site");
const first = makePage(original, site);
const names = Object.keys(first);
const loaded = names.filter((name) => /\.[0-9a-f]{10}\.(js|css|wasm|woff)$/.test(name));

test("every file a visit loads is named after its content, and named so where it is loaded", () => {
  assert.deepEqual(loaded.map((name) => name.replace(/\.[0-9a-f]{10}\./, ".")).sort(), [
    "layout.js",
    "page.js",
    "reader.js",
    "series-mono.woff",
    "series.css",
    "series.js",
    "series.wasm",
    "xterm.css",
    "xterm.js",
  ]);
  const html = first["index.html"].toString();
  const css = first[loaded.find((name) => name.startsWith("series.") && name.endsWith(".css"))].toString();
  const loader = first[loaded.find((name) => name.startsWith("series.") && name.endsWith(".js"))].toString();
  for (const name of loaded.filter((name) => /\.(js|css)$/.test(name))) assert.ok(html.includes(`"${name}"`), name);
  assert.ok(css.includes(loaded.find((name) => name.endsWith(".woff"))));
  assert.ok(loader.includes(loaded.find((name) => name.endsWith(".wasm"))));
  assert.doesNotMatch(first[loaded.find((name) => name.startsWith("xterm.") && name.endsWith(".js"))].toString(), /sourceMappingURL/);
});

test("every text file has a Brotli and a gzip form of the same bytes; a font or a picture none", () => {
  for (const name of names.filter((name) => !/\.(br|gz)$/.test(name))) {
    const compressible = !/\.(woff|png)$/.test(name);
    assert.equal(name + ".br" in first, compressible, name);
    assert.equal(name + ".gz" in first, compressible, name);
    if (!compressible) continue;
    assert.ok(brotliDecompressSync(first[name + ".br"]).equals(first[name]), name);
    assert.ok(gunzipSync(first[name + ".gz"]).equals(first[name]), name);
  }
});

test("two builds give the same names and bytes", () => {
  const again = makePage(inputs("again"), join(top, "site-again"));
  assert.deepEqual(Object.keys(again).sort(), names.sort());
  for (const name of names) assert.ok(again[name].equals(first[name]), name);
});

test("one byte changed renames its file and those that refer to it, no other", () => {
  const cases = [
    ["page/page.js", ["page.js"]],
    ["series.wasm", ["series.wasm", "series.js"]],
    ["font.woff", ["series-mono.woff", "series.css"]],
    ["xterm/css/xterm.css", ["xterm.css"]],
  ];
  for (const [input, renamed] of cases) {
    const changed = inputs(`changed-${renamed[0]}`);
    writeFileSync(join(changed, input), Buffer.concat([readFileSync(join(changed, input)), Buffer.from(";")]));
    const built = makePage(changed, join(top, `site-${renamed[0]}`));
    const newNames = Object.keys(built).filter((name) => !(name in first) && !/\.(br|gz)$/.test(name));
    assert.deepEqual(newNames.map((name) => name.replace(/\.[0-9a-f]{10}\./, ".")).sort(), renamed.sort(), input);
  }
});

test("a build into the site of another replaces index.html and removes the old files after it", () => {
  const changed = inputs("rebuilt");
  writeFileSync(join(changed, "page/page.js"), "// another page");
  const rebuilt = join(top, "site-rebuilt");
  makePage(original, rebuilt);
  writeFileSync(join(rebuilt, "page.js"), "a file of an older build");
  const after = makePage(changed, rebuilt);
  const oldPage = loaded.find((name) => name.startsWith("page."));
  assert.ok(!existsSync(join(rebuilt, oldPage)) && !existsSync(join(rebuilt, `${oldPage}.br`)));
  assert.ok(!("page.js" in after));
  assert.ok(Object.keys(after).some((name) => /^page\.[0-9a-f]{10}\.js$/.test(name) && name !== oldPage));
  // The files of fixed names stay, the text among them compressed.
  const fixed = ["manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png", "licences/LICENSE"];
  for (const name of fixed) assert.ok(after[name]?.equals(first[name]), name);
  assert.ok("icon.svg.br" in after && "manifest.webmanifest.gz" in after && !("icon-192.png.gz" in after));
  assert.ok(!Object.keys(after).some((name) => name.includes(".tmp")));
});

test("the site links its manifest and icons, the single file none", () => {
  const html = first["index.html"].toString();
  for (const name of ["manifest.webmanifest", "icon.svg", "icon-192.png"]) assert.ok(html.includes(`href="${name}"`), name);
  const single = readFileSync(join(original, "single.html"), "utf8");
  assert.doesNotMatch(single, /rel="manifest"|@[A-Z_]+@/);
});
