// Serves a folder (the built site) on 127.0.0.1 at a free port, or the port given, until ended:
//
//   node serve.mjs build-web/site [PORT]
//
// Only files inside the folder are served, and only to this machine.
import { readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".woff": "font/woff",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

const isFile = (path) => statSync(path, { throwIfNoEntry: false })?.isFile() ?? false;

// Starts serving `folder`; resolves to the server and its address.
export async function serveFolder(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    let path;
    try {
      path = resolve(root, "." + decodeURIComponent(new URL(request.url, "http://host").pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path !== root && !path.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    if (!isFile(path) && isFile(join(path, "index.html"))) path = join(path, "index.html");
    if (!isFile(path)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[extname(path)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    response.end(readFileSync(path));
  });
  await new Promise((listening) => server.listen(port, "127.0.0.1", listening));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !isFile(join(folder, "index.html"))) {
    console.error("usage: node serve.mjs SITE_FOLDER [PORT]  (the folder holds index.html)");
    process.exit(2);
  }
  const { url } = await serveFolder(folder, Number(port ?? 0));
  console.log(url);
  console.error("Open that address in a browser; Ctrl+C stops the server.");
}
