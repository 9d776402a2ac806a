#pragma once
// The readings' table in the preference database: created with the first reading, so a store
// that never had one keeps exactly the shape it had. Its statements are prepared when first used
// and dropped with Detach when the store moves to another connection.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/prefs/Reading.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ReadingsTable {
 public:
  ReadingsTable();
  ~ReadingsTable();
  ReadingsTable(const ReadingsTable&) = delete;
  ReadingsTable& operator=(const ReadingsTable&) = delete;

  // The connection to use from now on; the statements of the last one are finalized.
  void Attach(sqlite3* db);
  void Detach() { Attach(nullptr); }

  // Each returns SQLite's result code; the caller runs them inside its transaction.
  int Add(const Reading& reading);
  // Drops all but the newest `keep`.
  int Trim(std::size_t keep);
  int Clear();
  // Newest first; SQLite's code of a failed read in `result`.
  std::vector<Reading> List(int& result);

 private:
  // Whether the table exists (made now when `create`), with its statements prepared.
  int Ready(bool create);

  struct Statements;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};

}  // namespace engine
