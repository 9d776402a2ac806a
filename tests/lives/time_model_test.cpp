// The time-based value model without the runtime: the life record and its stored form, the time
// left and the slider share, stored seconds however they were written, the last-closed record,
// and the Unix-time conversions.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "AppStatics.h"
#include "engine/prefs/PrefStore.h"
#include "lives/DateTimeExtensions.h"
#include "lives/Seconds.h"
#include "lives/SecurePrefs.h"
#include "lives/TimeBasedValue.h"
#include "lives/TimeServer.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonConfig.h"
#include "lives/VitalonManager.h"

namespace {

using velmora::SecurePrefs;
using velmora::TimeBasedValue;
using velmora::TimeSpan;
using velmora::VitalonBehaviour;
using velmora::VitalonManager;

// The 64-bit limits serve both as inputs that would overflow and as the values at which sums and
// parsed seconds must stop.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// Eight hours in seconds, the time in which one life comes back.
constexpr std::int64_t kPeriod = 28'800;
constexpr std::int64_t kNow = 4321;

// A store of its own, the lives' statics fresh, the clock at `kNow`, and the records' password.
class TimeModelTest : public ::testing::Test {
 protected:
  // The reset comes first so that it cannot undo the clock value set after it. The store and
  // password must be ready before a test touches Life(), which reads and writes records.
  void SetUp() override {
    velmora::ResetAppStatics();
    engine::SetPrefs(store_.get());
    VitalonBehaviour::CurrentTimeSec = kNow;
    SecurePrefs::Initialize(velmora::VitalonConfig::Password, velmora::VitalonConfig::PasswordSalt);
  }
  void TearDown() override {
    engine::SetPrefs(nullptr);
    velmora::ResetAppStatics();
  }
  // Gives a reference to the shared entry, so a test can change its fields directly; at() throws
  // if the entry is missing.
  static TimeBasedValue& Life() {
    return velmora::VitalonConfig::StoredInfo().at(velmora::TimeValue::Life);
  }

  std::unique_ptr<engine::PrefStore> store_ = engine::PrefStore::InMemory();
};

TEST_F(TimeModelTest, AFirstLifeIsFullAndItsPeriodStartsNow) {
  EXPECT_EQ(Life().Amount(), 3);
  EXPECT_EQ(Life().MaxAmount, 3);
  EXPECT_EQ(Life().LastTimeAdded, kNow);
  EXPECT_EQ(Life().GetTimeToAddEnergy(), kPeriod);
  // The start second is saved at once. Otherwise a restart would find no record, take its own
  // current second and begin the period again.
  EXPECT_TRUE(SecurePrefs::HasKey("LastTimeAdded_Life"));
  // The amount is stored only when it changes, or the app pauses or closes.
  EXPECT_FALSE(SecurePrefs::HasKey("Amount_Life"));
}

TEST_F(TimeModelTest, TheLoadedAmountIsNotCapped) {
  // Written before Life() is first used, so that the stored 5 is what gets loaded. An amount above
  // the maximum of 3 is kept and counts as full.
  SecurePrefs::SetInt("Amount_Life", 5);
  EXPECT_EQ(Life().Amount(), 5);
  EXPECT_TRUE(Life().IsFull());
}

TEST_F(TimeModelTest, ThePeriodRestartsAtTheGivenSecondAndIsStored) {
  // Moves the clock away from the seconds passed below, which shows that the period starts at the
  // argument and not at the current time. Negative seconds are ordinary values: -1 is no marker
  // for "unset".
  VitalonBehaviour::CurrentTimeSec = kNow + 100;
  Life().SetTimeLastAdded(-1);
  EXPECT_EQ(Life().GetTimeToNextAdd(-1), TimeSpan::FromSeconds(kPeriod));
  Life().SetTimeLastAdded(-5);
  EXPECT_EQ(SecurePrefs::GetString("LastTimeAdded_Life"), "-5");
}

struct AmountCase {
  const char* what;
  int stored;
  bool add;  // else use
  int by;
  bool result;
  int amount;
  // The amounts announced through OnAmountChanged, in order; empty when no announcement is
  // expected.
  std::vector<int> raised;
};

class AmountTest : public TimeModelTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AmountTest, AddCapsAndUseNeverGoesBelowZero) {
  const AmountCase& c = GetParam();
  SecurePrefs::SetInt("Amount_Life", c.stored);
  std::vector<int> raised;
  // The handler refers to the local vector, so it must not be called once this test body has
  // ended.
  VitalonManager::OnAmountChanged.Add(
      [&](int amount, const TimeBasedValue&) { raised.push_back(amount); });
  // Stays true for the adding cases, as Add's outcome is judged by the amount alone.
  bool result = true;
  if (c.add)
    Life().Add(c.by);
  else
    result = Life().Use(c.by);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(Life().Amount(), c.amount);
  EXPECT_EQ(raised, c.raised);
}

// Adding at full still announces 3 although nothing changed, while a refused use announces
// nothing. Adding the largest int to 2 would overflow a plain int sum, so the cap has to hold
// without computing one.
INSTANTIATE_TEST_SUITE_P(
    Lives, AmountTest,
    ::testing::Values(
        AmountCase{"add at full", 3, true, 1, true, 3, {3}},
        AmountCase{"add past the maximum", 1, true, 5, true, 3, {3}},
        AmountCase{"add the largest count", 2, true, std::numeric_limits<int>::max(), true, 3, {3}},
        AmountCase{"use with none left", 0, false, 1, false, 0, {}},
        AmountCase{"use the last", 1, false, 1, true, 0, {0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct TimeLeftCase {
  std::int64_t lastAdded, from;
  std::int64_t left;
};

// The result is last added plus period minus the given second, reduced to 32 bits. One second past
// the end gives -1, not 0. From the smallest to the largest 64-bit value the difference wraps to
// -1, which leaves 28,799.
TEST_F(TimeModelTest, TheTimeLeftIsA32BitCountThatWrapsRatherThanOverflows) {
  // Expected values worked out by hand (the far ones modulo 2^32).
  const TimeLeftCase cases[] = {
      {1000, 1000, kPeriod},
      {1000, 1000 + kPeriod, 0},
      {1000, 1001 + kPeriod, -1},
      {kMax, kMin, 28'799},
      {0, (std::int64_t{1} << 31) + kPeriod, std::numeric_limits<std::int32_t>::min()},
  };
  for (const TimeLeftCase& c : cases) {
    Life().LastTimeAdded = c.lastAdded;
    EXPECT_EQ(Life().GetTimeToNextAdd(c.from).TotalSeconds(), c.left)
        << c.lastAdded << " from " << c.from;
  }
}

// The share is cut down to hundredths, not rounded: 287 / 28,800 is 0.00997 and shows 0, while 288
// gives exactly 0.01. It is not limited to 1, so two periods give 2.
TEST_F(TimeModelTest, TheSliderShowsTheShareOfThePeriodInHundredths) {
  const struct {
    std::int64_t left;
    float share;
  } cases[] = {{4 * 3600, 0.5f}, {287, 0}, {288, 0.01f}, {kPeriod, 1}, {2 * kPeriod, 2}, {0, 0}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(VitalonManager::ConvertToSliderValue(TimeSpan::FromSeconds(c.left), Life()),
                    c.share)
        << c.left;
}

// Fractions are cut toward zero, so -1.9 gives -1, and values out of range stop at the nearest
// limit. An empty optional keeps text that is no number apart from a stored 0; leading spaces and
// trailing letters count as no number.
TEST(StoredSeconds, AreReadAsNumbersTruncatedAndClampedToSixtyFourBits) {
  const struct {
    const char* text;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"123", 123},
      {"-5", -5},
      {"1.9", 1},
      {"-1.9", -1},
      {"1e3", 1000},
      {"1e300", kMax},
      {"-1e300", kMin},
      {"9223372036854775807", kMax},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {" 12", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(velmora::ParseSeconds(c.text), c.seconds) << c.text;
}

TEST(StoredSeconds, SumsHoldAtTheLimits) {
  // The plain sum would pass the limit by 4, which is undefined behaviour for signed integers, so
  // the function has to stop at the limit instead.
  EXPECT_EQ(velmora::SaturatingAdd(kMax - 1, 5), kMax);
  EXPECT_EQ(velmora::SaturatingAdd(kMin + 1, -5), kMin);
  EXPECT_EQ(velmora::SaturatingAdd(-5, 7), 2);
}

struct ClosedCase {
  const char* what;
  // No value means that the record is not written at all, which differs from a stored text that
  // can't be read as a number.
  std::optional<std::string> stored;
  std::int64_t read;
};

class LastClosedTest : public TimeModelTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(LastClosedTest, ReadsTheStoredSecondOrTheClock) {
  const ClosedCase& c = GetParam();
  velmora::TimeServer server;
  // Stored after the server is constructed, so the value has to be read at the call and not in the
  // constructor.
  if (c.stored) SecurePrefs::SetString("LastClosedTime", *c.stored);
  EXPECT_EQ(server.GetLastClosedTime(), c.read);
  // Reading never writes.
  EXPECT_EQ(SecurePrefs::HasKey("LastClosedTime"), c.stored.has_value());
}

// A second later than the clock, 99999 against 4321, is replaced by the clock, so the time since
// closing never comes out negative. A far past value is still a number and is clamped to the lower
// limit instead of being replaced.
INSTANTIATE_TEST_SUITE_P(Lives, LastClosedTest,
                         ::testing::Values(ClosedCase{"absent", std::nullopt, kNow},
                                           ClosedCase{"stored", "1000", 1000},
                                           ClosedCase{"after the clock", "99999", kNow},
                                           ClosedCase{"no number", "later", kNow},
                                           ClosedCase{"far past", "-1e300", kMin}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TimeModelTest, ClosingStoresTheCurrentSecond) {
  velmora::TimeServer server;
  server.SetLastClosedTime();
  EXPECT_EQ(SecurePrefs::GetString("LastClosedTime"), std::to_string(kNow));
}

TEST(DateTimeExtensions, ConvertCalendarTimesToAndFromUnixSeconds) {
  using std::chrono::milliseconds;
  using velmora::DateTimeExtensions;
  const velmora::DateTime epoch = DateTimeExtensions::UnixEpoch;
  // Fractions go down to the earlier whole second: 1.9 s gives 1, and half a second before the
  // epoch gives -1, where cutting toward zero would give 0.
  EXPECT_EQ(DateTimeExtensions::ConvertToUnixTimestamp(epoch + milliseconds(1900)), 1.0);
  EXPECT_EQ(DateTimeExtensions::ConvertToUnixTimestamp(epoch - milliseconds(500)), -1.0);
  // 2 January 1970, 00:00:00, whatever the first argument.
  EXPECT_EQ(DateTimeExtensions::ConvertFromUnixTimestamp(epoch + std::chrono::hours(99), 86'400),
            epoch + std::chrono::hours(24));
  // A count of seconds too large for DateTime stops at its maximum, since converting it directly
  // would overflow.
  EXPECT_EQ(DateTimeExtensions::ConvertFromUnixTimestamp(epoch, 1e300), velmora::DateTime::max());
}

}  // namespace
