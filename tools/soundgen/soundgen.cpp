// Synthesises the app's sound clips as mono WAV files at 22.05 kHz:
//   soundgen OUTPUT_DIR [--ima-adpcm]
// click.wav (a soft tick), poof.wav (a breath of smoke), countdown.wav (ten seconds of a slow
// pulse over a low drone, ending on a chime) and music.wav (a quiet ambient loop). They are 16-bit
// PCM, which plays as it is read; with --ima-adpcm they are IMA ADPCM (4 bits a sample, a quarter
// of the download, for the web page; the tones only), which SDL's WAV loader decodes to the same
// number of samples.

#include <algorithm>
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
using Pcm = std::vector<std::int16_t>;

Pcm Quantise(const Samples& samples) {
  Pcm pcm;
  pcm.reserve(samples.size());
  for (double s : samples) {
    pcm.push_back(
        static_cast<std::int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, s)) * 32000)));
  }
  return pcm;
}

// IMA ADPCM, step for step as its decoders (SDL's among them) compute it, so the encoder knows
// exactly which sample each code gives.
struct Ima {
  int sample = 0;
  int index = 0;  // into kStep; kept as the decoder keeps it, clamped when used

  static constexpr int kStep[89] = {
      7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
      25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
      88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
      307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
      1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
      3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
      12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
  static constexpr int kIndexStep[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

  int ClampedIndex() const { return std::clamp(index, 0, 88); }

  Ima After(int code) const {
    const int step = kStep[ClampedIndex()];
    int delta = step >> 3;
    if (code & 4) delta += step;
    if (code & 2) delta += step >> 1;
    if (code & 1) delta += step >> 2;
    if (code & 8) delta = -delta;
    return {std::clamp(sample + delta, -32768, 32767), ClampedIndex() + kIndexStep[code & 7]};
  }
};

// The code for the next sample: of the 16, the one whose path over this and the next sample
// strays least from the clip (a step of look-ahead keeps the step size from lagging behind a
// rising wave).
int ImaCode(const Ima& state, const Pcm& pcm, std::size_t at, std::size_t end) {
  int best = 0;
  double bestError = 0;
  for (int code = 0; code < 16; ++code) {
    const Ima next = state.After(code);
    const double e = next.sample - pcm[at];
    double error = e * e;
    if (at + 1 < end) {
      double ahead = 1e300;
      for (int second = 0; second < 16; ++second) {
        const double e2 = next.After(second).sample - pcm[at + 1];
        ahead = std::fmin(ahead, e2 * e2);
      }
      error += ahead;
    }
    if (code == 0 || error < bestError) {
      best = code;
      bestError = error;
    }
  }
  return best;
}

class WavWriter {
 public:
  explicit WavWriter(const std::string& path) : path_(path), out_(path, std::ios::binary) {}
  void U32(std::uint32_t v) { out_.write(reinterpret_cast<const char*>(&v), 4); }
  void U16(std::uint16_t v) { out_.write(reinterpret_cast<const char*>(&v), 2); }
  void Tag(const char* fourcc) { out_.write(fourcc, 4); }
  void Bytes(const std::vector<std::uint8_t>& bytes) {
    out_.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void Finish() {
    if (!out_) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path_.c_str());
      std::exit(1);
    }
  }

 private:
  std::string path_;
  std::ofstream out_;
};

void WritePcmWav(const std::string& path, const Pcm& pcm) {
  WavWriter out(path);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.Tag("RIFF");
  out.U32(36 + dataBytes);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(1);  // mono
  out.U32(kRate);
  out.U32(kRate * 2);
  out.U16(2);
  out.U16(16);
  out.Tag("data");
  out.U32(dataBytes);
  for (std::int16_t s : pcm) out.U16(static_cast<std::uint16_t>(s));
  out.Finish();
}

// Blocks of 512 bytes, as common encoders make them at this rate: each starts on an exact sample
// and carries 1016 codes. The last block is filled up with silence; the fact chunk holds the true
// length, which the app has SDL's loader keep to (so a loop joins where it did).
void WriteImaAdpcmWav(const std::string& path, const Pcm& pcm) {
  constexpr std::uint32_t kBlockBytes = 512;
  constexpr std::uint32_t kBlockSamples = 1 + (kBlockBytes - 4) * 2;
  const std::size_t blocks = (pcm.size() + kBlockSamples - 1) / kBlockSamples;
  std::vector<std::uint8_t> data;
  data.reserve(blocks * kBlockBytes);
  Ima state;
  for (std::size_t block = 0; block < blocks; ++block) {
    const std::size_t begin = block * kBlockSamples;
    const std::size_t end = std::min(pcm.size(), begin + kBlockSamples);
    state = {pcm[begin], state.ClampedIndex()};
    data.push_back(static_cast<std::uint8_t>(pcm[begin] & 0xff));
    data.push_back(static_cast<std::uint8_t>((pcm[begin] >> 8) & 0xff));
    data.push_back(static_cast<std::uint8_t>(state.index));
    data.push_back(0);
    for (std::size_t i = 1; i < kBlockSamples; i += 2) {
      int codes[2] = {0, 0};
      for (int half = 0; half < 2; ++half) {
        const std::size_t at = begin + i + half;
        if (at >= end) break;
        codes[half] = ImaCode(state, pcm, at, end);
        state = state.After(codes[half]);
      }
      data.push_back(static_cast<std::uint8_t>(codes[0] | (codes[1] << 4)));
    }
  }
  WavWriter out(path);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(data.size());
  out.Tag("RIFF");
  out.U32(4 + 28 + 12 + 8 + dataBytes);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(20);
  out.U16(0x11);  // IMA ADPCM
  out.U16(1);     // mono
  out.U32(kRate);
  out.U32(kRate * kBlockBytes / kBlockSamples);
  out.U16(kBlockBytes);
  out.U16(4);
  out.U16(2);  // the extra bytes: samples per block
  out.U16(kBlockSamples);
  out.Tag("fact");
  out.U32(4);
  out.U32(static_cast<std::uint32_t>(pcm.size()));
  out.Tag("data");
  out.U32(dataBytes);
  out.Bytes(data);
  out.Finish();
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
  const bool adpcm = argc == 3 && std::string(argv[2]) == "--ima-adpcm";
  if (argc != 2 && !adpcm) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR [--ima-adpcm]\n");
    return 2;
  }
  const std::string dir = argv[1];
  // The tones take ADPCM well (45-50 dB from the PCM); the click and the breath are mostly noise,
  // which 4 bits follow to some 25 dB only, and they are small: they stay PCM.
  const auto tonal = adpcm ? WriteImaAdpcmWav : WritePcmWav;
  WritePcmWav(dir + "/click.wav", Quantise(Click()));
  WritePcmWav(dir + "/poof.wav", Quantise(Poof()));
  tonal(dir + "/countdown.wav", Quantise(Countdown()));
  tonal(dir + "/music.wav", Quantise(Music()));
  return 0;
}
