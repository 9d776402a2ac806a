// The preference store: what it keeps, that it keeps it, and a second writer on the same file.
// What it does with files it cannot use as they are: prefs_bad_files_test.cpp.

#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PrefStoreFiles.h"

namespace {

namespace fs = std::filesystem;
using Entry = engine::PrefStore::Entry;
using testing_support::PrefStoreFiles;
using testing_support::WriteFile;

// The same behaviour in memory and on disk.
class PrefStoreKinds : public PrefStoreFiles, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter picks the kind: true opens a file in the fixture's folder, false keeps
  // everything in memory. Each TEST_P below runs once with each.
  std::unique_ptr<engine::PrefStore> Make() const {
    return GetParam() ? engine::PrefStore::Open(PathOf("prefs.db")) : engine::PrefStore::InMemory();
  }
};

TEST_P(PrefStoreKinds, KeepsIntegersAndTextsUnderNames) {
  const auto store = Make();
  EXPECT_FALSE(store->HasKey("LangEN"));
  EXPECT_EQ(store->GetInt("LangEN"), 0);
  // An absent name gives the caller's default, or 0 when none is passed.
  EXPECT_EQ(store->GetInt("LangEN", 7), 7);
  EXPECT_EQ(store->GetString("Name", "none"), "none");

  store->SetInt("LangEN", 1);
  store->SetString("Name", "Şans ğüşıöç");
  store->SetString("Empty", "");
  EXPECT_EQ(store->GetInt("LangEN", 7), 1);
  EXPECT_EQ(store->GetString("Name"), "Şans ğüşıöç");
  // An empty text is a stored value: the name exists, and the default "none" is not used for it.
  EXPECT_TRUE(store->HasKey("Empty"));
  EXPECT_EQ(store->GetString("Empty", "none"), "");

  // The other kind reads as absent; a write of the other kind replaces it.
  EXPECT_EQ(store->GetString("LangEN", "none"), "none");
  EXPECT_EQ(store->GetInt("Name", 7), 7);
  store->SetString("LangEN", "1");
  // The text "1" is not converted to a number, so GetInt still returns the default.
  EXPECT_EQ(store->GetInt("LangEN", 7), 7);
  EXPECT_EQ(store->GetString("LangEN"), "1");
  EXPECT_TRUE(log_.empty());
}

TEST_P(PrefStoreKinds, TakesNamesAndValuesLiterally) {
  const auto store = Make();
  // Pasted into an SQL statement, this name would close the string and delete every row. The entry
  // "keep" is there to show that the table was not emptied.
  const std::string name = "x'); DELETE FROM prefs; --";
  store->SetString("keep", "me");
  store->SetString(name, "a'b\"c");
  store->SetInt("min", INT32_MIN);
  EXPECT_EQ(store->GetString(name), "a'b\"c");
  EXPECT_EQ(store->GetString("keep"), "me");
  EXPECT_EQ(store->GetInt("min"), INT32_MIN);
}

TEST_P(PrefStoreKinds, DeletesAndListsSortedByName) {
  const auto store = Make();
  store->SetInt("b", 2);
  store->SetString("ç", "c-cedilla");
  store->SetString("a", "one");
  store->SetInt("B", 3);
  // The order is by bytes, not by alphabet: B is 0x42, a is 0x61, b is 0x62, and ç starts with
  // 0xC3 in UTF-8.
  EXPECT_EQ(store->Entries(),
            (std::vector<Entry>{{"B", 3}, {"a", "one"}, {"b", 2}, {"ç", "c-cedilla"}}));

  // Deleting a name that was never written does nothing and, as the empty log shows at the end, is
  // not reported.
  store->DeleteKey("never-written");
  store->DeleteKey("b");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->Entries().size(), 3u);
  store->Save();
  store->DeleteAll();
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_TRUE(log_.empty());
}

// The last argument names the two runs OnDisk and InMemory, where gtest would otherwise number
// them.
INSTANTIATE_TEST_SUITE_P(Store, PrefStoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

using PrefStoreDurability = PrefStoreFiles;

TEST_F(PrefStoreDurability, AWriteSurvivesTheProcessDyingRightAfterIt) {
  const std::string path = PathOf("prefs.db");
  // EXPECT_EXIT runs the block in a child process, so the parent outlives the exit and can open
  // the file the child left.
  EXPECT_EXIT(
      {
        const auto store = engine::PrefStore::Open(path);
        store->SetInt("Life", 2);
        store->SetString("Name", "kept");
        std::_Exit(0);  // no destructor, no checkpoint: only what each write made durable
      },
      ::testing::ExitedWithCode(0), "");
  const auto reopened = engine::PrefStore::Open(path);
  EXPECT_EQ(reopened->GetInt("Life"), 2);
  EXPECT_EQ(reopened->GetString("Name"), "kept");
  EXPECT_TRUE(log_.empty());
}

// Two children use nested batches. The first dies inside the outer batch, the second after it, and
// the parent compares what each left in the file.
TEST_F(PrefStoreDurability, ABatchReachesTheFileWholeOrNotAtAll) {
  const std::string path = PathOf("prefs.db");
  EXPECT_EXIT(
      {
        const auto store = engine::PrefStore::Open(path);
        store->SetInt("Life", 1);
        store->Batch([&] {
          store->SetInt("Life", 3);
          // This inner batch has ended by the time the process dies, yet Time must not be in the
          // file: only the end of the outermost batch commits.
          store->Batch([&] { store->SetString("Time", "61209"); });
          std::_Exit(0);  // killed before the batch ends
        });
      },
      ::testing::ExitedWithCode(0), "");
  // Life is still 1, from the write before the batch; the 3 written inside it is gone.
  EXPECT_EQ(engine::PrefStore::Open(path)->Entries(), (std::vector<Entry>{{"Life", 1}}));

  EXPECT_EXIT(
      {
        const auto store = engine::PrefStore::Open(path);
        store->Batch([&] {
          // Here the inner batch comes first, so a commit at its end would split the outer one.
          // Both entries must arrive once the outer batch has ended.
          store->Batch([&] { store->SetInt("Life", 3); });
          store->SetString("Time", "61209");
        });
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(engine::PrefStore::Open(path)->Entries(),
            (std::vector<Entry>{{"Life", 3}, {"Time", "61209"}}));
  EXPECT_TRUE(log_.empty());
}

// SQLite takes an empty file for a new database, so it must not be treated as broken and moved
// aside.
TEST_F(PrefStoreDurability, AZeroByteFileIsAnEmptyStore) {
  const std::string path = PathOf("prefs.db");
  WriteFile(path, "");
  engine::PrefStore::Open(path)->SetInt("Life", 3);
  EXPECT_EQ(engine::PrefStore::Open(path)->GetInt("Life"), 3);
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefStoreDurability, MissingFoldersAreMadeForThisUserOnly) {
  const std::string path = PathOf("data/velmora/prefs.db");
  // With a umask of 0 nothing is masked out, so a folder made with a wider mode would show it. The
  // old mask is restored straight after, as it applies to the whole process.
  const mode_t previous = umask(0);  // the folders' mode is the store's choice, not the umask's
  engine::PrefStore::Open(path)->SetInt("Life", 1);
  umask(previous);
  EXPECT_EQ(engine::PrefStore::Open(path)->GetInt("Life"), 1);
  for (const char* folder : {"data", "data/velmora"}) {
    struct stat info {};
    ASSERT_EQ(stat(PathOf(folder).c_str(), &info), 0) << folder;
    // st_mode also holds the file type; the mask 0777 leaves just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_TRUE(log_.empty()) << log_[0];
}

using PrefStoreSharing = PrefStoreFiles;

// A second connection holds the write lock while a thread commits it after 300 ms. SetInt has to
// wait that time out and then succeed without logging anything.
TEST_F(PrefStoreSharing, AWriteWaitsForAnotherWriterInsteadOfFailing) {
  const std::string path = PathOf("prefs.db");
  const auto store = engine::PrefStore::Open(path);

  // Another process's connection, in the middle of a write transaction.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once. The prefs table is already there because the
  // store was opened first.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('Other', 5)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  std::atomic<bool> committed = false;
  std::thread finish([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Set before the commit, not after: the lock is released inside the COMMIT, and SetInt could
    // return before a later assignment ran.
    committed = true;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });

  store->SetInt("Life", 2);
  EXPECT_TRUE(committed) << "the write went through while the other writer held the lock";
  // The thread uses the other connection, so it must have finished before that connection is
  // closed.
  finish.join();
  sqlite3_close(other);

  EXPECT_TRUE(log_.empty()) << log_.front();
  const auto reopened = engine::PrefStore::Open(path);
  EXPECT_EQ(reopened->Entries(), (std::vector<Entry>{{"Life", 2}, {"Other", 5}}));
}

// Both stores stay open throughout, so each read has to find what the other wrote after opening, a
// deletion included.
TEST_F(PrefStoreSharing, TwoStoresOnOneFileSeeEachOthersWrites) {
  const auto first = engine::PrefStore::Open(PathOf("prefs.db"));
  const auto second = engine::PrefStore::Open(PathOf("prefs.db"));
  first->SetInt("Life", 1);
  EXPECT_EQ(second->GetInt("Life"), 1);
  second->DeleteAll();
  EXPECT_FALSE(first->HasKey("Life"));
}

TEST(ProcessPrefs, IsTheInstalledStoreOrElseOneInMemory) {
  const auto store = engine::PrefStore::InMemory();
  engine::Prefs().SetInt("Fallback", 1);
  // Only a plain pointer is handed over; the test's unique_ptr stays the owner. The store must
  // therefore be uninstalled before it is destroyed.
  engine::SetPrefs(store.get());
  EXPECT_FALSE(engine::Prefs().HasKey("Fallback"));
  engine::Prefs().SetInt("Installed", 1);
  EXPECT_TRUE(store->HasKey("Installed"));
  engine::SetPrefs(nullptr);
  // The fallback is the same store as before, with its entry intact, not a new one made for each
  // call.
  EXPECT_TRUE(engine::Prefs().HasKey("Fallback"));
}

}  // namespace
