// My readings in the page: kept under a key of their own in localStorage, listed newest first,
// the list scrolled by a mouse drag, the wheel and the arrow keys; an unreadable list kept aside
// and a refused write said once. Used by run.mjs, which passes its helpers.
import assert from "node:assert/strict";

// Thirty readings as the page keeps them, newest first.
const kept = Array.from({length: 30}, (_, i) => ({at: 1800000000 - i * 3600, category: i % 2 ? "love" : "general",
  language: "tr", text: `cevap ${30 - i}`}));

export function readingsTests({newContext, open}) {
  // Opens the readings panel on a store whose readings are `stored` (a text, as localStorage holds it).
  async function panel(prefs, stored, init) {
    const context = await newContext();
    if (init) await context.addInitScript(init);
    const setup = await open(context, `?prefs=${prefs}-setup`);
    await setup.evaluate(([key, text]) => localStorage.setItem(key, text), [`velmora-readings:${prefs}`, stored]);
    await setup.close();
    const page = await open(context, `?scenario=/tests/web/scenarios/readings.scenario&prefs=${prefs}&seed=7&language=tr`);
    return {context, page};
  }
  // The list's offset in the next line that prints it after index `from`, for which `holds` is true.
  async function offset(page, from, holds = () => true) {
    const start = Date.now();
    for (;;) {
      for (const line of page.lines.slice(from)) {
        const m = line.match(/ReadingsList active=true .*scroll=([0-9.e+-]+)\//);
        if (m && holds(Number(m[1]))) return Number(m[1]);
      }
      if (Date.now() - start > 90000) throw new Error("the list never printed as asked:\n" + page.lines.join("\n"));
      await page.waitForTimeout(50);
    }
  }

  return {
    async "My readings: listed from their own key, scrolled by wheel, keys and a mouse drag"() {
      const {context, page} = await panel("readings", JSON.stringify(kept));
      assert.equal(await offset(page, 0), 0);
      const listed = page.lines.filter((l) => / reading \d+ /.test(l));
      assert.equal(listed.length, 30, page.lines.join("\n"));
      assert.match(listed[0], /reading 1 date="[^"]+" category=general lang=tr text="cevap 30"/);
      // Each row's card button, an icon, has its word and its sentence for a screen reader; no
      // button goes unnamed.
      await page.waitForFunction(() => [...document.querySelectorAll("#mirror button")]
        .some((b) => b.textContent === "KART cevap 30"), null, {timeout: 90000});
      const unnamed = await page.evaluate(() => [...document.querySelectorAll("#mirror button")]
        .filter((b) => !b.textContent.trim()).map((b) => b.outerHTML));
      assert.deepEqual(unnamed, []);
      // Its share button says what it does and to which reading: its word, then the sentence,
      // which the accessibility tree reads nowhere but in the row's two buttons. The tree follows
      // the page a frame or so later: it is asked again at the page's next frames until it has
      // the button.
      const share = "PAYLAŞ cevap 30";
      const cdp = await context.newCDPSession(page);
      let read = [];
      for (let frame = 0; frame < 600 && !read.some((n) => n.role === "button" && n.name === share); ++frame) {
        if (frame) await page.evaluate(() => new Promise(requestAnimationFrame));
        read = (await cdp.send("Accessibility.getFullAXTree")).nodes
          .filter((n) => !n.ignored && n.role?.value !== "InlineTextBox")
          .map((n) => ({role: n.role?.value, name: n.name?.value ?? ""}));
      }
      await cdp.detach();
      assert.ok(read.some((n) => n.role === "button" && n.name === share), `a button named ${share}`);
      const buttons = [share, "KART cevap 30"];
      const sentence = read.filter((n) => /\bcevap 30\b/.test(n.name) && !buttons.includes(n.name));
      assert.deepEqual(sentence, [], "the sentence is read only in the row's buttons' names");
      // The row's moment is read too, once, on its own.
      const moment = await page.evaluate(() => [...document.querySelectorAll("#mirror > p")]
        .map((p) => p.textContent).find((t) => t.startsWith("GENEL")));
      const spaced = (t) => t.replace(/\s+/g, " ").trim();
      assert.equal(read.filter((n) => spaced(n.name) === spaced(moment ?? "(none)")).length, 1,
                   `the moment "${moment}" is read once`);
      // The list's middle, in the page's pixels (the window is the layout's 540x960).
      await page.mouse.move(270, 516);
      let from = page.lines.length;
      await page.mouse.wheel(0, 300);
      const wheeled = await offset(page, from, (o) => o > 0);
      from = page.lines.length;
      await page.keyboard.press("ArrowDown");
      const keyed = await offset(page, from, (o) => o > wheeled);
      assert.equal(keyed - wheeled, 96, "an arrow key moves the list one step");
      from = page.lines.length;
      await page.mouse.move(270, 650);
      await page.mouse.down();
      await page.mouse.move(270, 550, {steps: 5});
      await page.mouse.move(270, 400, {steps: 5});
      await page.mouse.up();
      await offset(page, from, (o) => o >= keyed + 250);
      // Nothing of it went into the preferences' key.
      const prefs = await page.evaluate(() => localStorage.getItem("velmora-prefs:readings") || "");
      assert.doesNotMatch(prefs, /cevap/);
      await context.close();
    },

    async "My readings: an unreadable list is kept aside, and a refused write is said once"() {
      const {context, page} = await panel("unreadable", "{not a list");
      await offset(page, 0);
      assert.equal(page.lines.filter((l) => / reading \d+ /.test(l)).length, 0);
      assert.ok(page.lines.some((l) => /velmora-readings:unreadable: the stored readings are unreadable; kept them under velmora-readings:unreadable.unreadable/.test(l)),
        page.lines.join("\n"));
      assert.equal(await page.evaluate(() => localStorage.getItem("velmora-readings:unreadable.unreadable")), "{not a list");
      await context.close();

      // A browser that refuses the readings' key: clearing them works on the page, said once.
      const refused = await panel("refused", JSON.stringify(kept.slice(0, 2)), () => {
        const set = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key === "velmora-readings:refused" && !location.search.includes("setup"))
            throw new DOMException("full", "QuotaExceededError");
          return set.call(this, key, value);
        };
      });
      await offset(refused.page, 0);
      // Tap the clear button, then its yes (layout pixels).
      await refused.page.mouse.click(148, 850);
      await refused.page.waitForTimeout(600);
      await refused.page.mouse.click(378, 542);
      await refused.page.waitForLine(/cannot store the readings/);
      await refused.page.waitForLine(/ReadingsList active=true/, 90000, refused.page.lines.length);
      const said = refused.page.lines.filter((l) => /cannot store the readings/.test(l));
      assert.equal(said.length, 1, refused.page.lines.join("\n"));
      await refused.context.close();
    },
  };
}
