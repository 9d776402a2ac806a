// The answer tables as built into the app: sizes, distinct and repeated sentences, the fixed
// positions, the form of every entry, and shared storage for repeated sentences.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/AnswerTables.h"

namespace velmora {
namespace {

// Checks each answer table against a row of expected figures, then pins some sentences to exact
// positions. The parameterized tests run once per row of kTables and fetch the table through the
// row's function pointer. Repeats are counted through Positions, which groups the indices of equal
// sentences, while lengths, endings and letters go through Characters, so they are judged by
// character and not by UTF-8 byte. The plain tests at the end compare the languages with each
// other and with literal sentences.
struct TableRules {
  // Also becomes the suffix of the generated test names, so it must be unique and hold only
  // letters, digits or underscores.
  const char* name;
  AnswerTable (*table)();
  std::size_t entries;
  // Follows from the other counts: entries minus one for each sentence at two positions and minus
  // two for each at three, so GenelCevaplar has 349 - 25 - 2 * 2 = 320.
  std::size_t distinct;
  std::size_t atTwoPositions;
  std::size_t atThreePositions;
  std::size_t maxLength;  // in Unicode characters
  bool turkish;
  std::string_view requiredEndings;  // each of these must end at least one entry
  std::string_view allowedEndings;   // besides '.'; "," also stands for a space or a letter
};

const TableRules kTables[] = {
    {"AskCevaplar", AskCevaplar, 244, 243, 1, 0, 76, true, "?", "?"},
    {"AskCevaplarEN", AskCevaplarEN, 244, 243, 1, 0, 76, false, "?", "?,"},
    {"GenelCevaplar", GenelCevaplar, 349, 320, 25, 2, 89, true, "", ""},
    {"GenelCevaplarEN", GenelCevaplarEN, 349, 309, 36, 2, 89, false, "?!", "?!,"},
};

// GoogleTest finds this overload through the parameter's namespace and prints the table's name;
// without it a failing parameter would be shown as raw bytes.
void PrintTo(const TableRules& rules, std::ostream* out) {
  *out << rules.name;
}

std::string Row(const TableRules& rules, std::size_t index, std::string_view entry) {
  return std::string(rules.name) + "[" + std::to_string(index) + "] \"" + std::string(entry) + "\"";
}

// The generator only accepts valid UTF-8, so every byte that is not a continuation byte starts a
// character.
std::vector<char32_t> Characters(std::string_view utf8) {
  std::vector<char32_t> characters;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // A continuation byte has the form 10xxxxxx and adds six bits to the character begun before
    // it, so the text must open with a lead byte or back() would have nothing to refer to.
    if ((byte & 0xC0) == 0x80) {
      characters.back() = (characters.back() << 6) | (byte & 0x3F);
    } else {
      // The count of leading ones gives the sequence length and so the mask: 'ç' is C3 A7, C3 has
      // two, 0xC3 & 0x1F = 3, and the next byte makes (3 << 6) | 0x27 = 0xE7. ASCII has none and
      // keeps its seven bits.
      characters.push_back(byte & (0x7F >> std::countl_one(byte)));
    }
  }
  return characters;
}

bool IsAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Groups by content, not by address, and scans upwards, so each list is ascending and front() is a
// sentence's first position. The keys are views into the table's own text.
std::map<std::string_view, std::vector<std::size_t>> Positions(AnswerTable table) {
  std::map<std::string_view, std::vector<std::size_t>> positions;
  for (std::size_t i = 0; i < table.size(); ++i) positions[table[i]].push_back(i);
  return positions;
}

// Holds the first position of a repeated sentence as well as the later ones, so a sentence at
// three positions adds three.
std::set<std::size_t> RepeatedPositions(AnswerTable table) {
  std::set<std::size_t> repeated;
  for (const auto& [text, at] : Positions(table))
    if (at.size() > 1) repeated.insert(at.begin(), at.end());
  return repeated;
}

class AnswerTableTest : public testing::TestWithParam<TableRules> {};

TEST_P(AnswerTableTest, HasTheEntriesDistinctSentencesAndRepeatsOfItsCategory) {
  const TableRules& rules = GetParam();
  const AnswerTable table = rules.table();
  ASSERT_EQ(table.size(), rules.entries) << rules.name << ": number of entries";
  std::size_t atTwo = 0, atThree = 0;
  for (const auto& [text, at] : Positions(table)) {
    EXPECT_LE(at.size(), 3u) << rules.name << ": \"" << text << "\" stands at " << at.size()
                             << " positions, at most 3 allowed";
    // The comparison adds 0 or 1. A sentence at four positions would count in neither total, which
    // is why the limit is checked apart.
    atTwo += at.size() == 2;
    atThree += at.size() == 3;
  }
  EXPECT_EQ(Positions(table).size(), rules.distinct) << rules.name << ": distinct sentences";
  EXPECT_EQ(atTwo, rules.atTwoPositions) << rules.name << ": sentences at 2 positions";
  EXPECT_EQ(atThree, rules.atThreePositions) << rules.name << ": sentences at 3 positions";
}

// Positions has already grouped equal text, so comparing data() pointers asks whether the repeats
// use the same storage. A sentence that occurs once passes trivially.
TEST_P(AnswerTableTest, RepeatedSentencesShareOneText) {
  const TableRules& rules = GetParam();
  const AnswerTable table = rules.table();
  for (const auto& [text, at] : Positions(table))
    for (std::size_t i : at)
      EXPECT_EQ(table[i].data(), table[at.front()].data())
          << Row(rules, i, text) << ": a copy of the text at " << at.front() << ", not the text";
}

TEST_P(AnswerTableTest, EveryEntryIsOnePlainLineOfAllowedLength) {
  const TableRules& rules = GetParam();
  const AnswerTable table = rules.table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Counted in characters: "Hayır." has 6 but takes 7 bytes. The shortest length allowed, 3, is
    // that of "No."
    const std::size_t length = Characters(table[i]).size();
    EXPECT_TRUE(length >= 3 && length <= rules.maxLength)
        << Row(rules, i, table[i]) << ": length " << length << " outside 3.." << rules.maxLength;
    EXPECT_EQ(table[i].find_first_of("\t\r\n<>"), std::string_view::npos)
        << Row(rules, i, table[i]) << ": tab, line break or mark-up";
  }
}

TEST_P(AnswerTableTest, MostEntriesEndWithAFullStopAndTheRestAsAllowed) {
  const TableRules& rules = GetParam();
  const AnswerTable table = rules.table();
  std::map<char, std::size_t> endings;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const char32_t last = Characters(table[i]).back();
    // Folds a closing space or ASCII letter into ',', so one character in allowedEndings admits
    // entries without closing punctuation.
    const char kind = last == ' ' || IsAsciiLetter(last) ? ',' : static_cast<char>(last);
    ++endings[kind];
    EXPECT_TRUE(kind == '.' || rules.allowedEndings.find(kind) != std::string_view::npos)
        << Row(rules, i, table[i]) << ": this table's entries do not end like that";
  }
  // Whole-number form of at least 90 percent: 349 entries need 315 full stops, 244 need 220.
  EXPECT_GE(endings['.'] * 10, table.size() * 9) << rules.name << ": most entries end with '.'";
  for (char required : rules.requiredEndings)
    EXPECT_GT(endings[required], 0u) << rules.name << ": no entry ends with '" << required << "'";
}

TEST_P(AnswerTableTest, UsesTheLettersOfItsLanguage) {
  const TableRules& rules = GetParam();
  const AnswerTable table = rules.table();
  const std::u32string_view turkishOnly = U"çğıİöşüÇĞÖŞÜ";
  const std::u32string_view notTurkish = U"qwxQWX";
  // Words that exist only as ASCII stand-ins for Turkish letters ("cok" for "çok").
  const std::set<std::string> standIns = {"ask",   "bugun", "buyuk", "cok",       "degil", "dogru",
                                          "gore",  "guzel", "icin",  "ozel",      "sans",  "sey",
                                          "simdi", "soyle", "yarin", "goreceksin"};
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::string asciiWord;
    bool onlyAscii = true;
    for (char32_t c : Characters(table[i])) {
      const bool turkishLetter = turkishOnly.find(c) != std::u32string_view::npos;
      if (rules.turkish) {
        EXPECT_EQ(notTurkish.find(c), std::u32string_view::npos)
            << Row(rules, i, table[i]) << ": a letter that Turkish does not have";
      } else {
        EXPECT_FALSE(turkishLetter) << Row(rules, i, table[i]) << ": a Turkish letter in English";
      }
      if (IsAsciiLetter(c)) {
        asciiWord += static_cast<char>(c | 0x20);
      } else if (turkishLetter) {
        onlyAscii = false;
      } else {
        // A character outside both letter sets ends the word, and whole words are compared, so
        // "cok " fails.
        EXPECT_FALSE(rules.turkish && onlyAscii && standIns.count(asciiWord))
            << Row(rules, i, table[i]) << ": \"" << asciiWord << "\" lacks its Turkish letters";
        asciiWord.clear();
        onlyAscii = true;
      }
    }
  }
  if (!rules.turkish) return;
  for (std::string_view letter : {"ç", "ğ", "ı", "İ", "ö", "ş", "ü"})
    EXPECT_TRUE(
        std::any_of(table.begin(), table.end(),
                    [&](std::string_view entry) { return entry.find(letter) != entry.npos; }))
        << rules.name << ": no entry uses " << letter;
}

INSTANTIATE_TEST_SUITE_P(Tables, AnswerTableTest, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerTablesTest, BothLanguagesOfACategoryHaveTheSameLength) {
  EXPECT_EQ(AskCevaplar().size(), AskCevaplarEN().size());
  EXPECT_EQ(GenelCevaplar().size(), GenelCevaplarEN().size());
}

TEST(AnswerTablesTest, FixedPositionsHoldTheirSentences) {
  struct Fixed {
    const char* table;
    AnswerTable (*get)();
    std::size_t index;
    std::string_view text;
  };
  // Includes the last entry of each table, 243 of 244 and 348 of 349, so an insertion further up
  // shows as a shift.
  const Fixed kFixed[] = {
      {"AskCevaplar", AskCevaplar, 0, "Konuşarak çözmeye çalışsan daha iyi olacağına eminim."},
      {"AskCevaplar", AskCevaplar, 1, "Fazla zorlama bence."},
      {"AskCevaplar", AskCevaplar, 54, "Hayır."},
      {"AskCevaplar", AskCevaplar, 55, "Evet."},
      {"AskCevaplar", AskCevaplar, 243, "Ya senin olsun ya da bırak gitsin."},
      {"AskCevaplarEN", AskCevaplarEN, 0, "I'm sure it would be better tried speaking out."},
      {"AskCevaplarEN", AskCevaplarEN, 1, "Don't push too hard."},
      {"AskCevaplarEN", AskCevaplarEN, 54, "No."},
      {"AskCevaplarEN", AskCevaplarEN, 55, "Yes."},
      {"AskCevaplarEN", AskCevaplarEN, 243, "It's either yours or let it go."},
      {"GenelCevaplar", GenelCevaplar, 0, "Bir şeyler yaparsan durum düzelecek."},
      {"GenelCevaplar", GenelCevaplar, 2, "Korkma, cesur olmalısın."},
      {"GenelCevaplar", GenelCevaplar, 348, "Tek başına olmaz."},
      {"GenelCevaplarEN", GenelCevaplarEN, 0, "If you do something, it'll be okay."},
      {"GenelCevaplarEN", GenelCevaplarEN, 2, "Don't be afraid, you must be brave."},
      {"GenelCevaplarEN", GenelCevaplarEN, 348, "Not alone."},
  };
  for (const Fixed& fixed : kFixed)
    EXPECT_EQ(fixed.get()[fixed.index], fixed.text) << fixed.table << "[" << fixed.index << "]";

  struct Bare {
    std::string_view tr, en;
    // Must be ascending, as Positions lists them, because the vectors are compared in order.
    std::vector<std::size_t> positions;  // all of them: the sentence stands nowhere else
  };
  const Bare kBare[] = {
      {"Evet.", "Yeah.", {138, 172, 288}},
      {"Hayır.", "No.", {171, 232, 287}},
      {"Belki.", "Maybe.", {170, 286}},
  };
  for (const Bare& bare : kBare) {
    // For a missing sentence operator[] yields an empty list, so the check fails with a message.
    EXPECT_EQ(Positions(GenelCevaplar())[bare.tr], bare.positions) << "GenelCevaplar " << bare.tr;
    EXPECT_EQ(Positions(GenelCevaplarEN())[bare.en], bare.positions)
        << "GenelCevaplarEN " << bare.en;
  }
}

TEST(AnswerTablesTest, RepeatsFallWhereTheCategoryPutsThem) {
  const std::set<std::size_t> loveRepeat = {79, 138};
  EXPECT_EQ(RepeatedPositions(AskCevaplar()), loveRepeat) << "AskCevaplar repeated positions";
  EXPECT_EQ(RepeatedPositions(AskCevaplarEN()), loveRepeat) << "AskCevaplarEN repeated positions";

  const auto tr = RepeatedPositions(GenelCevaplar());
  const auto en = RepeatedPositions(GenelCevaplarEN());
  std::vector<std::size_t> both;
  std::set_intersection(tr.begin(), tr.end(), en.begin(), en.end(), std::back_inserter(both));
  // Agrees with the rows of kTables: 25 * 2 + 2 * 3 = 56, and for English 36 * 2 + 2 * 3 = 78.
  EXPECT_EQ(tr.size(), 56u) << "GenelCevaplar repeated positions";
  EXPECT_EQ(en.size(), 78u) << "GenelCevaplarEN repeated positions";
  // Leaves 56 - 46 = 10 positions repeated only in Turkish and 78 - 46 = 32 only in English.
  EXPECT_EQ(both.size(), 46u) << "general positions repeated in both languages";
}

}  // namespace
}  // namespace velmora
