// Preference files the store cannot use as they are: a broken one is reported and moved aside, one
// that cannot be opened or written leaves the run in memory (saying so once), and tables of
// another shape are moved aside unless ours in another form.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PrefStoreFiles.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Entry = engine::PrefStore::Entry;
using testing_support::PrefStoreFiles;
using testing_support::ReadFile;
using testing_support::WriteFile;

using PrefStoreDurability = PrefStoreFiles;

// A real database whose table page was overwritten: it opens, and only reading the page fails.
std::string DamagedDatabase(const std::string& path) {
  {
    // The scope closes the store before the file is read. SQLite moves the write-ahead log into
    // the main file when the last connection closes, so the rows are then in the bytes read below.
    const auto store = engine::PrefStore::Open(path);
    // The values alone take 200 * 50 = 10,000 bytes, which spreads the data over several pages.
    for (int i = 0; i < 200; ++i)
      store->SetString("name" + std::to_string(i), std::string(50, 'v'));
  }
  std::string bytes = ReadFile(path);
  const std::size_t page = 4096;
  EXPECT_GT(bytes.size(), 3 * page);
  // Only bytes 4096 to 8191, the second page, are replaced. The first page keeps the file header
  // and the schema, which is why the damage does not show on opening.
  bytes.replace(page, page, std::string(page, '\xAB'));
  return bytes;
}

// Each round writes broken bytes to the same path and opens it twice. The first open must report
// once, keep the bytes under a new name and start empty; the second must find a sound store and
// stay silent.
TEST_F(PrefStoreDurability, ABrokenFileIsReportedMovedAsideAndReplaced) {
  const std::string path = PathOf("prefs.db");
  const std::string damaged = DamagedDatabase(PathOf("scratch.db"));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The header row passes the length 16 because the text contains a zero byte, which would
  // otherwise end it. With 4080 more bytes it fills 4096 exactly.
  const Case cases[] = {
      {"garbage", "this is not a database, just some text\n"},
      {"header then garbage", std::string("SQLite format 3\0", 16) + std::string(4080, '\x5A')},
      {"damaged pages", damaged},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(path, c.bytes);
    log_.clear();
    // The files moved aside in earlier rounds stay in the folder, so the number rises with each
    // round: .corrupt-1, .corrupt-2, .corrupt-3.
    const std::string aside = path + ".corrupt-" + std::to_string(++n);
    {
      const auto store = engine::PrefStore::Open(path);
      ASSERT_EQ(log_.size(), 1u);
      // rfind with position 0 can match only at the start, so this tests for a prefix.
      EXPECT_EQ(log_[0].rfind("error: prefs " + path + ": ", 0), 0u) << log_[0];
      EXPECT_NE(log_[0].find(aside), std::string::npos) << log_[0];
      EXPECT_EQ(ReadFile(aside), c.bytes);
      EXPECT_EQ(store->MovedAsideTo(), aside);  // what the app tells the user on screen
      EXPECT_TRUE(store->Entries().empty());
      // The value is the round's number, so an entry left from an earlier round could not pass the
      // check after reopening.
      store->SetInt("Life", n);
    }
    const auto reopened = engine::PrefStore::Open(path);
    EXPECT_EQ(reopened->GetInt("Life"), n);
    EXPECT_EQ(reopened->MovedAsideTo(), "");
    EXPECT_EQ(log_.size(), 1u);
  }
}

// The three paths fail in different ways: the parent is a file, the parent cannot be made because
// a file stands above it, and the path itself is a folder. In each case Open still returns a store
// that takes writes.
TEST_F(PrefStoreDurability, AnUnopenableFileFallsBackToMemory) {
  WriteFile(PathOf("file"), "not a folder");
  const std::pair<std::string, std::string> cases[] = {
      {PathOf("file/prefs.db"), PathOf("file") + " is not a folder"},
      {PathOf("file/inner/prefs.db"),
       "cannot create the folder " + PathOf("file/inner") + ": not a directory"},
      {PathOf("folder-as-file"), "cannot open"},
  };
  fs::create_directory(PathOf("folder-as-file"));
  for (const auto& [path, problem] : cases) {
    SCOPED_TRACE(path);
    log_.clear();
    const auto store = engine::PrefStore::Open(path);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].rfind("error: prefs " + path + ": " + problem, 0), 0u) << log_[0];
    EXPECT_NE(log_[0].find("kept in memory only for this run"), std::string::npos) << log_[0];
    store->SetInt("Life", 1);
    EXPECT_EQ(store->GetInt("Life"), 1);
  }
}

// Runs `body` in a child process (limits and user ids are the whole process's) with the log going
// into the report; hands back the report and what `body` added to it.
std::string InChild(const std::function<void(std::string& report)>& body) {
  // The child sends its report through this pipe, since memory it changes after fork is not seen
  // by the parent.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::string report;
    // The sink is replaced in the child only, so the fixture's log_ in the parent gets none of
    // these messages. Log lines and the body's own text share one string and so keep their order.
    engine::SetLogSink([&](engine::LogLevel level, std::string_view message) {
      report += std::string(engine::LogLevelName(level)) + ": " + std::string(message) + "\n";
    });
    body(report);
    const ssize_t written = write(pipeEnds[1], report.data(), report.size());
    // _Exit ends the child without running the test program's exit handlers or the fixture's
    // teardown, which belong to the parent. A short write turns into exit code 1.
    std::_Exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  // The parent must close its copy of the write end, or read would never see the end of the data
  // and the loop would hang.
  close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after reading: a child with more to say than the pipe holds would block in
  // write, and a parent already waiting would never drain it.
  waitpid(child, &status, 0);
  // Death by a signal or a non-zero exit code adds a line that no expected report contains, so the
  // comparison in the test fails.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "child failed\n";
  return report;
}

// Where the store's file (or folder) cannot be written, and what the system says about it.
struct Unwritable {
  const char* what;
  std::function<void(const fs::path& dir)> make;  // runs in the child, before the store opens
  // Compared as part of the exact log line, so it must be the store's wording, lower case
  // included.
  const char* reason;
};

void LimitFileSizes(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the process
  // The hard limit is lowered too, and a process without privileges cannot raise it again, so this
  // is for a child process only. Pipes are not subject to the limit, so the report still gets out.
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

const Unwritable kUnwritable[] = {
    {"a file-size limit", [](const fs::path&) { LimitFileSizes(0); }, "file too large"},
    // Both write-protected; root, too, keeps to the modes once it gives up its capabilities.
    {"a read-only folder",
     [](const fs::path& dir) {
       chmod((dir / "prefs.db").c_str(), 0444);
       chmod(dir.c_str(), 0555);
       // A pid of 0 means the calling thread, and the zeroed sets below leave it no capabilities.
       // If the call fails, exit code 3 reaches the parent as "child failed".
       __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
       __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
       if (syscall(SYS_capset, &header, none) != 0) std::_Exit(3);
     },
     "permission denied"},
};

using PrefStoreHonesty = PrefStoreFiles;

// The parent stores Amount 1, then a child opens the same file after making it unwritable. The
// child must read the 1, see its own later changes, and leave the file as it was.
TEST_F(PrefStoreHonesty, AStoreThatCannotBeWrittenIsReadAndTheRunGoesOnInMemory) {
  const std::string path = PathOf("prefs.db");
  for (const Unwritable& c : kUnwritable) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The temporary store closes at the end of this statement, before the fork; an open SQLite
    // connection must not be carried into a child.
    engine::PrefStore::Open(path)->SetInt("Amount", 1);
    const std::string report = InChild([&](std::string& report) {
      c.make(dir_);
      const auto store = engine::PrefStore::Open(path);
      // The default 3 differs from the stored 1, so reading 1 proves that the value came from the
      // file.
      report += "read " + std::to_string(store->GetInt("Amount", 3)) + "\n";
      store->Batch([&] { store->SetInt("Amount", 0); });
      store->SetString("Time", "61209");
      report += "then " + std::to_string(store->GetInt("Amount", 3)) + " " +
                store->GetString("Time") + "\n";
    });
    // The error stands before "read 1", so the store reports the problem while opening. Neither
    // the batch nor the single write after it adds a second line.
    EXPECT_EQ(report, "error: cannot write " + path + ": " + c.reason +
                          "; changes in this run will not be kept\nread 1\nthen 0 61209\n");
    // The modes are put back so that the parent can open the store, and so that the next round and
    // TearDown can remove the folder.
    chmod(dir_.c_str(), 0755);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(engine::PrefStore::Open(path)->Entries(), (std::vector<Entry>{{"Amount", 1}}));
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefStoreHonesty, AFullDiskMidRunKeepsWhatIsOnDiskAndSaysSoOnce) {
  const std::string path = PathOf("prefs.db");
  const std::string report = InChild([&](std::string& report) {
    const auto store = engine::PrefStore::Open(path);
    store->SetInt("Amount", 1);
    store->SetString("Time", "3609");
    // The log file exists because the store is still open. A limit equal to its present size
    // leaves the stored bytes alone and makes the next append fail.
    LimitFileSizes(fs::file_size(path + "-wal"));  // the log cannot grow any more
    store->Batch([&] {
      store->SetInt("Amount", 3);
      store->SetString("Time", "61209");
    });
    // These two changes come after the failure and must take effect in memory without a second
    // message. HasKey then gives false, printed as 0, hence "then 2 0".
    store->SetInt("Amount", 2);
    store->DeleteKey("Time");
    report += "then " + std::to_string(store->GetInt("Amount")) + " " +
              std::to_string(store->HasKey("Time")) + "\n";
  });
  EXPECT_EQ(report, "error: cannot write " + path +
                        ": file too large; the stored data stays as it was, and changes from now "
                        "on will not be kept\nthen 2 0\n");
  // Neither 3 nor 61209 reached the file: the failed batch left both entries at the values written
  // before the limit.
  EXPECT_EQ(engine::PrefStore::Open(path)->Entries(),
            (std::vector<Entry>{{"Amount", 1}, {"Time", "3609"}}));
}

// The statements that make a database's tables, views and triggers, one a line.
std::string SchemaOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string schema;
  // Read-only, so that looking at the schema cannot change the file. If opening fails, the result
  // is an empty string.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // The index SQLite makes by itself for a TEXT PRIMARY KEY has a NULL sql column. The filter
    // keeps such rows from the callback, which builds a string from the pointer unchecked.
    sqlite3_exec(
        db, "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += std::string(values[0]) + "\n";
          return 0;
        },
        &schema, nullptr);
  }
  // Also needed after a failed open, since SQLite usually hands out a handle even then; closing a
  // null one does nothing.
  sqlite3_close(db);
  return schema;
}

// Databases that open but whose tables cannot hold our entries, with what the log says of each.
TEST_F(PrefStoreHonesty, AStoreThatCannotTakeOurEntriesIsMovedAsideAndReplaced) {
  const std::string path = PathOf("prefs.db");
  const std::string program =
      "a database of another program (it holds tables of another kind, "
      "not our prefs (name, value))";
  const std::string shape =
      "a preference database of another shape (its prefs table cannot take entries: ";
  // Tables without our two columns count as another program's, even when one is named prefs, as in
  // the first row. The other rows have a prefs with name and value that fails when entries are
  // tried. Most reasons there are SQLite's own error text; in the last two rows the statements
  // succeed and only checking the result shows the fault.
  const std::pair<const char*, std::string> cases[] = {
      {"CREATE TABLE prefs (key TEXT, val TEXT); INSERT INTO prefs VALUES ('Amount', '1')",
       program},
      {"CREATE TABLE people (name TEXT); INSERT INTO people VALUES ('Ada')", program},
      {"CREATE TABLE prefs (name TEXT, value); INSERT INTO prefs VALUES ('Amount', 1)",
       shape + "ON CONFLICT clause does not match any PRIMARY KEY or UNIQUE constraint)"},
      {"CREATE TABLE t (name TEXT, value); CREATE VIEW prefs AS SELECT * FROM t",
       shape + "cannot modify prefs because it is a view)"},
      {"CREATE TABLE prefs (name TEXT PRIMARY KEY, value CHECK (value > 5))",
       shape + "CHECK constraint failed: value > 5)"},
      {"CREATE TABLE prefs (name TEXT PRIMARY KEY, value, since NOT NULL)",
       shape + "NOT NULL constraint failed: prefs.since)"},
      {"CREATE TABLE prefs (name TEXT PRIMARY KEY, value INTEGER) STRICT",
       shape + "cannot store TEXT value in INTEGER column prefs.value)"},
      {"CREATE TABLE prefs (name TEXT PRIMARY KEY, value); CREATE TRIGGER no BEFORE INSERT ON "
       "prefs BEGIN SELECT RAISE(ABORT, 'read only'); END",
       shape + "read only)"},
      {"CREATE TABLE prefs (name TEXT PRIMARY KEY, value); CREATE TRIGGER gone AFTER INSERT ON "
       "prefs BEGIN DELETE FROM prefs; END",
       shape + "an entry written does not read back)"},
      {"CREATE TABLE prefs (name TEXT PRIMARY KEY, value); CREATE TRIGGER kept BEFORE DELETE ON "
       "prefs BEGIN SELECT RAISE(IGNORE); END",
       shape + "an entry deleted is still there)"},
  };
  int n = 0;
  for (const auto& [statements, what] : cases) {
    SCOPED_TRACE(statements);
    // The side files go too, since a leftover log must not be met by a new database of the same
    // name. Removing a file that is absent is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, statements, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Taken before the store sees the file and compared with the moved file below: trying out
    // entries must leave the schema unchanged.
    const std::string made = SchemaOf(path);
    const std::string aside = path + ".other-" + std::to_string(++n);
    log_.clear();
    engine::PrefStore::Open(path)->SetInt("Amount", 2);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "error: prefs " + path + ": " + what + "; moved it to " + aside +
                           " and started a fresh store");
    EXPECT_EQ(SchemaOf(aside), made);
    // Only the new entry is there; the Amount of 1 that some rows put in their own table is not
    // carried over.
    EXPECT_EQ(engine::PrefStore::Open(path)->Entries(), (std::vector<Entry>{{"Amount", 2}}));
    EXPECT_EQ(log_.size(), 1u);
  }
}

// Our own table in a form SQLite allows: used as it is.
TEST_F(PrefStoreHonesty, AStoreOfOurShapeInAnotherFormIsUsed) {
  const std::string path = PathOf("prefs.db");
  sqlite3* made = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &made), SQLITE_OK);
  // WITHOUT ROWID changes how SQLite stores the table, not the statements it accepts. The name is
  // still the primary key, so writing an entry can replace an older one.
  ASSERT_EQ(sqlite3_exec(made,
                         "CREATE TABLE prefs (name TEXT PRIMARY KEY, value) WITHOUT ROWID; "
                         "INSERT INTO prefs VALUES ('Amount', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(made);
  engine::PrefStore::Open(path)->SetString("Time", "3609");
  EXPECT_EQ(engine::PrefStore::Open(path)->Entries(),
            (std::vector<Entry>{{"Amount", 1}, {"Time", "3609"}}));
  // log_[0] is evaluated only when the expectation fails, and then the log has at least one line.
  EXPECT_TRUE(log_.empty()) << log_[0];
}

}  // namespace
