#include "engine/prefs/ReadingsTable.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Resets the statement when a use of it ends, whatever the result.
struct Reset {
  sqlite3_stmt* statement;
  ~Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

}  // namespace

struct ReadingsTable::Statements {
  Statement add, trim, clear, list;
};

ReadingsTable::ReadingsTable() = default;
ReadingsTable::~ReadingsTable() = default;

void ReadingsTable::Attach(sqlite3* db) {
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
  for (const auto& [statement, text] : sql) {
    sqlite3_stmt* handle = nullptr;
    if (const int prepared =
            sqlite3_prepare_v3(db_, text, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
        prepared != SQLITE_OK) {
      return prepared;
    }
    statement->reset(handle);
  }
  statements_ = std::move(statements);
  return SQLITE_OK;
}

int ReadingsTable::Add(const Reading& reading) {
  if (const int ready = Ready(true); ready != SQLITE_OK) return ready;
  sqlite3_stmt* add = statements_->add.get();
  const Reset reset{add};
  sqlite3_bind_int64(add, 1, reading.at);
  BindText(add, 2, reading.category);
  BindText(add, 3, reading.language);
  BindText(add, 4, reading.text);
  return sqlite3_step(add);
}

int ReadingsTable::Trim(std::size_t keep) {
  if (const int ready = Ready(true); ready != SQLITE_OK) return ready;
  sqlite3_stmt* trim = statements_->trim.get();
  const Reset reset{trim};
  sqlite3_bind_int64(trim, 1, static_cast<sqlite3_int64>(keep));
  return sqlite3_step(trim);
}

int ReadingsTable::Clear() {
  // Nothing to clear where no reading was ever kept: the table is not made for that.
  if (const int ready = Ready(false); ready != SQLITE_OK)
    return ready == SQLITE_NOTFOUND ? SQLITE_DONE : ready;
  sqlite3_stmt* clear = statements_->clear.get();
  const Reset reset{clear};
  return sqlite3_step(clear);
}

std::vector<Reading> ReadingsTable::List(int& result) {
  std::vector<Reading> readings;
  if (result = Ready(false); result != SQLITE_OK) {
    if (result == SQLITE_NOTFOUND) result = SQLITE_DONE;
    return readings;
  }
  sqlite3_stmt* list = statements_->list.get();
  const Reset reset{list};
  while ((result = sqlite3_step(list)) == SQLITE_ROW) {
    readings.push_back({sqlite3_column_int64(list, 0), ColumnText(list, 1), ColumnText(list, 2),
                        ColumnText(list, 3)});
  }
  return readings;
}

}  // namespace engine
