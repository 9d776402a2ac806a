// Lighthouse's accessibility audits over the page's screens, as a user flow on a phone's emulation
// (393x851 CSS px, 2.75 device pixels to one, touch): the Title by navigation, then Start, the
// countdown, an answer, Extras, My readings and About as snapshots, reached by clicking the
// mirror's buttons (a screen reader's clicks), in both languages.
// Lighthouse is a measuring tool, not a dependency of the page or its tests: install it outside the
// tree, e.g. `mkdir -p /tmp/lh && cd /tmp/lh && npm i lighthouse` (13.x wants a newer node than
// Debian's; it ran on node 20 here), then, after `./test --web`:
//   LIGHTHOUSE_DIR=/tmp/lh node bench/web/lighthouse_flow.mjs [REPORT-PREFIX]
// Prints each step's score and the audits that failed; REPORT-PREFIX.LANG.html keeps the reports.
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";
import {serve} from "../../scripts/web/serve.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const build = path.resolve(process.env.VELMORA_WEB_BUILD_DIR || path.join(root, "build-web"));
const modules = path.join(path.resolve(process.env.LIGHTHOUSE_DIR || "/tmp/lh"), "node_modules");
const {startFlow} = await import(pathToFileURL(path.join(modules, "lighthouse/core/index.js")));
const {default: puppeteer} =
  await import(pathToFileURL(path.join(modules, "puppeteer-core/lib/puppeteer/puppeteer-core.js")));
const prefix = process.argv[2];

const words = {
  tr: {start: "BAŞLA", ask: "CEVAP VER", see: "CEVABI GÖR", extras: "EKSTRALAR", readings: "CEVAPLARIM",
    about: "HAKKINDA"},
  en: {start: "START", ask: "ANSWER ME", see: "SEE THE ANSWER", extras: "EXTRAS", readings: "MY READINGS",
    about: "ABOUT"},
};

const {url, server} = await serve(path.join(build, "site"));
const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium", headless: true,
  args: process.getuid?.() === 0 ? ["--no-sandbox"] : []});
for (const [language, name] of Object.entries(words)) {
  const page = await browser.newPage();
  // The phone for every step (Lighthouse's own emulation holds for its navigations only).
  await page.emulate({viewport: {width: 393, height: 851, deviceScaleFactor: 2.75, isMobile: true,
    hasTouch: true}, userAgent: (await browser.userAgent()).replace(/\(X11;[^)]*\)/, "(Linux; Android 14)") + " Mobile"});
  const flow = await startFlow(page, {config: {extends: "lighthouse:default",
    settings: {onlyCategories: ["accessibility"], formFactor: "mobile", screenEmulation: {disabled: true}}}});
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

  const result = await flow.createFlowResult();
  if (prefix) fs.writeFileSync(`${prefix}.${language}.html`, await flow.generateReport());
  for (const step of result.steps) {
    const lhr = step.lhr, category = lhr.categories.accessibility;
    const failed = category.auditRefs.map((ref) => lhr.audits[ref.id])
      .filter((a) => a.score !== null && a.score < 1)
      .map((a) => `${a.id} (${(a.details?.items || []).map((i) => i.node?.snippet).join(" ")})`);
    console.log(`${language} ${step.name}: ${Math.round(category.score * 100)}` +
      (failed.length ? `, failed: ${failed.join("; ")}` : ""));
  }
  await page.close();
}
console.log(`Lighthouse ${(await import(pathToFileURL(path.join(modules, "lighthouse/package.json")),
  {with: {type: "json"}})).default.version}, ${await browser.version()}`);
await browser.close();
server.close();
