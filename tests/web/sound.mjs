// The page's sound: with AudioWorklet (any current browser) it plays through the page's own
// AudioWorkletNode and no ScriptProcessorNode is made, and the taps' sounds come out of it, the
// first tap starting a context that waits for a gesture; without AudioWorklet, or without its
// module, it plays through SDL's ScriptProcessorNode as older browsers need. Each node the page
// makes is watched by an AnalyserNode of the test's. And the worklet's processor alone, in node.
// Used by run.mjs.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import vm from "node:vm";

// Before the page's scripts: the music switched off in the store (so that the Title is silent
// until a tap clicks), the contexts waiting for a gesture, the two kinds of node counted, and the
// loudest sample any of them gave out kept (an analyser's window is 32768 samples, over a second
// at 22.05 kHz).
function watchSound({withWorklet, noModule, store}) {
  localStorage.setItem(store, JSON.stringify({MusicOn: 0}));
  // As a host's policy that refuses the script, or a file left out of the copy, would.
  if (noModule) AudioWorklet.prototype.addModule = () => Promise.reject(new Error("refused"));
  // As a browser that lets a page sound only after a gesture (headless chromium does not wait).
  window.AudioContext = class extends AudioContext {
    constructor(...args) {
      super(...args);
      this.suspend();
    }
  };
  const seen = window.soundSeen = {worklets: 0, scriptProcessors: 0, peak: 0, rates: []};
  const analysers = [];
  const watch = (context, node) => {
    const analyser = context.createAnalyser();
    analyser.fftSize = 32768;
    node.connect(analyser);
    analysers.push(analyser);
    seen.rates.push(context.sampleRate);
  };
  if (withWorklet) {
    window.AudioWorkletNode = class extends AudioWorkletNode {
      constructor(context, ...rest) {
        super(context, ...rest);
        ++seen.worklets;
        watch(context, this);
      }
    };
  } else {
    delete window.AudioWorkletNode;
  }
  const create = BaseAudioContext.prototype.createScriptProcessor;
  BaseAudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    ++seen.scriptProcessors;
    watch(this, node);
    return node;
  };
  const samples = new Float32Array(32768);
  setInterval(() => {
    for (const analyser of analysers) {
      analyser.getFloatTimeDomainData(samples);
      for (const sample of samples) seen.peak = Math.max(seen.peak, Math.abs(sample));
    }
  }, 50);
}

// How the page's sound goes out: the nodes made ([AudioWorkletNode, ScriptProcessorNode]) and the
// page's own lines about it.
const cases = [
  {how: "with AudioWorklet", withWorklet: true, nodes: [1, 0], said: []},
  {how: "without AudioWorklet", withWorklet: false, nodes: [0, 1], said: []},
  {how: "with AudioWorklet but its module out of reach", withWorklet: true, noModule: true, nodes: [0, 1],
    said: [/^audio: the page's sound module audio-worklet\.js does not load .*ScriptProcessorNode/]},
];

export function soundTests({newContext, open, tap}) {
  const screen = (page, name) => page.waitForFunction(
    (s) => document.documentElement.dataset.screen === s, name, {timeout: 90000});
  return {
    async "the taps' sounds play through the page's AudioWorklet, or SDL's ScriptProcessorNode without one"() {
      for (const [i, {how, withWorklet, noModule, nodes, said}] of cases.entries()) {
        const context = await newContext();
        const prefs = `sound-${i}`;
        await context.addInitScript(watchSound, {withWorklet, noModule, store: `velmora-prefs:${prefs}`});
        const page = await open(context, `?prefs=${prefs}&seed=7&language=tr`);
        await screen(page, "Title Screen");
        // The sound opens once the first frame is out; the worklet's node once its module is in.
        await page.waitForFunction(() => soundSeen.worklets + soundSeen.scriptProcessors > 0,
          null, {timeout: 30000});
        await page.waitForTimeout(500);
        assert.equal(await page.evaluate(() => soundSeen.peak), 0, `${how}: silence before the tap`);
        // The first tap's click, then the countdown's ten seconds of sound: on a loaded machine a
        // ScriptProcessorNode whose page is late loses a short click, not all of that.
        await tap(page, "StartBTN");
        await screen(page, "Start Screen");
        await tap(page, "NewGameBTN");
        await screen(page, "x");
        await page.waitForFunction(() => soundSeen.peak > 0.05, null, {timeout: 10000})
          .catch(() => {});
        const seen = await page.evaluate(() => soundSeen);
        assert.ok(seen.peak > 0.05, `${how}: the sound reached the speakers' node (peak ${seen.peak})`);
        assert.deepEqual([seen.worklets, seen.scriptProcessors], nodes, how);
        const lines = page.lines.filter((l) => /^(warning: )?audio:/.test(l));
        assert.equal(lines.length, said.length, `${how}: ${lines.join("\n")}`);
        said.forEach((pattern, n) => assert.match(lines[n], pattern, how));
        await context.close();
      }
    },
  };
}

// The processor alone (audio-worklet.js in a bare context with the worklet scope's names): a chunk
// plays at the sample it names, its part whose moment has passed is dropped, what was played is
// not heard again when the ring comes round, and a context at another rate hears the same line.
export function processorTests({site}) {
  const load = (rate) => {
    const scope = {sampleRate: rate, currentFrame: 0, processor: null};
    scope.AudioWorkletProcessor = class { constructor() { this.port = {}; } };
    scope.registerProcessor = (name, Processor) => { scope.processor = new Processor(); };
    vm.runInNewContext(fs.readFileSync(path.join(site, "audio-worklet.js"), "utf8"), scope);
    // The next `frames` samples at the context's rate; the clock moves on.
    scope.play = (frames) => {
      const out = new Float32Array(frames);
      for (let done = 0; done < frames; done += 128, scope.currentFrame += 128)
        scope.processor.process([], [[out.subarray(done, done + 128)]]);
      return Array.from(out, (v) => Math.round(v * 32768));
    };
    scope.post = (at, samples) => scope.processor.port.onmessage({data: {at, samples: Int16Array.from(samples)}});
    return scope;
  };
  return {
    "the sound processor plays each chunk at its sample, drops what came late, never plays it twice"() {
      const ramp = (from, n) => Array.from({length: n}, (_, i) => (from + i) * 8);
      const p = load(22050);
      p.post(128, ramp(0, 128));  // ahead of the clock: its place, not at once
      assert.deepEqual(p.play(256), [...Array(128).fill(0), ...ramp(0, 128)]);
      p.post(128, ramp(0, 256));  // half of it is past
      assert.deepEqual(p.play(128), ramp(128, 128));
      p.currentFrame = 1 << 15;  // the ring's length later: only silence where those samples were
      assert.deepEqual(p.play(512), Array(512).fill(0));

      const q = load(44100);  // twice the voices' rate: each sample and the midpoint after it
      q.post(0, ramp(0, 128));
      assert.deepEqual(q.play(128), Array.from({length: 128}, (_, k) => k * 4));
    },
  };
}
