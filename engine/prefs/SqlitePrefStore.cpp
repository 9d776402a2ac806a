// Reading and writing the entries and readings, in transactions; where the file stops taking
// writes, the store carries on in memory.
#include "engine/prefs/SqlitePrefStore.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

bool SqlitePrefStore::HasKey(std::string_view name) const {
  Use use(get_);
  use.Bind(1, name);
  return Check(use.Step(), "read", name) == SQLITE_ROW;
}

int SqlitePrefStore::GetInt(std::string_view name, int defaultValue) const {
  Use use(get_);
  use.Bind(1, name);
  if (Check(use.Step(), "read", name) != SQLITE_ROW || !IsInt(use.get(), 0)) return defaultValue;
  return sqlite3_column_int(use.get(), 0);
}

std::string SqlitePrefStore::GetString(std::string_view name, std::string_view defaultValue) const {
  Use use(get_);
  use.Bind(1, name);
  if (Check(use.Step(), "read", name) != SQLITE_ROW ||
      sqlite3_column_type(use.get(), 0) != SQLITE_TEXT) {
    return std::string(defaultValue);
  }
  return ColumnText(use.get(), 0);
}

void SqlitePrefStore::SetInt(std::string_view name, int value) {
  Write("store", std::string(name), [this, name = std::string(name), value] {
    Use use(set_);
    use.Bind(1, name).Bind(2, value);
    return use.Step();
  });
}

void SqlitePrefStore::SetString(std::string_view name, std::string_view value) {
  Write("store", std::string(name), [this, name = std::string(name), value = std::string(value)] {
    Use use(set_);
    use.Bind(1, name).Bind(2, value);
    return use.Step();
  });
}

void SqlitePrefStore::DeleteKey(std::string_view name) {
  Write("delete", std::string(name), [this, name = std::string(name)] {
    Use use(delete_);
    use.Bind(1, name);
    return use.Step();
  });
}

void SqlitePrefStore::DeleteAll() {
  Write("delete all entries", {}, [this] {
    Use use(deleteAll_);
    return use.Step();
  });
}

void SqlitePrefStore::Save() {
  Use use(checkpoint_);
  int step = SQLITE_OK;
  while ((step = use.Step()) == SQLITE_ROW) {
  }
  Check(step, "save", {});
}

std::vector<PrefStore::Entry> SqlitePrefStore::Entries() const {
  std::vector<Entry> entries;
  Use use(entries_);
  int step = SQLITE_OK;
  while ((step = use.Step()) == SQLITE_ROW) {
    Entry entry{ColumnText(use.get(), 0), 0};
    if (IsInt(use.get(), 1)) {
      entry.value = sqlite3_column_int(use.get(), 1);
    } else {
      entry.value = ColumnText(use.get(), 1);
    }
    entries.push_back(std::move(entry));
  }
  Check(step, "list the entries", {});
  return entries;
}

void SqlitePrefStore::AddReading(const Reading& reading, std::size_t keep) {
  Batch([&] {
    Write("store a reading", {}, [this, reading] { return readings_.Add(reading); });
    Write("drop the oldest readings", {}, [this, keep] { return readings_.Trim(keep); });
  });
}

std::vector<Reading> SqlitePrefStore::Readings() const {
  int result = SQLITE_OK;
  std::vector<Reading> readings = readings_.List(result);
  Check(result, "list the readings", {});
  return readings;
}

void SqlitePrefStore::ClearReadings() {
  Write("delete the readings", {}, [this] { return readings_.Clear(); });
}

void SqlitePrefStore::BeginTransaction() {
  transaction_ = true;
  Check(Use(begin_).Step(), "start a transaction", {});
}

void SqlitePrefStore::CommitTransaction() {
  const int committed = Use(commit_).Step();
  if (IsWriteFailure(committed) && !inMemory_) {
    MoveIntoMemory();
    Check(Use(commit_).Step(), "commit", {});
  } else {
    Check(committed, "commit", {});
  }
  transaction_ = false;
  pending_.clear();
}

// A database in memory holding what `source` has committed; null if that cannot be made.
Database SqlitePrefStore::MemoryCopyOf(sqlite3* source) {
  sqlite3* handle = nullptr;
  const int opened = sqlite3_open(kMemoryPath, &handle);
  Database memory(handle);
  if (opened != SQLITE_OK) return nullptr;
  sqlite3_backup* backup = sqlite3_backup_init(memory.get(), "main", source, "main");
  if (!backup) return nullptr;
  const int copied = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  return copied == SQLITE_DONE ? std::move(memory) : nullptr;
}

// Runs one write. Where the file stops taking writes (a full disk, a file-size limit, the
// folder made read-only under us), what it holds stays as it is, the store goes on in memory
// from there, and that is said once.
void SqlitePrefStore::Write(std::string_view action, const std::string& name, Op op) {
  const int result = op();
  if (IsWriteFailure(result) && !inMemory_) {
    if (transaction_) pending_.push_back(op);
    MoveIntoMemory();
    if (!transaction_) Check(op(), action, name);
    return;
  }
  if (transaction_ && !inMemory_) pending_.push_back(std::move(op));
  Check(result, action, name);
}

// Carries on in memory from what the file holds, with the writes of an open transaction redone.
void SqlitePrefStore::MoveIntoMemory() {
  LogError("cannot write " + path_ + ": " + WriteProblem(db_.get(), path_) +
           "; the stored data stays as it was, and changes from now on will not be kept");
  // The file keeps its last commit; the copy starts from there.
  if (sqlite3_get_autocommit(db_.get()) == 0) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Database memory = MemoryCopyOf(db_.get());
  if (!memory) {
    LogError("prefs: cannot create a store in memory");
    std::abort();
  }
  Finalize();
  db_ = std::move(memory);
  readings_.Attach(db_.get());
  inMemory_ = true;
  if (!Prepare()) std::abort();  // these statements were prepared on the same schema before
  if (transaction_) {
    Check(Use(begin_).Step(), "start a transaction", {});
    for (const Op& op : pending_) Check(op(), "store", {});
  }
}

void SqlitePrefStore::Finalize() {
  for (Statement* statement :
       {&get_, &set_, &delete_, &deleteAll_, &entries_, &checkpoint_, &begin_, &commit_}) {
    statement->reset();
  }
  readings_.Detach();
}

// Logs a failed statement (never the value) and passes the result code on.
int SqlitePrefStore::Check(int result, std::string_view action, std::string_view name) const {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  std::string message = "prefs " + path_ + ": cannot " + std::string(action);
  if (!name.empty()) message += " \"" + std::string(name) + "\"";
  LogError(message + ": " + Reason());
  return result;
}

}  // namespace engine
