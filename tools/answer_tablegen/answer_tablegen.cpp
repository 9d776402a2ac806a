// Build-time tool: turns content/answers.tsv into the constant answer tables of the app.
//
//   velmora_answer_tablegen INPUT.tsv OUTPUT.cpp love=COUNT general=COUNT
//
// The input is UTF-8 text with the header line "category<TAB>index<TAB>tr<TAB>en" and one row per
// position: all love rows first, then all general rows, each category in index order from 0. The
// output defines AskCevaplar, AskCevaplarEN, GenelCevaplar and GenelCevaplarEN of
// content/AnswerTables.h. Every distinct text is written once and each position refers to it.
//
// Any fault in the input is reported as "FILE:LINE: what is wrong" and exits with status 1 before
// the output is touched, so a broken corpus fails the build instead of shipping.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Utf8.h"

namespace {

constexpr std::string_view kHeader = "category\tindex\ttr\ten";

struct Category {
  std::string name;
  std::size_t count = 0;
  const char* trTable;
  const char* enTable;
  std::vector<std::string> tr;
  std::vector<std::string> en;
  std::size_t firstLine = 0;
};

struct InputError {
  std::size_t line;
  std::string message;
};

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Printable ASCII stays readable; every other byte becomes a three-digit octal escape, which
// cannot swallow the characters after it the way a hex escape would.
std::string CppLiteral(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    }
  }
  return out + "\"";
}

std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) out += c == '\t' ? std::string("\\t") : std::string(1, c);
  return out + "'";
}

std::size_t ParseIndex(std::string_view field, std::size_t line) {
  if (field.empty() || field.size() > 9 || field.find_first_not_of("0123456789") != field.npos ||
      (field.size() > 1 && field[0] == '0'))
    throw InputError{line, "index " + Quoted(field) + " is not a plain decimal number"};
  return std::stoul(std::string(field));
}

void CheckEntry(std::string_view entry, const char* column, std::size_t line) {
  if (entry.empty()) throw InputError{line, std::string("empty ") + column + " entry"};
  if (!engine::IsValidUtf8(entry))
    throw InputError{line, std::string(column) + " entry is not valid UTF-8"};
}

// Called where the rows of `category` end: at the first row of the next category, or at the last
// line of the file when `atEnd`.
void CheckComplete(const Category& category, std::size_t line, bool atEnd) {
  if (category.tr.size() == category.count) return;
  const std::string where = atEnd ? "the file ends with " : "";
  if (category.tr.empty())
    throw InputError{
        line, where + "no " + category.name + " rows, expected " + std::to_string(category.count)};
  throw InputError{line, where + category.name + " at " + std::to_string(category.tr.size()) +
                             " rows (indexes 0.." + std::to_string(category.tr.size() - 1) +
                             "), expected " + std::to_string(category.count)};
}

void Parse(std::istream& in, std::vector<Category>& categories) {
  std::string text;
  std::size_t line = 0;
  if (!std::getline(in, text)) throw InputError{1, "empty file, expected the header line"};
  ++line;
  if (!text.empty() && text.back() == '\r')
    throw InputError{line, "carriage return at the end of the line; save with LF line endings"};
  if (text != kHeader)
    throw InputError{line, "header is " + Quoted(text) + ", expected " + Quoted(kHeader)};

  std::size_t current = 0;  // the category whose rows are being read
  std::map<std::string, std::size_t, std::less<>> byName;
  for (std::size_t c = 0; c < categories.size(); ++c) byName[categories[c].name] = c;

  while (std::getline(in, text)) {
    ++line;
    if (text.empty()) throw InputError{line, "empty line"};
    if (text.back() == '\r')
      throw InputError{line, "carriage return at the end of the line; save with LF line endings"};
    const auto fields = SplitTabs(text);
    if (fields.size() != 4)
      throw InputError{line, "expected 4 tab-separated columns (category, index, tr, en), found " +
                                 std::to_string(fields.size())};

    const auto found = byName.find(fields[0]);
    if (found == byName.end()) {
      std::string known;
      for (const auto& category : categories) known += (known.empty() ? "" : ", ") + category.name;
      throw InputError{line,
                       "unknown category " + Quoted(fields[0]) + ", expected one of " + known};
    }
    if (found->second < current)
      throw InputError{line, Quoted(fields[0]) + " row after the " + categories[current].name +
                                 " rows; each category's rows go together, in the order " +
                                 categories.front().name + ", " + categories.back().name};
    while (found->second > current) CheckComplete(categories[current++], line, false);

    Category& category = categories[current];
    if (category.tr.empty()) category.firstLine = line;
    const std::size_t index = ParseIndex(fields[1], line);
    const std::size_t expected = category.tr.size();
    if (index >= category.count)
      throw InputError{line, "index " + std::to_string(index) + " is out of range for " +
                                 category.name + " (0.." + std::to_string(category.count - 1) +
                                 ")"};
    if (index < expected)
      throw InputError{line, "duplicate " + category.name + " index " + std::to_string(index) +
                                 " (first at line " + std::to_string(category.firstLine + index) +
                                 ")"};
    if (index > expected)
      throw InputError{line, category.name + " index " + std::to_string(index) + " where " +
                                 std::to_string(expected) + " was expected: index " +
                                 std::to_string(expected) + " is missing"};
    CheckEntry(fields[2], "tr", line);
    CheckEntry(fields[3], "en", line);
    category.tr.emplace_back(fields[2]);
    category.en.emplace_back(fields[3]);
  }
  while (current < categories.size()) CheckComplete(categories[current++], line, true);
}

std::string Generate(const std::vector<Category>& categories, std::string_view input) {
  std::map<std::string, std::size_t, std::less<>> textIds;
  std::ostringstream texts;
  std::ostringstream tables;
  std::ostringstream accessors;
  const auto emitTable = [&](const char* name, const std::vector<std::string>& entries) {
    tables << "constexpr std::string_view k" << name << "[] = {\n";
    for (const auto& entry : entries) {
      auto [it, added] = textIds.try_emplace(entry, textIds.size());
      if (added)
        texts << "constexpr char kText" << it->second << "[] = " << CppLiteral(entry) << ";\n";
      tables << "    {kText" << it->second << ", " << entry.size() << "},\n";
    }
    tables << "};\n";
    accessors << "AnswerTable " << name << "() { return k" << name << "; }\n";
  };
  for (const auto& category : categories) {
    emitTable(category.trTable, category.tr);
    emitTable(category.enTable, category.en);
  }
  std::ostringstream out;
  out << "// Generated from " << input << " by velmora_answer_tablegen. Do not edit.\n"
      << "#include \"content/AnswerTables.h\"\n\n"
      << "namespace velmora {\nnamespace {\n\n"
      << texts.str() << "\n"
      << tables.str() << "\n}  // namespace\n\n"
      << accessors.str() << "\n}  // namespace velmora\n";
  return out.str();
}

int Usage() {
  std::fprintf(stderr,
               "usage: velmora_answer_tablegen INPUT.tsv OUTPUT.cpp love=COUNT general=COUNT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Category> categories = {
      {"love", 0, "AskCevaplar", "AskCevaplarEN", {}, {}, 0},
      {"general", 0, "GenelCevaplar", "GenelCevaplarEN", {}, {}, 0}};
  if (argc != 2 + static_cast<int>(categories.size()) + 1) return Usage();
  for (std::size_t c = 0; c < categories.size(); ++c) {
    const std::string_view arg = argv[3 + c];
    const std::string prefix = categories[c].name + "=";
    if (!arg.starts_with(prefix) || arg.size() == prefix.size() ||
        arg.find_first_not_of("0123456789", prefix.size()) != arg.npos)
      return Usage();
    categories[c].count = std::stoul(std::string(arg.substr(prefix.size())));
    if (categories[c].count == 0) return Usage();
  }

  const char* inputPath = argv[1];
  std::ifstream in(inputPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open for reading\n", inputPath);
    return 1;
  }
  try {
    Parse(in, categories);
  } catch (const InputError& error) {
    std::fprintf(stderr, "%s:%zu: %s\n", inputPath, error.line, error.message.c_str());
    return 1;
  }

  const std::string source = Generate(categories, inputPath);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  if (!(out << source) || !out.flush()) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
