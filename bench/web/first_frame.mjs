// The web build's figures for the README, measured side by side in one run: the transfer size of
// the whole build (plain and gzip), and the time from navigation to the first drawn frame in
// headless chromium, of the app's page and of the bare SDL2 + GLES2 page (bare_page.c), in turns.
// node bench/web/first_frame.mjs [ROUNDS]  (after scripts/web/test has built and installed)
// VELMORA_WEB_BEFORE=DIR adds the page of another web build (a copy of an earlier one) to the
// same turns, for a before-and-after in one run.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {fileURLToPath} from "node:url";
import {serve} from "../../scripts/web/serve.mjs";
import {chromiumArgs} from "../../tests/web/browser.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const build = path.resolve(process.env.VELMORA_WEB_BUILD_DIR || path.join(root, "build-web"));
const rounds = Number(process.argv[2] || 9);
const {chromium} = await import(path.join(build, "npm/node_modules/playwright-core/index.mjs"));

// What a first visit transfers: every file the service worker caches.
const transferSize = (dir) => {
  const files = [...fs.readFileSync(path.join(dir, "sw.js"), "utf8").match(/const FILES = \[(.*)\];/)[1]
    .matchAll(/"([^"]+)"/g)].map((m) => m[1]).filter((f) => f !== "./");
  let plain = 0, gzip = 0;
  const perFile = [];
  for (const file of files) {
    const body = fs.readFileSync(path.join(dir, file));
    const packed = zlib.gzipSync(body, {level: 9}).length;
    plain += body.length;
    gzip += packed;
    perFile.push(`${file} ${(body.length / 1024).toFixed(0)}/${(packed / 1024).toFixed(0)}`);
  }
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  return `(${files.length} files): ${kb(plain)} plain, ${kb(gzip)} gzip -9\n` +
    `  each file, KB plain/gzip: ${perFile.join(", ")}`;
};

// The first frame: the first WebGL clear or draw, and the animation frame that presents it.
const watchFirstFrame = () => {
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ["clear", "drawArrays", "drawElements"]) {
      const original = proto[name];
      proto[name] = function (...args) {
        if (window.firstDraw === undefined) {
          window.firstDraw = performance.now();
          requestAnimationFrame(() => { window.firstFrame = performance.now(); });
        }
        return original.apply(this, args);
      };
    }
  }
};

const browser = await chromium.launch({executablePath: "/usr/bin/chromium", args: chromiumArgs});
const before = process.env.VELMORA_WEB_BEFORE && path.resolve(process.env.VELMORA_WEB_BEFORE);
const {url, server} = await serve(build, {extra: before ? {"/before/": before} : {}});
const pages = [["app", url + "?prefs=bench"], ["bare", url + "bare/"]];
if (before) pages.push(["before", url + "before/?prefs=bench"]);
const times = Object.fromEntries(pages.map(([name]) => [name, []]));
// The first round is not counted: the server compresses each file once, as a host has them ready.
for (let round = -1; round < rounds; ++round) {
  for (const [name, address] of pages) {
    const context = await browser.newContext({viewport: {width: 540, height: 960}, serviceWorkers: "block"});
    const page = await context.newPage();
    await page.addInitScript(watchFirstFrame);
    await page.goto(address);
    await page.waitForFunction(() => window.firstFrame !== undefined, null, {timeout: 60000});
    if (round >= 0) times[name].push(await page.evaluate(() => window.firstFrame));
    await context.close();
  }
}
await browser.close();
server.close();

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const app = median(times.app), bare = median(times.bare);
console.log(`transfer size of the whole build ${transferSize(build)}`);
if (before) console.log(`transfer size of the build in ${before} ${transferSize(before)}`);
console.log(`navigation to first drawn frame, median of ${rounds}: app ${app.toFixed(0)} ms, ` +
  `bare SDL2+GLES2 page ${bare.toFixed(0)} ms, ratio ${(app / bare).toFixed(2)}`);
if (before) {
  const earlier = median(times.before);
  console.log(`  the page of ${before}: ${earlier.toFixed(0)} ms, ratio ${(earlier / bare).toFixed(2)}`);
}
