// The site behind a real host: Debian's nginx with web/deploy/nginx.conf, run as a plain process
// on a free loopback port, its own prefix, pid file and temporary folders, the server block
// wrapped in a small nginx.conf of this test's own:
//
//   node nginx_test.mjs --nginx UNPACKED_NGINX --config web/deploy/nginx.conf --site DIR
//                       --single-file FILE --model series_model_screens --programs DIR
//
// Every file of the site must go out with the headers web/serve.mjs gives it, in each encoding,
// and be revalidated with 304; one tour of each chapter runs through it in Chromium, and nothing
// the page asks for may fail. Exits 0 when all holds; otherwise prints what differed and exits 1.
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createConnection, createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";

import { serveFolder } from "../serve.mjs";
import { httpRequest } from "./http_request.mjs";

const { values: options } = parseArgs({
  options: Object.fromEntries(
    ["nginx", "config", "site", "single-file", "model", "programs"].map((name) => [name, { type: "string" }])),
});
const site = resolve(options.site);
const failures = [];

async function freePort() {
  const probe = createServer();
  await new Promise((listening) => probe.listen(0, "127.0.0.1", listening));
  const { port } = probe.address();
  await new Promise((closed) => probe.close(closed));
  return port;
}

// The deployed server block with this test's address and folder in place of the example's.
function serverBlock(port) {
  const deployed = readFileSync(options.config, "utf8");
  const replacements = [
    [/^(\s*)listen 80;$/m, `$1listen 127.0.0.1:${port};`],
    [/^\s*listen \[::\]:80;\n/m, ""],
    [/^(\s*)root \S+;$/m, `$1root ${site};`],
  ];
  return replacements.reduce((text, [pattern, replacement]) => {
    if (!pattern.test(text)) throw new Error(`${options.config} has no line ${pattern}`);
    return text.replace(pattern, replacement);
  }, deployed);
}

async function startNginx(prefix, port) {
  for (const folder of ["temp", "logs"]) mkdirSync(join(prefix, folder));
  writeFileSync(join(prefix, "site.conf"), serverBlock(port));
  const temporary = ["client_body", "proxy", "fastcgi", "uwsgi", "scgi"]
    .map((kind) => `    ${kind}_temp_path ${join(prefix, "temp", kind)};`)
    .join("\n");
  writeFileSync(
    join(prefix, "nginx.conf"),
    `daemon off;
master_process off;
pid ${join(prefix, "nginx.pid")};
error_log stderr warn;
load_module ${join(options.nginx, "usr/lib/nginx/modules/ngx_http_brotli_static_module.so")};
events {
    worker_connections 64;
}
http {
    log_format statuses '$status $request_method $request_uri';
    access_log ${join(prefix, "logs", "access.log")} statuses;
    # A file not found is the access log's business; the error log is for what nginx itself says.
    log_not_found off;
${temporary}
    include ${join(prefix, "site.conf")};
}
`);
  const nginx = spawn(
    join(options.nginx, "usr/sbin/nginx"),
    ["-p", `${prefix}/`, "-c", join(prefix, "nginx.conf"), "-e", "stderr"],
    { stdio: ["ignore", "inherit", "pipe"] });
  let errors = "";
  nginx.stderr.on("data", (chunk) => (errors += chunk));
  const exited = new Promise((ended) => nginx.on("exit", ended));
  for (let attempt = 0; attempt < 100; attempt++) {
    const up = await new Promise((answered) => {
      const socket = createConnection({ host: "127.0.0.1", port }, () => socket.end(() => answered(true)));
      socket.on("error", () => answered(false));
    });
    if (up) return { nginx, exited, errors: () => errors };
    if (nginx.exitCode !== null) break;
    await new Promise((waited) => setTimeout(waited, 100));
  }
  throw new Error(`nginx did not start: ${errors}`);
}

// Every file of the site, by its address, without the compressed forms beside them.
const siteFiles = () =>
  readdirSync(site, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile() && !/\.(br|gz)$/.test(entry.name))
    .map((entry) => "/" + relative(site, join(entry.parentPath ?? entry.path, entry.name)));

const compared = [
  "content-type",
  "content-encoding",
  "content-length",
  "vary",
  "cache-control",
  "x-content-type-options",
  "content-security-policy",
];

async function sameHeadersAsServe(nginxPort, servePort) {
  const paths = ["/", ...siteFiles()];
  for (const path of paths) {
    for (const acceptEncoding of ["br, gzip", "gzip", "br;q=0, gzip", "*", undefined]) {
      const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
      const ask = (port, validator = {}) =>
        httpRequest({ port, path, headers: { Host: `127.0.0.1:${port}`, ...headers, ...validator } });
      const [fromNginx, fromServe] = [await ask(nginxPort), await ask(servePort)];
      const what = `${path} with Accept-Encoding ${JSON.stringify(acceptEncoding)}`;
      if (fromNginx.status !== 200 || fromServe.status !== 200) {
        failures.push(`${what}: nginx answers ${fromNginx.status}, serve.mjs ${fromServe.status}`);
        continue;
      }
      for (const name of compared) {
        if (fromNginx.headers[name] !== fromServe.headers[name]) {
          failures.push(`${what}: nginx sends ${name}: ${fromNginx.headers[name]}, serve.mjs ${fromServe.headers[name]}`);
        }
      }
      if (!fromNginx.body.equals(fromServe.body)) failures.push(`${what}: nginx sends other bytes`);

      // Both validators answer 304.
      for (const validator of [
        { "If-None-Match": fromNginx.headers.etag },
        { "If-Modified-Since": fromNginx.headers["last-modified"] },
      ]) {
        const revalidated = await ask(nginxPort, validator);
        if (revalidated.status !== 304) {
          failures.push(`${what}, ${JSON.stringify(validator)}: ${revalidated.status}, not 304`);
        }
      }
    }
    // A script or a style that names a source map must have it served.
    const text = readFileSync(join(site, path === "/" ? "index.html" : path)).toString("latin1");
    const map = /sourceMappingURL=(\S+)/.exec(text);
    if (map && (await httpRequest({ port: nginxPort, path: new URL(map[1], `http://x${path}`).pathname })).status !== 200) {
      failures.push(`${path} names the source map ${map[1]}, which is not served`);
    }
  }
  for (const [method, status] of [["HEAD", 200], ["POST", 405], ["DELETE", 405], ["OPTIONS", 405]]) {
    const response = await httpRequest({ port: nginxPort, path: "/", method });
    if (response.status !== status) failures.push(`${method} /: ${response.status}, not ${status}`);
    if (status === 405 && response.headers.allow !== "GET, HEAD") failures.push(`${method} /: no Allow: GET, HEAD`);
  }
  const missing = await httpRequest({ port: nginxPort, path: "/nothing.js" });
  if (missing.status !== 404 || missing.headers["x-content-type-options"] !== "nosniff") {
    failures.push(`/nothing.js: ${missing.status} without nosniff`);
  }
}

// nginx logs a request after its answer has gone out, so the log is read up to a marked request
// that it has written: the earlier requests' lines are in by then, and none of the later ones.
// Resolves to the log's length before the mark's line.
async function logMark(prefix, port, mark) {
  const path = `/?log-mark=${mark}`;
  await httpRequest({ port, path });
  for (let attempt = 0; attempt < 100; attempt++) {
    const log = readFileSync(join(prefix, "logs", "access.log"), "utf8");
    const line = log.indexOf(` GET ${path}\n`);
    if (line >= 0) return log.lastIndexOf("\n", line) + 1;
    await new Promise((waited) => setTimeout(waited, 50));
  }
  throw new Error(`nginx did not log ${path} within 5 s`);
}

const prefix = mkdtempSync(join(tmpdir(), "nginx-test-"));
const port = await freePort();
let running = null;
let served = null;
try {
  running = await startNginx(prefix, port);
  served = await serveFolder(site);
  await sameHeadersAsServe(port, served.server.address().port);

  // One tour of each chapter, through nginx, in Chromium; then nothing it asked for has failed.
  const tourStart = await logMark(prefix, port, "tours-begin");
  const tours = spawnSync(
    process.execPath,
    [
      fileURLToPath(new URL("browser_test.mjs", import.meta.url)),
      ...["--browser", "chromium", "--test", "tours", "--url", `http://127.0.0.1:${port}/`],
      ...["--site", site, "--single-file", options["single-file"]],
      ...["--model", options.model, "--programs", options.programs],
    ],
    { stdio: "inherit" });
  if (tours.status !== 0) failures.push("the tours through nginx failed");
  const tourEnd = await logMark(prefix, port, "tours-end");
  const failed = readFileSync(join(prefix, "logs", "access.log"), "utf8")
    .slice(tourStart, tourEnd)
    .split("\n")
    .filter((line) => /^[45]\d\d /.test(line));
  if (failed.length) failures.push(`requests of the page that failed: ${failed.join("; ")}`);
  if (running.errors().trim()) failures.push(`nginx said: ${running.errors().trim()}`);
} catch (error) {
  failures.push(error.stack || String(error));
} finally {
  served?.server.close();
  if (running) {
    running.nginx.kill();
    await running.exited;
  }
  rmSync(prefix, { recursive: true, force: true });
}

if (failures.length) {
  console.error(`FAIL: ${failures.join("\nFAIL: ")}`);
  process.exit(1);
}
console.log("PASS: the site behind nginx");
