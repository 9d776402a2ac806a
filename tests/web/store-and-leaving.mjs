// The web page's store across tabs and when the browser will not keep it, and how the page is
// left: one live tab per store (two tabs never refund an answer or lose a life), the store's
// notices in the stored language, the back gesture that stays in the app until the Title's back,
// and the goodbye card that opens the app again. run.mjs runs these with its own.
import assert from "node:assert/strict";

const query = (name, prefs, language, extra = "") =>
  `?scenario=/tests/web/scenarios/${name}.scenario&prefs=${prefs}&seed=7&language=${language}${extra}`;

const notices = {
  tr: {
    otherTab: "Velmora başka bir sekmede açık.",
    refused: /^Tarayıcı kaydetmeyi reddetti/,
    keptAside: /^Kayıtlı tercihler okunamadı\. Bir kopyası saklandı/,
    goodbye: "Görüşmek üzere.",
  },
  en: {
    otherTab: "Velmora is open in another tab.",
    refused: /^The browser refused to save/,
    keptAside: /^The saved preferences could not be read\. A copy was kept/,
    goodbye: "See you soon.",
  },
};

// A phone: 393x851 CSS px at a device pixel ratio of 2.75, taps by touch.
const phone = {viewport: {width: 393, height: 851}, deviceScaleFactor: 2.75, hasTouch: true,
  isMobile: true, serviceWorkers: "block"};
// A tap at a point of the 540x960 layout, which the app fits to the width and centres.
async function tapLayout(page, x, y) {
  const {width, height} = page.viewportSize();
  const scale = Math.min(width / 540, height / 960);
  await page.touchscreen.tap((width - 540 * scale) / 2 + x * scale, (height - 960 * scale) / 2 + y * scale);
}

// Waits for the screen the app reports to the page.
const onScreen = (page, screen, timeout = 90000) =>
  page.waitForFunction((s) => document.documentElement.dataset.screen === s, screen, {timeout});

// Taps a control until the app reports `screen`: on a loaded machine a frame may take longer than
// a tap, and the answer button waits for the end of the countdown.
async function tapUntil(page, [x, y], screen) {
  for (let tries = 0; tries < 30; ++tries) {
    await tapLayout(page, x, y);
    if (await onScreen(page, screen, 4000).then(() => true, () => false)) return;
  }
  throw new Error(`tapping ${x},${y} never showed ${screen}`);
}

// The browser's back, returning once the page has handled it: whether it laid its entry again.
const back = (page) => page.evaluate(() => new Promise((resolve) => {
  addEventListener("popstate", () => setTimeout(() => resolve(history.state?.velmora === true)),
    {once: true});
  history.back();
}));

// Runs `seed` on a page of the site that does not start the app (to fill its localStorage).
async function seedStorage(context, url, seed, arg) {
  const page = await context.newPage();
  await page.goto(url + "manifest.webmanifest");
  await page.evaluate(seed, arg);
  await page.close();
}

const storedMap = (page, prefs) =>
  page.evaluate((key) => JSON.parse(localStorage.getItem(key)), "velmora-prefs:" + prefs);

export function storeAndLeavingTests({browser, open, newContext, url}) {
  return {
    async "two tabs each ask once: 1/3, never 2/3; the tab taken over stops writing"() {
      const context = await newContext();
      const first = await open(context, query("use-a-life", "tabs", "tr"));
      assert.match(await first.waitForLine(/ lives=/), / lives=2\/3 /);
      const second = await open(context, query("use-a-life", "tabs", "tr"));
      const notice = second.locator("#velmora-other-tab");
      await notice.waitFor();
      assert.equal(await notice.locator("p").textContent(), notices.tr.otherTab);
      assert.ok(!second.lines.some((l) => / lives=/.test(l)), "the second tab waits: " + second.lines);
      await notice.locator("button").click();
      assert.match(await second.waitForLine(/ lives=/), / lives=1\/3 /);
      await first.locator("#velmora-other-tab").waitFor();
      // The first tab's pause and quit at closing write nothing over the second's answer.
      await first.close({runBeforeUnload: true});
      await second.close();
      const third = await open(context, query("lives", "tabs", "tr"));
      assert.match(await third.waitForLine(/ lives=/), / lives=1\/3 /);
      await context.close();
    },

    async "a video watched in one tab is seen in the other"() {
      const context = await newContext();
      const first = await open(context, query("watch-a-video", "video", "en", "&ads=fill"));
      assert.match(await first.waitForLine(/ lives=/), / lives=2\/3 /);
      const second = await open(context, query("lives", "video", "en"));
      const notice = second.locator("#velmora-other-tab");
      await notice.waitFor();
      assert.equal(await notice.locator("p").textContent(), notices.en.otherTab);
      // A tab in the background gets no frames: each is watched in front, as a user would.
      await first.bringToFront();
      await first.waitForLine(/ lives=3\/3 /);
      await second.bringToFront();
      await notice.locator("button").click();
      assert.match(await second.waitForLine(/ lives=/), / lives=3\/3 /);
      await context.close();
    },

    // The writes are refused as by a full localStorage; the notice is in the stored language,
    // not the one the address asks for a first run.
    async "a refused write says so once in the stored language; the run goes on in memory"() {
      for (const [stored, asked] of [["en", "tr"], ["tr", "en"]]) {
        const prefs = "full-" + stored;
        const context = await newContext();
        const first = await open(context, query("lives", prefs, stored));
        assert.match(await first.waitForLine(/ lives=/), / lives=3\/3 /);
        await first.close();
        await context.addInitScript(() => {
          const setItem = Storage.prototype.setItem;
          Storage.prototype.setItem = function (name, value) {
            if (String(name).startsWith("velmora-prefs:"))
              throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
            return setItem.call(this, name, value);
          };
        });
        const page = await open(context, query("store-probe", prefs, asked));
        await page.waitForLine(/ pref Probe int=2$/);
        await page.locator("#velmora-goodbye").waitFor();  // the quit's writes are past too
        const banners = page.locator(".velmora-banner");
        assert.equal(await banners.count(), 1, stored);
        assert.match(await banners.locator("p").textContent(), notices[stored].refused);
        assert.equal(page.lines.filter((l) => /the browser refused to store it/.test(l)).length, 1,
          page.lines.join("\n"));
        assert.equal((await storedMap(page, prefs)).Probe, undefined, "the stored data stays as it was");
        await context.close();
      }
    },

    async "an unreadable store is kept under another key; numbers past int are refused, kept as they were"() {
      const context = await newContext();
      const unreadable = '{"LangEN": 1, "Probe"';
      await seedStorage(context, url, (text) => localStorage.setItem("velmora-prefs:odd", text), unreadable);
      const page = await open(context, query("store-probe", "odd", "en"));
      await page.waitForLine(/ pref Probe int=2$/);
      assert.equal(await page.evaluate(() => localStorage.getItem("velmora-prefs:odd.unreadable-1")),
        unreadable);
      assert.ok(page.lines.some((l) => /unreadable; kept them under velmora-prefs:odd\.unreadable-1/.test(l)),
        page.lines.join("\n"));
      const banners = page.locator(".velmora-banner");
      assert.equal(await banners.count(), 1);
      assert.match(await banners.locator("p").textContent(), notices.en.keptAside);

      const odd = {LangEN: 4294967297, LanguageCheck: 1, Ratio: 0.5, Flag: true, Big: -2147483649};
      await seedStorage(context, url, (map) => localStorage.setItem("velmora-prefs:numbers", map),
        JSON.stringify(odd));
      const numbers = await open(context, query("store-probe", "numbers", "en"));
      await numbers.waitForLine(/ pref Ratio /);  // the last of them by name
      for (const line of ['pref LangEN text="4294967297"', 'pref Big text="-2147483649"',
        "pref LanguageCheck int=1", 'pref Ratio text="0.5"', 'pref Flag text="true"'])
        assert.ok(numbers.lines.some((l) => l.endsWith(" " + line)), `${line}:\n${numbers.lines.join("\n")}`);
      assert.ok(numbers.lines.some((l) => /read as absent: .*LangEN = 4294967297/.test(l)));
      const after = await storedMap(numbers, "numbers");
      for (const [name, value] of Object.entries(odd)) assert.equal(after[name], value, `${name} kept as it was`);
      await context.close();
    },

    async "on a phone: a first visit logs no error; back stays in the app until the Title's; the goodbye card reopens it"() {
      for (const language of ["tr", "en"]) {
        const context = await browser.newContext(phone);
        const errors = [];
        context.on("console", (m) => m.type() === "error" && errors.push(m.text()));
        const page = await open(context, `?prefs=walk&seed=7&language=${language}`);
        const address = page.url();
        await onScreen(page, "Title Screen");
        const walk = [[[270, 550], "Extras Screen"], [[270, 650], "About Screen"]];
        for (const [point, screen] of walk) {
          await tapUntil(page, point, screen);
          assert.equal(await back(page), true, `back on ${screen} lays the entry again`);
          await onScreen(page, "Title Screen");
        }
        await tapUntil(page, [270, 450], "Start Screen");
        await tapUntil(page, [270, 705], "x");
        for (let i = 0; i < 2; ++i)
          assert.equal(await back(page), true, "a back the countdown ignores lays the entry again");
        // The answer button is usable once the countdown is over.
        await tapUntil(page, [270, 810], "Cevap Screen");
        assert.equal(await back(page), true);
        await onScreen(page, "Title Screen");
        assert.equal(page.url(), address, "still in the app");
        assert.equal(await back(page), false, "the Title's back gives the page up");
        const goodbye = page.locator("#velmora-goodbye");
        await goodbye.waitFor();
        assert.equal(await goodbye.locator("p").textContent(), notices[language].goodbye);
        assert.ok(await page.evaluate(() => localStorage.getItem("velmora-prefs:walk") !== null));
        await goodbye.locator("button").click();
        await onScreen(page, "Title Screen");
        assert.equal(await page.locator("#velmora-goodbye").count(), 0);
        const pageErrors = page.lines.filter((l) => l.startsWith("pageerror:"));
        assert.deepEqual([...errors, ...pageErrors], [], language);
        await context.close();
      }
    },
  };
}
