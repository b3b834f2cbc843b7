// web/serve.mjs as a static host, on a small site of its own beside a secret it must never serve:
//
//   node --test web/tests/serve_test.mjs
import { execFile } from "node:child_process";
import {
  chmodSync,
  mkdirSync,
  mkdtempSync,
  rmSync,
  symlinkSync,
  utimesSync,
  writeFileSync,
} from "node:fs";
import { createServer } from "node:net";
import { networkInterfaces, tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import assert from "node:assert/strict";

import { serveFolder } from "../serve.mjs";
import { httpRequest } from "./http_request.mjs";

const serveScript = fileURLToPath(new URL("../serve.mjs", import.meta.url));
const policy = "default-src 'none'; script-src 'self'";
const secret = "SECRET outside the site";

// The site: index.html, a file named after its content with its compressed forms, a font, a
// licence, links inside and out of it, and a loop of links. Beside it, a secret, and a sibling
// folder whose name begins with the site's.
const top = mkdtempSync(join(tmpdir(), "serve-test-"));
const site = join(top, "site");
const files = {
  "index.html": `<!doctype html><meta http-equiv="Content-Security-Policy" content="${policy}"><p>${"page ".repeat(200)}`,
  "page.0123abcd89.js": `console.log(${JSON.stringify("script ".repeat(300))});`,
  "series.0123abcd89.wasm": "\0asm wasm bytes",
  "series-mono.0123abcd89.woff": "wOFF font bytes",
  "series.0123abcd89.css": "body { color: #aaaaaa; }",
  "icon.svg": "<svg xmlns='http://www.w3.org/2000/svg'/>",
  "icon-192.png": "\x89PNG picture bytes",
  "manifest.webmanifest": "{}",
  "licences/LICENSE": "Permission is hereby granted",
  "licences/xterm.js-LICENSE": "Copyright xterm.js",
  "forbidden.html": "not for reading",
};
const compressed = ["index.html", "page.0123abcd89.js"];
const lastModified = new Date("2026-01-02T03:04:05Z");

before(() => {
  mkdirSync(join(site, "licences"), { recursive: true });
  mkdirSync(join(top, "site-old"));
  writeFileSync(join(top, "secret.txt"), secret);
  writeFileSync(join(top, "site-old", "secret.txt"), secret);
  for (const [name, text] of Object.entries(files)) {
    writeFileSync(join(site, name), text);
    utimesSync(join(site, name), lastModified, lastModified);
  }
  for (const name of compressed) {
    writeFileSync(join(site, `${name}.gz`), gzipSync(files[name]));
    writeFileSync(join(site, `${name}.br`), brotliCompressSync(files[name]));
  }
  symlinkSync(join(top, "secret.txt"), join(site, "out.txt"));
  symlinkSync("../site-old", join(site, "old"));
  symlinkSync("index.html", join(site, "same.html"));
  symlinkSync("loop", join(site, "loop"));
  chmodSync(join(site, "forbidden.html"), 0);
});
after(() => rmSync(top, { recursive: true, force: true }));

let server;
let port;
before(async () => {
  const served = await serveFolder(site);
  server = served.server;
  port = server.address().port;
});
after(() => server.close());

const get = (path, { method, headers = {}, host = "127.0.0.1", connectTo } = {}) =>
  httpRequest({ host: connectTo, port, path, method, headers: { Host: `${host}:${port}`, ...headers } });

const decoded = ({ headers, body }) =>
  ({ br: brotliDecompressSync, gzip: gunzipSync })[headers["content-encoding"]]?.(body) ?? body;

describe("encodings", () => {
  const cases = [
    ["gzip, deflate, br", "br"],
    ["br", "br"],
    ["BR", "br"],
    ["gzip", "gzip"],
    ["gzip;q=0.5, br;q=0", "gzip"],
    ["br;q=0", undefined],
    ["*", undefined],
    ["identity", undefined],
    [undefined, undefined],
    ["", undefined],
    ["br;q=2", undefined],
    ["gzip;level", undefined],
    ["br, gzip;q=x", undefined],
    ["b r, gzip", undefined],
  ];
  for (const [acceptEncoding, expected] of cases) {
    test(`Accept-Encoding ${JSON.stringify(acceptEncoding)} gets ${expected ?? "identity"}`, async () => {
      const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
      for (const name of compressed) {
        const response = await get(`/${name}`, { headers });
        assert.equal(response.status, 200);
        assert.equal(response.headers["content-encoding"], expected);
        assert.equal(response.headers.vary, "Accept-Encoding");
        assert.equal(Number(response.headers["content-length"]), response.body.length);
        assert.equal(decoded(response).toString(), files[name]);
      }
    });
  }

  test("a file without compressed forms goes out as it is, with no Vary", async () => {
    const response = await get("/series-mono.0123abcd89.woff", { headers: { "Accept-Encoding": "br, gzip" } });
    assert.equal(response.headers["content-encoding"], undefined);
    assert.equal(response.headers.vary, undefined);
    assert.equal(response.body.toString(), files["series-mono.0123abcd89.woff"]);
  });
});

describe("revalidation", () => {
  const encodings = ["br", "gzip", "identity"];

  test("each encoding has an ETag of its own, and each answers If-None-Match with 304", async () => {
    const tags = [];
    for (const encoding of encodings) {
      const first = await get("/index.html", { headers: { "Accept-Encoding": encoding } });
      assert.match(first.headers.etag, /^"[^"]+"$/);
      tags.push(first.headers.etag);
      const again = await get("/index.html", {
        headers: { "Accept-Encoding": encoding, "If-None-Match": first.headers.etag },
      });
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
      assert.equal(again.headers.etag, first.headers.etag);
      assert.equal(again.headers["cache-control"], "no-cache");
    }
    assert.equal(new Set(tags).size, encodings.length);
    // Another encoding's tag does not stand for this one.
    const other = await get("/index.html", { headers: { "Accept-Encoding": "gzip", "If-None-Match": tags[0] } });
    assert.equal(other.status, 200);
    const listed = await get("/index.html", { headers: { "If-None-Match": `"x", W/${tags[2]}` } });
    assert.equal(listed.status, 304);
  });

  test("If-Modified-Since answers 304 unless the file changed after it; If-None-Match decides", async () => {
    const first = await get("/licences/LICENSE");
    assert.equal(first.headers["last-modified"], lastModified.toUTCString());
    const cases = [
      [{ "If-Modified-Since": first.headers["last-modified"] }, 304],
      [{ "If-Modified-Since": new Date(lastModified.getTime() + 60000).toUTCString() }, 304],
      [{ "If-Modified-Since": new Date(lastModified.getTime() - 60000).toUTCString() }, 200],
      [{ "If-Modified-Since": "not a date" }, 200],
      [{ "If-Modified-Since": first.headers["last-modified"], "If-None-Match": '"another"' }, 200],
      [{ "If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT", "If-None-Match": first.headers.etag }, 304],
    ];
    for (const [headers, status] of cases) {
      assert.equal((await get("/licences/LICENSE", { headers })).status, status, JSON.stringify(headers));
    }
  });
});

test("the cache rules, the types, nosniff, and the page's policy as a header of a document", async () => {
  const year = "public, max-age=31536000, immutable";
  const cases = [
    ["/", "text/html; charset=utf-8", "no-cache"],
    ["/index.html", "text/html; charset=utf-8", "no-cache"],
    ["/page.0123abcd89.js", "text/javascript; charset=utf-8", year],
    ["/series.0123abcd89.wasm", "application/wasm", year],
    ["/series-mono.0123abcd89.woff", "font/woff", year],
    ["/series.0123abcd89.css", "text/css; charset=utf-8", year],
    ["/icon.svg", "image/svg+xml", "no-cache"],
    ["/icon-192.png", "image/png", "no-cache"],
    ["/manifest.webmanifest", "application/manifest+json", "no-cache"],
    ["/licences/LICENSE", "text/plain; charset=utf-8", "no-cache"],
    ["/licences/xterm.js-LICENSE", "text/plain; charset=utf-8", "no-cache"],
  ];
  for (const [path, type, cacheControl] of cases) {
    const { status, headers } = await get(path);
    assert.equal(status, 200, path);
    assert.equal(headers["content-type"], type, path);
    assert.equal(headers["cache-control"], cacheControl, path);
    assert.equal(headers["x-content-type-options"], "nosniff", path);
    const document = /^(text\/html|image\/svg)/.test(type);
    assert.equal(headers["content-security-policy"], document ? policy : undefined, path);
  }
  assert.equal((await get("/nothing.html")).headers["x-content-type-options"], "nosniff");
});

describe("methods", () => {
  test("HEAD has the headers of GET and no body", async () => {
    const headers = { "Accept-Encoding": "gzip" };
    const whole = await get("/page.0123abcd89.js", { headers });
    const head = await get("/page.0123abcd89.js", { method: "HEAD", headers });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    for (const name of ["content-type", "content-length", "content-encoding", "etag", "last-modified", "cache-control"]) {
      assert.equal(head.headers[name], whole.headers[name], name);
    }
  });

  test("any other method gets 405 with Allow", async () => {
    for (const method of ["POST", "PUT", "DELETE", "TRACE", "PATCH", "PROPFIND", "OPTIONS"]) {
      const response = await get("/index.html", { method });
      assert.equal(response.status, 405, method);
      assert.equal(response.headers.allow, "GET, HEAD", method);
      assert.equal(response.body.length, 0, method);
    }
  });
});

describe("paths that try to leave the site", () => {
  const cases = [
    "/../secret.txt",
    "/%2e%2e/secret.txt",
    "/%2E%2E/secret.txt",
    "/.%2e/secret.txt",
    "/..%2fsecret.txt",
    "/%2e%2e%2fsecret.txt",
    "/..\\secret.txt",
    "/%5c..%5csecret.txt",
    "/..%5csecret.txt",
    "/%00",
    "/index.html%00.js",
    "/out.txt",
    "/old/secret.txt",
    "/../site-old/secret.txt",
    "/%2e%2e/site-old/secret.txt",
    "//..//secret.txt",
    "http://127.0.0.1/../secret.txt",
  ];
  for (const path of cases) {
    test(path, async () => {
      const response = await get(path);
      assert.ok([400, 404].includes(response.status), `status ${response.status}`);
      assert.ok(!response.body.toString().includes("SECRET"));
    });
  }

  test("a link that stays inside is followed", async () => {
    const response = await get("/same.html");
    assert.equal(response.status, 200);
    assert.equal(response.body.toString(), files["index.html"]);
  });
});

test("it listens on 127.0.0.1 alone", async () => {
  assert.equal(server.address().address, "127.0.0.1");
  const elsewhere = ["::1", "127.0.0.2"];
  for (const [name, addresses] of Object.entries(networkInterfaces())) {
    for (const { address, internal, scopeid } of addresses) {
      if (!internal) elsewhere.push(scopeid ? `${address}%${name}` : address);
    }
  }
  for (const address of elsewhere) {
    await assert.rejects(get("/", { connectTo: address }), /ECONNREFUSED|EADDRNOTAVAIL|ENETUNREACH/, address);
  }
});

describe("no request ends the server", () => {
  const cases = [
    ["/page.0123abcd89.js/x", 404],
    ["/%00", 400],
    [`/${"a".repeat(256)}`, 404],
    [`/${"a".repeat(256)}/index.html`, 404],
    ["/loop", 404],
    ["/loop/index.html", 404],
    ["/%ff%fe", 400],
    ["/%", 400],
    ["/licences", 404],
    ["/licences/", 404],
  ];
  // A file it may not read is forbidden; root reads everything, so the case needs another user.
  if (process.getuid() !== 0) cases.push(["/forbidden.html", 403]);
  for (const [path, status] of cases) {
    test(`${path.slice(0, 40)} gets ${status}, and the next request its page`, async () => {
      assert.equal((await get(path)).status, status);
      assert.equal((await get("/index.html")).status, 200);
    });
  }
});

test("another Host is misdirected (421)", async () => {
  for (const host of ["evil.example", "127.0.0.1.evil.example", "192.168.0.1"]) {
    assert.equal((await get("/", { host })).status, 421, host);
  }
  const wrongPort = await get("/", { headers: { Host: `127.0.0.1:${port + 1}` } });
  assert.equal(wrongPort.status, 421);
  const noPort = await get("/", { headers: { Host: "localhost" } });
  assert.equal(noPort.status, 421);
  assert.equal((await get("/", { host: "localhost" })).status, 200);
  assert.equal((await get("/", { host: "LOCALHOST" })).status, 200);
});

describe("the command line", () => {
  const run = (...args) =>
    new Promise((resolve) =>
      execFile("node", [serveScript, ...args], { timeout: 10000 }, (error, stdout, stderr) =>
        resolve({ status: error?.code ?? 0, stdout, stderr })));
  const oneLine = (stderr) => {
    assert.equal(stderr.trim().split("\n").length, 1, stderr);
    assert.doesNotMatch(stderr, /^\s+at /m);
  };

  for (const badPort of ["abc", "-1", "99999", "1.5", ""]) {
    test(`a port of ${JSON.stringify(badPort)}: one line and status 2`, async () => {
      const { status, stderr } = await run(site, badPort);
      assert.equal(status, 2);
      oneLine(stderr);
    });
  }

  test("a busy port: one line and status 1", async () => {
    const busy = createServer();
    await new Promise((listening) => busy.listen(0, "127.0.0.1", listening));
    const { status, stderr } = await run(site, String(busy.address().port));
    busy.close();
    assert.equal(status, 1);
    oneLine(stderr);
  });
});
