// My readings through taps: each answer seen to the end is kept (newest first, the newest 100,
// across a restart), the panel lists, scrolls, shares and clears them, and the file stays one
// that the build before this one reads as it did.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "shell/AnswerCard.h"

namespace {

namespace fs = std::filesystem;
using engine::ScenarioRunner;
using Outcome = ScenarioRunner::Outcome;
using testing_support::Harness;

// One question by taps, in `category` ("GenelTog" or "AskTog"), seen to the end and left.
std::string AskByTaps(const std::string& category) {
  return "tap StartBTN\ntap " + category +
         "\ntap NewGameBTN\nwait 10\ntap CevapBTN\nwait 2\nprint Cevap\ntap Cevap2BackBTN\n";
}

// The words of "print readings" lines: category=..., lang=..., text="...".
std::string Field(const std::string& line, const std::string& name) {
  const auto at = line.find(" " + name + "=");
  if (at == std::string::npos) return {};
  const auto start = at + name.size() + 2;
  if (line[start] == '"') return line.substr(start, line.find('"', start + 1) - start + 1);
  return line.substr(start, line.find(' ', start) - start);
}

class Readings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "velmora-readings-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr) << dir;
    dir_ = dir;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Store() const { return (dir_ / "prefs.db").string(); }

  // An app on the store file, the main layout loaded.
  std::unique_ptr<Harness> App() {
    auto app = std::make_unique<Harness>(engine::HeadlessBackend::Options{},
                                         engine::PrefStore::Open(Store()));
    EXPECT_EQ(app->LoadMain(false), "");
    return app;
  }

  static std::vector<std::string> ReadingLines(Harness& app) {
    std::vector<std::string> lines = app.Matching(" reading ");
    return lines;
  }

  fs::path dir_;
};

TEST_F(Readings, ThreeAnswersAreKeptNewestFirstWithTheirCategoryAndLanguageAcrossARestart) {
  std::vector<std::string> shown;
  {
    auto app = App();
    ASSERT_EQ(app->RunScenario(AskByTaps("GenelTog") + AskByTaps("AskTog") +
                               "tap ExtrasBTN\nslide LanguageSlider 1\ntap ExtrasBackBTN\n" +
                               AskByTaps("GenelTog") + "quit\n"),
              Outcome::Quit)
        << app->out.str();
    for (const std::string& line : app->Matching("Cevap active="))
      shown.push_back(Field(line, "text"));
  }
  ASSERT_EQ(shown.size(), 3u);
  auto app = App();
  ASSERT_EQ(app->RunScenario("print readings\nquit\n"), Outcome::Quit) << app->out.str();
  const auto lines = ReadingLines(*app);
  ASSERT_EQ(lines.size(), 3u) << app->out.str();
  const std::string expected[][3] = {
      {"general", "en", shown[2]}, {"love", "tr", shown[1]}, {"general", "tr", shown[0]}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_NE(lines[i].find("reading " + std::to_string(i + 1) + " date=\""), std::string::npos);
    EXPECT_EQ(Field(lines[i], "category"), expected[i][0]);
    EXPECT_EQ(Field(lines[i], "lang"), expected[i][1]);
    EXPECT_EQ(Field(lines[i], "text"), expected[i][2]);
  }
}

TEST_F(Readings, AnAnswerLeftDuringItsFadeIsNotKept) {
  auto app = App();
  ASSERT_EQ(app->RunScenario("tap StartBTN\ntap NewGameBTN\nwait 10\ntap CevapBTN\nwait 0.5\n"
                             "tap Cevap2BackBTN\nwait 2\nprint readings\nquit\n"),
            Outcome::Quit);
  EXPECT_TRUE(ReadingLines(*app).empty()) << app->out.str();
}

TEST_F(Readings, TheHundredAndFirstAnswerDropsTheOldest) {
  auto app = App();
  for (int i = 1; i <= 100; ++i)
    app->prefs->AddReading({i, "love", "tr", "old " + std::to_string(i)}, 100);
  ASSERT_EQ(app->RunScenario(AskByTaps("GenelTog") + "print readings\nquit\n"), Outcome::Quit);
  const auto lines = ReadingLines(*app);
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(Field(lines[0], "category"), "general");
  EXPECT_EQ(Field(lines[1], "text"), "\"old 100\"");
  EXPECT_EQ(Field(lines[99], "text"), "\"old 2\"");
}

TEST_F(Readings, ClearAsksOnceAndClearsOnlyOnYes) {
  auto app = App();
  app->prefs->AddReading({1, "love", "tr", "bir"}, 100);
  app->prefs->AddReading({2, "general", "en", "two"}, 100);
  // A moment between taps on the same spot: a double tap there is one intent.
  ASSERT_EQ(app->RunScenario("tap ExtrasBTN\ntap ReadingsBTN\nwait 0.5\n"
                             "expect screen screen \"Readings Screen\"\n"
                             "expect ReadingsEmptyText active false\n"
                             "tap ClearReadingsBTN\nexpect ClearReadingsConfirm active true\n"
                             "tap ClearReadingsNoBTN\nexpect ClearReadingsConfirm active false\n"
                             "print readings\n"
                             "tap ClearReadingsBTN\ntap ClearReadingsYesBTN\n"
                             "print readings\n"
                             "expect ReadingsEmptyText active true\n"
                             "expect ReadingsEmptyText text Henüz bir cevabın yok.\\nAldığın "
                             "cevaplar burada saklanır.\n"
                             "expect ClearReadingsBTN interactable false\n"
                             "tap ReadingsBackBTN\nexpect screen screen \"Extras Screen\"\n"
                             "wait 0.5\ntap ReadingsBTN\nkey back\nframes 1\n"
                             "expect screen screen \"Extras Screen\"\nquit\n"),
            Outcome::Quit)
      << app->out.str();
  EXPECT_EQ(ReadingLines(*app).size(), 2u) << app->out.str();
  EXPECT_TRUE(app->prefs->Readings().empty());
}

TEST_F(Readings, TheListScrollsByDragWheelAndKeysAndStopsAtItsEnds) {
  auto app = App();
  for (int i = 1; i <= 30; ++i)
    app->prefs->AddReading({i, i % 2 ? "love" : "general", "tr", "cevap " + std::to_string(i)},
                           100);
  ASSERT_EQ(app->RunScenario("tap ExtrasBTN\ntap ReadingsBTN\nframes 1\n"), Outcome::Ended);
  auto& list = app->Get<engine::ScrollView>("ReadingsList");
  ASSERT_GT(list.MaxOffset(), 1000);
  // A slow drag moves the list by the finger's way; a fling goes on after the release.
  ASSERT_EQ(app->RunScenario("drag ReadingsList 0 -150\nwait 4\n"), Outcome::Ended);
  EXPECT_GT(list.Offset(), 150);
  const float afterFling = list.Offset();
  EXPECT_FALSE(list.Moving());
  // Down and up keys, and the wheel under the pointer.
  ASSERT_EQ(app->RunScenario("key down\nframes 1\n"), Outcome::Ended);
  EXPECT_FLOAT_EQ(list.Offset(), afterFling + list.keyStep);
  ASSERT_EQ(app->RunScenario("key up\nframes 1\nkey up\nframes 1\n"), Outcome::Ended);
  EXPECT_FLOAT_EQ(list.Offset(), afterFling - list.keyStep);
  const engine::Vec2 centre = ScenarioRunner::Centre(list.GetObject());
  EXPECT_TRUE(engine::PointerInput::Wheel(*app->scene, centre, -2));
  EXPECT_FLOAT_EQ(list.Offset(), afterFling - list.keyStep + 2 * list.wheelStep);
  // A long fling stops at the end, and one back stops at the top.
  ASSERT_EQ(app->RunScenario("drag ReadingsList 0 -1500\nwait 5\n"), Outcome::Ended);
  EXPECT_FLOAT_EQ(list.Offset(), list.MaxOffset());
  ASSERT_EQ(app->RunScenario("drag ReadingsList 0 3000\nwait 5\n"), Outcome::Ended);
  EXPECT_FLOAT_EQ(list.Offset(), 0);
}

// The card of a row is its reading's: the sentence, category and moment kept, in the language it
// was shown in, whatever the app's language is now; the toast speaks the app's.
TEST_F(Readings, ARowsCardButtonMakesTheCardOfItsOwnReading) {
  auto app = App();
  app->prefs->SetInt("LanguageCheck", 1);
  app->prefs->SetInt("LangEN", 0);
  app->prefs->AddReading({1'700'000'000, "general", "tr", "eski cevap"}, 100);
  app->prefs->AddReading({1'750'000'000, "love", "en", "the newest"}, 100);
  ASSERT_EQ(app->RunScenario("tap ExtrasBTN\ntap ReadingsBTN\nframes 1\n"), Outcome::Ended);
  engine::Object* card = app->Find("ReadingsContent").Children().front()->Find("CardReadingBTN");
  ASSERT_NE(card, nullptr);
  const engine::Vec2 at = ScenarioRunner::Centre(*card);
  app->Clear();
  ASSERT_EQ(app->RunScenario("tap " + std::to_string(at.x + engine::Screen::size.x / 2) + " " +
                             std::to_string(engine::Screen::size.y / 2 - at.y) +
                             "\nexpect CardToast active true\n"
                             "expect CardToast text \"Kart kaydedilemedi\"\n"
                             "expect CardSentence text \"the newest\"\n"
                             "expect CardCategory text \"•  LOVE  •\"\n"
                             "expect CardDate text \"" +
                             velmora::CardDate(1'750'000'000, true) + "\"\n"),
            Outcome::Ended)
      << app->out.str();
  EXPECT_EQ(app->Matching("hit=CardReadingBTN").size(), 1u) << app->out.str();
  EXPECT_EQ(app->Matching(" card ").size(), 1u) << app->out.str();
}

TEST_F(Readings, ARowSharesItsOwnSentenceByATapAndADragFromItsButtonScrolls) {
  auto app = App();
  app->prefs->AddReading({1, "love", "tr", "ilk cevap"}, 100);
  for (int i = 2; i <= 12; ++i) app->prefs->AddReading({i, "general", "tr", "cevap"}, 100);
  app->prefs->AddReading({13, "love", "en", "the newest"}, 100);
  ASSERT_EQ(app->RunScenario("tap ExtrasBTN\ntap ReadingsBTN\nframes 1\n"), Outcome::Ended);
  engine::Object& content = app->Find("ReadingsContent");
  engine::Object* share = content.Children().front()->Find("ShareReadingBTN");
  ASSERT_NE(share, nullptr);
  const engine::Vec2 at = ScenarioRunner::Centre(*share);
  const std::string x = std::to_string(at.x + engine::Screen::size.x / 2);
  const std::string y = std::to_string(engine::Screen::size.y / 2 - at.y);
  app->Clear();
  ASSERT_EQ(app->RunScenario("tap " + x + " " + y + "\nwait 0.5\n"), Outcome::Ended);
  EXPECT_EQ(app->Matching("hit=ShareReadingBTN").size(), 1u) << app->out.str();
  EXPECT_EQ(app->Matching("the newest").size(), 1u) << app->out.str();
  // A press on the button that moves on is the list's, and shares nothing.
  app->Clear();
  auto& list = app->Get<engine::ScrollView>("ReadingsList");
  engine::PointerInput pointer;
  pointer.Down(*app->scene, at);
  app->Frames(1);
  pointer.Move(*app->scene, {at.x, at.y + 120});
  app->Frames(1);
  pointer.Up(*app->scene, {at.x, at.y + 120});
  app->Wait(0.5);
  EXPECT_GE(list.Offset(), 120);
  EXPECT_TRUE(app->Matching("share ").empty()) << app->out.str();
}

// Runs `sql` on the file and returns the first column of each row, as text.
std::vector<std::string> Query(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    } else {
      rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

TEST_F(Readings, AnOldStoreGainsTheTableAndTheBuildBeforeStillReadsItsRecords) {
  // A store as the build before left it: only the preferences, in WAL mode.
  Query(Store(), "PRAGMA journal_mode=WAL");
  Query(Store(), "CREATE TABLE prefs (name TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
  Query(Store(), "INSERT INTO prefs VALUES ('LangEN', 1), ('LanguageCheck', 1)");
  {
    auto app = App();
    ASSERT_EQ(app->RunScenario(AskByTaps("AskTog") + "quit\n"), Outcome::Quit) << app->out.str();
  }
  EXPECT_EQ(Query(Store(), "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"),
            (std::vector<std::string>{"prefs", "readings"}));
  EXPECT_EQ(Query(Store(), "SELECT language || ' ' || category FROM readings"),
            (std::vector<std::string>{"en love"}));
  // What the build before does as it opens a store and reads it: the shape check, its set-up
  // statements, the integrity check and its reads, each unchanged.
  EXPECT_EQ(Query(Store(),
                  "SELECT (SELECT count(*) FROM sqlite_schema WHERE type = 'table') > 0 AND "
                  "(SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('name', "
                  "'value')) != 2"),
            (std::vector<std::string>{"0"}));
  for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS prefs (name TEXT PRIMARY KEY NOT NULL, "
                            "value NOT NULL)",
                            "PRAGMA main.quick_check"}) {
    for (const std::string& row : Query(Store(), setup))
      EXPECT_EQ(row.rfind("error", 0), std::string::npos) << setup << ": " << row;
  }
  EXPECT_EQ(Query(Store(), "SELECT value FROM prefs WHERE name = 'LangEN'"),
            (std::vector<std::string>{"1"}));
  // The lives' encrypted records are there, as before: three of them after one answer.
  EXPECT_EQ(Query(Store(), "SELECT count(*) FROM prefs WHERE name NOT LIKE 'Lang%'"),
            (std::vector<std::string>{"3"}));
}

}  // namespace
