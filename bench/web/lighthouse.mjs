// Lighthouse's audits of the page on a phone's emulation (393x851 CSS px, 2.75 device pixels to
// one, touch). Accessibility, with a current Lighthouse: a user flow in each language, the Title by
// navigation, then Start, the countdown, an answer, Extras, My readings, About and, two answers
// later, Start with no energy left as snapshots, reached by clicking the mirror's buttons (a
// screen reader's clicks). Installability, with Lighthouse 11 (the last with the PWA audits:
// installable-manifest, maskable-icon, ...), on the Title.
// Lighthouse is a measuring tool, not a dependency of the page or its tests: install it outside the
// tree, then, after `./test --web`:
//   mkdir -p /tmp/lh /tmp/lh11
//   (cd /tmp/lh && npm i lighthouse) && (cd /tmp/lh11 && npm i lighthouse@11)
//   LIGHTHOUSE_DIR=/tmp/lh LIGHTHOUSE11_DIR=/tmp/lh11 node bench/web/lighthouse.mjs [REPORT-PREFIX]
// (either directory alone runs its part; 13.x asks for node 22 and ran on 20 here). Prints each
// step's score and the audits that failed; REPORT-PREFIX.*.html keeps the reports.
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";
import {serve} from "../../scripts/web/serve.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const build = path.resolve(process.env.VELMORA_WEB_BUILD_DIR || path.join(root, "build-web"));
const prefix = process.argv[2];

// Lighthouse and the puppeteer it was made with, from an npm folder outside the tree.
async function load(dir) {
  const modules = path.join(path.resolve(dir), "node_modules");
  const manifest = (name) => JSON.parse(fs.readFileSync(path.join(modules, name, "package.json"), "utf8"));
  // A package's module entry: its exports' import, else its main.
  const from = (name) => {
    const m = manifest(name);
    return import(pathToFileURL(path.join(modules, name, m.exports?.["."]?.import || m.main)));
  };
  const {default: puppeteer} = await from("puppeteer-core");
  const version = manifest("lighthouse").version;
  const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium", headless: true,
    args: process.getuid?.() === 0 ? ["--no-sandbox"] : []});
  const page = async () => {
    const p = await browser.newPage();
    // The phone for every step (Lighthouse's own emulation holds for its navigations only).
    await p.emulate({viewport: {width: 393, height: 851, deviceScaleFactor: 2.75, isMobile: true,
      hasTouch: true}, userAgent: (await browser.userAgent()).replace(/\(X11;[^)]*\)/, "(Linux; Android 14)") + " Mobile"});
    return p;
  };
  return {lighthouse: await from("lighthouse"), browser, page,
    name: `Lighthouse ${version}, ${await browser.version()}`};
}

const settings = (categories) => ({onlyCategories: categories, formFactor: "mobile",
  screenEmulation: {disabled: true}});

function report(what, lhr, category) {
  const failed = category.auditRefs.map((ref) => lhr.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1)
    .map((a) => `${a.id} (${(a.details?.items || []).map((i) => i.node?.snippet).join(" ")})`);
  console.log(`${what}: ${Math.round(category.score * 100)}` + (failed.length ? `, failed: ${failed.join("; ")}` : ""));
}

const words = {
  tr: {start: "BAŞLA", ask: "CEVAP VER", see: "CEVABI GÖR", extras: "EKSTRALAR", readings: "CEVAPLARIM",
    about: "HAKKINDA", freeLife: "BEDAVA ENERJİ KAZAN"},
  en: {start: "START", ask: "ANSWER ME", see: "SEE THE ANSWER", extras: "EXTRAS", readings: "MY READINGS",
    about: "ABOUT", freeLife: "EARN A FREE ENERGY"},
};

async function accessibility({lighthouse, page: newPage}, url) {
  for (const [language, name] of Object.entries(words)) {
    const page = await newPage();
    const flow = await lighthouse.startFlow(page, {config: {extends: "lighthouse:default",
      settings: settings(["accessibility"])}});
    // A screen reader's click on the mirror's button of that name, or the back key; then, once the
    // app is on `screenName` and its opening has settled (the mirror's boxes stood still for ten
    // frames), a snapshot named `step` if given.
    const go = async (label, screenName, step) => {
      if (label === "back") {
        await page.keyboard.press("Escape");
      } else {
        const button = await page.waitForFunction((label) => [...document.querySelectorAll("#mirror button")]
          .find((b) => b.textContent === label), {timeout: 90000}, label);
        await button.evaluate((b) => b.click());
      }
      await page.waitForFunction((s) => document.documentElement.dataset.screen === s, {timeout: 90000}, screenName);
      await page.evaluate(async () => {
        const boxes = () => [...document.querySelectorAll("#mirror > *")].map((e) => e.style.cssText).join();
        for (let still = 0, last = ""; still < 10;) {
          await new Promise(requestAnimationFrame);
          const now = boxes();
          still = now === last ? still + 1 : 0;
          last = now;
        }
      });
      if (step) await flow.snapshot({name: step});
    };

    await flow.navigate(url + `?prefs=lighthouse-${language}&language=${language}`, {name: "Title"});
    await page.waitForFunction(() => document.documentElement.dataset.screen === "Title Screen", {timeout: 90000});
    await go(name.start, "Start Screen", "Start");
    await go(name.ask, "x", "Countdown");
    await go(name.see, "Cevap Screen", "Answer");  // once the count is over
    await go("back", "Title Screen");
    await go(name.extras, "Extras Screen", "Extras");
    await go(name.readings, "Readings Screen", "My readings");
    await go("back", "Extras Screen");
    await go("back", "Title Screen");
    await go(name.about, "About Screen", "About");
    // Two answers more spend the last energy: Start then shows the free-life button and the time
    // to the next point instead of the ask button.
    await go("back", "Title Screen");
    for (let answer = 2; answer <= 3; ++answer) {
      await go(name.start, "Start Screen");
      await go(name.ask, "x");
      await go(name.see, "Cevap Screen");
      await go("back", "Title Screen");
    }
    await go(name.start, "Start Screen");
    await page.waitForFunction((label) => [...document.querySelectorAll("#mirror button")]
      .some((b) => b.textContent === label), {timeout: 90000}, name.freeLife);
    await flow.snapshot({name: "Start, no energy"});

    const result = await flow.createFlowResult();
    if (prefix) fs.writeFileSync(`${prefix}.accessibility.${language}.html`, await flow.generateReport());
    for (const step of result.steps)
      report(`accessibility ${language} ${step.name}`, step.lhr, step.lhr.categories.accessibility);
    await page.close();
  }
}

async function installability({lighthouse, page: newPage}, url) {
  const page = await newPage();
  // Lighthouse 11 stops at chromium 156's worklet targets (Target.getTargetInfo is not found on
  // them): the page plays through SDL's own audio path instead, which installing does not touch.
  await page.evaluateOnNewDocument(() => { delete window.AudioWorkletNode; });
  const result = await lighthouse.default(url + "?prefs=lighthouse-pwa", {output: "html"},
    {extends: "lighthouse:default", settings: settings(["pwa"])}, page);
  if (prefix) fs.writeFileSync(`${prefix}.pwa.html`, result.report);
  report("installability (PWA) Title", result.lhr, result.lhr.categories.pwa);
}

const {url, server} = await serve(path.join(build, "site"));
for (const [dir, run] of [[process.env.LIGHTHOUSE_DIR, accessibility], [process.env.LIGHTHOUSE11_DIR, installability]]) {
  if (!dir) continue;
  const tool = await load(dir);
  await run(tool, url);
  console.log(`  (${tool.name})`);
  await tool.browser.close();
}
server.close();
