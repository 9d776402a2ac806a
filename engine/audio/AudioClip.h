#pragma once
// A sound clip: an asset with a name and a length taken from its decoded data.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  // Reads the clip's header (WAV: PCM, or IMA ADPCM with its length in a fact chunk). Returns
  // nullptr and sets `error` (naming the path) when the file is missing or is not a clip we can
  // play.
  static std::unique_ptr<AudioClip> Load(const std::string& name, const std::string& path,
                                         std::string& error);
  AudioClip(std::string name, std::string path, float length)
      : name_(std::move(name)), path_(std::move(path)), length_(length) {}

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  // Seconds.
  float Length() const { return length_; }

  // The audio backend's decoded data, loaded on first play.
  std::shared_ptr<void> backendData;

 private:
  std::string name_;
  std::string path_;
  float length_;
};

}  // namespace engine
