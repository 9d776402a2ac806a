// Reading a scenario into lines and running them in order: the set-up lines before the app starts,
// then each line's frames, and expect's check of a printed field.
#include <cstdint>
#include <iostream>
#include <sstream>

#include "engine/core/InputFile.h"
#include "engine/scenario/ScenarioRunner.h"

namespace engine {
namespace {

// 16 MiB, or 16777216 bytes. Only Load passes this limit on; text handed straight to LoadText is
// not measured.
constexpr std::uintmax_t kMaxScenarioBytes = 16u << 20;

// Splits at spaces outside double quotes; a backslash inside quotes escapes the next character.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // The backslash and its character are both kept, so \" does not close the quote and Unquote
    // can still read the escape later. A backslash that ends the line is an ordinary character.
    if (quoted && c == '\\' && i + 1 < line.size()) {
      word += c;
      word += line[++i];
    } else if (c == '"') {
      // Quotes stay in the word and may open in its middle: text="a b" is one word, quotes
      // included. An unclosed quote runs to the end of the line.
      quoted = !quoted;
      word += c;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

}  // namespace

// Looks the field up in the first line that "print NAME" would give. The first word with that
// field name decides: a match returns, a mismatch throws, and RunLines turns the throw into a
// failed run.
void ScenarioRunner::Expect(const Line& line) {
  const std::string& field = line.args[1];
  std::string expected = line.rest;
  const std::vector<std::string> printed = PrintLines(line.args[0]);
  for (const std::string& word : printed.empty() ? std::vector<std::string>{} : Words(printed[0])) {
    // Splits at the first "=", so a value may itself contain "=".
    const auto eq = word.find('=');
    if (eq == std::string::npos || word.substr(0, eq) != field) continue;
    const std::string actual = word.substr(eq + 1);
    // A text may be written as printed, or without its quotes (escapes still read as escapes).
    if (actual == expected || Unquote(actual) == Unquote("\"" + expected + "\"")) return;
    std::string message = "expected ";
    message.append(line.args[0]).append(" ").append(field).append(" ").append(expected);
    throw ScenarioError(message.append(", but it is ").append(actual));
  }
  throw ScenarioError(line.args[0] + " shows no field " + field);
}

// Checks the whole text before any line runs, so an unknown command near the end stops the
// scenario before the app starts. Commands must therefore be added before loading. The first
// problem ends the reading.
std::vector<ScenarioRunner::Line> ScenarioRunner::Parse(const std::string& text,
                                                        const std::string& fileName, bool& ok) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  ok = true;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so that messages give the line number an editor shows.
    ++number;
    // "#" outside quotes starts a comment.
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"' && (i == 0 || raw[i - 1] != '\\')) quoted = !quoted;
      if (raw[i] == '#' && !quoted) {
        raw.resize(i);
        break;
      }
    }
    // Files with CRLF line ends leave a "\r" here, which would otherwise stick to the last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<std::string> words = Words(raw);
    if (words.empty()) continue;
    Line line{number, words[0], {words.begin() + 1, words.end()}, {}};
    auto it = commands_.find(line.name);
    const int count = static_cast<int>(line.args.size());
    std::string problem;
    if (it == commands_.end())
      problem = "unknown command " + line.name;
    else if (count < it->second.minArgs || count > it->second.maxArgs)
      problem = line.name + " takes " + std::to_string(it->second.minArgs) +
                (it->second.maxArgs != it->second.minArgs ? " or more" : "") + " argument(s)";
    if (!problem.empty()) {
      *errors_ << "scenario " << fileName << ":" << number << ": " << problem << std::endl;
      ok = false;
      return lines;
    }
    if (line.name == "expect") {
      // VALUE is the rest of the line after FIELD, spaces included.
      std::size_t pos = raw.find_first_not_of(" \t");
      // Steps over the command, NAME and FIELD: "expect Score text 12 points" leaves "12 points".
      // A third argument must exist, or pos becomes npos and substr throws.
      for (int skip = 0; skip < 3; ++skip) {
        pos = raw.find_first_of(" \t", pos);
        pos = raw.find_first_not_of(" \t", pos);
      }
      line.rest = raw.substr(pos);
      while (!line.rest.empty() && (line.rest.back() == ' ' || line.rest.back() == '\t'))
        line.rest.pop_back();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void ScenarioRunner::Execute(const Line& line) {
  // VALUE lives in line.rest, which a handler taking only Args would not receive.
  if (line.name == "expect") {
    Expect(line);
    return;
  }
  commands_.at(line.name).run(line.args);
}

ScenarioRunner::Outcome ScenarioRunner::Run(const std::string& file) {
  if (!Load(file)) return Outcome::Failed;
  for (;;)
    if (const auto outcome = Step()) return *outcome;
}

ScenarioRunner::Outcome ScenarioRunner::RunText(const std::string& text,
                                                const std::string& fileName) {
  if (!LoadText(text, fileName)) return Outcome::Failed;
  for (;;)
    if (const auto outcome = Step()) return *outcome;
}

bool ScenarioRunner::Load(const std::string& file) {
  std::string text, error;
  if (!ReadInputFile(file, kMaxScenarioBytes, text, error)) {
    *errors_ << "scenario " << file << ":0: " << error << std::endl;
    return false;
  }
  return LoadText(text, file);
}

bool ScenarioRunner::LoadText(const std::string& text, const std::string& fileName) {
  bool ok = true;
  lines_ = Parse(text, fileName, ok);
  fileName_ = fileName;
  next_ = 0;
  return ok;
}

std::optional<ScenarioRunner::Outcome> ScenarioRunner::Step() {
  // Frames still left mean that a line is in progress, so no new line starts. With "frames 3" the
  // third Step moves next_ on, and the fourth runs the following line.
  if (framesLeft_ == 0)
    if (const auto outcome = RunLines()) return outcome;
  if (beforeFrame_) beforeFrame_(++framesRun_);
  backend_.RunFrame(*scene_);
  // A quit request drops the line's remaining frames; the next Step then reaches the quit steps
  // through RunLines.
  if (backend_.QuitRequested()) quit_ = true;
  if (--framesLeft_ > 0 && !quit_) return std::nullopt;
  // The line's frames are done: on to the next line.
  framesLeft_ = 0;
  beforeFrame_ = nullptr;
  ++next_;
  return std::nullopt;
}

bool ScenarioRunner::Start() {
  // RunLines calls this each time, so a host may call Start early without the app starting twice.
  if (started_) return scene_ != nullptr;
  // Set-up commands at the top run before the app starts.
  for (; next_ < lines_.size() && commands_.at(lines_[next_].name).preStart; ++next_) {
    try {
      Execute(lines_[next_]);
    } catch (const ScenarioError& e) {
      Fail(lines_[next_], e.what());
      return false;
    }
  }
  // Set before the call, so a start that gave no scene is not tried again.
  started_ = true;
  scene_ = start_();
  return scene_ != nullptr;
}

std::optional<ScenarioRunner::Outcome> ScenarioRunner::RunLines() {
  if (!Start()) return Outcome::Failed;
  for (; next_ < lines_.size() && !quit_; ++next_) {
    try {
      Execute(lines_[next_]);
    } catch (const ScenarioError& e) {
      return Fail(lines_[next_], e.what());
    }
    // next_ stays on this line while its frames run, which keeps it from executing again only
    // because Step advances next_ after the last frame.
    if (framesLeft_ > 0) return std::nullopt;
    if (backend_.QuitRequested()) quit_ = true;
  }
  if (!quit_) return Outcome::Ended;
  quitSteps_();
  // The quit steps have taken the scene down, so the pointer must not outlive them.
  scene_ = nullptr;
  return Outcome::Quit;
}

ScenarioRunner::Outcome ScenarioRunner::Fail(const Line& line, const std::string& message) {
  *errors_ << "scenario " << fileName_ << ":" << line.number << ": " << message << std::endl;
  return Outcome::Failed;
}

}  // namespace engine
