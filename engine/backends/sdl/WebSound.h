#pragma once
// The page's own way out for the sound, where the browser has AudioWorklet: the page's
// AudioContext plays through an AudioWorkletNode whose processor (audio-worklet.js, a file of the
// site) plays 22.05 kHz samples from a ring, and SdlAudio mixes the voices at each frame and posts
// them to the processor's port. No SharedArrayBuffer, so the page needs no cross-origin isolation
// from its host. Without AudioWorklet (older browsers, or where the module cannot load) SdlAudio
// opens SDL's own web audio instead, a ScriptProcessorNode the browsers have deprecated.
//
// How far ahead: kLead, 1470 samples (67 ms, four frames at 60 Hz, two at the 30 a software-drawn
// page manages) beyond what the processor plays. A frame that comes that much late still finds
// sound queued; a tap's sound starts at most that much after the frame that took the tap (SDL's
// ScriptProcessorNode held two buffers of 512 samples, 23 ms at 44.1 kHz), within the tenth of a
// second in which an answer still feels instant. Each chunk says at which sample of the
// context's clock it plays: what arrives too late for its place is dropped, never played late,
// so a hidden tab (no animation frames, no mixing) comes back to silence and to sound from then
// on, not to a backlog; its voices go on from where they were, as the app's clock does.
//
// The context is made at 22.05 kHz where the browser accepts it (chromium does: it resamples to
// the sound card with its own filter); elsewhere the processor resamples linearly. It is resumed
// at the first tap or key, as browsers require a gesture for sound.

#include <cstdint>

namespace engine::web {

constexpr int kLead = 1470;

// Starts the context and loads the processor's module; false where the browser has no
// AudioWorklet, and nothing was started.
bool StartWorkletSound(int rate);
// How many samples the processor needs now to be kLead ahead of what it plays: 0 while its module
// loads or the context waits for a gesture and is full; -1 once the module failed to load (the
// reason is on the console), after which nothing more is asked of it.
int WorkletSamplesWanted();
// Posts the next `count` samples (mono, 16-bit).
void PostToWorklet(const std::int16_t* samples, int count);
// Closes the context: the page's sound ends with the app.
void StopWorkletSound();

}  // namespace engine::web
