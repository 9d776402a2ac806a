// The answer-table generator on small corpora: a well-formed file becomes tables that share
// repeated texts, and each kind of malformed file fails naming the file and the line.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the generator as a separate program and judges it from outside, by exit code, printed text
// and the source file it writes. Generate writes a corpus, starts the program through the shell
// and returns a GenResult; Scratch supplies the paths for both files. The good corpus must give
// status 0 and a file with the four table functions. Each malformed one must give status 1, a
// message with path and line, and no file.
struct GenResult {
  int status;
  std::string output;
};

// Writes `corpus` to `tsv` and runs the generator on it with two love
// rows and one general row expected.
GenResult Generate(const std::string& corpus, const std::string& tsv, const std::string& cpp) {
  // Binary mode keeps the carriage return and the broken UTF-8 bytes of the malformed cases as
  // they are. The stream closes with the statement, before the generator reads the file.
  std::ofstream(tsv, std::ios::binary) << corpus;
  // The quotes keep a path with spaces as one argument, and 2>&1 brings error messages into the
  // pipe, which would otherwise carry only standard output.
  const std::string command =
      "'" VELMORA_ANSWER_TABLEGEN "' '" + tsv + "' '" + cpp + "' love=2 general=1 2>&1";
  // If the pipe cannot be opened, -1 stays as the status, which neither test accepts.
  GenResult run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  // pclose returns an encoded wait status, not the exit code itself. A process ended by a signal
  // has no exit code and gives -1, so a crash is not taken for a reported error.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A folder of this process's own, so that runs from several build trees do not share files;
// removed when the program ends.
std::string Scratch(const std::string& name) {
  struct Folder {
    // mkdtemp overwrites the six X's in place, so this string becomes the real folder name.
    std::string path = testing::TempDir() + "answer_tablegen_XXXXXX";
    Folder() {
      if (!mkdtemp(path.data())) ADD_FAILURE() << "cannot create " << path;
    }
    ~Folder() { std::filesystem::remove_all(path); }
  };
  static const Folder folder;
  return folder.path + "/" + name;
}

// Turkish comes before English; the wrong_header case swaps just these two columns.
const std::string kHeader = "category\tindex\ttr\ten\n";

TEST(AnswerTableGenTest, WritesEachDistinctTextOnce) {
  const std::string tsv = Scratch("good.tsv");
  const std::string cpp = Scratch("good.cpp");
  const GenResult run = Generate(kHeader + "love\t0\tEvet.\tYes.\n" + "love\t1\tEvet.\tYes.\n" +
                                     "general\t0\tGüzel günler yakın.\tGood days are near.\n",
                                 tsv, cpp);
  ASSERT_EQ(run.status, 0) << run.output;
  std::stringstream source;
  source << std::ifstream(cpp).rdbuf();
  const std::string text = source.str();
  // The first and the last match must be at the same place, although both love rows carry the
  // text. The quotes in the search keep it to the complete literal.
  EXPECT_EQ(text.find("\"Evet.\""), text.rfind("\"Evet.\"")) << "\"Evet.\" written twice:\n"
                                                             << text;
  for (const char* table :
       {"AskCevaplar()", "AskCevaplarEN()", "GenelCevaplar()", "GenelCevaplarEN()"})
    EXPECT_NE(text.find(table), std::string::npos) << table << " missing:\n" << text;
}

TEST(AnswerTableGenTest, MalformedFileFailsNamingTheLine) {
  const std::string love = "love\t0\ta.\tb.\nlove\t1\tc.\td.\n";
  const std::string general = "general\t0\te.\tf.\n";
  struct Case {
    const char* name;
    std::string corpus;
    int line;
    const char* message;
  };
  const Case kCases[] = {
      {"wrong_header", "category\tindex\ten\ttr\n" + love + general, 1, "header is"},
      {"no_header", "", 1, "empty file"},
      {"missing_column", kHeader + "love\t0\ta.\n", 2, "expected 4 tab-separated columns"},
      {"extra_column", kHeader + "love\t0\ta.\tb.\tc.\n", 2, "found 5"},
      {"bad_index", kHeader + "love\tzero\ta.\tb.\n", 2, "index 'zero' is not"},
      {"duplicate_index", kHeader + "love\t0\ta.\tb.\nlove\t0\tc.\td.\n", 3,
       "duplicate love index 0 (first at line 2)"},
      {"missing_index", kHeader + "love\t1\ta.\tb.\n", 2, "index 0 is missing"},
      {"index_out_of_range", kHeader + love + "love\t2\tx.\ty.\n", 4, "out of range for love"},
      {"short_category", kHeader + "love\t0\ta.\tb.\n" + general, 3, "love at 1 rows"},
      {"missing_category", kHeader + love, 3, "the file ends with no general rows"},
      {"category_order", kHeader + love + general + "love\t2\tx.\ty.\n", 5, "'love' row after"},
      {"unknown_category", kHeader + "aşk\t0\ta.\tb.\n", 2, "unknown category 'aşk'"},
      {"empty_entry", kHeader + "love\t0\t\tb.\n", 2, "empty tr entry"},
      {"empty_line", kHeader + love + "\n" + general, 4, "empty line"},
      {"crlf", kHeader + "love\t0\ta.\tb.\r\n", 2, "carriage return"},
      {"invalid_utf8", kHeader + "love\t0\ta.\tb\xC3.\n", 2, "en entry is not valid UTF-8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string tsv = Scratch(std::string(c.name) + ".tsv");
    const std::string cpp = Scratch(std::string(c.name) + ".cpp");
    // Removes any earlier output, so that a file found below can only come from this run.
    std::remove(cpp.c_str());
    const GenResult run = Generate(c.corpus, tsv, cpp);
    // Exactly 1, since a shell that cannot find the program returns 127, which is also nonzero.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(tsv + ":" + std::to_string(c.line) + ": "), std::string::npos)
        << "expected line " << c.line << " named in: " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(std::ifstream(cpp)) << "output written despite the error";
  }
}

}  // namespace
