// node tests/install/title_shown.mjs PNG
// Fails unless the picture shows the Title as the desktop draws it (tests/web/title.mjs), and says
// what differs.
import {readPng} from "../web/png.mjs";
import {titleDifferences} from "../web/title.mjs";

const file = process.argv[2];
const differences = titleDifferences(readPng(file), file);
for (const line of differences) console.error(line);
process.exit(differences.length ? 1 : 0);
