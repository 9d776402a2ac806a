#pragma once
// A fresh folder for a test's database files and a log that records what the store reports, for
// the tests of the preference store.

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder for the database files and a log that records what the store reports.
class PrefStoreFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp, not the test's name: a parametrised test's name holds a '/', which would make a
    // folder inside a folder that TearDown does not remove.
    std::string dir = (std::filesystem::temp_directory_path() / "velmora-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr) << dir;
    dir_ = dir;
    previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      log_.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(message));
    });
  }
  void TearDown() override {
    engine::SetLogSink(previousSink_);
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(std::string_view name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  std::vector<std::string> log_;
  engine::LogSink previousSink_;
};

}  // namespace testing_support
