// Synthesises the app's sound clips as 16-bit mono PCM WAV files:
//   soundgen OUTPUT_DIR
// click.wav (a soft tick), poof.wav (a breath of smoke), countdown.wav (ten seconds of a slow
// pulse over a low drone, ending on a chime) and music.wav (a quiet ambient loop).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

using Samples = std::vector<double>;

void WriteWav(const std::string& path, const Samples& samples) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (double s : samples) {
    const double clamped = std::fmax(-1.0, std::fmin(1.0, s));
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32000))));
  }
  if (!out) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

Samples Silence(double seconds) {
  return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// A bell-like tone: a few inharmonic partials with exponential decay.
void AddBell(Samples& s, double at, double freq, double gain, double decay) {
  const double partials[][2] = {{1.0, 1.0}, {2.01, 0.45}, {2.76, 0.25}, {4.07, 0.12}};
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = start; i < s.size(); ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    const double env = std::exp(-t / decay) * std::fmin(1.0, t * 400);
    if (env < 1e-4) break;
    double v = 0;
    for (auto& p : partials) v += p[1] * std::sin(2 * kPi * freq * p[0] * t);
    s[i] += gain * env * v;
  }
}

Samples Click() {
  Samples s = Silence(0.09);
  std::minstd_rand rng(7);
  std::uniform_real_distribution<double> noise(-1, 1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[i] = (0.5 * std::sin(2 * kPi * 1650 * t) + 0.25 * noise(rng)) * std::exp(-t / 0.012) * 0.8;
  }
  return s;
}

Samples Poof() {
  Samples s = Silence(0.9);
  std::minstd_rand rng(11);
  std::uniform_real_distribution<double> noise(-1, 1);
  double low = 0, lower = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Noise through two one-pole low-passes whose cut-off falls: a soft, darkening breath.
    const double cut = 0.35 * std::exp(-t / 0.25) + 0.02;
    low += cut * (noise(rng) - low);
    lower += cut * (low - lower);
    const double env = std::fmin(1.0, t * 60) * std::exp(-t / 0.22);
    s[i] = lower * env * 3.2;
  }
  AddBell(s, 0.0, 392, 0.08, 0.5);
  return s;
}

Samples Countdown() {
  Samples s = Silence(10.6);
  // A low drone (a fifth) that swells and settles.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double swell = std::fmin(1.0, t / 1.5) * std::fmin(1.0, (10.6 - t) / 0.6);
    const double lfo = 0.75 + 0.25 * std::sin(2 * kPi * 0.2 * t);
    s[i] = 0.07 * swell * lfo *
           (std::sin(2 * kPi * 110 * t) + 0.6 * std::sin(2 * kPi * 165 * t) +
            0.3 * std::sin(2 * kPi * 220.5 * t));
  }
  for (int second = 0; second < 10; ++second) AddBell(s, second, 660, 0.16, 0.35);
  AddBell(s, 10.0, 880, 0.3, 0.9);
  AddBell(s, 10.0, 1320, 0.12, 0.7);
  return s;
}

Samples Music() {
  const double length = 24.0;
  Samples s = Silence(length);
  // Three slow chords (A minor, F, G) as soft sine pads, crossfading; the loop joins at 0.
  const double chords[3][3] = {
      {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int c = 0; c < 3; ++c) {
      // Each chord rises and falls over a third of the loop, overlapping its neighbours.
      const double phase = std::fmod(t / length - c / 3.0 + 1.0, 1.0);
      const double w = std::pow(std::sin(kPi * std::fmin(1.0, phase * 1.5)), 2);
      for (double f : chords[c]) v += w * std::sin(2 * kPi * f * t);
    }
    s[i] = 0.035 * v;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  WriteWav(dir + "/click.wav", Click());
  WriteWav(dir + "/poof.wav", Poof());
  WriteWav(dir + "/countdown.wav", Countdown());
  WriteWav(dir + "/music.wav", Music());
  return 0;
}
