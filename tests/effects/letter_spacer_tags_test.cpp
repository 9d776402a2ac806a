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

// The line's characters as the text layout reads them, matched by std::wregex.
std::vector<Match> WithStdRegex(const std::string& utf8, int& withoutTags) {
  static const std::wregex pattern(LetterSpacer::SupportedTagRegexPattersn.begin(),
                                   LetterSpacer::SupportedTagRegexPattersn.end(),
                                   std::regex::ECMAScript);
  const std::wstring line = bench::Wide(utf8);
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
  const std::vector<std::string> lines = {
      "",
      "no tags at all",
      "a<b>b</b>c",
      "<b><i>both</i></b>",
      "<size=48>big</size> and <color=#FFD700FF>gold</color>",
      "<material=Glow>lit</material>",
      "<size=>empty value</size>",
      "<size=1>a<size=2>b</size></size>",
      "<color=red text that never closes",
      "<color=a>b>c</color>",  // lazy: the first ">" ends the tag
      "<size=<b>>nested</b>",  // the tag's value may hold a "<"
      "<B>upper case is no tag</B>",
      "< b>spaced</ b>",
      "<bold>near miss</bold>",
      "</size=3>",
      "<color=a\rb>carriage return</color>",  // "." stops at "\r" in ECMAScript
      "<size=a\u2028b>line separator</size> <b>after</b>",
      "<size=a\u2029b>paragraph separator</size>",
      "<size=a\u0085b>NEL is no terminator</size>",
      "<color=\u015f>Kader</color> sana <i>g\u00fcl\u00fcms\u00fcyor</i> \u2014 \U0001F600 "
      "<b>\u0130yi</b>",
      "<size=\U0001F600>emoji inside a tag</size>",
      // Ill-formed bytes read as one U+FFFD each, which "." matches.
      "<size=\xff>a stray byte</size> <b>after</b>",
      "<color=\xe2\x80>a sequence cut short</color>",
      "\x80<b>a lone continuation byte first</b>",
      "<i>\xc0\xaf</i> an overlong slash",
      "<<b>>",
      "<",
      "<size=",
  };
  std::vector<std::string> all = lines;
  // The benchmark's 500-character label, line by line.
  const std::string label = bench::RichLabel500();
  for (std::size_t from = 0; from <= label.size();) {
    const std::size_t end = std::min(label.find('\n', from), label.size());
    all.push_back(label.substr(from, end - from));
    from = end + 1;
  }
  for (const std::string& line : all) {
    int expectedLength = 0, actualLength = 0;
    const auto expected = WithStdRegex(line, expectedLength);
    const auto actual = LetterSpacer::GetRegexMatchedTagCollection(line, actualLength);
    EXPECT_EQ(actual, expected) << "line of " << line.size() << " bytes, case "
                                << (&line - all.data());
    EXPECT_EQ(actualLength, expectedLength) << "case " << (&line - all.data());
  }
}

}  // namespace
}  // namespace velmora
