#pragma once
// The SQLite store behind PrefStore, shared by its two files: PrefStore.cpp opens, checks and
// moves aside a bad store; SqlitePrefStore.cpp reads, writes and carries on in memory.

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/ReadingsTable.h"
#include "engine/prefs/SqliteStatement.h"

namespace engine {

inline constexpr const char* kMemoryPath = ":memory:";

// Why a database could not be opened: the SQLite result code and its message.
struct OpenFailure {
  int code = SQLITE_OK;
  std::string message;
  bool otherSchema = false;  // tables of another program
  bool otherShape = false;   // a prefs table that our statements cannot use

  bool FileIsBroken() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }
};

// The result codes that say the file cannot take a write (as opposed to a bad statement).
bool IsWriteFailure(int code);

// Why a file cannot take writes, in words a user can act on ("read-only file system", "no space
// left on device"). SQLite's own record of the system error is often gone by the time the
// failure reaches us (the rollback after it makes calls of its own), so look for ourselves first.
std::string WriteProblem(sqlite3* db, const std::string& path);

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens and readies the database at `path`; null, with `failure` filled, when it is unusable.
  static std::unique_ptr<SqlitePrefStore> Connect(const std::string& path, OpenFailure& failure);
  // A copy in memory of a database that can be read but not written: its entries are used, and
  // the run's changes stay in memory. Null if it cannot even be read.
  static std::unique_ptr<SqlitePrefStore> ReadOnlyCopy(const std::string& path);

  bool HasKey(std::string_view name) const override;
  int GetInt(std::string_view name, int defaultValue) const override;
  std::string GetString(std::string_view name, std::string_view defaultValue) const override;
  void SetInt(std::string_view name, int value) override;
  void SetString(std::string_view name, std::string_view value) override;
  void DeleteKey(std::string_view name) override;
  void DeleteAll() override;
  void Save() override;
  std::vector<Entry> Entries() const override;
  void AddReading(const Reading& reading, std::size_t keep) override;
  std::vector<Reading> Readings() const override;
  void ClearReadings() override;

 protected:
  void BeginTransaction() override;
  void CommitTransaction() override;

 private:
  using Op = std::function<int()>;

  SqlitePrefStore(Database db, std::string path, bool inMemory)
      : db_(std::move(db)), path_(std::move(path)), inMemory_(inMemory) {
    readings_.Attach(db_.get());
  }

  static Database MemoryCopyOf(sqlite3* source);
  void Write(std::string_view action, const std::string& name, Op op);
  void MoveIntoMemory();
  void Finalize();
  std::pair<int, std::string> TrialWrite();
  static std::string QuickCheck(sqlite3* db);
  bool Prepare();
  std::string Reason() const { return sqlite3_errmsg(db_.get()); }
  int Check(int result, std::string_view action, std::string_view name) const;

  Database db_;  // declared first: the statements are finalized before it closes
  std::string path_;
  bool inMemory_;
  bool transaction_ = false;
  // The writes of the open transaction, to redo them in memory if the file fails on the way.
  std::vector<Op> pending_;
  Statement get_, set_, delete_, deleteAll_, entries_, checkpoint_, begin_, commit_;
  mutable ReadingsTable readings_;  // after db_: finalized before it closes
};

}  // namespace engine
