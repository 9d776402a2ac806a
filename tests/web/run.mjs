// The web page's tests, in Debian's chromium (headless, WebGL through SwiftShader) driven by
// playwright-core: the Title draws, a whole question by taps, the store across a reload and a
// killed tab, the app offline through its service worker, store records equal to the desktop's,
// a damaged store and a broken layout reported as the desktop reports them, My readings, a port in
// use said in one line, the notices, the answer card shared as a file (or downloaded where the
// browser cannot share it), the sound's way out (sound.mjs), and (in store-and-leaving.mjs) one
// live tab per store, its notices, the back gesture and leaving. Run by `./test --web`: node tests/web/run.mjs [PART-OF-A-NAME]
// (VELMORA_WEB_BUILD_DIR, VELMORA_DESKTOP).
import assert from "node:assert/strict";
import {execFileSync, spawnSync} from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {serve} from "../../scripts/web/serve.mjs";
import {chromiumArgs} from "./browser.mjs";
import {linksTests} from "./links.mjs";
import {mirrorTests} from "./mirror.mjs";
import {phoneTests} from "./phone.mjs";
import {readPng} from "./png.mjs";
import {readingsTests} from "./readings.mjs";
import {processorTests, soundTests} from "./sound.mjs";
import {titleDifferences} from "./title.mjs";
import {storeAndLeavingTests} from "./store-and-leaving.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const build = path.resolve(process.env.VELMORA_WEB_BUILD_DIR || path.join(root, "build-web"));
const desktop = process.env.VELMORA_DESKTOP || path.join(root, "build", "velmora");
const output = path.join(build, "test-output");
const {chromium} = await import(path.join(build, "npm/node_modules/playwright-core/index.mjs"));

// The layout's controls, in layout pixels (the test window is the layout's 540x960).
const at = {StartBTN: [270, 450], NewGameBTN: [270, 705], CevapBTN: [270, 810], CardBTN: [440, 715]};

fs.mkdirSync(output, {recursive: true});
const browser = await chromium.launch({executablePath: "/usr/bin/chromium", args: chromiumArgs});
// The site alone, as a web server would host it: a file the page needs but site/ lacks fails here.
const {url, server} =
  await serve(path.join(build, "site"), {extra: {"/tests/": path.join(root, "tests")}});

// A page of its own context (its own storage) or of `context`; its console lines are collected.
async function open(context, query = "") {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  page.lines = lines;
  // Generous: headless chromium draws on the CPU (SwiftShader), at about 30 frames a second here,
  // and a scenario's "wait" counts frames at 60 a second.
  // The first line from index `from` on that matches.
  page.waitForLine = async (pattern, timeout = 90000, from = 0) => {
    const start = Date.now();
    for (;;) {
      const line = lines.slice(from).find((l) => pattern.test(l));
      if (line) return line;
      if (Date.now() - start > timeout)
        throw new Error(`no console line matches ${pattern} in ${timeout} ms; got:\n${lines.join("\n")}`);
      await page.waitForTimeout(50);
    }
  };
  await page.goto(url + query, {waitUntil: "domcontentloaded"});
  return page;
}

// The service worker only where it is the subject: a tab killed with its worker leaves the next
// navigation of the context waiting for a worker that does not come back.
const newContext = ({serviceWorkers = "block"} = {}) =>
  browser.newContext({viewport: {width: 540, height: 960}, serviceWorkers});
const scenario = (name, prefs) =>
  `?scenario=/tests/web/scenarios/${name}.scenario&prefs=${prefs}&seed=7&language=tr`;
const tap = (page, name) => page.mouse.click(...at[name]);

// The page marks the app's screen after each of its frames; two animation frames later the frame
// that marked it has been presented, and a screenshot shows it.
async function screenDrawn(page, screen) {
  await page.waitForFunction((s) => document.documentElement.dataset.screen === s, screen, {timeout: 90000});
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

function expectPanels(png, label) {
  assert.deepEqual(titleDifferences(png, label), []);
}

// Taps from the Title to an answer shown; returns the index of the first line of the countdown. A
// tap, then the page's own line that shows it took (the scenario prints every second), so a slow
// machine only makes the test slower.
async function answerByTaps(page) {
  const tapAndWait = async (name, pattern) => {
    const from = page.lines.length;
    await tap(page, name);
    await page.waitForLine(pattern, undefined, from);
  };
  await page.waitForLine(/screen="Title Screen"/);
  await tapAndWait("StartBTN", /screen="Start Screen"/);
  const counting = page.lines.length;
  await tapAndWait("NewGameBTN", /screen="x"/);
  // The countdown's end: its answer button usable.
  await page.waitForLine(/ CevapBTN active=true interactable=true /, undefined, counting);
  await tapAndWait("CevapBTN", /screen="Cevap Screen"/);
  return counting;
}

// Where the browser shares files, navigator.share is recorded instead of showing a sheet.
const recordShares = () => {
  window.sharedFiles = [];
  navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
  navigator.share = async (data) => {
    for (const file of data.files || [])
      window.sharedFiles.push({name: file.name, type: file.type,
        bytes: Array.from(new Uint8Array(await file.arrayBuffer()))});
  };
};

const tests = {
  async "the Title draws, its panels as on the desktop"() {
    const context = await newContext();
    const page = await open(context, "?prefs=title&seed=7&language=tr");
    await screenDrawn(page, "Title Screen");
    const file = path.join(output, "title.png");
    await page.screenshot({path: file});
    expectPanels(readPng(file), "web title");
    await context.close();
  },

  // The renderer takes the pictures from the browser's decoder, or from the app's own where the
  // browser gives none: either way they must be the files' own pixels with straight alpha (a
  // premultiplying decoder loses the colour of transparent pixels, which filtering shows at edges).
  async "the Title's pictures are the files' own pixels, decoded by the browser or by the app"() {
    const shown = ["background", "logo", "spark"].map((name) => `assets/images/${name}.png`);
    const digest = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");
    const files = shown.map((name) => readPng(path.join(build, name)));
    const want = files.map((png) => digest(png.pixels));
    const sizes = files.map((png) => [png.width, png.height]);
    for (const browserDecodes of [true, false]) {
      const context = await newContext();
      if (!browserDecodes) await context.addInitScript(() => { window.Worker = undefined; });
      const page = await open(context, "?prefs=pictures&seed=7&language=tr");
      await screenDrawn(page, "Title Screen");
      // Every texture of the page's GL context read back at each of the files' sizes.
      const read = () => page.evaluate(async ([sizes, shown]) => {
        const gl = GLctx, framebuffer = gl.createFramebuffer(), got = [];
        gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
        for (const texture of GL.textures.filter(Boolean)) {
          gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
          if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE) continue;
          for (const [width, height] of sizes) {
            const pixels = new Uint8Array(width * height * 4);
            gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
            const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", pixels));
            got.push([...hash].map((b) => b.toString(16).padStart(2, "0")).join(""));
          }
        }
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        return {got, waiting: shown.filter((name) => ("/" + name) in Module.pictures)};
      }, [sizes, shown]);
      // A picture is taken when it is first drawn: the first spark comes a few frames after the
      // first frame.
      let got, waiting;
      for (const start = Date.now(); ; await page.waitForTimeout(50)) {
        ({got, waiting} = await read());
        if ((waiting.length === 0 && want.every((w) => got.includes(w))) || Date.now() - start > 30000) break;
      }
      const how = browserDecodes ? "decoded by the browser" : "decoded by the app";
      shown.forEach((name, i) => assert.ok(got.includes(want[i]), `${name}, ${how}: no texture has its pixels`));
      assert.deepEqual(waiting, [], `pictures ${how} but left to the app`);
      await context.close();
    }
  },

  async "a whole question by taps; the store keeps 2/3 at the next visit"() {
    const context = await newContext();
    const page = await open(context, scenario("question", "question"));
    const counting = await answerByTaps(page);
    const answered = page.lines.findIndex((l, i) => i >= counting && /screen="Cevap Screen"/.test(l));
    await page.waitForLine(/ Cevap active=/, undefined, answered);
    const out = page.lines.filter((l) => /^t=/.test(l));
    for (const line of out) assert.match(line, /^t=\d+\.\d{3} \S/, "an output line as the desktop prints it");
    const screens = [...new Set(out.filter((l) => / screen=/.test(l)).map((l) => l.replace(/^t=\S+ /, "")))];
    assert.deepEqual(screens, ['screen="Title Screen"', 'screen="Start Screen"', 'screen="x"',
      'screen="Cevap Screen"'], out.join("\n"));
    const after = page.lines.slice(answered);
    assert.match(after.find((l) => / lives=/.test(l)), / lives=2\/3 /);
    const answer = after.find((l) => / Cevap active=true text=/.test(l));
    assert.ok(answer, "the answer shows:\n" + out.join("\n"));
    const sentence = JSON.parse(answer.match(/ text=("(?:[^"\\]|\\.)*")/)[1]);
    const corpus = fs.readFileSync(path.join(root, "content/answers.tsv"), "utf8");
    assert.ok(corpus.includes(sentence), `"${sentence}" is an answer of the corpus`);
    await page.close();

    const next = await open(context, scenario("lives", "question"));
    assert.match(await next.waitForLine(/ lives=/), / lives=2\/3 /);
    // The answer is kept among the readings, under their own key.
    const readings = await next.evaluate(() => JSON.parse(localStorage.getItem("velmora-readings:question")));
    assert.deepEqual(readings.map((r) => [r.category, r.language, r.text]), [["general", "tr", sentence]]);
    await context.close();
  },

  async "the answer card goes to the share sheet as a PNG file, else to a download"() {
    for (const canShare of [true, false]) {
      const context = await newContext();
      if (canShare) await context.addInitScript(recordShares);
      else await context.addInitScript(() => { delete Navigator.prototype.canShare; });
      const page = await open(context, scenario("question", "card-" + canShare));
      await answerByTaps(page);
      const from = page.lines.length;
      const download = canShare ? null : page.waitForEvent("download", {timeout: 90000});
      await tap(page, "CardBTN");
      const line = await page.waitForLine(/ card /, undefined, from);
      assert.match(line, /^t=\d+\.\d{3} card velmora-\d{8}-\d{6}\.png$/);
      const name = line.split(" ").pop();
      let file;
      if (canShare) {
        await page.waitForFunction(() => window.sharedFiles.length > 0, null, {timeout: 30000});
        const [shared] = await page.evaluate(() => window.sharedFiles);
        assert.equal(shared.name, name);
        assert.equal(shared.type, "image/png");
        file = path.join(output, "shared-card.png");
        fs.writeFileSync(file, Buffer.from(shared.bytes));
      } else {
        const got = await download;
        assert.equal(got.suggestedFilename(), name);
        file = path.join(output, "downloaded-card.png");
        await got.saveAs(file);
      }
      const png = readPng(file);
      assert.deepEqual([png.width, png.height], [1080, 1920]);
      await context.close();
    }
  },

  async "a life used and the tab killed at the line that shows it stays used"() {
    const context = await newContext();
    const page = await open(context, scenario("use-a-life", "killed"));
    assert.match(await page.waitForLine(/ lives=/), / lives=2\/3 /);
    // The tab's renderer dies as a killed process does: no unload, nothing more runs.
    await page.goto("chrome://crash").catch(() => {});
    const next = await open(context, scenario("lives", "killed"));
    assert.match(await next.waitForLine(/ lives=/), / lives=2\/3 /);
    await context.close();
  },

  async "the store's records are the desktop's, byte for byte"() {
    const context = await newContext();
    const page = await open(context, scenario("records", "records"));
    await page.waitForLine(/ screen=/);  // printed after the records
    const web = page.lines.filter((l) => / pref /.test(l)).map((l) => l.replace(/^t=\S+ /, ""));
    await context.close();
    // Two desktop runs at different clocks tell the records that hold a time from the others.
    const run = (clock) => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-web-test-"));
      try {
        return execFileSync(desktop, ["--headless", "--prefs", path.join(dir, "prefs.db"),
          "--scenario", path.join(root, "tests/web/scenarios/records.scenario"), "--seed", "7",
          "--language", "tr", "--device-clock-ms", String(clock)], {encoding: "utf8"})
          .split("\n").filter((l) => / pref /.test(l)).map((l) => l.replace(/^t=\S+ /, ""));
      } finally {
        fs.rmSync(dir, {recursive: true, force: true});
      }
    };
    const a = run(3600000), b = run(7200000);
    const name = (l) => l.split(" ")[1];
    assert.deepEqual(web.map(name), a.map(name), "the same record names");
    const steady = a.filter((l, i) => l === b[i]);
    assert.ok(steady.length > 0, "some records do not depend on the clock");
    for (const line of steady) assert.ok(web.includes(line), `the web store has ${line}`);
  },

  // What the app catches, the page catches too: a store whose records are damaged is read as
  // empty, with the reader's message, and the app goes on; a broken layout gives its message.
  async "a damaged store and a broken layout give the desktop's messages"() {
    const context = await newContext();
    const first = await open(context, scenario("lives", "damaged"));
    assert.match(await first.waitForLine(/ lives=/), / lives=3\/3 /);
    // The quit after it ran in the same task: what it stores is stored by now.
    await first.evaluate(() => {
      const key = "velmora-prefs:damaged", stored = JSON.parse(localStorage.getItem(key));
      for (const name of Object.keys(stored))
        if (typeof stored[name] === "string") stored[name] = "%" + stored[name];
      localStorage.setItem(key, JSON.stringify(stored));
    });
    await first.close();
    const next = await open(context, scenario("lives", "damaged"));
    assert.match(await next.waitForLine(/ lives=/), / lives=3\/3 /);
    assert.ok(next.lines.some((l) => /Decrypt Exception: not Base64/.test(l)), next.lines.join("\n"));
    await context.close();

    const broken = await newContext();
    await broken.addInitScript(() => {
      let module;
      Object.defineProperty(window, "Module", {configurable: true, get: () => module, set: (m) => {
        module = m;
        m.onRuntimeInitialized = () => FS.writeFile("/assets/layout/main.json",
          '{"objects": [{"name": "A", "components": [{"type": "Text", "text": 5}]}]}');
      }});
    });
    const page = await open(broken, "?prefs=broken");
    assert.match(await page.waitForLine(/^velmora: layout/),
      /^velmora: layout main.json: \/A: Text.text: expects a text, not 5$/);
    await broken.close();
  },

  ...phoneTests({browser, url, output}),
  ...mirrorTests({browser, url, root}),
  ...readingsTests({newContext, open}),
  ...storeAndLeavingTests({browser, open, newContext, url}),
  ...linksTests({open, newContext, url}),
  ...soundTests({newContext, open, tap}),
  ...processorTests({site: path.join(build, "site")}),

  // `./run --web` on a port that another server holds: one line that names the option, no stack.
  async "a port in use is said in one line that names the option"() {
    const port = String(server.address().port);
    const run = spawnSync(process.execPath,
      [path.join(root, "scripts/web/serve.mjs"), path.join(build, "site"), port], {timeout: 10000});
    assert.equal(run.status, 1, `the second server: ${run.stdout}${run.stderr}`);
    const lines = run.stderr.toString().trim().split("\n");
    assert.equal(lines.length, 1, run.stderr.toString());
    assert.match(lines[0], new RegExp(`port ${port} .*in use.*--port N.*VELMORA_WEB_PORT`));
  },

  // Their notices travel with the libraries, fonts and runtime the page is made of.
  async "the About panel's line opens the page's notices in a tab of their own"() {
    const context = await newContext();
    const page = await open(context, scenario("notices", "notices"));
    const notices = await page.waitForEvent("popup", {timeout: 90000});
    await notices.waitForLoadState();
    assert.equal(new URL(notices.url()).pathname, "/notices.txt");
    const text = await notices.evaluate(() => document.body.innerText);
    for (const name of ["SDL2", "RE2", "Mbed TLS", "stb_truetype", "nlohmann", "DejaVu", "Emscripten",
      "musl", "libc++", "TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION"])
      assert.ok(text.includes(name), `the notices name ${name}`);
    assert.match(page.url(), /scenario=/, "the app's tab stays where it is");
    await context.close();
  },

  // Last: it stops the server.
  async "offline after the first visit, through the service worker"() {
    const context = await newContext({serviceWorkers: "allow"});
    const page = await open(context, "?prefs=offline");
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 10000})
      .catch(() => page.reload());  // the first visit's page is not yet controlled
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload();
    await screenDrawn(page, "Title Screen");
    const file = path.join(output, "offline.png");
    await page.screenshot({path: file});
    expectPanels(readPng(file), "offline title");
    assert.ok(await page.evaluate(async () => (await fetch("notices.txt")).ok), "the notices offline");
    await context.close();
  },
};

let failed = 0;
// An argument picks the tests whose names contain it.
const only = process.argv[2] || "";
for (const [name, test] of Object.entries(tests).filter(([n]) => n.includes(only))) {
  const start = Date.now();
  try {
    await test();
    console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL ${name}\n${error.stack || error}`);
  }
}
await browser.close();
server.close();
console.log(failed ? `web tests: ${failed} failed` : "web tests: all passed");
process.exit(failed ? 1 : 0);
