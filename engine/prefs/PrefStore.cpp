#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>
#include <sys/resource.h>  // getrlimit
#include <sys/statvfs.h>
#include <unistd.h>  // access

#include <sys/stat.h>  // mkdir

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/DatabaseImage.h"
#include "engine/prefs/ReadingsTable.h"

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
  bool otherSchema = false;  // tables of another program
  bool otherShape = false;   // a prefs table that our statements cannot use

  bool FileIsBroken() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }
};

// The result codes that say the file cannot take a write (as opposed to a bad statement).
bool IsWriteFailure(int code) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

// Why a file cannot take writes, in words a user can act on ("read-only file system", "no space
// left on device"). SQLite's own record of the system error is often gone by the time the
// failure reaches us (the rollback after it makes calls of its own), so look for ourselves first.
int WriteErrorOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
  if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT) return errno;
  if (::access(folder.c_str(), W_OK) != 0) return errno;
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return ENOSPC;
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-journal"}) {
      const auto size = fs::file_size(path + suffix, error);
      if (!error && size >= limit.rlim_cur) return EFBIG;
    }
  }
  return 0;
}

std::string WriteProblem(sqlite3* db, const std::string& path) {
  int error = WriteErrorOf(path);
  if (error == 0 && db) error = sqlite3_system_errno(db);
  std::string problem = error != 0 ? std::strerror(error) : db ? sqlite3_errmsg(db) : "";
  if (!problem.empty()) problem[0] = static_cast<char>(std::tolower(problem[0]));
  return problem;
}

// Whether a readable database holds something other than our one table: tables of another
// program, or a prefs table without the columns we read.
bool HasOtherSchema(sqlite3* db) {
  sqlite3_stmt* handle = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT (SELECT count(*) FROM sqlite_schema WHERE type = 'table'), "
                         "(SELECT count(*) FROM pragma_table_info('prefs') "
                         "WHERE name IN ('name', 'value'))",
                         -1, &handle, nullptr) != SQLITE_OK) {
    return false;  // not readable at all: the steps after this one say why
  }
  const Statement query(handle);
  if (sqlite3_step(query.get()) != SQLITE_ROW) return false;
  const int tables = sqlite3_column_int(query.get(), 0);
  const int columns = sqlite3_column_int(query.get(), 1);
  return tables > 0 && columns != 2;
}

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
    if (HasOtherSchema(db.get())) {
      fail(SQLITE_ERROR, "it holds tables of another kind, not our prefs (name, value)");
      failure.otherSchema = true;
      return nullptr;
    }
    // A garbage file opens "fine"; the first statement that reads it fails with SQLITE_NOTADB.
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                              "CREATE TABLE IF NOT EXISTS prefs (name TEXT PRIMARY KEY NOT NULL, "
                              "value NOT NULL)"}) {
      if (sqlite3_exec(db.get(), setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_errcode(db.get());
        return fail(code,
                    IsWriteFailure(code) ? WriteProblem(db.get(), path) : sqlite3_errmsg(db.get()));
      }
    }
    // A real database with damaged pages only fails when those pages are read: look at all of it
    // now (the store is small) rather than lose entries one by one later.
    if (std::string problem = QuickCheck(db.get()); problem != "ok") {
      return fail(SQLITE_CORRUPT, "integrity check: " + problem);
    }
    // A file that the system lets us only read opens "read-write" all the same.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
      return fail(SQLITE_READONLY, WriteProblem(db.get(), path));
    }
    std::unique_ptr<SqlitePrefStore> store(
        new SqlitePrefStore(std::move(db), path, path == kMemoryPath));
    auto otherShape = [&](const std::string& problem) {
      fail(SQLITE_ERROR, "its prefs table cannot take entries: " + problem);
      failure.otherShape = true;
      return nullptr;
    };
    // A prefs table without a key on its names, or a view of that name, is seen here.
    if (!store->Prepare()) return otherShape(store->Reason());
    // Another writer's lock (SQLITE_BUSY) says nothing about the shape: the writes will wait.
    const auto [tried, problem] = store->TrialWrite();
    if (IsWriteFailure(tried)) return fail(tried, WriteProblem(store->db_.get(), path));
    if (tried != SQLITE_OK && (tried & 0xff) != SQLITE_BUSY) return otherShape(problem);
    return store;
  }

  // A copy in memory of a database that can be read but not written: its entries are used, and
  // the run's changes stay in memory. Null if it cannot even be read.
  static std::unique_ptr<SqlitePrefStore> ReadOnlyCopy(const std::string& path) {
    // SQLite reads a WAL database only through its shared-memory index, which cannot be made
    // where nothing can be written: read the bytes, with the log's committed pages laid over.
    std::string image = DatabaseImage(path);
    if (image.empty()) return nullptr;
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open(kMemoryPath, &handle);
    Database memory(handle);
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (opened != SQLITE_OK || !bytes) {
      sqlite3_free(bytes);
      return nullptr;
    }
    std::memcpy(bytes, image.data(), image.size());
    if (sqlite3_deserialize(memory.get(), "main", bytes, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
            SQLITE_OK ||
        QuickCheck(memory.get()) != "ok" || HasOtherSchema(memory.get())) {
      return nullptr;
    }
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(std::move(memory), path, true));
    if (!store->Prepare()) return nullptr;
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
    Write("store", std::string(name), [this, name = std::string(name), value] {
      Use use(set_);
      use.Bind(1, name).Bind(2, value);
      return use.Step();
    });
  }

  void SetString(std::string_view name, std::string_view value) override {
    Write("store", std::string(name), [this, name = std::string(name), value = std::string(value)] {
      Use use(set_);
      use.Bind(1, name).Bind(2, value);
      return use.Step();
    });
  }

  void DeleteKey(std::string_view name) override {
    Write("delete", std::string(name), [this, name = std::string(name)] {
      Use use(delete_);
      use.Bind(1, name);
      return use.Step();
    });
  }

  void DeleteAll() override {
    Write("delete all entries", {}, [this] {
      Use use(deleteAll_);
      return use.Step();
    });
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

  void AddReading(const Reading& reading, std::size_t keep) override {
    Batch([&] {
      Write("store a reading", {}, [this, reading] { return readings_.Add(reading); });
      Write("drop the oldest readings", {}, [this, keep] { return readings_.Trim(keep); });
    });
  }

  std::vector<Reading> Readings() const override {
    int result = SQLITE_OK;
    std::vector<Reading> readings = readings_.List(result);
    Check(result, "list the readings", {});
    return readings;
  }

  void ClearReadings() override {
    Write("delete the readings", {}, [this] { return readings_.Clear(); });
  }

 protected:
  void BeginTransaction() override {
    transaction_ = true;
    Check(Use(begin_).Step(), "start a transaction", {});
  }

  void CommitTransaction() override {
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

 private:
  using Op = std::function<int()>;

  SqlitePrefStore(Database db, std::string path, bool inMemory)
      : db_(std::move(db)), path_(std::move(path)), inMemory_(inMemory) {
    readings_.Attach(db_.get());
  }

  // A database in memory holding what `source` has committed; null if that cannot be made.
  static Database MemoryCopyOf(sqlite3* source) {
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
  void Write(std::string_view action, const std::string& name, Op op) {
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
  void MoveIntoMemory() {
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

  void Finalize() {
    for (Statement* statement :
         {&get_, &set_, &delete_, &deleteAll_, &entries_, &checkpoint_, &begin_, &commit_}) {
      statement->reset();
    }
    readings_.Detach();
  }

  // Writes, reads back and deletes an entry of each kind, then rolls all of it back: a prefs table
  // whose constraints or triggers refuse or drop our entries opens fine, and would fail (or lose)
  // every write of the run. The result code of the first step that failed (SQLITE_MISMATCH for an
  // entry that does not read back as written) with its reason; SQLITE_OK when all worked.
  std::pair<int, std::string> TrialWrite() {
    constexpr std::string_view kName = "\x01trial";
    // A whole transaction rolled back leaves nothing in the log (a savepoint released after its
    // rollback would commit the pages it touched).
    if (sqlite3_exec(db_.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
      return {sqlite3_errcode(db_.get()), Reason()};
    }
    std::pair<int, std::string> outcome{SQLITE_OK, {}};
    auto failed = [&](int stepped) {
      if (stepped == SQLITE_DONE || stepped == SQLITE_ROW) return false;
      outcome = {stepped, Reason()};
      return true;
    };
    [&] {
      for (int kind = 0; kind < 2; ++kind) {
        Use write(set_);
        write.Bind(1, kName);
        if (kind == 0) write.Bind(2, 1);
        if (kind == 1) write.Bind(2, std::string_view("text"));
        if (failed(write.Step())) return;
      }
      {
        Use read(get_);
        read.Bind(1, kName);
        if (read.Step() != SQLITE_ROW || ColumnText(read.get(), 0) != "text") {
          outcome = {SQLITE_MISMATCH, "an entry written does not read back"};
          return;
        }
      }
      Use erase(delete_);
      erase.Bind(1, kName);
      if (failed(erase.Step())) return;
      Use read(get_);
      read.Bind(1, kName);
      if (read.Step() != SQLITE_DONE)
        outcome = {SQLITE_MISMATCH, "an entry deleted is still there"};
    }();
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return outcome;
  }

  static std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA main.quick_check", -1, &handle, nullptr) != SQLITE_OK) {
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
        // Immediate: the write lock is taken at the start, so a second writer waits there
        // (busy timeout) instead of failing at the first write.
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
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
  bool inMemory_;
  bool transaction_ = false;
  // The writes of the open transaction, to redo them in memory if the file fails on the way.
  std::vector<Op> pending_;
  Statement get_, set_, delete_, deleteAll_, entries_, checkpoint_, begin_, commit_;
  mutable ReadingsTable readings_;  // after db_: finalized before it closes
};

// Moves a database we cannot use (and any log beside it) to "PATH.KIND-N"; returns the new path,
// or the empty text if it could not be moved.
std::string MoveAside(const std::string& path, const char* kind) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + "." + kind + "-" + std::to_string(n);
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

}  // namespace

std::string MakeStoreFolder(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(path).parent_path();
  std::error_code error;
  if (folder.empty() || fs::is_directory(folder, error)) return {};
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      std::string reason = std::strerror(errno);
      reason[0] = static_cast<char>(std::tolower(reason[0]));
      return "cannot create the folder " + made.string() + ": " + reason;
    }
  }
  if (!fs::is_directory(folder, error)) return folder.string() + " is not a folder";
  return {};
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
  OpenFailure failure;
  if (const std::string problem = MakeStoreFolder(path); !problem.empty()) {
    LogError("prefs " + path + ": " + problem +
             "; preferences are kept in memory only for this run");
    return InMemory();
  }
  if (auto store = SqlitePrefStore::Connect(path, failure)) return store;
  if (failure.FileIsBroken() || failure.otherSchema || failure.otherShape) {
    const char* what = failure.otherSchema  ? "a database of another program"
                       : failure.otherShape ? "a preference database of another shape"
                                            : "not a usable preference database";
    const bool other = failure.otherSchema || failure.otherShape;
    const std::string aside = MoveAside(path, other ? "other" : "corrupt");
    if (aside.empty()) {
      LogError("prefs " + path + ": " + what + " (" + failure.message +
               ") and it cannot be moved aside; check the folder's permissions");
    } else {
      LogError("prefs " + path + ": " + what + " (" + failure.message + "); moved it to " + aside +
               " and started a fresh store");
      if (auto store = SqlitePrefStore::Connect(path, failure)) return store;
    }
  } else if (IsWriteFailure(failure.code) && std::filesystem::exists(path)) {
    // Never the defaults over data that can still be read.
    if (auto store = SqlitePrefStore::ReadOnlyCopy(path)) {
      LogError("cannot write " + path + ": " + failure.message +
               "; changes in this run will not be kept");
      return store;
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

}  // namespace engine
