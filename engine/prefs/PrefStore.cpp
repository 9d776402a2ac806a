#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// How long a store waits for another process's write to finish before giving up on a statement.
constexpr int kBusyTimeoutMs = 3000;

constexpr const char* kMemoryPath = ":memory:";

struct DatabaseClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Binds a prepared statement for one use and resets it when the use ends.
class Use {
 public:
  explicit Use(const Statement& statement) : statement_(statement.get()) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  Use& Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
  }
  Use& Bind(int index, int value) {
    sqlite3_bind_int(statement_, index, value);
    return *this;
  }
  int Step() { return sqlite3_step(statement_); }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

bool IsInt(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return false;
  const sqlite3_int64 value = sqlite3_column_int64(statement, column);
  return value >= INT_MIN && value <= INT_MAX;
}

// Why a database could not be opened: the SQLite result code and its message.
struct OpenFailure {
  int code = SQLITE_OK;
  std::string message;

  bool FileIsBroken() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }
};

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens and readies the database at `path`; null, with `failure` filled, when it is unusable.
  static std::unique_ptr<SqlitePrefStore> Connect(const std::string& path, OpenFailure& failure) {
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(handle);
    auto fail = [&](int code, std::string message) {
      failure = {code, std::move(message)};
      return nullptr;
    };
    if (opened != SQLITE_OK) {
      return fail(opened, db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(opened));
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // A garbage file opens "fine"; the first statement that reads it fails with SQLITE_NOTADB.
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                              "CREATE TABLE IF NOT EXISTS prefs (name TEXT PRIMARY KEY NOT NULL, "
                              "value NOT NULL)"}) {
      if (sqlite3_exec(db.get(), setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errcode(db.get()), sqlite3_errmsg(db.get()));
      }
    }
    // A real database with damaged pages only fails when those pages are read: look at all of it
    // now (the store is small) rather than lose entries one by one later.
    if (std::string problem = QuickCheck(db.get()); problem != "ok") {
      return fail(SQLITE_CORRUPT, "integrity check: " + problem);
    }
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(std::move(db), path));
    if (!store->Prepare()) return fail(sqlite3_errcode(store->db_.get()), store->Reason());
    return store;
  }

  bool HasKey(std::string_view name) const override {
    Use use(get_);
    use.Bind(1, name);
    return Check(use.Step(), "read", name) == SQLITE_ROW;
  }

  int GetInt(std::string_view name, int defaultValue) const override {
    Use use(get_);
    use.Bind(1, name);
    if (Check(use.Step(), "read", name) != SQLITE_ROW || !IsInt(use.get(), 0)) return defaultValue;
    return sqlite3_column_int(use.get(), 0);
  }

  std::string GetString(std::string_view name, std::string_view defaultValue) const override {
    Use use(get_);
    use.Bind(1, name);
    if (Check(use.Step(), "read", name) != SQLITE_ROW ||
        sqlite3_column_type(use.get(), 0) != SQLITE_TEXT) {
      return std::string(defaultValue);
    }
    return ColumnText(use.get(), 0);
  }

  void SetInt(std::string_view name, int value) override {
    Use use(set_);
    use.Bind(1, name).Bind(2, value);
    Check(use.Step(), "store", name);
  }

  void SetString(std::string_view name, std::string_view value) override {
    Use use(set_);
    use.Bind(1, name).Bind(2, value);
    Check(use.Step(), "store", name);
  }

  void DeleteKey(std::string_view name) override {
    Use use(delete_);
    use.Bind(1, name);
    Check(use.Step(), "delete", name);
  }

  void DeleteAll() override {
    Use use(deleteAll_);
    Check(use.Step(), "delete all entries", {});
  }

  void Save() override {
    Use use(checkpoint_);
    int step = SQLITE_OK;
    while ((step = use.Step()) == SQLITE_ROW) {
    }
    Check(step, "save", {});
  }

  std::vector<Entry> Entries() const override {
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

 private:
  SqlitePrefStore(Database db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

  static std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &handle, nullptr) != SQLITE_OK) {
      return sqlite3_errmsg(db);
    }
    const Statement check(handle);
    if (sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    return ColumnText(check.get(), 0);
  }

  bool Prepare() {
    const std::pair<Statement*, const char*> statements[] = {
        {&get_, "SELECT value FROM prefs WHERE name = ?1"},
        {&set_,
         "INSERT INTO prefs (name, value) VALUES (?1, ?2) "
         "ON CONFLICT (name) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE name = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&entries_, "SELECT name, value FROM prefs ORDER BY name"},
        {&checkpoint_, "PRAGMA wal_checkpoint(FULL)"},
    };
    for (const auto& [statement, sql] : statements) {
      sqlite3_stmt* handle = nullptr;
      if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr) !=
          SQLITE_OK) {
        return false;
      }
      statement->reset(handle);
    }
    return true;
  }

  std::string Reason() const { return sqlite3_errmsg(db_.get()); }

  // Logs a failed statement (never the value) and passes the result code on.
  int Check(int result, std::string_view action, std::string_view name) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
    std::string message = "prefs " + path_ + ": cannot " + std::string(action);
    if (!name.empty()) message += " \"" + std::string(name) + "\"";
    LogError(message + ": " + Reason());
    return result;
  }

  Database db_;  // declared first: the statements are finalized before it closes
  std::string path_;
  Statement get_, set_, delete_, deleteAll_, entries_, checkpoint_;
};

// Moves a broken database (and any log beside it) to "PATH.corrupt-N"; returns the new path, or
// the empty text if it could not be moved.
std::string MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    if (fs::exists(aside, error)) continue;
    if (error) return {};
    fs::rename(path, aside, error);
    if (error) return {};
    // A stale write-ahead log must not be replayed into the fresh database.
    for (const char* suffix : {"-wal", "-shm"}) {
      if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
    }
    return aside;
  }
  return {};
}

PrefStore*& Installed() {
  static PrefStore* store = nullptr;
  return store;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
  OpenFailure failure;
  if (auto store = SqlitePrefStore::Connect(path, failure)) return store;
  if (failure.FileIsBroken()) {
    const std::string aside = MoveAside(path);
    if (aside.empty()) {
      LogError("prefs " + path + ": not a usable preference database (" + failure.message +
               ") and it cannot be moved aside; check the folder's permissions");
    } else {
      LogError("prefs " + path + ": not a usable preference database (" + failure.message +
               "); moved it to " + aside + " and started a fresh store");
      if (auto store = SqlitePrefStore::Connect(path, failure)) return store;
    }
  }
  LogError("prefs " + path + ": cannot open (" + failure.message +
           "); preferences are kept in memory only for this run");
  return InMemory();
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
  OpenFailure failure;
  if (auto store = SqlitePrefStore::Connect(kMemoryPath, failure)) return store;
  // Only an exhausted heap gets here, and the app cannot run without a store.
  LogError("prefs: cannot create a store in memory (" + failure.message + ")");
  std::abort();
}

PrefStore& Prefs() {
  if (PrefStore* store = Installed()) return *store;
  static const std::unique_ptr<PrefStore> inMemory = PrefStore::InMemory();
  return *inMemory;
}

void SetPrefs(PrefStore* store) {
  Installed() = store;
}

}  // namespace engine
