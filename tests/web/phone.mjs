// What a phone user may ask of the page: pinch zoom, and less motion when the system asks for it
// (the sparks stand still while the countdown counts on). Used by run.mjs, which passes its helpers.
import assert from "node:assert/strict";
import path from "node:path";
import {readPng} from "./png.mjs";

// Rows of the countdown's sky (layout pixels, the test window is the layout's 540x960) that no
// label, prompt or button covers: between the life bar and the prompts, and about the answer button.
const skyRows = [[200, 300], [700, 760], [870, 960]];

export function phoneTests({browser, url, output}) {
  return {
    async "pinch zoom is not blocked"() {
      const context = await browser.newContext({viewport: {width: 540, height: 960}, serviceWorkers: "block"});
      const page = await context.newPage();
      await page.goto(url + "?prefs=zoom", {waitUntil: "domcontentloaded"});
      const viewport = await page.getAttribute('meta[name="viewport"]', "content");
      assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, viewport);
      const touchAction = await page.evaluate(() => getComputedStyle(Module.canvas).touchAction);
      assert.notEqual(touchAction, "none", "the canvas lets two fingers zoom");
      await context.close();
    },

    async "with reduced motion no spark moves while the countdown counts"() {
      const context = await browser.newContext({viewport: {width: 540, height: 960},
                                                serviceWorkers: "block", reducedMotion: "reduce"});
      const page = await context.newPage();
      const lines = [];
      page.on("console", (m) => lines.push(m.text()));
      // The page's own output lines tell when each count shows.
      const line = (pattern) => page.waitForEvent("console", {
        predicate: (m) => pattern.test(m.text()), timeout: 90000}).then((m) => m.text());
      const count = (n) => line(new RegExp(`CountdownText active=true .*text="${n}"`));
      const first = count(9), later = count(7);
      await page.goto(url + "?scenario=/tests/web/scenarios/countdown.scenario&prefs=motion&seed=7&language=tr",
                      {waitUntil: "domcontentloaded"});
      await first;
      const a = path.join(output, "motion-a.png"), b = path.join(output, "motion-b.png");
      await page.screenshot({path: a});
      await later;
      await page.screenshot({path: b});
      const [pa, pb] = [readPng(a), readPng(b)];
      for (const [top, bottom] of skyRows)
        for (let y = top; y < bottom; ++y)
          for (let x = 0; x < pa.width; ++x) {
            const p = pa.pixel(x, y), q = pb.pixel(x, y);
            assert.ok(p.every((v, c) => Math.abs(v - q[c]) <= 2),
              `pixel ${x},${y} changed from ${p} to ${q}: something moves in the sky`);
          }
      await context.close();
    },
  };
}
