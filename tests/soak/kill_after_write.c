// Loaded with LD_PRELOAD into velmora by scripts/kill-soak: counts the store's write points (each
// step of a statement that changes the database, and each COMMIT) and, with
// VELMORA_KILL_AFTER_WRITE=N, kills the process with SIGKILL right after the N-th one, as a
// phone does to an app at any moment. With VELMORA_WRITE_COUNT=FILE it writes the count there at
// a normal exit.
#define _GNU_SOURCE
#include <dlfcn.h>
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

__attribute__((constructor)) static void Start(void) {
  const char* n = getenv("VELMORA_KILL_AFTER_WRITE");
  if (n) killAfter = strtol(n, NULL, 10);
  atexit(WriteCount);
}

int sqlite3_step(sqlite3_stmt* statement) {
  static int (*real)(sqlite3_stmt*);
  if (!real) real = (int (*)(sqlite3_stmt*))dlsym(RTLD_NEXT, "sqlite3_step");
  const char* sql = sqlite3_sql(statement);
  const int writing = !sqlite3_stmt_readonly(statement) || (sql && strncmp(sql, "COMMIT", 6) == 0);
  const int result = real(statement);
  if (writing && ++writes == killAfter) raise(SIGKILL);
  return result;
}
