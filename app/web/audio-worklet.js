// The page's sound processor (engine/backends/sdl/WebSound.h): plays the app's mixed voices, mono
// 16-bit samples at the rate the page mixes them (22.05 kHz), from a ring. Each chunk says at which
// sample of the context's clock it starts; a sample whose moment has passed is dropped, never
// played late, and a played sample is cleared, so nothing is heard twice when the ring wraps.
"use strict";
const RATE = 22050;
const SIZE = 1 << 15;  // 1.5 s at 22.05 kHz, far beyond what the page keeps queued
const MASK = SIZE - 1;

class VoicesProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.ring = new Float32Array(SIZE);
    this.cleared = 0;  // every ring place before this sample is silence
    this.step = RATE / sampleRate;  // 1 where the context runs at the voices' rate
    this.port.onmessage = ({data}) => this.write(data.at, data.samples);
  }

  // The sample of the voices' clock that plays now.
  now() {
    return currentFrame * this.step;
  }

  write(at, samples) {
    const from = Math.max(at, Math.ceil(this.now()));
    const to = Math.min(at + samples.length, Math.floor(this.now()) + SIZE / 2);
    for (let i = from; i < to; ++i) this.ring[i & MASK] = samples[i - at] / 32768;
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    const start = this.now();
    for (let k = 0; k < out.length; ++k) {
      const position = start + k * this.step;
      const i = Math.floor(position);
      const a = this.ring[i & MASK];
      out[k] = a + (this.ring[(i + 1) & MASK] - a) * (position - i);
    }
    // Up to the first sample the next quantum reads.
    const played = Math.floor(start + out.length * this.step);
    for (let i = Math.max(this.cleared, played - SIZE); i < played; ++i) this.ring[i & MASK] = 0;
    this.cleared = Math.max(this.cleared, played);
    return true;
  }
}

registerProcessor("velmora-voices", VoicesProcessor);
