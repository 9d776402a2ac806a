// Where the page's links lead and what the page says of itself: a share sends the page's own
// address and says "Copied" only when the text was copied (no share sheet in the browser), Rate
// opens the store's https page in a new tab (a browser has no handler for the market: link), a
// browser without WebGL is told why nothing draws, and the manifest has what an installed app
// shows. Used by run.mjs.
import assert from "node:assert/strict";

export function linksTests({open, newContext, url}) {
  return {
    async "without WebGL the page says why, in the stored language"() {
      const why = {tr: /^Velmora'nın çizebilmesi için WebGL gerekiyor/, en: /^Velmora needs WebGL to draw/};
      for (const language of ["tr", "en"]) {
        const context = await newContext();
        await context.addInitScript(() => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
            return /webgl/i.test(type) ? null : getContext.call(this, type, ...rest);
          };
        });
        const page = await open(context, `?prefs=no-webgl&language=${language}`);
        const card = page.locator("#velmora-no-webgl");
        await card.waitFor();
        assert.match(await card.textContent(), why[language]);
        assert.equal(await card.getAttribute("lang"), language);
        await context.close();
      }
    },

    async "the manifest has its id, language, both descriptions, a maskable icon and screenshots"() {
      const manifest = await (await fetch(url + "manifest.webmanifest")).json();
      assert.equal(manifest.id, "./");
      assert.equal(manifest.lang, "tr");
      assert.ok(manifest.description, "the Turkish description");
      assert.ok(manifest.translations?.en?.description, "the English description");
      assert.equal(manifest.icons.filter((icon) => icon.purpose === "maskable").length, 1);
      assert.ok(manifest.screenshots.length > 0);
      // Each file is served, and is the size the manifest says (a PNG's header holds it).
      for (const {src, sizes} of [...manifest.icons, ...manifest.screenshots]) {
        const response = await fetch(url + src);
        assert.equal(response.status, 200, src);
        const header = Buffer.from(await response.arrayBuffer());
        assert.equal(`${header.readUInt32BE(16)}x${header.readUInt32BE(20)}`, sizes, src);
      }
    },

    async "a share says Copied only when it copied, with the page's own address; Rate opens the store's https page"() {
      for (const sheet of [true, false]) {
        const context = await newContext();
        // The store's page, as the network would give it.
        await context.route(/^https:/, (route) => route.fulfill({contentType: "text/html", body: "store"}));
        if (sheet) {
          await context.addInitScript(() => {
            Navigator.prototype.share = async function (data) { window.shared = data; };
          });
        } else {
          await context.addInitScript(() => { delete Navigator.prototype.share; });
          await context.grantPermissions(["clipboard-read", "clipboard-write"], {origin: new URL(url).origin});
        }
        const page = await open(context, `?scenario=/tests/web/scenarios/links.scenario&prefs=links&seed=7&language=en`);
        const store = context.waitForEvent("page");  // the store's tab, after the app's own
        const toast = await page.waitForLine(/ CopiedToast active=/);
        assert.match(toast, sheet ? / active=false / : / active=true /, `share sheet ${sheet}`);
        const shared = sheet ? (await page.evaluate(() => window.shared)).text
          : await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(shared, url, "the page's own address");
        const tab = await store;
        // A tab opened without a handle on the page starts blank, then goes to the address.
        await tab.waitForURL(/^https:/);
        assert.match(tab.url(), /^https:\/\/[^/]+\/store\/apps\/details\?id=\S+$/);
        // Back to the app's tab, as the user comes back from the store: behind the store's tab
        // chromium gives it one or two animation frames a second, and the scenario's next line
        // comes 60 frames later.
        await page.bringToFront();
        assert.match(await page.waitForLine(/ screen=/), /screen="Extras Screen"/, "the app stays open");
        await context.close();
      }
    },
  };
}
