// Loaded with LD_PRELOAD into velmora by scripts/kill-soak: counts the store's write points (each
// statement that changes the database, and each COMMIT, as it finishes) and, with
// VELMORA_KILL_AFTER_WRITE=N, kills the process with SIGKILL right after the N-th one, as a
// phone does to an app at any moment. With VELMORA_WRITE_COUNT=FILE it writes the count there at
// a normal exit. It registers itself, through SQLite's own hooks, to watch every connection
// velmora opens, rather than standing in for SQLite's functions: the hooks see each statement as
// it finishes, whatever calls velmora makes. It links the system's shared SQLite, the one velmora
// links, so the process holds one SQLite.
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long writes;
static long killAfter = -1;

static void WriteCount(void) {
  const char* file = getenv("VELMORA_WRITE_COUNT");
  if (!file) return;
  FILE* out = fopen(file, "w");
  if (!out) return;
  fprintf(out, "%ld\n", writes);
  fclose(out);
}

// Called as each statement finishes, before its sqlite3_step returns to velmora.
static int Finished(unsigned type, void* context, void* statement, void* elapsed) {
  (void)type, (void)context, (void)elapsed;
  const char* sql = sqlite3_sql(statement);
  const int writing = !sqlite3_stmt_readonly(statement) || (sql && strncmp(sql, "COMMIT", 6) == 0);
  if (writing && ++writes == killAfter) raise(SIGKILL);
  return 0;
}

static int Watch(sqlite3* db, char** error, const void* api) {
  (void)error, (void)api;
  return sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, Finished, NULL);
}

__attribute__((constructor)) static void Start(void) {
  const char* n = getenv("VELMORA_KILL_AFTER_WRITE");
  if (n) killAfter = strtol(n, NULL, 10);
  atexit(WriteCount);
  sqlite3_auto_extension((void (*)(void))Watch);
}
