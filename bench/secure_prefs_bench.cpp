// What one encrypted life write and read cost next to the key derivation they repeat: SetInt
// derives two keys (name and value) and upserts; GetInt derives one for the name and one to
// decrypt. Prints "SetInt/PBKDF2 = x.x" and "GetInt/PBKDF2 = x.x" after the table.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/crypto/Crypto.h"
#include "engine/prefs/PrefStore.h"
#include "lives/SecurePrefs.h"

namespace {

using velmora::SecurePrefs;

constexpr std::string_view kPassword = "benchPassword1";
constexpr std::string_view kSalt = "benchSalt1";

// The store on disk, as on the phone, so SetInt includes a durable write.
class StoreFile {
 public:
  StoreFile()
      : path_(std::filesystem::temp_directory_path() /
              ("velmora-bench-secure-prefs-" + std::to_string(getpid()) + ".db")),
        store_(engine::PrefStore::Open(path_.string())) {
    engine::SetPrefs(store_.get());
    SecurePrefs::Initialize(kPassword, kSalt);
  }
  ~StoreFile() {
    engine::SetPrefs(nullptr);
    store_.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::remove(path_.string() + suffix);
    }
  }

 private:
  std::filesystem::path path_;
  std::unique_ptr<engine::PrefStore> store_;
};

void BM_Pbkdf2(benchmark::State& state) {
  for (auto _ : state) {
    auto key = engine::Pbkdf2HmacSha1(engine::BytesOf(kPassword), engine::BytesOf(kSalt),
                                      SecurePrefs::Iterations, 8);
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_Pbkdf2);

void BM_SetInt(benchmark::State& state) {
  const StoreFile file;
  int amount = 0;
  for (auto _ : state) SecurePrefs::SetInt("Life", ++amount % 4);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  const StoreFile file;
  SecurePrefs::SetInt("Life", 3);
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::GetInt("Life"));
}
BENCHMARK(BM_GetInt);

// The console table, and each benchmark's time per iteration kept for the ratios: the median
// when --benchmark_repetitions asks for several runs (the machine is shared; one run is noisy).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const std::string& name) const {
    const auto time = times_.find("BM_" + name);
    const auto pbkdf2 = times_.find("BM_Pbkdf2");
    if (time == times_.end() || pbkdf2 == times_.end()) return;
    std::printf("%s/PBKDF2 = %.1f\n", name.c_str(), time->second / pbkdf2->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("SetInt");
  reporter.PrintRatio("GetInt");
  benchmark::Shutdown();
  return 0;
}
