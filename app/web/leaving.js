// How the page is left: the browser's back gesture is the app's back key, and only the Title's
// back (the app's own quit) gives the page up; once the app has quit, a goodbye card in the stored
// language offers to open it again.
"use strict";
(() => {
  const root = document.documentElement;
  const backKey = () => {
    for (const type of ["keydown", "keyup"])
      window.dispatchEvent(new KeyboardEvent(type, {key: "Escape", code: "Escape", keyCode: 27, bubbles: true}));
  };

  // One entry of the history stands for the app. Each back spends it and reaches the app as the
  // back key; unless the app was on the Title (where that back quits it), the entry is laid again,
  // also for a back the app ignores (the countdown), so the next back is the app's too.
  history.pushState({velmora: true}, "");
  addEventListener("popstate", () => {
    // Before the app's first frame, and on the goodbye card, the next back leaves the page.
    if (root.dataset.ended || root.dataset.screen === undefined) return;
    const onTitle = root.dataset.screen === "Title Screen";
    backKey();
    if (!onTitle) history.pushState({velmora: true}, "");
  });

  const texts = {
    tr: {goodbye: "Görüşmek üzere.", reopen: "Velmora'yı yeniden aç"},
    en: {goodbye: "See you soon.", reopen: "Open Velmora again"},
  };
  // The app's frames have ended (its quit steps ran and the store is written): a page that is
  // not black, and a way back that needs no reload of the site by hand.
  globalThis.velmoraEnded = () => {
    root.dataset.ended = "true";
    const t = texts[globalThis.velmoraTab ? velmoraTab.language() : "tr"];
    const card = document.createElement("div");
    card.id = "velmora-goodbye";
    card.className = "velmora-card";
    card.setAttribute("role", "dialog");
    card.setAttribute("aria-label", "Velmora");
    const message = document.createElement("p");
    message.textContent = t.goodbye;
    const reopen = document.createElement("button");
    reopen.textContent = t.reopen;
    // A fresh start of the app, from the service worker's copy where there is one.
    reopen.addEventListener("click", () => location.replace(location.href));
    card.append(message, reopen);
    document.body.append(card);
    reopen.focus();
  };
})();
