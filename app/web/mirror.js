// The screen as a screen reader reads it. The canvas is one picture to assistive technology, so
// the app describes its screen after every frame that changed it (engine/ui/AccessibleScreen.h)
// and this layer follows: each usable control as a real button (or switch, radio, slider) and each
// other text as a paragraph, laid over its picture, in reading order (the buttons in the order the
// keyboard visits them), the controls named by the words they show; the count, the answer and the
// lives in a polite live region, said once when they change; the page's lang and description
// (what a bookmark or a shared link's preview shows) as the app's. The layer lets taps through to
// the canvas; a screen reader's activation (a click) is a tap at the control's centre, run by the
// app's own hit test at its next frame.
"use strict";
(() => {
  const layer = document.getElementById("mirror");
  const region = document.getElementById("announce");
  let screen = null;  // the last description
  let items = [];     // what the layer shows, in its order: {key, control | text}
  let spoken = null;  // live label -> text, as last said

  const roles = {button: null, switch: "switch", radio: "radio", slider: "slider"};

  const root = document.documentElement;
  const description = document.querySelector('meta[name="description"]');
  // The description in each language: the page's first, and the others from its data-*.
  const descriptions = description ? {...description.dataset, [root.lang]: description.content} : {};

  function setLanguage(lang) {
    if (!lang || lang === root.lang) return;
    root.lang = lang;
    if (descriptions[lang]) description.content = descriptions[lang];
  }

  // Texts and controls by their tops; the controls keep their own (the keyboard's) order.
  function merge(controls, texts) {
    const merged = [];
    let c = 0, t = 0;
    while (c < controls.length || t < texts.length) {
      if (t < texts.length && (c >= controls.length || texts[t].box[1] <= controls[c].box[1]))
        merged.push({key: "t\n" + texts[t].key, text: texts[t++]});
      else
        merged.push({key: "c\n" + controls[c].role + "\n" + controls[c].name, control: controls[c++]});
    }
    return merged;
  }

  function element(item) {
    if (item.text) return document.createElement("p");
    const b = document.createElement("button");
    b.type = "button";
    if (roles[item.control.role]) b.setAttribute("role", roles[item.control.role]);
    b.textContent = item.control.name;
    b.addEventListener("click", () => {
      const tap = items[[...layer.children].indexOf(b)].control.tap;
      Module._velmora_mirror_tap(tap[0], tap[1]);
    });
    return b;
  }

  function update(item, node) {
    if (item.text) {
      if (node.textContent !== item.text.text) node.textContent = item.text.text;
      return;
    }
    const c = item.control;
    if (c.checked !== undefined) node.setAttribute("aria-checked", String(c.checked));
    if (c.role === "slider") {
      node.setAttribute("aria-valuenow", c.value);
      node.setAttribute("aria-valuemin", c.min);
      node.setAttribute("aria-valuemax", c.max);
    }
  }

  function place() {
    if (!screen) return;
    const canvas = Module.canvas.getBoundingClientRect();
    const sx = canvas.width / screen.window[0], sy = canvas.height / screen.window[1];
    items.forEach((item, i) => {
      const box = (item.control || item.text).box, style = layer.children[i].style;
      style.left = canvas.left + box[0] * sx + "px";
      style.top = canvas.top + box[1] * sy + "px";
      style.width = box[2] * sx + "px";
      style.height = box[3] * sy + "px";
    });
  }

  function announce(live) {
    const now = new Map(live.map((l) => [l.key, l.text]));
    // The screen as it first shows is not news; what changes after it is, each its own line, read
    // as its own phrase (the answer, then the lives it cost).
    if (spoken) {
      const changed = live.filter((l) => spoken.get(l.key) !== l.text).map((l) => {
        const line = document.createElement("div");
        line.textContent = l.text;
        return line;
      });
      if (changed.length) region.replaceChildren(...changed);
    }
    spoken = now;
  }

  Module.mirror = (json) => {
    screen = JSON.parse(json);
    setLanguage(screen.lang);
    const next = merge(screen.controls, screen.texts);
    if (next.map((i) => i.key).join("\n\n") !== items.map((i) => i.key).join("\n\n")) {
      // Another set (another panel, a status that came or went): new nodes; focus that was on one
      // stays on its control, or moves to the first new one, as a panel's opening would move it.
      const focused = [...layer.children].indexOf(document.activeElement);
      const kept = focused >= 0 ? items[focused].key : null;
      layer.replaceChildren(...next.map(element));
      if (kept !== null) {
        const again = next.findIndex((i) => i.key === kept);
        (again >= 0 ? layer.children[again] : layer.querySelector("button"))?.focus();
      }
    }
    items = next;
    items.forEach((item, i) => update(item, layer.children[i]));
    place();
    announce(screen.live);
  };
  window.addEventListener("resize", place);
  // Keys on a mirrored button are the button's (Enter and Space click it, Tab leaves it), not the
  // app's keyboard focus as well; the back key stays the app's.
  for (const type of ["keydown", "keyup", "keypress"])
    layer.addEventListener(type, (e) => { if (e.key !== "Escape") e.stopPropagation(); });
})();
