#pragma once
// SQLite handles that close themselves, and a prepared statement's one use: what the store's
// entries (SqlitePrefStore) and its readings (ReadingsTable) both go through.

#include <sqlite3.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct DatabaseClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Prepares each {Statement*, SQL} pair's statement to be kept for the connection's life; SQLite's
// code of the first that does not prepare (those before it are kept).
template <class Pairs>
int PrepareKept(sqlite3* db, const Pairs& statements) {
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* handle = nullptr;
    const int prepared =
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    if (prepared != SQLITE_OK) return prepared;
    statement->reset(handle);
  }
  return SQLITE_OK;
}

// Binds a prepared statement for one use and resets it when the use ends, whatever the result.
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
  Use& Bind(int index, sqlite3_int64 value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  int Step() { return sqlite3_step(statement_); }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

inline std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// Whether the column holds an integer that fits an int.
inline bool IsInt(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return false;
  const sqlite3_int64 value = sqlite3_column_int64(statement, column);
  return value >= INT_MIN && value <= INT_MAX;
}

}  // namespace engine
