// Puts the web edition together from the built module, the page's sources, xterm.js and the
// cut-down font:
//   --site DIR          index.html with its scripts, styles, font, module and licences
//   --single-file FILE  the same page with everything inside it, for opening from disk
//
// In the site, every file a visit loads is named after its content (series.3f9a1c2e0b.wasm), so
// that a host may keep it for a year and a reader never gets the module of one build with the
// script of another. index.html, the manifest, the icons and the licences keep their names.
// The site is rebuilt in place, while a reader may be loading it: the new files go in beside the
// old ones, index.html is swapped in last, and only then do the files of the old build go.
import { createHash } from "node:crypto";
import {
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { dirname, extname, join, relative } from "node:path";
import { parseArgs } from "node:util";
import { brotliCompressSync, constants as zlib, gzipSync } from "node:zlib";

import { writeInstallFiles } from "./install-files.mjs";

const { values: paths } = parseArgs({
  options: Object.fromEntries(
    ["page", "module", "font", "xterm", "licence", "font-licence", "site", "single-file"].map(
      (name) => [name, { type: "string" }])),
});

const read = (path) => readFileSync(path, "utf8");
const escapeHtml = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

function fill(template, values) {
  return template.replace(/@([A-Z_]+)@/g, (match, name) => {
    if (!(name in values)) throw new Error(`no value for ${match}`);
    return values[name];
  });
}

const moduleJs = paths.module;
const moduleWasm = moduleJs.replace(/\.js$/, ".wasm");

const licences = [
  { title: "The headache series", file: "LICENSE", path: paths.licence },
  { title: "xterm.js", file: "xterm.js-LICENSE", path: join(paths.xterm, "LICENSE") },
  { title: "The font (cut from DejaVu Sans Mono)", file: "font-LICENSE", path: paths["font-licence"] },
];
const licenceSection = licences
  .map(({ title, path }) => `    <h2>${title}</h2>\n    <pre>${escapeHtml(read(path))}</pre>`)
  .join("\n");

// The files the page loads. A style or a script is its name and its text, made by a function
// that is given `urlOf`, the address under which another file goes out (its hashed name in the
// site, a data: address in the single file). A new script or style needs one line here, no more.
const font = { name: "series-mono.woff", type: "font/woff", bytes: readFileSync(paths.font) };
// The single file hands the module its WebAssembly itself (window.seriesWasmBinary), so the
// address in the module's script is never fetched there.
const wasm = { name: "series.wasm", bytes: readFileSync(moduleWasm) };
// The page's own style goes out without its comments, indentation, the blanks after a property's
// name and before a block, and the line ends after a brace or a semicolon, as its scripts go out
// without their comments. No string may lose text that looks like a comment: a quote before a
// comment's opening on its line stops the build.
function shippedStyle(source) {
  if (source.split("\n").some((line) => /["'][^]*\/\*/.test(line))) {
    throw new Error("a style has a quote before a comment's opening on one line");
  }
  return source
    .replace(/\/\*[\s\S]*?\*\//g, "")
    .split("\n")
    .map((line) => line.trim().replace(/^(-?[a-z][a-z-]*): /, "$1:").replace(/ \{$/, "{"))
    .filter((line) => line !== "")
    .reduce((style, line) => style + (/[{};]$/.test(style) || style === "" ? "" : "\n") + line, "");
}
const styles = [
  { name: "xterm.css", text: () => read(join(paths.xterm, "css/xterm.css")) },
  {
    name: "series.css",
    text: (urlOf) =>
      shippedStyle(fill(read(join(paths.page, "series.css")), { FONT_URL: urlOf(font) })),
  },
];
// The page's own scripts go out without their comment lines and indentation: a third of what a
// first visit would spend on them. Nothing else is touched, and no string can be: a template
// string that runs over lines stops the build rather than lose its blanks.
function shipped(source) {
  const lines = source.split("\n");
  if (lines.some((line) => (line.match(/`/g) ?? []).length % 2 !== 0)) {
    throw new Error("a template string runs over lines: the page's scripts keep them on one");
  }
  return lines
    .filter((line) => !/^\s*\/\//.test(line))
    .map((line) => line.trimStart())
    .join("\n");
}

// Run in the head, before the page is first drawn.
const headScripts = [{ name: "layout.js", text: () => shipped(read(join(paths.page, "layout.js"))) }];
const scripts = [
  // xterm.js names a source map that is not shipped: a request that could only fail.
  {
    name: "xterm.js",
    text: () => read(join(paths.xterm, "lib/xterm.js")).replace(/^\/\/# sourceMappingURL=.*$/gm, ""),
  },
  {
    name: "series.js",
    text: (urlOf) => {
      const loader = read(moduleJs);
      const quotedName = JSON.stringify(wasm.name);
      if (!loader.includes(quotedName)) throw new Error(`${moduleJs} does not name ${wasm.name}`);
      return loader.replaceAll(quotedName, JSON.stringify(urlOf(wasm)));
    },
  },
  { name: "reader.js", text: () => shipped(read(join(paths.page, "reader.js"))) },
  { name: "page.js", text: () => shipped(read(join(paths.page, "page.js"))) },
];

const pageHtml = read(join(paths.page, "index.html"));
const contentSecurityPolicy =
  "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; " +
  "style-src 'self' 'unsafe-inline'; font-src 'self'; connect-src 'self'; " +
  "img-src 'self' data:; manifest-src 'self'; base-uri 'none'; form-action 'none'";

// The site.

// The names that stay from build to build; everything else in the site is named after its
// content, and goes once a build no longer has it.
const fixedNames = [
  "index.html",
  "manifest.webmanifest",
  "icon.svg",
  "icon-192.png",
  "icon-512.png",
  "licences/",
];
const fixedFile = (name) =>
  fixedNames.some((fixed) => (fixed.endsWith("/") ? name.startsWith(fixed) : name === fixed));
// Text compresses; a font in WOFF or a PNG is compressed already.
const compressible = (name) =>
  name.startsWith("licences/") ||
  [".html", ".js", ".css", ".wasm", ".svg", ".webmanifest"].includes(extname(name));
const compressedForms = [
  { suffix: ".gz", compress: (bytes) => gzipSync(bytes, { level: 9 }) },
  {
    suffix: ".br",
    compress: (bytes) =>
      brotliCompressSync(bytes, {
        params: {
          [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY,
          [zlib.BROTLI_PARAM_LGWIN]: zlib.BROTLI_MAX_WINDOW_BITS,
          [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        },
      }),
  },
];

const written = new Set();

// A reader gets the file whole, the old one or the new one: it is written under another name
// and renamed over the old.
function replaceFile(name, bytes) {
  const path = join(paths.site, name);
  mkdirSync(dirname(path), { recursive: true });
  const temporary = `${path}.${process.pid}.tmp`;
  writeFileSync(temporary, bytes);
  renameSync(temporary, path);
  written.add(name);
}

// Writes a file of the site with its compressed forms, these first: a host that finds the file
// finds them too.
function writeSiteFile(name, contents) {
  const bytes = Buffer.from(contents);
  if (compressible(name)) {
    for (const { suffix, compress } of compressedForms) replaceFile(name + suffix, compress(bytes));
  }
  replaceFile(name, bytes);
}

const contentName = (name, bytes) => {
  const hash = createHash("sha256").update(bytes).digest("hex").slice(0, 10);
  const extension = extname(name);
  return `${name.slice(0, name.length - extension.length)}.${hash}${extension}`;
};

// Writes a file under its content's name, unless an earlier build has; the name it went under.
const siteNames = new Map();
function siteUrlOf(file) {
  if (!siteNames.has(file)) {
    const bytes = Buffer.from(file.bytes ?? file.text(siteUrlOf));
    const name = contentName(file.name, bytes);
    const forms = compressible(name) ? compressedForms.map(({ suffix }) => name + suffix) : [];
    if ([name, ...forms].every((form) => existsSync(join(paths.site, form)))) {
      [name, ...forms].forEach((form) => written.add(form));
    } else {
      writeSiteFile(name, bytes);
    }
    siteNames.set(file, name);
  }
  return siteNames.get(file);
}

const filesIn = (folder) =>
  readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => !entry.isDirectory())
    .map((entry) => relative(paths.site, join(entry.parentPath ?? entry.path, entry.name)));

mkdirSync(paths.site, { recursive: true });
for (const { file, path } of licences) writeSiteFile(`licences/${file}`, readFileSync(path));
const installLinks = writeInstallFiles(writeSiteFile);
const siteHtml = fill(pageHtml, {
  CONTENT_SECURITY_POLICY: contentSecurityPolicy,
  INSTALL_LINKS: installLinks,
  // The font is asked for only once the scripts have run: fetched at once, it is there by then.
  PRELOADS: `<link rel="preload" href="${siteUrlOf(font)}" as="font" type="font/woff" crossorigin>`,
  STYLES: styles.map((style) => `<link rel="stylesheet" href="${siteUrlOf(style)}">`).join("\n"),
  HEAD_SCRIPTS: headScripts.map((script) => `<script src="${siteUrlOf(script)}"></script>`).join("\n"),
  SCRIPTS: scripts.map((script) => `<script src="${siteUrlOf(script)}"></script>`).join("\n"),
  LICENCES: licenceSection,
});
writeSiteFile("index.html", siteHtml);
for (const name of filesIn(paths.site)) {
  const original = name.replace(/\.(gz|br)$/, "");
  if (!written.has(name) && !fixedFile(original)) rmSync(join(paths.site, name));
}

// The single file: the scripts inline, each allowed by its hash; the module and the font as
// base64, so that nothing at all is fetched.
const dataUrlOf = (file) =>
  file.type ? `data:${file.type};base64,${file.bytes.toString("base64")}` : file.name;
const inlineOf = (script) => script.replace(/<\/(script)/gi, "<\\/$1");
const inlineHeadScripts = headScripts.map((script) => inlineOf(script.text(dataUrlOf)));
const inlineScripts = [
  `window.seriesWasmBinary = Uint8Array.from(atob("${wasm.bytes.toString("base64")}"), (c) => c.charCodeAt(0));`,
  ...scripts.map((script) => script.text(dataUrlOf)),
].map(inlineOf);
const hashes = [...inlineHeadScripts, ...inlineScripts].map(
  (script) => `'sha256-${createHash("sha256").update(script).digest("base64")}'`);
mkdirSync(dirname(paths["single-file"]), { recursive: true });
writeFileSync(
  paths["single-file"],
  fill(pageHtml, {
    CONTENT_SECURITY_POLICY:
      `default-src 'none'; script-src ${hashes.join(" ")} 'wasm-unsafe-eval'; ` +
      "style-src 'unsafe-inline'; font-src data:; img-src data:; base-uri 'none'; form-action 'none'",
    // Opened from disk, the page cannot be installed: no manifest, no icon to fetch.
    INSTALL_LINKS: '<link rel="icon" href="data:,">',
    PRELOADS: "",
    STYLES: `<style>\n${styles.map((style) => style.text(dataUrlOf)).join("\n")}</style>`,
    HEAD_SCRIPTS: inlineHeadScripts.map((script) => `<script>${script}</script>`).join("\n"),
    SCRIPTS: inlineScripts.map((script) => `<script>${script}</script>`).join("\n"),
    LICENCES: licenceSection,
  }));
