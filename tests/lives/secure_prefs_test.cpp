// SecurePrefs: the record format byte for byte, every failure and its warnings, and the number
// texts whatever the locale.

#include "lives/SecurePrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/prefs/PrefStore.h"
#include "lives/BuildSecrets.h"

namespace {

using velmora::SecurePrefs;

// The salt is ten bytes long but the DES-CBC IV takes only the first eight, "katSalt-". The whole
// salt stands in front of the ciphertext, so records made with it start with "a2F0U2FsdC0xM" in
// Base64. Changing either constant invalidates the literal records below that are built on them.
constexpr std::string_view kPassword = "katPassword-14";
constexpr std::string_view kSalt = "katSalt-10";
constexpr std::string_view kPasswordWarning = "Set Your Own Password & Salt!!!";
// This and the next one are only the start of a message: the description of the failure follows,
// so the tests match them as prefixes and never as whole texts.
constexpr std::string_view kEncryptWarning = "Encrypt Exception: ";
constexpr std::string_view kDecryptWarning = "Decrypt Exception: ";

// A process store of its own, a log that records, and SecurePrefs initialised with the test's
// password and salt; the static state is put back afterwards.
class SecurePrefsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the store and the warning list start empty.
  // The password, the salt and useSecure are process-wide statics that some tests change, which is
  // why they are set again here each time.
  void SetUp() override {
    engine::SetPrefs(store_.get());
    // The lambda captures this, so the sink must be taken out again before the fixture is
    // destroyed. Each message is copied into a string because the view need not stay valid once
    // the sink returns.
    previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Warning) warnings_.emplace_back(message);
    });
    SecurePrefs::useSecure = true;
    SecurePrefs::Initialize(kPassword, kSalt);
  }
  // Runs while the members are still alive, so neither the log nor the preferences keep a pointer
  // into a fixture that is about to go.
  void TearDown() override {
    engine::SetLogSink(previousSink_);
    engine::SetPrefs(nullptr);
    SecurePrefs::useSecure = true;
  }

  // SecurePrefs as the process finds it before anything calls Initialize.
  static void Uninitialized() {
    // SetUp has already called Initialize, so all three statics have to go back by hand: the
    // build's own password and salt, and the flag, without which the password check would stay
    // silent.
    SecurePrefs::strPassword = velmora::buildsecrets::SecurePrefsDefaultPassword;
    SecurePrefs::strSalt = velmora::buildsecrets::SecurePrefsDefaultSalt;
    SecurePrefs::hasSetPassword = false;
  }

  // Counts one kind of warning and ignores the others. Tests that must exclude other kinds also
  // look at the size of warnings_.
  int Warnings(std::string_view prefix) const {
    return static_cast<int>(
        std::count_if(warnings_.begin(), warnings_.end(),
                      [&](const std::string& w) { return w.starts_with(prefix); }));
  }

  std::unique_ptr<engine::PrefStore> store_ = engine::PrefStore::InMemory();
  std::vector<std::string> warnings_;
  engine::LogSink previousSink_;
};

// Records derived with the openssl 3.0 command line, independently of this code:
//   key  = openssl kdf -keylen 8 -kdfopt digest:SHA1 -kdfopt pass:PASSWORD
//                      -kdfopt hexsalt:SALT_HEX -kdfopt iter:555 PBKDF2
//          (cross-checked with Python: hashlib.pbkdf2_hmac("sha1", pw, salt, 555)[:8])
//   iv   = the first 8 bytes of the salt's UTF-8
//   record = (printf '%s' SALT; printf '%s' PLAIN |
//             openssl enc -des-cbc -K KEY -iv IV -provider legacy -provider default) | base64 -w0
struct Vector {
  const char* what;
  // The record is Base64 over the salt followed by whole 8-byte blocks. "Lives 3/3" is 9 bytes,
  // padded to 16, which with the 10 salt bytes makes 26 bytes, or 36 Base64 characters.
  std::string_view password, salt, plain, record;
};
const Vector kVectors[] = {
    {"ASCII text", kPassword, kSalt, "Lives 3/3", "a2O3W6RskM0nANWqpPnbAaqQz5dMrS7xUnI="},
    {"Turkish text", kPassword, kSalt, "Şans kapısı açık: ĞÜŞİÖÇ ğüşıöç",
     "a2F0U2FsdC0xMEBn6Yplr6OoWZGvjflUIpMgmaO4+4zu8PTTaKNPq3hA/RxWsz3MIDzCKKxe3jQmjU0RXde0Uqdi"},
    {"empty text: one block of padding", kPassword, kSalt, "", "a2J9U4IqpP3aSSFr39+sk3Vb"},
    // 8 two-byte letters: a 16-byte prefix (24 bytes in all), IV from the first four letters.
    {"salt of two-byte letters", "Gizli-Şifre", "ğüşıöçĞÜ", "7",
     "xJ/DvMWfxLHDtsOnxJ7DnDcPF1doCoNY"},
};

TEST_F(SecurePrefsTest, RecordsMatchKnownAnswers) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.what);
    // Encrypt takes the password as an argument but the salt from the static state, so each vector
    // has to be initialised first or the default salt of the fixture would be used.
    SecurePrefs::Initialize(v.password, v.salt);
    EXPECT_EQ(SecurePrefs::Encrypt(v.plain, v.password), v.record);
    EXPECT_EQ(SecurePrefs::Decrypt(v.record, v.password), v.plain);
  }
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SecurePrefsTest, SetStringStoresTheRecordOfTheValueUnderTheRecordOfTheName) {
  // Reuses two known answers: the first vector's record serves as the stored name and the empty
  // text's record as the value. An empty value therefore still occupies an entry with a full
  // record.
  SecurePrefs::SetString("Lives 3/3", "");
  EXPECT_EQ(store_->Entries(),
            (std::vector<engine::PrefStore::Entry>{
                {"a2O3W6RskM0nANWqpPnbAaqQz5dMrS7xUnI=", "a2J9U4IqpP3aSSFr39+sk3Vb"}}));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SecurePrefsTest, DecryptReadsTheSaltStoredInTheRecord) {
  // The record holds no length for its salt, so the reader can split it only by a length it
  // already knows. Keeping ten bytes while changing their content shows that the key and IV come
  // from the record's own prefix.
  SecurePrefs::Initialize(kPassword, "otherSalt!");  // same length, other bytes
  EXPECT_EQ(SecurePrefs::Decrypt("a2O3W6RskM0nANWqpPnbAaqQz5dMrS7xUnI=", kPassword), "Lives 3/3");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SecurePrefsTest, DecryptedBytesThatAreNotUtf8BecomeReplacementCharacters) {
  // As the vectors above, with the plain bytes FF FE 'o' 'k'.
  EXPECT_EQ(SecurePrefs::Decrypt("a2O5D0LbdH7eIKIF4OI3riOT", kPassword), "\uFFFD\uFFFDok");
}

TEST_F(SecurePrefsTest, ASaltUnderEightBytesStoresPlainTextWithAWarningPerEncryption) {
  // The dotless i takes two bytes in UTF-8, so four letters make five bytes, three short of the
  // eight the IV needs. The limit counts bytes, not letters.
  SecurePrefs::Initialize(kPassword, "kısa");  // 5 bytes
  EXPECT_EQ(SecurePrefs::Encrypt("Life", kPassword), "Life");
  EXPECT_EQ(Warnings(kEncryptWarning), 1);

  warnings_.clear();
  SecurePrefs::SetString("Life", "2");
  // Two, because SetString encrypts the name and the value separately and each attempt fails. Both
  // then go to the store as plain text, which the lookup by "Life" below confirms.
  EXPECT_EQ(Warnings(kEncryptWarning), 2);
  EXPECT_EQ(warnings_.size(), 2u);
  EXPECT_EQ(store_->GetString("Life"), "2");
}

// On failure Decrypt returns its input unchanged, so a caller can't tell a failed record from a
// good one by the result alone; the warning is the only sign.
TEST_F(SecurePrefsTest, ARecordThatDoesNotDecryptComesBackAsStoredWithOneWarning) {
  struct Case {
    const char* what;
    std::string_view record, password;
  };
  // Each checked against `openssl enc -d` (bad decrypt) where it gets that far.
  const Case cases[] = {
      {"not Base64", "Life=2!", kPassword},
      {"altered last block", "a2G6U1SeuX6pHSNnwKoiDohQj6rZtK8vFbX=", kPassword},
      {"wrong password", "a2O3W6RskM0nANWqpPnbAaqQz5dMrS7xUnI=", "wrong-password"},
      {"salt only", "a2G3S6QjmZ3yCP==", kPassword},
      {"shorter than the salt", "a2F0U2E=", kPassword},
      {"not whole blocks", "a2A0X7SveP9qNLFddOvbKghBi4bAcI==", kPassword},
      {"empty text", "", kPassword},
  };
  // The altered record differs in one bit, its last byte being 0x73 in place of 0x72, which
  // scrambles the whole final block and so its padding. Salt only fails because even an empty text
  // has one block. The "not whole blocks" record has 22 bytes, leaving 12 after the salt. A wrong
  // key can by chance yield valid padding, so a new record for that case needs checking with
  // openssl first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    warnings_.clear();
    EXPECT_EQ(SecurePrefs::Decrypt(c.record, c.password), c.record);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(warnings_[0].starts_with(kDecryptWarning)) << warnings_[0];
    EXPECT_GT(warnings_[0].size(), kDecryptWarning.size()) << "no description";
  }
}

TEST_F(SecurePrefsTest, AbsentNames) {
  // Without a default the missing entry is treated as an empty stored text, and that fails to
  // decrypt like the "empty text" case above: hence an empty result and one warning.
  EXPECT_EQ(SecurePrefs::GetString("Never"), "");
  EXPECT_EQ(Warnings(kDecryptWarning), 1);

  warnings_.clear();
  EXPECT_EQ(SecurePrefs::GetInt("Never"), 0);
  EXPECT_EQ(Warnings(kDecryptWarning), 1);
  EXPECT_EQ(SecurePrefs::GetInt("Never", 3, false), 3);
  EXPECT_EQ(SecurePrefs::GetFloat("Never", 1.5f, true), 1.5f);
  EXPECT_FALSE(SecurePrefs::HasKey("Never"));

  warnings_.clear();
  // With a default nothing is decrypted: the text comes back as given and without a warning, even
  // when it is itself a valid record or is empty. The empty store afterwards shows that a read
  // does not save its default.
  for (std::string_view defaultValue :
       {"", "plain", "Türkçe ğüşıöç İ", "a2O3W6RskM0nANWqpPnbAaqQz5dMrS7xUnI=", "two\nlines"}) {
    EXPECT_EQ(SecurePrefs::GetString("Never", defaultValue), defaultValue);
  }
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(store_->Entries().empty());
}

TEST_F(SecurePrefsTest, IntegersRoundTrip) {
  SecurePrefs::SetInt("Life", 7);
  EXPECT_TRUE(SecurePrefs::HasKey("Life"));
  EXPECT_EQ(SecurePrefs::GetInt("Life"), 7);
  EXPECT_EQ(SecurePrefs::GetString("Life"), "7");
  // The smallest int is the edge case for conversion, since its magnitude 2147483648 does not fit
  // in an int and digits can't be parsed as a positive number and then negated.
  SecurePrefs::SetInt("Min", std::numeric_limits<int>::min());
  EXPECT_EQ(SecurePrefs::GetString("Min"), "-2147483648");
  EXPECT_EQ(SecurePrefs::GetInt("Min", 3, false), std::numeric_limits<int>::min());
  EXPECT_TRUE(warnings_.empty());
}

// The whole text must be a plain decimal with at most a leading minus. 2147483647 is read, while
// 2147483648 is one too many and gives the default instead of being clamped or wrapped to a
// negative number.
TEST_F(SecurePrefsTest, GetIntTakesOnlyAWholeThirtyTwoBitDecimal) {
  struct Case {
    std::string_view text;
    int expected;
  };
  const Case cases[] = {
      {"7", 7},          {"-12", -12},       {"0", 0},           {"2147483647", 2147483647},
      {"2147483648", 3}, {"-2147483649", 3}, {"7 ", 3},          {" 7", 3},
      {"+7", 3},         {"7.0", 3},         {"0x10", 3},        {"1e3", 3},
      {"", 3},           {"٣", 3},           {"99999999999", 3}, {"12abc", 3},
  };
  for (const Case& c : cases) {
    SecurePrefs::SetString("Life", c.text);
    EXPECT_EQ(SecurePrefs::GetInt("Life", 3, false), c.expected) << '"' << c.text << '"';
  }
}

TEST_F(SecurePrefsTest, AStoredValueThatDoesNotDecryptReadsAsStoredAndIntsAsTheDefault) {
  // Encryption is repeatable, so this is exactly the name under which the getters look. Writing to
  // the store directly puts a broken record there, which SetString would not do.
  const std::string name = SecurePrefs::Encrypt("Life", kPassword);
  const std::string records[] = {
      "a2G6U1SeuX6pHSNnwKoiDohQj6rZtK8vFbX=",         // altered
      SecurePrefs::Encrypt("2", "another-password"),  // another password, our name
  };
  for (const std::string& record : records) {
    store_->SetString(name, record);
    warnings_.clear();
    // The text of the record itself comes back. It is no number, so the numeric getters fall to
    // their defaults, and each of the three reads logs its own decrypt warning.
    EXPECT_EQ(SecurePrefs::GetString("Life"), record);
    EXPECT_EQ(SecurePrefs::GetInt("Life", 3, false), 3);
    EXPECT_EQ(SecurePrefs::GetFloat("Life", 1.5f, false), 1.5f);
    EXPECT_EQ(Warnings(kDecryptWarning), 3);
  }
}

// The stored name is itself a record that depends on both password and salt, so changing either
// one makes the lookup search for a different name. The old entry stays in the store untouched,
// and going back to the first pair finds it again.
TEST_F(SecurePrefsTest, AnotherPasswordOrSaltDoesNotFindEarlierEntries) {
  SecurePrefs::SetInt("Life", 2);
  for (auto [password, salt] : {std::pair{kPassword, std::string_view("otherSalt!")},
                                std::pair{std::string_view("other-password"), kSalt}}) {
    SecurePrefs::Initialize(password, salt);
    EXPECT_FALSE(SecurePrefs::HasKey("Life"));
    EXPECT_EQ(SecurePrefs::GetInt("Life", 3, false), 3);
    EXPECT_EQ(SecurePrefs::GetString("Life", "none"), "none");
  }
  SecurePrefs::Initialize(kPassword, kSalt);
  EXPECT_EQ(SecurePrefs::GetInt("Life"), 2);
}

// Lookup by encrypted name works only because equal input gives equal output. A random salt or IV
// per record would make every write add a new entry and every read miss.
TEST_F(SecurePrefsTest, TheSameValueTwiceGivesByteIdenticalRecords) {
  SecurePrefs::SetString("LastClosedTime", "123456");
  const auto first = store_->Entries();
  SecurePrefs::SetString("LastClosedTime", "123456");
  EXPECT_EQ(store_->Entries(), first);
  EXPECT_EQ(first.size(), 1u);
}

TEST_F(SecurePrefsTest, WithoutUseSecureNamesAndValuesArePlain) {
  // Switches both halves of an entry to plain text, so the store shows them as written. With
  // nothing to decrypt, a missing name gives an empty text without the warning seen in
  // AbsentNames.
  SecurePrefs::useSecure = false;
  SecurePrefs::SetString("Life", "Şans 2");
  EXPECT_EQ(store_->Entries(), (std::vector<engine::PrefStore::Entry>{{"Life", "Şans 2"}}));
  EXPECT_EQ(SecurePrefs::GetString("Life"), "Şans 2");
  EXPECT_EQ(SecurePrefs::GetString("Never"), "");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SecurePrefsTest, DeleteKeyAndDeleteAll) {
  SecurePrefs::SetInt("Life", 2);
  SecurePrefs::SetInt("LastTimeAdded_0", 100);
  // Written past SecurePrefs, under a plain name. It shows that DeleteAll empties the entire store
  // and not merely the encrypted entries.
  store_->SetInt("LangEN", 1);
  const auto before = store_->Entries();
  SecurePrefs::DeleteKey("Never");
  EXPECT_EQ(store_->Entries(), before);

  SecurePrefs::DeleteKey("Life");
  EXPECT_FALSE(SecurePrefs::HasKey("Life"));
  EXPECT_TRUE(SecurePrefs::HasKey("LastTimeAdded_0"));
  SecurePrefs::DeleteAll();
  EXPECT_TRUE(store_->Entries().empty());  // the plain LangEN too
}

TEST_F(SecurePrefsTest, BeforeInitializeThePasswordCheckWarnsOncePerCall) {
  // The count covers the password warning alone. Other warnings that a call logs, such as a failed
  // decryption, do not matter here. The typed calls expect 1 as well, so one that relies on
  // another operation must not make the check twice.
  struct Case {
    const char* operation;
    std::function<void()> call;
    int warnings;
  };
  const Case cases[] = {
      {"Save", [] { SecurePrefs::Save(); }, 1},
      {"SetString", [] { SecurePrefs::SetString("Life", "2"); }, 1},
      {"SetInt", [] { SecurePrefs::SetInt("Life", 2); }, 1},
      {"SetFloat", [] { SecurePrefs::SetFloat("Life", 2.5f); }, 1},
      {"HasKey", [] { SecurePrefs::HasKey("Life"); }, 1},
      {"GetRowString", [] { SecurePrefs::GetRowString("Life"); }, 1},
      {"GetRowString with default", [] { SecurePrefs::GetRowString("Life", "0"); }, 1},
      {"GetString", [] { SecurePrefs::GetString("Life"); }, 1},
      {"GetInt", [] { SecurePrefs::GetInt("Life"); }, 1},
      {"GetFloat", [] { SecurePrefs::GetFloat("Life"); }, 1},
      {"DeleteKey", [] { SecurePrefs::DeleteKey("Life"); }, 0},
      {"DeleteAll", [] { SecurePrefs::DeleteAll(); }, 0},
      {"Encrypt", [] { SecurePrefs::Encrypt("Life", SecurePrefs::strPassword); }, 0},
      {"Decrypt", [] { SecurePrefs::Decrypt("Life", SecurePrefs::strPassword); }, 0},
  };
  // Comes after the table is built, which works because the lambdas read strPassword when they are
  // called and not when they are created.
  Uninitialized();
  for (const Case& c : cases) {
    warnings_.clear();
    c.call();
    EXPECT_EQ(Warnings(kPasswordWarning), c.warnings) << c.operation;
  }

  // The defaults still work, and Initialize silences the check for good.
  SecurePrefs::SetInt("Life", 2);
  EXPECT_EQ(SecurePrefs::GetInt("Life"), 2);
  SecurePrefs::Initialize(kPassword, kSalt);
  warnings_.clear();
  SecurePrefs::Save();
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SecurePrefsTest, GetIVIsAFreshCopyOfTheSaltBytes) {
  SecurePrefs::Initialize(kPassword, "ğüşıöçĞÜ");
  auto iv = SecurePrefs::GetIV();
  // All sixteen bytes of the salt, not just the eight that the cipher uses. Overwriting the first
  // byte of the copy must leave the next call with 0xC4, the first UTF-8 byte of the letter that
  // opens the salt.
  EXPECT_EQ(iv.size(), 16u);
  iv[0] = 0;
  EXPECT_EQ(SecurePrefs::GetIV()[0], 0xC4);
}

// Numbers under a locale that writes "2,5": the C++ global locale, and the C one when it has a
// name.
struct DecimalComma : std::numpunct<char> {
  // With these three overrides a stream would write 16777216 as "16.777.216" and 2.5 as "2,5", so
  // any conversion that follows the global locale shows up in the expected texts.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class SecurePrefsLocaleTest : public SecurePrefsTest,
                              public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    SecurePrefsTest::SetUp();
    if (GetParam().empty()) {
      // The locale object owns the facet and deletes it, so there is no matching delete. A locale
      // put together from a facet has no name.
      previousLocale_ = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
      return;
    }
    try {
      // A named global locale sets the C locale too.
      previousLocale_ = std::locale::global(std::locale(GetParam()));
    } catch (const std::runtime_error&) {
      // CI installs them (scripts/install-deps): there a missing one fails instead of skipping.
      if (const char* ci = std::getenv("CI"); ci && std::string_view(ci) == "true")
        FAIL() << GetParam() << " is not installed (see locale -a); scripts/install-deps makes it";
      GTEST_SKIP() << GetParam() << " is not installed (see locale -a)";
    }
  }
  // GoogleTest calls this even after SetUp has failed or skipped, and the locale goes back first
  // so that the base class and later tests run under the former one.
  void TearDown() override {
    std::locale::global(previousLocale_);
    SecurePrefsTest::TearDown();
  }

  // Default construction copies the current global locale, so restoring it is harmless when SetUp
  // never got as far as assigning it.
  std::locale previousLocale_;
};

TEST_P(SecurePrefsLocaleTest, FloatsAreWrittenShortestWithADotAndReadBackExactly) {
  // Guards against a hollow pass: if the locale had not taken effect, a dot in the output would
  // prove nothing.
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  struct Case {
    float value;
    std::string_view text;
  };
  // Shortest means the fewest characters that still read back to the same float: 1e10 becomes
  // "1e+10" with 5 characters instead of 11, while 100 stays "100". The smallest denormal needs
  // only the digit 1, hence "1e-45".
  const Case cases[] = {
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {1.0f / 3, "0.33333334"},
      {100.0f, "100"},
      {0.0f, "0"},
      {16777216.0f, "16777216"},
      {1e10f, "1e+10"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const Case& c : cases) {
    SecurePrefs::SetFloat("Speed", c.value);
    EXPECT_EQ(SecurePrefs::GetString("Speed"), c.text);
    EXPECT_EQ(SecurePrefs::GetFloat("Speed"), c.value) << c.text;
  }
  EXPECT_TRUE(warnings_.empty());
}

TEST_P(SecurePrefsLocaleTest, FloatsWrittenInTheLocalesFormStillLoad) {
  struct Case {
    std::string_view text;
    float expected;
  };
  // Both separators are accepted, though in these locales the dot groups thousands, so "2.5" must
  // not turn into 25. Trailing characters or an empty text give the default, 9.
  const Case cases[] = {
      {"2,5", 2.5f}, {"-0,125", -0.125f}, {"2.5", 2.5f}, {"2,5x", 9.0f}, {"", 9.0f}};
  for (const Case& c : cases) {
    SecurePrefs::SetString("Speed", c.text);
    EXPECT_EQ(SecurePrefs::GetFloat("Speed", 9.0f, false), c.expected) << '"' << c.text << '"';
  }
}

// "" is the locale built here, always available; the system ones are skipped where missing.
INSTANTIATE_TEST_SUITE_P(Locales, SecurePrefsLocaleTest,
                         ::testing::Values("", "tr_TR.UTF-8", "de_DE.UTF-8"), [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and no empty one, so "tr_TR.UTF-8" becomes "tr_TR_UTF_8".
                           std::string name = info.param.empty() ? "BuiltHere" : info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The comma form depends on the locale: the text that reads as 2.5 above gives the default here.
// This relies on the locale tests having put the global locale back.
TEST_F(SecurePrefsTest, FloatsInTheCLocaleDoNotTakeADecimalComma) {
  SecurePrefs::SetString("Speed", "2,5");
  EXPECT_EQ(SecurePrefs::GetFloat("Speed", 9.0f, false), 9.0f);
}

}  // namespace
