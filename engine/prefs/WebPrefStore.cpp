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
//
// One tab at a time keeps the store (app/web/store.js holds the tab's lock): a tab that is not
// the live one writes nothing, and a write finds the stored text as this store last read or wrote
// it, or it is not made, so no write is ever based on a map another tab has changed since. What
// the store cannot do (a refused write, an unreadable stored text) it says once in the log and
// through the page, which shows it in the stored language.

#include <emscripten.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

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

// 1: written; 0: refused by the browser; 2: this tab is not the live one; 3: another tab has
// written since `expected` (absent when `expected` is null).
EM_JS(int, SaveJs, (const char* key, const char* text, const char* expected), {
  const tab = globalThis.velmoraTab;
  if (tab && !tab.live) return 2;
  try {
    const name = UTF8ToString(key);
    if (localStorage.getItem(name) !== (expected ? UTF8ToString(expected) : null)) return 3;
    localStorage.setItem(name, UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

// 1: written; 0: refused by the browser or not the live tab (which writes nothing).
EM_JS(int, PutJs, (const char* key, const char* text), {
  const tab = globalThis.velmoraTab;
  if (tab && !tab.live) return 0;
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

// Keeps `text` under the first free KEY.unreadable-N; returns that key, or null.
EM_JS(char*, KeepAsideJs, (const char* key, const char* text), {
  try {
    for (let n = 1; n < 1000; ++n) {
      const aside = UTF8ToString(key) + ".unreadable-" + n;
      if (localStorage.getItem(aside) !== null) continue;
      localStorage.setItem(aside, UTF8ToString(text));
      return allocateUTF8(aside);
    }
  } catch (e) {}
  return 0;
});

// The page shows `what` ("refused", "kept-aside", "lost", "other-tab") in the language of
// `langEN` (1 English, 0 Turkish, -1 not stored).
EM_JS(void, NoticeJs, (const char* what, int langEN), {
  const tab = globalThis.velmoraTab;
  if (tab) tab.storeNotice(UTF8ToString(what), langEN);
});
// clang-format on

using Value = std::variant<int, std::string>;

// A stored value the app reads: an integer within int's range or a text.
std::optional<Value> AppValue(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <= INT_MAX ? std::optional<Value>(value.get<int>())
                                                 : std::nullopt;
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
  }
  return std::nullopt;
}

class WebPrefStore final : public PrefStore {
 public:
  // An empty key keeps the store in memory only.
  WebPrefStore(std::string key, std::string readingsKey)
      : key_(std::move(key)), readingsKey_(std::move(readingsKey)) {
    LoadReadings();
    if (key_.empty()) return;
    char* text = LoadJs(key_.c_str());
    if (!text) return;
    const std::string stored(text);
    std::free(text);
    const nlohmann::json parsed = nlohmann::json::parse(stored, nullptr, false);
    if (!parsed.is_object()) {
      KeepAside(stored);
      return;
    }
    lastText_ = stored;
    std::string odd;
    for (const auto& [name, value] : parsed.items()) {
      if (auto read = AppValue(value)) {
        entries_[name] = std::move(*read);
      } else {
        // Kept as it is and written back with the rest; it reads as absent, as an out-of-range
        // or wrongly typed row of the desktop's store does.
        others_[name] = value;
        odd += (odd.empty() ? "" : ", ") + name + " = " + value.dump();
      }
    }
    if (!odd.empty())
      LogWarning("prefs " + key_ + ": neither an integer the app stores nor a text, so read as " +
                 "absent: " + odd);
  }

  bool HasKey(std::string_view name) const override {
    return entries_.contains(name) || others_.contains(name);
  }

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
    others_.erase(std::string(name));
    entries_[std::string(name)] = value;
    Persist("store \"" + std::string(name) + "\"");
  }

  void SetString(std::string_view name, std::string_view value) override {
    others_.erase(std::string(name));
    entries_[std::string(name)] = std::string(value);
    Persist("store \"" + std::string(name) + "\"");
  }

  void DeleteKey(std::string_view name) override {
    const bool had = entries_.erase(std::string(name)) + others_.erase(std::string(name)) > 0;
    if (had) Persist("delete \"" + std::string(name) + "\"");
  }

  void DeleteAll() override {
    entries_.clear();
    others_.clear();
    Persist("delete all entries");
  }

  // Every change is already written through.
  void Save() override {}

  // The values the app does not read are listed as their stored text, as the desktop lists them.
  std::vector<Entry> Entries() const override {
    std::map<std::string, Value, std::less<>> all(entries_.begin(), entries_.end());
    for (const auto& [name, value] : others_) all[name] = value.dump();
    std::vector<Entry> entries;
    for (const auto& [name, value] : all) entries.push_back({name, value});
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
  // The stored language for the page's notices: LangEN as the app reads it, -1 when not stored.
  int Language() const { return HasKey("LangEN") ? GetInt("LangEN", -1) : -1; }

  void KeepAside(const std::string& stored) {
    char* aside = KeepAsideJs(key_.c_str(), stored.c_str());
    if (aside) {
      LogError("prefs " + key_ + ": the stored preferences are unreadable; kept them under " +
               aside + " and started afresh");
      std::free(aside);
      NoticeJs("kept-aside", -1);
    } else {
      // They stay where they are until this run's first write replaces them.
      LogError("prefs " + key_ + ": the stored preferences are unreadable and there is no room " +
               "to keep a copy; starting afresh");
      NoticeJs("lost", -1);
    }
    lastText_ = stored;
  }

  void Persist(const std::string& action) {
    if (key_.empty() || batched_ || inMemory_) return;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& entry : entries_)
      std::visit([&](const auto& value) { stored[entry.first] = value; }, entry.second);
    for (const auto& [name, value] : others_) stored[name] = value;
    const std::string text = stored.dump();
    switch (SaveJs(key_.c_str(), text.c_str(), lastText_ ? lastText_->c_str() : nullptr)) {
      case 1:
        lastText_ = text;
        return;
      case 2:  // the live tab keeps the store; the page says so
        return;
      case 3:
        LogWarning("prefs " + key_ + ": another tab has changed the preferences; this tab " +
                   "keeps its changes in memory from now on");
        NoticeJs("other-tab", Language());
        break;
      default:
        LogError("prefs " + key_ + ": cannot " + action +
                 ": the browser refused to store it (storage full or turned off); the stored " +
                 "data stays as it was, and changes from now on will not be kept");
        NoticeJs("refused", Language());
    }
    inMemory_ = true;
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
      const bool kept = PutJs(aside.c_str(), text);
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
    if (PutJs(readingsKey_.c_str(), stored.dump().c_str())) {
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
  bool batched_ = false;   // inside Batch: written once, at its end
  bool inMemory_ = false;  // after a write that could not be made: said once, then memory only
  // The stored text as this store last read or wrote it (none: nothing was stored).
  std::optional<std::string> lastText_;
  // Sorted by name in byte order, as Entries() promises.
  std::map<std::string, Value, std::less<>> entries_;
  std::map<std::string, nlohmann::json, std::less<>> others_;  // values the app does not read
};

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
  return std::make_unique<WebPrefStore>("velmora-prefs:" + path, "velmora-readings:" + path);
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
  return std::make_unique<WebPrefStore>("", "");
}

}  // namespace engine
