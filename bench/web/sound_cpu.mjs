// What the page's sound costs the browser during the countdown (its sound playing for ten
// seconds), this build against an earlier one, in turns in one run: the CPU time of chromium's
// processes (CDP SystemInfo.getProcessInfo: the page's main thread, its audio threads and the
// audio service), also without the GPU process (which draws, on the CPU with SwiftShader), and
// the page's main-thread task time (CDP Performance.getMetrics), over the same seconds of the
// countdown. Only ratios: the machine's speed cancels out.
// node bench/web/sound_cpu.mjs [ROUNDS]   with VELMORA_WEB_BEFORE=DIR (a copy of the earlier
// build's build-web/); VELMORA_WEB_NO_WORKLET=1 instead measures this build without AudioWorklet
// (SDL's ScriptProcessorNode) as the earlier side.
import path from "node:path";
import {fileURLToPath} from "node:url";
import {serve} from "../../scripts/web/serve.mjs";
import {chromiumArgs} from "../../tests/web/browser.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const build = path.resolve(process.env.VELMORA_WEB_BUILD_DIR || path.join(root, "build-web"));
const rounds = Number(process.argv[2] || 5);
const seconds = 5;
const {chromium} = await import(path.join(build, "npm/node_modules/playwright-core/index.mjs"));
const before = process.env.VELMORA_WEB_BEFORE && path.resolve(process.env.VELMORA_WEB_BEFORE);
const noWorklet = Boolean(process.env.VELMORA_WEB_NO_WORKLET);
if (!before && !noWorklet) throw new Error("sound_cpu: set VELMORA_WEB_BEFORE=DIR or VELMORA_WEB_NO_WORKLET=1");

const browser = await chromium.launch({executablePath: "/usr/bin/chromium", args: chromiumArgs});
const {url, server} = await serve(build, {extra: before ? {"/before/": before} : {}});
const system = await browser.newBrowserCDPSession();
// [all processes, all but the GPU process (which draws, on the CPU with SwiftShader)]
const cpuSeconds = async () => (await system.send("SystemInfo.getProcessInfo")).processInfo
  .reduce(([all, notGpu], p) => [all + p.cpuTime, notGpu + (p.type === "GPU" ? 0 : p.cpuTime)], [0, 0]);

const sides = [["now", url, false], ["before", before ? url + "before/" : url, noWorklet]];
const totals = Object.fromEntries(sides.map(([name]) => [name, {cpu: [], notGpu: [], tasks: []}]));
for (let round = -1; round < rounds; ++round) {  // the first round is not counted: a warm-up
  for (const [name, address, removeWorklet] of sides) {
    const context = await browser.newContext({viewport: {width: 540, height: 960}, serviceWorkers: "block"});
    if (removeWorklet) await context.addInitScript(() => { delete window.AudioWorkletNode; });
    const page = await context.newPage();
    await page.goto(`${address}?prefs=sound-bench-${round}&seed=7&language=tr`);
    const screen = (s) => page.waitForFunction((v) => document.documentElement.dataset.screen === v, s,
      {timeout: 90000});
    await screen("Title Screen");
    await page.mouse.click(270, 450);  // StartBTN
    await screen("Start Screen");
    await page.mouse.click(270, 705);  // NewGameBTN: the countdown and its sound
    await screen("x");
    const session = await context.newCDPSession(page);
    await session.send("Performance.enable");
    const taskTime = async () =>
      (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const cpu0 = await cpuSeconds(), task0 = await taskTime();
    await page.waitForTimeout(seconds * 1000);
    const cpu1 = await cpuSeconds(), tasks = await taskTime() - task0;
    if (round >= 0) {
      totals[name].cpu.push(cpu1[0] - cpu0[0]);
      totals[name].notGpu.push(cpu1[1] - cpu0[1]);
      totals[name].tasks.push(tasks);
    }
    await context.close();
  }
}
await browser.close();
server.close();

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
console.log(`countdown, ${seconds} s, median of ${rounds}, now / before (${before || "no AudioWorklet"}):`);
for (const [key, what] of [["cpu", "all processes' CPU"], ["notGpu", "the same but the GPU process"],
  ["tasks", "the page's main-thread tasks"]]) {
  const now = median(totals.now[key]), earlier = median(totals.before[key]);
  console.log(`  ${what} ${(now / earlier).toFixed(2)} (${now.toFixed(2)} s / ${earlier.toFixed(2)} s)`);
}
