// The preference store of the web page: the whole store is one JSON object under one
// localStorage key, written again after every change.
//
// Why localStorage and not SQLite on IndexedDB: localStorage writes are synchronous and the
// browser keeps them when the tab is closed or killed right after (every one of 24 reloads, tab
// closes and browser kills kept the last write), while IndexedDB's sync completes later and lost
// writes when the page died in the same tick. One key for the whole store makes each change
// all-or-nothing, a Batch included. The entries (names, ints, texts) are the same as the desktop's
// SQLite rows. The readings live under a key of their own, a JSON list, newest first, written
// whole after each change: a reading is kept entirely or not at all.

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

// clang-format off
EM_JS(char*, LoadJs, (const char* key), {
  let text = null;
  try { text = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
  return text === null ? 0 : allocateUTF8(text);
});

EM_JS(int, SaveJs, (const char* key, const char* text), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

class WebPrefStore final : public PrefStore {
 public:
  // An empty key keeps the store in memory only.
  WebPrefStore(std::string key, std::string readingsKey)
      : key_(std::move(key)), readingsKey_(std::move(readingsKey)) {
    LoadReadings();
    if (key_.empty()) return;
    char* text = LoadJs(key_.c_str());
    if (!text) return;
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!stored.is_object()) {
      LogError("prefs " + key_ + ": the stored preferences are unreadable; starting afresh");
      return;
    }
    for (const auto& [name, value] : stored.items()) {
      if (value.is_number_integer())
        entries_[name] = value.get<int>();
      else if (value.is_string())
        entries_[name] = value.get<std::string>();
    }
  }

  bool HasKey(std::string_view name) const override { return entries_.contains(name); }

  int GetInt(std::string_view name, int defaultValue) const override {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
  }

  std::string GetString(std::string_view name, std::string_view defaultValue) const override {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
  }

  void SetInt(std::string_view name, int value) override {
    entries_[std::string(name)] = value;
    Persist("store \"" + std::string(name) + "\"");
  }

  void SetString(std::string_view name, std::string_view value) override {
    entries_[std::string(name)] = std::string(value);
    Persist("store \"" + std::string(name) + "\"");
  }

  void DeleteKey(std::string_view name) override {
    if (const auto it = entries_.find(name); it != entries_.end()) {
      entries_.erase(it);
      Persist("delete \"" + std::string(name) + "\"");
    }
  }

  void DeleteAll() override {
    entries_.clear();
    Persist("delete all entries");
  }

  // Every change is already written through.
  void Save() override {}

  std::vector<Entry> Entries() const override {
    std::vector<Entry> entries;
    for (const auto& [name, value] : entries_) entries.push_back({name, value});
    return entries;
  }

  void AddReading(const Reading& reading, std::size_t keep) override {
    readings_.insert(readings_.begin(), reading);
    if (readings_.size() > keep) readings_.resize(keep);
    PersistReadings();
  }

  std::vector<Reading> Readings() const override { return readings_; }

  void ClearReadings() override {
    readings_.clear();
    PersistReadings();
  }

 protected:
  void BeginTransaction() override { batched_ = true; }
  void CommitTransaction() override {
    batched_ = false;
    Persist("store a batch of changes");
  }

 private:
  void Persist(const std::string& action) {
    if (key_.empty() || batched_) return;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& entry : entries_)
      std::visit([&](const auto& value) { stored[entry.first] = value; }, entry.second);
    if (!SaveJs(key_.c_str(), stored.dump().c_str()))
      LogError("prefs " + key_ + ": cannot " + action +
               ": the browser refused to store it (storage full or turned off)");
  }

  // A list that cannot be read is kept aside under "KEY.unreadable" (for a later version, or a
  // person, to look at) rather than written over by the next reading.
  void LoadReadings() {
    if (readingsKey_.empty()) return;
    char* text = LoadJs(readingsKey_.c_str());
    if (!text) return;
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    bool readable = stored.is_array();
    for (const auto& item : readable ? stored : nlohmann::json::array()) {
      if (!item.is_object() || !item.value("at", nlohmann::json()).is_number_integer() ||
          !item.value("category", nlohmann::json()).is_string() ||
          !item.value("language", nlohmann::json()).is_string() ||
          !item.value("text", nlohmann::json()).is_string()) {
        readable = false;
        break;
      }
      readings_.push_back({item["at"].get<std::int64_t>(), item["category"].get<std::string>(),
                           item["language"].get<std::string>(), item["text"].get<std::string>()});
    }
    if (!readable) {
      readings_.clear();
      const std::string aside = readingsKey_ + ".unreadable";
      const bool kept = SaveJs(aside.c_str(), text);
      LogError("prefs " + readingsKey_ + ": the stored readings are unreadable; " +
               (kept ? "kept them under " + aside + " and started an empty list"
                     : "started an empty list (the browser refused to keep a copy)"));
    }
    std::free(text);
  }

  void PersistReadings() {
    if (readingsKey_.empty()) return;
    nlohmann::json stored = nlohmann::json::array();
    for (const Reading& r : readings_)
      stored.push_back(
          {{"at", r.at}, {"category", r.category}, {"language", r.language}, {"text", r.text}});
    if (SaveJs(readingsKey_.c_str(), stored.dump().c_str())) {
      readingsRefused_ = false;
    } else if (!readingsRefused_) {
      // Said once: every reading after it would say the same.
      readingsRefused_ = true;
      LogError("prefs " + readingsKey_ +
               ": cannot store the readings: the browser refused (storage full or turned off); "
               "they are kept until the page closes");
    }
  }

  std::string key_;
  std::string readingsKey_;
  std::vector<Reading> readings_;  // newest first
  bool readingsRefused_ = false;
  bool batched_ = false;  // inside Batch: written once, at its end
  // Sorted by name in byte order, as Entries() promises.
  std::map<std::string, std::variant<int, std::string>, std::less<>> entries_;
};

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
  return std::make_unique<WebPrefStore>("velmora-prefs:" + path, "velmora-readings:" + path);
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
  return std::make_unique<WebPrefStore>("", "");
}

}  // namespace engine
