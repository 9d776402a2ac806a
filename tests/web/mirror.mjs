// The page as assistive technology reads it, through chromium's accessibility tree (CDP's
// Accessibility.getFullAXTree): the mirror's buttons by name in both languages, nothing of the
// canvas, the words around them, a screen reader's click as a tap, the count and the answer
// announced, and every usable
// control finger-sized on a phone. Used by run.mjs, which passes its helpers.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

const titleButtons = {
  tr: ["BAŞLA", "EKSTRALAR", "HAKKINDA", "ÇIKIŞ"],
  en: ["START", "EXTRAS", "ABOUT", "EXIT"],
};

async function axNodes(page) {
  const cdp = await page.context().newCDPSession(page);
  const {nodes} = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  return nodes.filter((n) => !n.ignored)
    .map((n) => ({role: n.role?.value, name: n.name?.value ?? "", id: n.backendDOMNodeId, node: n}));
}

// Until the mirror shows a control of this name (the page's own signal that the screen changed).
const shows = (page, name) => page.waitForFunction(
  (name) => [...document.querySelectorAll("#mirror > *")].some((b) => b.textContent === name),
  name, {timeout: 90000});

// What a screen reader does on a double tap or Enter: the accessibility node's default action, a
// click on its DOM node (not a pointer event: the mirror lets pointers through to the canvas).
// The tree follows the page's changes a frame or so later: until it has the control, it is asked
// again at the page's next frame.
async function screenReaderClick(page, name) {
  await shows(page, name);
  const cdp = await page.context().newCDPSession(page);
  try {
    for (let frame = 0; frame < 600; ++frame) {
      const {nodes} = await cdp.send("Accessibility.getFullAXTree");
      const node = nodes.find((n) => !n.ignored && n.name?.value === name && n.backendDOMNodeId &&
                              !["StaticText", "InlineTextBox"].includes(n.role?.value));
      if (node) {
        const {object} = await cdp.send("DOM.resolveNode", {backendNodeId: node.backendDOMNodeId});
        const {result} = await cdp.send("Runtime.callFunctionOn", {
          objectId: object.objectId, returnByValue: true,
          functionDeclaration: "function() { if (!this.isConnected) return false; this.click(); return true; }"});
        if (result.value) return;
      }
      await page.evaluate(() => new Promise(requestAnimationFrame));
    }
    assert.fail(`the accessibility tree has no control named ${name}`);
  } finally {
    await cdp.detach();
  }
}

export function mirrorTests({browser, url, root}) {
  const manifest = JSON.parse(fs.readFileSync(path.join(root, "app/web/manifest.webmanifest"), "utf8"));
  const descriptions = {[manifest.lang]: manifest.description};
  for (const [lang, {description}] of Object.entries(manifest.translations)) descriptions[lang] = description;
  const open = async (query, options = {}) => {
    const context = await browser.newContext({viewport: {width: 540, height: 960},
                                              serviceWorkers: "block", ...options});
    const page = await context.newPage();
    await page.goto(url + query, {waitUntil: "domcontentloaded"});
    return {context, page};
  };

  return {
    async "a screen reader reads the Title's buttons by name in both languages, and nothing else twice"() {
      for (const [lang, names] of Object.entries(titleButtons)) {
        const {context, page} = await open(`?prefs=ax-${lang}&seed=7&language=${lang}`);
        await shows(page, names[0]);
        const nodes = await axNodes(page);
        const buttons = nodes.filter((n) => n.role === "button").map((n) => n.name);
        assert.deepEqual(buttons.filter((b) => names.includes(b)), names, `${lang}: ${buttons}`);
        assert.ok(!nodes.some((n) => n.role === "Canvas" || n.role === "canvas"), "the canvas is hidden");
        // The app is the page's one main landmark, its mirror and live region in it.
        assert.equal(nodes.filter((n) => n.role === "main").length, 1, "one main landmark");
        assert.ok(await page.evaluate(() => ["mirror", "announce"]
          .every((id) => document.querySelector("main").contains(document.getElementById(id)))));
        // The button's text is its own content (StaticText and its boxes), not a second reading.
        const read = nodes.filter((n) => !["StaticText", "InlineTextBox"].includes(n.role));
        for (const name of names)
          assert.equal(read.filter((n) => n.name === name).length, 1, `${name} is read once`);
        assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
        // The page's description follows it, as the manifest words it in each language.
        assert.equal(await page.evaluate(() => document.querySelector('meta[name="description"]').content),
                     descriptions[lang]);
        await context.close();
      }
    },

    async "a screen reader's click works as a tap; the count and the answer are announced"() {
      const {context, page} = await open("?prefs=ax-question&seed=7&language=en");
      await screenReaderClick(page, "START");
      // The words around the controls are read too, once.
      await shows(page, "ANSWER ME");
      const hint = (await axNodes(page)).filter((n) =>
        n.role === "StaticText" && n.name.startsWith("What do you want to ask"));
      assert.equal(hint.length, 1, "the question's hint is read, once");
      await screenReaderClick(page, "ANSWER ME");
      const lines = () => page.evaluate(() =>
        [...document.getElementById("announce").children].map((line) => line.textContent));
      await page.waitForFunction(() => /^\d+$/.test(document.getElementById("announce").textContent),
                                 null, {timeout: 90000});
      const polite = (await axNodes(page)).find((n) =>
        (n.node.properties || []).some((p) => p.name === "live" && p.value.value === "polite"));
      assert.ok(polite, "a polite live region is in the tree");
      await screenReaderClick(page, "SEE THE ANSWER");
      const corpus = fs.readFileSync(path.join(root, "content/answers.tsv"), "utf8");
      // The count's closing prompt is said first; then the answer, with the lives it cost.
      const prompt = "You can press the answer button to see your magical answer when you're ready.";
      await page.waitForFunction((prompt) => [...document.getElementById("announce").children]
        .some((line) => line.textContent.length > 12 && line.textContent !== prompt),
                                 prompt, {timeout: 90000});
      const said = await lines();
      const answer = said.find((line) => line.length > 12 && line !== prompt);
      assert.ok(corpus.includes(answer), `"${answer}" is an answer of the corpus: ${said}`);
      assert.ok(said.includes("2/3"), `the lives it cost are said too: ${said}`);
      assert.ok((await axNodes(page)).some((n) => n.name === answer), "the answer is in the tree");
      await context.close();
    },

    // EXTRAS spans layout rows 510 to 590 and RATE, on the panel it opens, reaches down to 535.
    async "a double tap on EXTRAS opens only Extras"() {
      const {context, page} = await open("?prefs=ax-double&seed=7&language=en");
      const popups = [];
      context.on("page", (p) => popups.push(p.url()));
      await shows(page, "EXTRAS");
      // Everything the live region says from here on.
      await page.evaluate(() => {
        window.said = [];
        new MutationObserver(() => said.push(document.getElementById("announce").textContent))
          .observe(document.getElementById("announce"), {childList: true, subtree: true});
      });
      await page.mouse.dblclick(270, 520);
      await shows(page, "BACK");
      // The back click is taken after both taps of the double tap, in order.
      await screenReaderClick(page, "BACK");
      await shows(page, "EXIT");
      assert.deepEqual(popups, [], "no store page opened");
      const said = await page.evaluate(() => window.said);
      assert.ok(!said.some((s) => s.includes("Opening")), `nothing was opened: ${said}`);
      await context.close();
    },

    async "on a phone every usable control is at least 48x48 CSS px"() {
      const {context, page} = await open("?prefs=ax-phone&seed=7&language=tr", {
        viewport: {width: 393, height: 851}, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true});
      const measure = async (screen) => {
        const boxes = await page.evaluate(() => [...document.querySelectorAll("#mirror > button")]
          .map((b) => [b.textContent, b.getBoundingClientRect().width, b.getBoundingClientRect().height]));
        assert.ok(boxes.length > 0, `${screen}: controls`);
        for (const [name, width, height] of boxes)
          assert.ok(width >= 48 && height >= 48, `${screen}: ${name} is ${width}x${height} CSS px`);
      };
      await shows(page, "BAŞLA");
      await measure("Title");
      for (const [open, back] of [["EKSTRALAR", "GERİ"], ["HAKKINDA", "GERİ"], ["BAŞLA", "CEVAP VER"]]) {
        await screenReaderClick(page, open);
        await shows(page, back);
        await measure(open);
        if (open !== "BAŞLA") {
          await screenReaderClick(page, back);
          await shows(page, "ÇIKIŞ");
        }
      }
      await screenReaderClick(page, "CEVAP VER");
      await shows(page, "GERİ");
      await measure("countdown");
      await context.close();
    },
  };
}
