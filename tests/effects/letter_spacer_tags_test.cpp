// The rich-text tags the letter spacer skips are found with RE2; these lines pin that it finds
// exactly what ECMAScript's std::wregex finds for the same pattern: the same tags, at the same
// character positions and lengths, lazy ".*?" included, also around line terminators, non-ASCII
// letters and tags left open.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../../bench/RichLabel.h"
#include "effects/LetterSpacer.h"

namespace velmora {
namespace {

using Match = LetterSpacer::TagMatch;

std::vector<Match> WithStdRegex(std::wstring_view line, int& withoutTags) {
  static const std::wregex pattern(LetterSpacer::SupportedTagRegexPattersn.begin(),
                                   LetterSpacer::SupportedTagRegexPattersn.end(),
                                   std::regex::ECMAScript);
  std::vector<Match> matches;
  int tagCharacters = 0;
  for (std::wcregex_iterator it(line.data(), line.data() + line.size(), pattern), end; it != end;
       ++it) {
    matches.push_back({static_cast<int>(it->position()), static_cast<int>(it->length())});
    tagCharacters += matches.back().length;
  }
  withoutTags = static_cast<int>(line.size()) - tagCharacters;
  return matches;
}

TEST(LetterSpacerTagsTest, MatchesWhatECMAScriptMatches) {
  const std::vector<std::wstring> lines = {
      L"",
      L"no tags at all",
      L"a<b>b</b>c",
      L"<b><i>both</i></b>",
      L"<size=48>big</size> and <color=#FFD700FF>gold</color>",
      L"<material=Glow>lit</material>",
      L"<size=>empty value</size>",
      L"<size=1>a<size=2>b</size></size>",
      L"<color=red text that never closes",
      L"<color=a>b>c</color>",  // lazy: the first ">" ends the tag
      L"<size=<b>>nested</b>",  // the tag's value may hold a "<"
      L"<B>upper case is no tag</B>",
      L"< b>spaced</ b>",
      L"<bold>near miss</bold>",
      L"</size=3>",
      L"<color=a\rb>carriage return</color>",  // "." stops at "\r" in ECMAScript
      L"<size=a\x2028"
      L"b>line separator</size>",
      L"<size=a\x2029"
      L"b>paragraph separator</size>",
      L"<size=a\x85"
      L"b>NEL is no terminator</size>",
      L"<color=ş>Kader</color> sana <i>gülümsüyor</i> — \x1F600 <b>İyi</b>",
      L"<size=\x1F600>emoji inside a tag</size>",
      L"<<b>>",
      L"<",
      L"<size=",
  };
  std::vector<std::wstring> all = lines;
  // The benchmark's 500-character label, line by line.
  const std::wstring label = bench::Wide(bench::RichLabel500());
  for (std::size_t from = 0; from <= label.size();) {
    const std::size_t end = std::min(label.find(L'\n', from), label.size());
    all.push_back(label.substr(from, end - from));
    from = end + 1;
  }
  for (const std::wstring& line : all) {
    int expectedLength = 0, actualLength = 0;
    const auto expected = WithStdRegex(line, expectedLength);
    const auto actual = LetterSpacer::GetRegexMatchedTagCollection(line, actualLength);
    EXPECT_EQ(actual, expected) << "line of " << line.size() << " characters, case "
                                << (&line - all.data());
    EXPECT_EQ(actualLength, expectedLength) << "case " << (&line - all.data());
  }
}

}  // namespace
}  // namespace velmora
