#pragma once
// What SQLite would read from a database in WAL mode, without SQLite: a store that sits where
// nothing can be written (so no shared-memory index can be made) is still read whole this way.

#include <string>

namespace engine {

// The database file at `path` with the pages of every transaction that its write-ahead log holds
// complete laid over it, marked as a plain (rollback-journal) database. Empty if it cannot be read.
std::string DatabaseImage(const std::string& path);

}  // namespace engine
