// Serves a folder (the built site) on 127.0.0.1 at a free port, or the port given, until ended:
//
//   node serve.mjs build-web/site [PORT]
//
// It serves as a static host should (web/deploy/nginx.conf does the same): each file in the
// precompressed form the browser takes (Brotli, then gzip, then as it is), with validators to
// answer a revalidation with 304, the files named after their content cached for a year and the
// rest revalidated at each visit, and the page's Content-Security-Policy as a header too.
//
// Only files inside the folder are served, and only to this machine: it listens on the loopback
// address alone, follows no symbolic link out of the folder, and answers no Host but its own (a
// page elsewhere that renames itself 127.0.0.1 by DNS cannot read it). No request ends it.
import { createHash } from "node:crypto";
import { statSync } from "node:fs";
import { open, readFile, realpath } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".woff": "font/woff",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
// The licences have no extension: they are plain text.
const typeOf = (path, root) =>
  path.startsWith(join(root, "licences") + sep)
    ? "text/plain; charset=utf-8"
    : types[extname(path)] || "application/octet-stream";

// Each precompressed form, in the order of preference, as the build writes it beside the file.
const encodings = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

// A file named after its content (series.3f9a1c2e.wasm) never changes.
const contentNamed = /\.[0-9a-f]{8,}\.[a-z0-9]+$/;
const cacheControl = (path) =>
  contentNamed.test(path) ? "public, max-age=31536000, immutable" : "no-cache";

// The codings that Accept-Encoding accepts (q above 0). A header that cannot be read accepts
// none: the file goes out as it is. "*" alone gets none either, as nginx has it.
export function acceptedEncodings(header) {
  const accepted = new Set();
  if (header === undefined) return accepted;
  for (const part of header.split(",")) {
    if (part.trim() === "") continue;
    const [coding, ...parameters] = part.split(";").map((text) => text.trim());
    if (!/^[A-Za-z0-9!#$%&'*+.^_`|~-]+$/.test(coding)) return new Set();
    let quality = 1;
    for (const parameter of parameters) {
      const q = /^q=(0(\.\d{0,3})?|1(\.0{0,3})?)$/i.exec(parameter);
      if (!q) return new Set();
      quality = Number(q[1]);
    }
    if (quality > 0) accepted.add(coding.toLowerCase());
  }
  return accepted;
}

// Why a request for a path cannot be answered with a file: its status.
class Refusal extends Error {
  constructor(status) {
    super(String(status));
    this.status = status;
  }
}

// What the file system says of a path, as a status: a file it may not read is forbidden, anything
// else (no such file, a file taken for a folder, a name too long, a loop of links) is not found.
const statusOfError = (error) => (error.code === "EACCES" || error.code === "EPERM" ? 403 : 404);

// The path inside `root` that the address's path names; it touches no disk.
function pathOf(root, target) {
  if (!target.startsWith("/")) throw new Refusal(400);
  let path;
  try {
    path = decodeURIComponent(target.split("?")[0]);
  } catch {
    throw new Refusal(400);
  }
  if (path.includes("\0")) throw new Refusal(400);
  if (path.includes("\\") || path.split("/").some((segment) => segment === "." || segment === "..")) {
    throw new Refusal(404);
  }
  const resolved = resolve(root, "." + path);
  if (resolved !== root && !resolved.startsWith(root + sep)) throw new Refusal(404);
  return path.endsWith("/") ? join(resolved, "index.html") : resolved;
}

// The real path of the file at `path`, if there is one and it is inside `realRoot`; else null.
async function realPathInside(realRoot, path) {
  let real;
  try {
    real = await realpath(path);
  } catch (error) {
    if (error.code === "ENOENT" || error.code === "ENOTDIR") return null;
    throw new Refusal(statusOfError(error));
  }
  return real.startsWith(realRoot + sep) ? real : null;
}

// The file at a real path, read whole from one opening, so that a file renamed over it meanwhile
// gives the old bytes or the new, never some of each.
async function readWhole(real) {
  let file;
  try {
    file = await open(real, "r");
    const stats = await file.stat();
    if (!stats.isFile()) throw new Refusal(404);
    return { bytes: await file.readFile(), modified: stats.mtime };
  } catch (error) {
    throw error instanceof Refusal ? error : new Refusal(statusOfError(error));
  } finally {
    await file?.close();
  }
}

// The page's Content-Security-Policy, from the meta element the build writes into index.html; read
// for each response (the file is small), so that a rebuilt page's policy goes out at once.
let policy = { source: null, value: null };
async function contentSecurityPolicy(realRoot) {
  let html;
  try {
    html = await readFile(join(realRoot, "index.html"), "utf8");
  } catch {
    return null;
  }
  if (policy.source !== html) {
    const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/i.exec(html);
    policy = { source: html, value: meta ? meta[1] : null };
  }
  return policy.value;
}

// The response to one request, as a status, headers and a body.
async function answer(request, root, realRoot, hosts) {
  if (!hosts.includes(String(request.headers.host).toLowerCase())) return { status: 421 };
  if (request.method !== "GET" && request.method !== "HEAD") {
    return { status: 405, headers: { Allow: "GET, HEAD" } };
  }
  const path = pathOf(root, request.url);
  const real = await realPathInside(realRoot, path);
  if (!real) return { status: 404 };

  const headers = { "Content-Type": typeOf(path, root), "Cache-Control": cacheControl(path) };
  const accepted = acceptedEncodings(request.headers["accept-encoding"]);
  let chosen = { real, encoding: null };
  for (const { name, suffix } of encodings) {
    const compressed = await realPathInside(realRoot, path + suffix);
    if (!compressed) continue;
    headers.Vary = "Accept-Encoding";
    if (accepted.has(name) && !chosen.encoding) chosen = { real: compressed, encoding: name };
  }
  const served = await readWhole(chosen.real);
  const encoding = chosen.encoding;
  if (encoding) headers["Content-Encoding"] = encoding;
  const digest = createHash("sha256").update(served.bytes).digest("base64url").slice(0, 22);
  headers.ETag = `"${digest}${encoding ? `-${encoding}` : ""}"`;
  headers["Last-Modified"] = served.modified.toUTCString();

  // If-None-Match decides where it comes; If-Modified-Since only without it.
  const ifNoneMatch = request.headers["if-none-match"];
  const ifModifiedSince = Date.parse(request.headers["if-modified-since"] ?? "");
  const unchanged =
    ifNoneMatch !== undefined
      ? ifNoneMatch.split(",").some((tag) => ["*", headers.ETag].includes(tag.trim().replace(/^W\//, "")))
      : Math.floor(served.modified.getTime() / 1000) * 1000 <= ifModifiedSince;
  if (unchanged) return { status: 304, headers };
  headers["Content-Length"] = served.bytes.length;
  return { status: 200, headers, body: served.bytes };
}

const isDocument = (type) => /^(text\/html|image\/svg\+xml)\b/.test(type ?? "");

// Starts serving `folder`; resolves to the server and its address, or rejects when the port
// cannot be had.
export async function serveFolder(folder, port = 0) {
  const root = resolve(folder);
  const realRoot = await realpath(root);
  const hosts = [];
  const server = createServer(async (request, response) => {
    let reply;
    try {
      reply = await answer(request, root, realRoot, hosts);
    } catch (error) {
      reply = { status: error instanceof Refusal ? error.status : 500 };
    }
    const headers = { "X-Content-Type-Options": "nosniff", ...reply.headers };
    // The policy is a document's: the page and a picture that could be opened as one. A script,
    // a style or the module has no use for it, and a first visit would pay for it nine times.
    const csp = isDocument(headers["Content-Type"]) && (await contentSecurityPolicy(realRoot));
    if (csp) headers["Content-Security-Policy"] = csp;
    if (reply.status >= 400) headers["Content-Length"] = 0;
    response.writeHead(reply.status, headers);
    response.end(request.method === "HEAD" ? undefined : reply.body);
  });
  await new Promise((listening, failing) => {
    server.once("error", failing);
    server.listen(port, "127.0.0.1", () => {
      server.off("error", failing);
      listening();
    });
  });
  const { port: bound } = server.address();
  hosts.push(`127.0.0.1:${bound}`, `localhost:${bound}`);
  return { server, url: `http://127.0.0.1:${bound}/` };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, portArgument = "0", ...rest] = process.argv.slice(2);
  const port = Number(portArgument);
  if (!folder || !statSync(join(folder, "index.html"), { throwIfNoEntry: false })?.isFile() || rest.length > 0) {
    console.error("usage: node serve.mjs SITE_FOLDER [PORT]  (the folder holds index.html)");
    process.exit(2);
  }
  if (!/^\d{1,5}$/.test(portArgument) || port > 65535) {
    console.error(`serve.mjs: "${portArgument}" is no port: give a number from 1 to 65535, or 0 for a free one`);
    process.exit(2);
  }
  try {
    const { url } = await serveFolder(folder, port);
    console.log(url);
    console.error("Open that address in a browser; Ctrl+C stops the server.");
  } catch (error) {
    console.error(`serve.mjs: cannot listen on 127.0.0.1 port ${port}: ${error.code ?? error.message}`);
    process.exit(1);
  }
}
