// The screen as a screen reader reads it. The canvas is one picture to assistive technology, so
// the app describes its screen after every frame that changed it (engine/ui/AccessibleScreen.h)
// and this layer follows: each usable control as a real button (or switch, radio, slider) laid
// over its picture, named by the words it shows, in the order the keyboard visits them; the
// count, the answer and the lives in a polite live region, said once when they change; the page's
// lang as the app's. The buttons let taps through to the canvas; a screen reader's activation (a
// click) is a tap at the control's centre, run by the app's own hit test at its next frame.
"use strict";
(() => {
  const layer = document.getElementById("mirror");
  const region = document.getElementById("announce");
  let screen = null;   // the last description
  let keys = [];       // one per button: role and name
  let spoken = null;   // live label -> text, as last said

  const roles = {button: null, switch: "switch", radio: "radio", slider: "slider"};

  function place() {
    if (!screen) return;
    const canvas = Module.canvas.getBoundingClientRect();
    const sx = canvas.width / screen.window[0], sy = canvas.height / screen.window[1];
    screen.controls.forEach((c, i) => {
      const style = layer.children[i].style;
      style.left = canvas.left + c.box[0] * sx + "px";
      style.top = canvas.top + c.box[1] * sy + "px";
      style.width = c.box[2] * sx + "px";
      style.height = c.box[3] * sy + "px";
    });
  }

  function button(c) {
    const b = document.createElement("button");
    b.type = "button";
    if (roles[c.role]) b.setAttribute("role", roles[c.role]);
    b.textContent = c.name;
    b.addEventListener("click", () => {
      const tap = screen.controls[[...layer.children].indexOf(b)].tap;
      Module._velmora_mirror_tap(tap[0], tap[1]);
    });
    return b;
  }

  function announce(live) {
    const now = new Map(live.map((l) => [l.key, l.text]));
    // The screen as it first shows is not news; what changes after it is.
    if (spoken) {
      // Each its own line, read as its own phrase: the answer, then the lives it cost.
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
    if (screen.lang) document.documentElement.lang = screen.lang;
    const next = screen.controls.map((c) => c.role + "\n" + c.name);
    if (next.join("\n\n") !== keys.join("\n\n")) {
      // Another set of controls (another panel): new buttons; focus that was on the old ones
      // moves to the first new one, as a panel's opening would move it.
      const hadFocus = layer.contains(document.activeElement);
      layer.replaceChildren(...screen.controls.map(button));
      keys = next;
      if (hadFocus && layer.firstElementChild) layer.firstElementChild.focus();
    }
    screen.controls.forEach((c, i) => {
      const b = layer.children[i];
      if (c.checked !== undefined) b.setAttribute("aria-checked", String(c.checked));
      if (c.role === "slider") {
        b.setAttribute("aria-valuenow", c.value);
        b.setAttribute("aria-valuemin", c.min);
        b.setAttribute("aria-valuemax", c.max);
      }
    });
    place();
    announce(screen.live);
  };
  window.addEventListener("resize", place);
  // Keys on a mirrored button are the button's (Enter and Space click it, Tab leaves it), not the
  // app's keyboard focus as well; the back key stays the app's.
  for (const type of ["keydown", "keyup", "keypress"])
    layer.addEventListener(type, (e) => { if (e.key !== "Escape") e.stopPropagation(); });
})();
