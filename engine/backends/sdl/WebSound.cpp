#include "engine/backends/sdl/WebSound.h"

#include <emscripten/emscripten.h>

namespace engine::web {
namespace {

// clang-format off
// The state lives on Module.velmoraSound: the context, the node once its module is in, the rate
// the voices are mixed at, and `written`, the sample of the context's clock (at that rate) where
// the next chunk goes.
EM_JS(int, StartJs, (int rate), {
  if (typeof AudioWorkletNode !== "function" || typeof AudioContext !== "function") return 0;
  let context;
  try {
    context = new AudioContext({sampleRate: rate, latencyHint: "interactive"});
  } catch (e) {
    context = new AudioContext({latencyHint: "interactive"});  // the processor resamples
  }
  if (!context.audioWorklet) {
    context.close();
    return 0;
  }
  const sound = Module.velmoraSound = {context, rate, node: null, failed: false, written: 0};
  context.audioWorklet.addModule("audio-worklet.js").then(() => {
    sound.node = new AudioWorkletNode(context, "velmora-voices",
                                      {numberOfInputs: 0, outputChannelCount: [1]});
    sound.node.connect(context.destination);
  }).catch((e) => {
    console.warn("audio: the page's sound module audio-worklet.js does not load (" + e +
                 "); playing through the older ScriptProcessorNode instead");
    sound.failed = true;
    context.close();
  });
  // Browsers let a page sound only after a gesture: the first tap or key resumes the context.
  const gestures = ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"];
  const resume = () => {
    if (context.state === "suspended") context.resume().catch(() => {});
  };
  for (const type of gestures) document.addEventListener(type, resume, true);
  context.addEventListener("statechange", () => {
    if (context.state !== "suspended")
      for (const type of gestures) document.removeEventListener(type, resume, true);
  });
  return 1;
});

EM_JS(int, WantedJs, (int lead), {
  const sound = Module.velmoraSound;
  if (sound.failed) return -1;
  if (!sound.node) return 0;
  const now = Math.floor(sound.context.currentTime * sound.rate);
  // Behind the clock (a hidden tab, a long stall): start afresh a little ahead of it, so that the
  // first chunk's start is not already past when the processor gets it.
  if (sound.written < now) sound.written = now + 256;
  return Math.max(0, now + lead - sound.written);
});

EM_JS(void, PostJs, (const std::int16_t* samples, int count), {
  const sound = Module.velmoraSound;
  const chunk = HEAP16.slice(samples >> 1, (samples >> 1) + count);
  sound.node.port.postMessage({at: sound.written, samples: chunk}, [chunk.buffer]);
  sound.written += count;
});

EM_JS(void, StopJs, (), {
  const sound = Module.velmoraSound;
  if (sound && sound.context.state !== "closed") sound.context.close();
});
// clang-format on

}  // namespace

bool StartWorkletSound(int rate) {
  return StartJs(rate) != 0;
}

int WorkletSamplesWanted() {
  return WantedJs(kLead);
}

void PostToWorklet(const std::int16_t* samples, int count) {
  PostJs(samples, count);
}

void StopWorkletSound() {
  StopJs();
}

}  // namespace engine::web
