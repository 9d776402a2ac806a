// Whether a picture shows the Title as the desktop draws it: inside its button panels, away from
// their letters, the colours of docs/screenshots/title.png. The browser tests and the clean-root
// package test (tests/install/title_shown.mjs) read their screenshots with it.
import path from "node:path";
import {fileURLToPath} from "node:url";
import {readPng} from "./png.mjs";

const reference = fileURLToPath(new URL("../../docs/screenshots/title.png", import.meta.url));
// In layout pixels of the 540x960 window (x, y).
const panelPoints = [[130, 450], [410, 450], [130, 550], [410, 650], [130, 750]];

// What differs from the desktop's Title, one line each; none when the panels are there.
export function titleDifferences(png, label) {
  const want = readPng(reference), differences = [];
  if (png.width !== want.width || png.height !== want.height)
    return [`${label}: ${png.width}x${png.height}, the desktop's title is ${want.width}x${want.height}`];
  for (const [x, y] of panelPoints) {
    const got = png.pixel(x, y), expected = want.pixel(x, y);
    if ([0, 1, 2].some((c) => Math.abs(got[c] - expected[c]) > 16))
      differences.push(`${label}: pixel ${x},${y} is ${got.slice(0, 3)}, the desktop's title has ` +
        `${expected.slice(0, 3)} (${path.basename(reference)})`);
  }
  return differences;
}
