// Puts the web edition together from the built module, the page's sources, xterm.js and the
// cut-down font:
//   --site DIR          index.html with its scripts, styles, font, module and licences
//   --single-file FILE  the same page with everything inside it, for opening from disk
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { basename, dirname, join } from "node:path";
import { parseArgs } from "node:util";

import { writeInstallFiles } from "./install-files.mjs";

const { values: paths } = parseArgs({
  options: Object.fromEntries(
    ["page", "module", "font", "xterm", "licence", "font-licence", "site", "single-file"].map(
      (name) => [name, { type: "string" }])),
});

const read = (path) => readFileSync(path, "utf8");
const escapeHtml = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

const moduleJs = paths.module;
const moduleWasm = moduleJs.replace(/\.js$/, ".wasm");
const xtermJs = join(paths.xterm, "lib/xterm.js");
const xtermCss = join(paths.xterm, "css/xterm.css");

const licences = [
  { title: "The headache series", file: "LICENSE", path: paths.licence },
  { title: "xterm.js", file: "xterm.js-LICENSE", path: join(paths.xterm, "LICENSE") },
  { title: "The font (cut from DejaVu Sans Mono)", file: "font-LICENSE", path: paths["font-licence"] },
];
const licenceSection = licences
  .map(({ title, path }) => `    <h2>${title}</h2>\n    <pre>${escapeHtml(read(path))}</pre>`)
  .join("\n");

function fill(template, values) {
  return template.replace(/@([A-Z_]+)@/g, (match, name) => {
    if (!(name in values)) throw new Error(`no value for ${match}`);
    return values[name];
  });
}

const pageHtml = read(join(paths.page, "index.html"));
const pageCss = read(join(paths.page, "series.css"));
const pageJs = read(join(paths.page, "page.js"));
const readerJs = read(join(paths.page, "reader.js"));

// The site: every file as it is, loaded from the page's own origin only.
rmSync(paths.site, { recursive: true, force: true });
mkdirSync(join(paths.site, "licences"), { recursive: true });
copyFileSync(xtermJs, join(paths.site, "xterm.js"));
copyFileSync(xtermCss, join(paths.site, "xterm.css"));
copyFileSync(moduleJs, join(paths.site, basename(moduleJs)));
copyFileSync(moduleWasm, join(paths.site, basename(moduleWasm)));
copyFileSync(paths.font, join(paths.site, "series-mono.woff"));
writeFileSync(join(paths.site, "series.css"), fill(pageCss, { FONT_URL: "series-mono.woff" }));
writeFileSync(join(paths.site, "page.js"), pageJs);
writeFileSync(join(paths.site, "reader.js"), readerJs);
for (const { file, path } of licences) copyFileSync(path, join(paths.site, "licences", file));
const installLinks = writeInstallFiles(paths.site);
writeFileSync(
  join(paths.site, "index.html"),
  fill(pageHtml, {
    CONTENT_SECURITY_POLICY:
      "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; " +
      "style-src 'self' 'unsafe-inline'; font-src 'self'; connect-src 'self'; " +
      "img-src 'self' data:; manifest-src 'self'; base-uri 'none'; form-action 'none'",
    INSTALL_LINKS: installLinks,
    STYLES: '<link rel="stylesheet" href="xterm.css">\n<link rel="stylesheet" href="series.css">',
    SCRIPTS: ["xterm.js", basename(moduleJs), "reader.js", "page.js"]
      .map((file) => `<script src="${file}"></script>`)
      .join("\n"),
    LICENCES: licenceSection,
  }));

// The single file: the scripts inline, each allowed by its hash; the module and the font as
// base64, so that nothing at all is fetched.
const base64 = (path) => readFileSync(path).toString("base64");
const scripts = [
  `window.seriesWasmBinary = Uint8Array.from(atob("${base64(moduleWasm)}"), (c) => c.charCodeAt(0));`,
  read(xtermJs),
  read(moduleJs),
  readerJs,
  pageJs,
].map((script) => script.replace(/<\/(script)/gi, "<\\/$1"));
const hashes = scripts.map(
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
    STYLES:
      "<style>\n" + read(xtermCss) + "\n" +
      fill(pageCss, { FONT_URL: `data:font/woff;base64,${base64(paths.font)}` }) + "</style>",
    SCRIPTS: scripts.map((script) => `<script>${script}</script>`).join("\n"),
    LICENCES: licenceSection,
  }));
