// The page's side of the preference store (engine/prefs/WebPrefStore.cpp): one live tab per
// store, and the notices the store gives.
//
// Each tab keeps the lives in memory and writes them back, so two tabs running on one store would
// refund a paid answer or lose a granted life. Only the tab that holds the store's Web Lock runs
// the app; another one says that Velmora is open in another tab and offers to take it over. The
// tab it was taken from stops writing (the store asks `live` before each write) and offers to take
// it back, which starts the app again from what is stored. Where Web Locks are missing, the newest
// tab claims the store under a key of its own and the `storage` event tells the others to stand
// down; the store itself also refuses a write when the stored text has changed since it read it.
"use strict";
globalThis.velmoraTab = (() => {
  const query = new URLSearchParams(location.search);
  const key = "velmora-prefs:" + (query.get("prefs") || "velmora");
  const takeOverFlag = "velmora-take-over:" + key;
  const texts = {
    tr: {
      otherTab: "Velmora başka bir sekmede açık.",
      takeOver: "Burada kullan",
      refused: "Tarayıcı kaydetmeyi reddetti (depolama dolu ya da kapalı). Bu oturumdaki " +
        "değişiklikler saklanmayacak.",
      keptAside: "Kayıtlı tercihler okunamadı. Bir kopyası saklandı ve uygulama baştan başladı.",
      lost: "Kayıtlı tercihler okunamadı ve kopyası için yer yok. Uygulama baştan başladı.",
      close: "Tamam",
    },
    en: {
      otherTab: "Velmora is open in another tab.",
      takeOver: "Use here",
      refused: "The browser refused to save (storage full or turned off). Changes in this " +
        "session will not be kept.",
      keptAside: "The saved preferences could not be read. A copy was kept and the app started " +
        "afresh.",
      lost: "The saved preferences could not be read and there is no room for a copy. The app " +
        "started afresh.",
      close: "OK",
    },
  };

  // "en" or "tr": LangEN as the app reads it (1 English, 0 Turkish); before it is stored, the
  // app's first choice: English for an English browser (or ?language=en), else Turkish.
  const language = (langEN) => {
    if (langEN === undefined || langEN < 0) {
      try {
        const stored = JSON.parse(localStorage.getItem(key));
        if (Number.isInteger(stored?.LangEN)) langEN = stored.LangEN;
      } catch (e) {}
    }
    if (langEN === 1) return "en";
    if (langEN === 0) return "tr";
    return /^en/i.test(query.get("language") || navigator.language || "") ? "en" : "tr";
  };

  // One card over the page (`role` "alertdialog" blocks the app, "status" is a banner above it).
  const card = (id, role, text, button, onClick) => {
    document.getElementById(id)?.remove();
    const element = document.createElement("div");
    element.id = id;
    element.className = role === "status" ? "velmora-banner" : "velmora-card";
    element.setAttribute("role", role);
    const message = document.createElement("p");
    message.textContent = text;
    const action = document.createElement("button");
    action.textContent = button;
    action.addEventListener("click", onClick);
    element.append(message, action);
    document.body.append(element);
    if (role !== "status") action.focus();  // a banner leaves the keyboard where it was
    return element;
  };

  const tab = {live: false, language};
  let started = false;  // whether this tab has started the app
  let onLive = () => {};

  const becomeLive = () => {
    tab.live = true;
    document.getElementById("velmora-other-tab")?.remove();
    if (!started) {
      started = true;
      onLive();
    }
  };

  const takeOver = () => {
    if (started) {
      // The app's lives in memory are older than the store: it starts again from what is stored.
      sessionStorage.setItem(takeOverFlag, "1");
      location.reload();
    } else {
      claim(true);
    }
  };

  const standDown = () => {
    tab.live = false;
    const t = texts[language()];
    card("velmora-other-tab", "alertdialog", t.otherTab, t.takeOver, takeOver);
  };

  const liveKey = key + ":live-tab";
  const tabId = Math.random().toString(36).slice(2);
  const claim = (steal) => {
    if (navigator.locks) {
      navigator.locks.request(key, steal ? {steal: true} : {ifAvailable: true}, (lock) => {
        if (!lock) return standDown();
        becomeLive();
        return new Promise(() => {});  // held while the page lives
      }).catch(standDown);  // taken over by another tab
      return;
    }
    try {
      localStorage.setItem(liveKey, tabId);
    } catch (e) {}  // a refused store is said by the store itself
    becomeLive();
  };
  if (!navigator.locks) {
    addEventListener("storage", (event) => {
      if (!tab.live) return;
      if ((event.key === liveKey && event.newValue !== tabId) || event.key === key || event.key === null)
        standDown();
    });
  }

  // Runs `start` once this tab holds the store.
  tab.whenLive = (start) => {
    onLive = start;
    const steal = sessionStorage.getItem(takeOverFlag) === "1";
    sessionStorage.removeItem(takeOverFlag);
    claim(steal);
  };

  const notices = {refused: "refused", "kept-aside": "keptAside", lost: "lost"};
  tab.storeNotice = (what, langEN) => {
    if (what === "other-tab") return standDown();
    const t = texts[language(langEN)];
    const banner = card("velmora-store-notice", "status", t[notices[what]], t.close,
      () => banner.remove());
  };
  return tab;
})();
