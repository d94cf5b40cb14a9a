#!/usr/bin/env node
// Serves build-web/ on 127.0.0.1 for a browser: the WebAssembly type (a browser compiles it
// while it downloads only with that type), gzip for what compresses, no caching (every reload
// takes the latest build), and the files of the folder only.
//
//   node web/serve.js FOLDER [PORT]     (PORT 0 picks a free one; the address is printed)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".png": "image/png", ".ico": "image/x-icon",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".json"]);

function serve(root, port, host = "127.0.0.1") {
  root = fs.realpathSync(root);
  const cache = new Map();  // path -> {mtime, gz}
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep) || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(req.method === "GET" || req.method === "HEAD" ? 404 : 405).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      const ext = path.extname(file);
      const headers = {
        "Content-Type": types[ext] || "application/octet-stream",
        "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff",
      };
      const gzip = compressible.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
      const send = (body) => {
        headers["Content-Length"] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === "HEAD" ? undefined : body);
      };
      fs.readFile(file, (rerr, raw) => {
        if (rerr) { res.writeHead(500).end(); return; }
        if (!gzip) { send(raw); return; }
        const hit = cache.get(file);
        headers["Content-Encoding"] = "gzip";
        headers["Vary"] = "Accept-Encoding";
        if (hit && hit.mtime === st.mtimeMs) { send(hit.gz); return; }
        zlib.gzip(raw, { level: 9 }, (zerr, gz) => {
          if (zerr) { res.writeHead(500).end(); return; }
          cache.set(file, { mtime: st.mtimeMs, gz });
          send(gz);
        });
      });
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || "build-web";
  const port = Number(process.argv[3] || 8080);
  serve(root, port).then((server) => {
    const a = server.address();
    console.log(`Serving ${root} at http://${a.address}:${a.port}/index.html (Ctrl-C stops)`);
  });
}
