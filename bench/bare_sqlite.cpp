// The floor for a headless run: a bare program that opens an SQLite database, reads its table and
// prints one line.
//
//   bench_bare_sqlite DATABASE

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bench_bare_sqlite DATABASE\n", stderr);
    return 2;
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open(argv[1], &db) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT name, value FROM prefs ORDER BY name", -1, &statement,
                         nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "bench_bare_sqlite: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return 1;
  }
  int rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  std::printf("%d rows\n", rows);
  return 0;
}
