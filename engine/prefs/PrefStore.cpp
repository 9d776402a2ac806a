// Opening the store: checking what the file holds, and moving a bad one aside.
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>
#include <sys/resource.h>  // getrlimit
#include <sys/statvfs.h>
#include <unistd.h>  // access

#include <sys/stat.h>  // mkdir

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/DatabaseImage.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {
namespace {

// How long a store waits for another process's write to finish before giving up on a statement.
constexpr int kBusyTimeoutMs = 3000;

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

std::string WriteProblem(sqlite3* db, const std::string& path) {
  int error = WriteErrorOf(path);
  if (error == 0 && db) error = sqlite3_system_errno(db);
  std::string problem = error != 0 ? std::strerror(error) : db ? sqlite3_errmsg(db) : "";
  if (!problem.empty()) problem[0] = static_cast<char>(std::tolower(problem[0]));
  return problem;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Connect(const std::string& path,
                                                          OpenFailure& failure) {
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

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::ReadOnlyCopy(const std::string& path) {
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

// Writes, reads back and deletes an entry of each kind, then rolls all of it back: a prefs table
// whose constraints or triggers refuse or drop our entries opens fine, and would fail (or lose)
// every write of the run. The result code of the first step that failed (SQLITE_MISMATCH for an
// entry that does not read back as written) with its reason; SQLITE_OK when all worked.
std::pair<int, std::string> SqlitePrefStore::TrialWrite() {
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
    if (read.Step() != SQLITE_DONE) outcome = {SQLITE_MISMATCH, "an entry deleted is still there"};
  }();
  sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return outcome;
}

std::string SqlitePrefStore::QuickCheck(sqlite3* db) {
  sqlite3_stmt* handle = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA main.quick_check", -1, &handle, nullptr) != SQLITE_OK) {
    return sqlite3_errmsg(db);
  }
  const Statement check(handle);
  if (sqlite3_step(check.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
  return ColumnText(check.get(), 0);
}

bool SqlitePrefStore::Prepare() {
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
  return PrepareKept(db_.get(), statements) == SQLITE_OK;
}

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
      if (auto store = SqlitePrefStore::Connect(path, failure)) {
        static_cast<PrefStore&>(*store).movedAsideTo_ = aside;
        return store;
      }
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
