#pragma once
// The persistent key-value preference store: integers and texts under names, on SQLite.
//
// Every write is durable when it returns (WAL, synchronous=NORMAL: survives an app crash). A file
// that is corrupt or not a database is reported in the log with its path, moved aside (to
// "FILE.corrupt-N", the first free N) and replaced by a fresh store; the app never crashes on it.
// So is a database whose tables cannot take our entries (another program's, or a prefs table
// without a key on its names, a view, constraints or triggers that refuse or drop a trial write):
// to "FILE.other-N". Missing folders of the path are made, for this user only (0700).
// A second process on the same file waits briefly (busy timeout) instead of failing. A write that
// fails all the same is reported in the log with the path and SQLite's reason.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/Reading.h"

namespace engine {

class PrefStore {
 public:
  struct Entry {
    std::string name;
    std::variant<int, std::string> value;

    bool operator==(const Entry&) const = default;
  };

  // Opens (or creates) the store at `path`. Never throws: on an unusable file it logs, moves the
  // file aside and starts a fresh one; if even that fails it keeps the entries in memory only.
  static std::unique_ptr<PrefStore> Open(const std::string& path);
  // Where Open moved an unusable file before it started this fresh store; empty when it moved
  // nothing. The app tells the user so on its first screen, as the log does.
  const std::string& MovedAsideTo() const { return movedAsideTo_; }
  // A store that lives in memory only (tests, and the fallback of Open).
  static std::unique_ptr<PrefStore> InMemory();

  virtual ~PrefStore() = default;

  virtual bool HasKey(std::string_view name) const = 0;
  // A name holding the other kind of value reads as absent for these two.
  virtual int GetInt(std::string_view name, int defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view name,
                                std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view name, int value) = 0;
  virtual void SetString(std::string_view name, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view name) = 0;
  virtual void DeleteAll() = 0;
  // Runs `writes` as one transaction: after a crash at any point the file holds all of them or
  // none. Batches nest; the outermost one commits, also when `writes` throws.
  void Batch(const std::function<void()>& writes);
  // Writes are already durable across an app crash; Save also checkpoints the log into the
  // database file and syncs it, so what was written survives a power loss too.
  virtual void Save() = 0;
  // Every entry, sorted by name (byte order).
  virtual std::vector<Entry> Entries() const = 0;

  // The readings, kept beside the entries (DeleteAll leaves them). Adding one drops all but the
  // newest `keep`, in the same transaction: after a crash the store holds the list before or
  // after, never half a reading.
  virtual void AddReading(const Reading& reading, std::size_t keep) = 0;
  // Newest first.
  virtual std::vector<Reading> Readings() const = 0;
  virtual void ClearReadings() = 0;

 protected:
  virtual void BeginTransaction() = 0;
  virtual void CommitTransaction() = 0;

 private:
  int batchDepth_ = 0;
  std::string movedAsideTo_;
};

// The process's store, installed by the backend at start-up (not owned). Until one is installed,
// and after SetPrefs(nullptr), Prefs() is a store in memory.
// Makes the folders of a store's path that do not exist yet, for this user only (0700); the empty
// text, or what stood in the way ("cannot create the folder F: permission denied").
std::string MakeStoreFolder(const std::string& path);

PrefStore& Prefs();
void SetPrefs(PrefStore* store);

}  // namespace engine
