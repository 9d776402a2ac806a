// The web page's sounds: soundgen's IMA ADPCM clips, read by the app's own loaders, last exactly
// as long as the desktop's PCM clips and stay close to them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backends/sdl/SdlAudio.h"

namespace {

std::vector<std::int16_t> Decode(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(engine::SdlAudio::Decode(path, bytes, error)) << path << ": " << error;
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

std::string FormatTag(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  unsigned char header[22] = {};
  const bool read = file && std::fread(header, 1, sizeof header, file) == sizeof header;
  if (file) std::fclose(file);
  return read ? std::to_string(header[20] | (header[21] << 8)) : "unreadable";
}

TEST(WebSounds, AdpcmClipsLastAsLongAsThePcmAndSoundAlike) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "velmora-adpcm-sounds";
  std::filesystem::create_directories(dir);
  ASSERT_EQ(std::system((std::string(SOUNDGEN) + " " + dir.string() + " --ima-adpcm").c_str()), 0);
  const std::string pcmDir = std::string(std::getenv("VELMORA_ASSETS")) + "/sounds/";

  struct Case {
    const char* clip;
    bool adpcm;  // the noisy clips stay PCM
  };
  for (const Case& c : {Case{"click.wav", false}, Case{"poof.wav", false},
                        Case{"countdown.wav", true}, Case{"music.wav", true}}) {
    SCOPED_TRACE(c.clip);
    const std::string web = (dir / c.clip).string(), desktop = pcmDir + c.clip;
    EXPECT_EQ(FormatTag(web), c.adpcm ? "17" : "1");
    EXPECT_EQ(FormatTag(desktop), "1");

    // The length the app waits for (a click's, the countdown's) is the same to the bit.
    std::string error;
    const auto webClip = engine::AudioClip::Load("web", web, error);
    ASSERT_TRUE(webClip) << error;
    const auto desktopClip = engine::AudioClip::Load("desktop", desktop, error);
    ASSERT_TRUE(desktopClip) << error;
    EXPECT_EQ(webClip->Length(), desktopClip->Length());

    // As many samples as the PCM (a loop joins where it did), within 40 dB of it.
    const auto decoded = Decode(web), original = Decode(desktop);
    ASSERT_EQ(decoded.size(), original.size());
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
      signal += double(original[i]) * original[i];
      noise += double(decoded[i] - original[i]) * (decoded[i] - original[i]);
    }
    if (c.adpcm) {
      EXPECT_GT(10 * std::log10(signal / noise), 40.0);
    } else {
      EXPECT_EQ(noise, 0.0);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
