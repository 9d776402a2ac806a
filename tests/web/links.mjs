// Where the page's links lead and what it says of them: a share sends the page's own address and
// says "Copied" only when the text was copied (no share sheet in the browser), and Rate opens the
// store's https page in a new tab (a browser has no handler for the market: link). Used by run.mjs.
import assert from "node:assert/strict";

export function linksTests({open, newContext, url}) {
  return {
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
        const store = context.waitForEvent("page");
        const page = await open(context, `?scenario=/tests/web/scenarios/links.scenario&prefs=links&seed=7&language=en`);
        const toast = await page.waitForLine(/ CopiedToast active=/);
        assert.match(toast, sheet ? / active=false / : / active=true /, `share sheet ${sheet}`);
        const shared = sheet ? (await page.evaluate(() => window.shared)).text
          : await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(shared, url, "the page's own address");
        const tab = await store;
        await tab.waitForLoadState("domcontentloaded");
        assert.match(tab.url(), /^https:\/\/[^/]+\/store\/apps\/details\?id=\S+$/);
        assert.match(await page.waitForLine(/ screen=/), /screen="Extras Screen"/, "the app stays open");
        await context.close();
      }
    },
  };
}
