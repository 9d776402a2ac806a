// A static file server for the web build, on 127.0.0.1 only (a secure context, so the service
// worker registers). `node scripts/web/serve.mjs [DIR [PORT]]` (default build-web/site, 8080)
// prints the address; the browser tests import serve() to start and stop it themselves. Extra roots
// map a path prefix to a folder.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {fileURLToPath} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
  ".data": "application/octet-stream", ".scenario": "text/plain; charset=utf-8",
};

// Compressed once per file version, as a host's cache would keep it.
const gzipCache = new Map();
function gzipped(file, body) {
  const key = file + ":" + fs.statSync(file).mtimeMs;
  if (!gzipCache.has(key)) gzipCache.set(key, zlib.gzipSync(body));
  return gzipCache.get(key);
}

// Serves `root` (and each {prefix: folder} of `extra`) on `port` (0: any free one). Resolves to
// {url, server}. Files go gzipped to clients that take it, as a real host would send them.
export function serve(root, {port = 0, extra = {}} = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    let pathname = decodeURIComponent(url.pathname);
    let base = root;
    for (const [prefix, folder] of Object.entries(extra)) {
      if (pathname.startsWith(prefix)) {
        base = folder;
        pathname = pathname.slice(prefix.length - 1);
      }
    }
    if (pathname.endsWith("/")) pathname += "index.html";
    const file = path.join(base, path.normalize(pathname));
    if (!file.startsWith(path.resolve(base) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = {"Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache"};
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        headers["Content-Encoding"] = "gzip";
        body = gzipped(file, body);
      }
      response.writeHead(200, headers).end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.on("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, server});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = path.resolve(process.argv[2] || "build-web/site");
  const port = Number(process.argv[3] || 8080);
  try {
    const {url} = await serve(root, {port});
    console.log(`Velmora in the browser: ${url}  (Ctrl+C stops it)`);
  } catch (error) {
    // One line that says what to do, not Node's stack.
    const why = error.code === "EADDRINUSE" ? `port ${port} on 127.0.0.1 is in use`
      : error.code === "EACCES" ? `port ${port} on 127.0.0.1 may not be used by this user`
      : `cannot serve on port ${port}: ${error.message}`;
    console.error(`web: ${why}; pick another with ./run --web --port N (or VELMORA_WEB_PORT=N)`);
    process.exit(1);
  }
}
