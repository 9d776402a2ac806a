/*
 * Keeps readings in one SQLite table, on a connection the caller owns and hands in through Attach.
 * Every operation first goes through Ready, which finds or makes the table and prepares the four
 * statements once per connection. Adding and trimming make the table; clearing and listing take a
 * missing one as an empty list. Results come back as SQLite codes, and no transaction is opened
 * here.
 */
#include "engine/prefs/ReadingsTable.h"

#include <string>
#include <utility>

#include "engine/prefs/SqliteStatement.h"

namespace engine {

struct ReadingsTable::Statements {
  Statement add, trim, clear, list;
};

ReadingsTable::ReadingsTable() = default;
ReadingsTable::~ReadingsTable() = default;

void ReadingsTable::Attach(sqlite3* db) {
  // Ready takes a set statements_ as proof that all is prepared, so statements of the old
  // connection must not outlive the switch.
  statements_.reset();
  db_ = db;
}

int ReadingsTable::Ready(bool create) {
  if (statements_) return SQLITE_OK;
  if (!db_) return SQLITE_MISUSE;
  if (!create) {
    sqlite3_stmt* handle = nullptr;
    int result = sqlite3_prepare_v2(
        db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'readings'", -1, &handle,
        nullptr);
    // Owns the handle before the result is looked at, so each return below finalizes it; after a
    // failed prepare it is null.
    const Statement probe(handle);
    if (result != SQLITE_OK) return result;
    result = sqlite3_step(probe.get());
    if (result == SQLITE_DONE) return SQLITE_NOTFOUND;
    if (result != SQLITE_ROW) return result;
  } else {
    // The rowid keeps the order of arrival, also when two readings share a second.
    const int made = sqlite3_exec(db_,
                                  "CREATE TABLE IF NOT EXISTS readings (id INTEGER PRIMARY KEY, "
                                  "at INTEGER NOT NULL, category TEXT NOT NULL, "
                                  "language TEXT NOT NULL, text TEXT NOT NULL)",
                                  nullptr, nullptr, nullptr);
    if (made != SQLITE_OK) return made;
  }
  auto statements = std::make_unique<Statements>();
  const std::pair<Statement*, const char*> sql[] = {
      {&statements->add,
       "INSERT INTO readings (at, category, language, text) VALUES (?1, ?2, ?3, ?4)"},
      {&statements->trim,
       "DELETE FROM readings WHERE id <= "
       "(SELECT id FROM readings ORDER BY id DESC LIMIT 1 OFFSET ?1)"},
      {&statements->clear, "DELETE FROM readings"},
      {&statements->list, "SELECT at, category, language, text FROM readings ORDER BY id DESC"},
  };
  if (const int prepared = PrepareKept(db_, sql); prepared != SQLITE_OK) return prepared;
  // Kept only once all four are prepared; after a failure the partial set is finalized and the
  // next call tries again.
  statements_ = std::move(statements);
  return SQLITE_OK;
}

int ReadingsTable::Add(const Reading& reading) {
  if (const int ready = Ready(true); ready != SQLITE_OK) return ready;
  return Use(statements_->add)
      .Bind(1, static_cast<sqlite3_int64>(reading.at))
      .Bind(2, reading.category)
      .Bind(3, reading.language)
      .Bind(4, reading.text)
      .Step();
}

// With ids 1 to 5 and `keep` 2, the subquery skips 5 and 4 and yields 3, so 1 to 3 go. With `keep`
// or fewer rows it yields NULL, which matches nothing.
int ReadingsTable::Trim(std::size_t keep) {
  if (const int ready = Ready(true); ready != SQLITE_OK) return ready;
  return Use(statements_->trim).Bind(1, static_cast<sqlite3_int64>(keep)).Step();
}

int ReadingsTable::Clear() {
  // Nothing to clear where no reading was ever kept: the table is not made for that.
  if (const int ready = Ready(false); ready != SQLITE_OK)
    return ready == SQLITE_NOTFOUND ? SQLITE_DONE : ready;
  return Use(statements_->clear).Step();
}

std::vector<Reading> ReadingsTable::List(int& result) {
  std::vector<Reading> readings;
  if (result = Ready(false); result != SQLITE_OK) {
    if (result == SQLITE_NOTFOUND) result = SQLITE_DONE;
    return readings;
  }
  Use list(statements_->list);
  // Ends with SQLITE_DONE after the last row; on an error the rows read so far are still returned.
  while ((result = list.Step()) == SQLITE_ROW) {
    readings.push_back({sqlite3_column_int64(list.get(), 0), ColumnText(list.get(), 1),
                        ColumnText(list.get(), 2), ColumnText(list.get(), 3)});
  }
  return readings;
}

}  // namespace engine
