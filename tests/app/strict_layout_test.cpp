// The app's own layout, damaged one field at a time: a field a component cannot work without (every
// reference it does not check) is refused at load with the file, the object and the field, and so
// is a list it indexes past its end. What loads, runs: no reference a component follows is left
// empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "Harness.h"
#include "engine/layout/ComponentRegistry.h"

namespace {

using engine::Json;

// Feeds the loader documents that are wrong in one chosen way and compares the complete error
// text, so a change to the loader's wording has to be made here too. For fields and lists, the
// shipped layout is parsed, ForEachComponent finds the components to edit in place, and the whole
// edited document is dumped and loaded. The depth and size limits use small generated documents
// instead. The file checks call LoadLayout with a path, because they concern the file itself and
// not its text.
Json MainLayout() {
  engine::Assets::Locate("");
  std::ifstream in(engine::Assets::Path("layout/main.json"));
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// Calls `f` with each component of the layout and the path of the object that carries it.
void ForEachComponent(Json& objects, const std::string& prefix,
                      const std::function<void(Json&, const std::string&)>& f) {
  // Objects are taken by reference, so what the callback edits is the caller's document. An
  // object's own components come before those of its children.
  for (Json& o : objects) {
    // The prefix carries the separator: "/" gives "/Canvas", whose children then get "/Canvas/"
    // and become "/Canvas/CevapUICanvas". Templates start from "template:" in the same way.
    const std::string path = prefix + o["name"].get<std::string>();
    if (o.contains("components"))
      for (Json& c : o["components"]) f(c, path);
    if (o.contains("children")) ForEachComponent(o["children"], path + "/", f);
  }
}

// A user's way through every panel and control: two answers, a share, the toggles, the
// language, the sound switches and a rewarded video.
constexpr const char* kJourney = R"(tap StartBTN
tap AskTog
tap GenelTog
tap NewGameBTN
wait 11
tap CevapBTN
wait 2
expect lives lives 2/3
tap ShareAnswerBTN
tap AskAgainBTN
wait 11
tap CevapBTN
wait 2
expect lives lives 1/3
tap Cevap2BackBTN
tap ExtrasBTN
slide LanguageSlider 1
tap MusicTog
tap SoundTog
tap ExtrasBackBTN
tap AboutBTN
tap AboutBackBTN
wait 2
tap FreeLifeBTN
wait 8
expect lives lives 2/3
quit
)";

// Each field of each component in the layout that the registry lists as a reference or as
// required, left out in turn: a required one is refused with the file, the object and the field;
// an optional reference loads, and the journey runs through to its end without it.
TEST(StrictLayout, EveryReferenceIsRequiredOrCheckedWhereItIsUsed) {
  const Json layout = MainLayout();
  {
    testing_support::Harness intact;
    ASSERT_EQ(intact.Load(layout.dump(), false), "");
    ASSERT_EQ(intact.RunScenario(kJourney), engine::ScenarioRunner::Outcome::Quit)
        << intact.out.str();
  }
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  velmora::RegisterAppComponents(registry);
  std::set<std::string> refused;
  for (const char* section : {"objects", "templates"}) {
    Json walk = layout;
    const std::string prefix = section == std::string("objects") ? "/" : "template:";
    ForEachComponent(walk[section], prefix, [&](Json& component, const std::string& path) {
      const std::string type = component["type"].get<std::string>();
      const engine::TypeInfo* info = registry.Find(type);
      ASSERT_NE(info, nullptr) << type;
      std::set<std::string> required;
      for (const auto& need : info->required)
        if (need.mustBeGiven) required.insert(need.field);
      std::set<std::string> fields = required;
      fields.insert(info->references.begin(), info->references.end());
      for (const std::string& field : fields) {
        if (!component.contains(field)) continue;  // optional, and not given here
        const std::string where = path + ": " + type + "." + field;
        SCOPED_TRACE(where);
        const Json kept = component;
        component.erase(field);
        testing_support::Harness app;
        const std::string error = app.Load(walk.dump(), false);
        if (required.count(field)) {
          EXPECT_EQ(error, "layout test.json: " + where + ": is missing; a " + type +
                               " cannot work without it");
          refused.insert(type + "." + field);
        } else {
          EXPECT_EQ(error, "");
          EXPECT_EQ(app.RunScenario(kJourney), engine::ScenarioRunner::Outcome::Quit)
              << app.out.str();
        }
        component = kept;
      }
    });
  }
  // The references the answer screen follows once a question is asked.
  for (const char* field :
       {"MagicController.CevapUICanvas", "AnswerActions.CevapBackBTN", "AnswerActions.AlertText"})
    EXPECT_TRUE(refused.count(field)) << field;
}

// The value replaces the field in the components of that type under "objects"; the message is what
// follows the file name in the error.
struct ShortList {
  const char* type;
  const char* field;
  Json value;
  std::string message;
};

TEST(StrictLayout, ListsAComponentIndexesMustBeLongEnough) {
  const std::vector<ShortList> cases = {
      {"MagicController", "myMaterials", Json::array({"GenelParticles"}),
       "/Managers: MagicController.myMaterials: needs at least 2 items, not 1"},
      {"MagicController", "myMaterials", Json::array(),
       "/Managers: MagicController.myMaterials: needs at least 2 items, not 0"},
      {"CountdownScript", "TextsTR", Json::array({"a", "b", "c"}),
       "/Canvas/CevapUICanvas: CountdownScript.TextsTR: needs at least 4 items, not 3"},
      {"CountdownScript", "TextsEN", Json::array({"a"}),
       "/Canvas/CevapUICanvas: CountdownScript.TextsEN: needs at least 4 items, not 1"},
  };
  for (const ShortList& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    testing_support::Harness app;
    Json layout = MainLayout();
    // Each case starts from a new parse of the layout, so one shortened list does not carry over
    // to the next case.
    ForEachComponent(layout["objects"], "/", [&](Json& component, const std::string&) {
      if (component["type"] == c.type) component[c.field] = c.value;
    });
    EXPECT_EQ(app.Load(layout.dump(), false), "layout test.json: " + c.message);
  }
}

struct Limit {
  const char* what;
  std::string json;
  std::string message;  // empty: it loads
};

// Builds exactly `depth` objects, one inside the other: for 3, two openers, the innermost object
// and two closers.
std::string Nested(int depth) {
  std::string json;
  for (int i = 1; i < depth; ++i) json += R"({"name": "Deep", "children": [)";
  json += R"({"name": "Deep"})";
  for (int i = 1; i < depth; ++i) json += "]}";
  return R"({"objects": [)" + json + "]}";
}

// The names may all be equal, since only the number of objects matters; a comma goes before each
// one but the first.
std::string Siblings(int count) {
  std::string json = R"({"objects": [)";
  for (int i = 0; i < count; ++i) json += (i ? "," : "") + std::string(R"({"name": "O"})");
  return json + "]}";
}

// `count` objects: half of them children of one object, the rest templates.
std::string Spread(int count) {
  std::string children;
  for (int i = 1; i < count / 2; ++i)
    children += (i > 1 ? "," : "") + std::string(R"({"name": "C"})");
  std::string templates;
  for (int i = count / 2; i < count; ++i)
    templates += (i > count / 2 ? "," : "") + std::string(R"({"name": "T"})");
  return R"({"objects": [{"name": "P", "children": [)" + children + R"(]}], "templates": [)" +
         templates + "]}";
}

// One object whose button holds a list of `count` bindings: values, not layout objects.
std::string OtherLists(int count) {
  std::string items;
  for (int i = 0; i < count; ++i)
    items +=
        (i ? "," : "") + std::string(R"({"target": "/A", "call": "DestroyObject.DestroyEvent"})");
  return R"({"objects": [{"name": "A", "components": [{"type": "DestroyObject"}, )"
         R"({"type": "Button", "onClick": [)" +
         items + "]}]}]}";
}

// Puts the nesting in a field's value, with a single object, so the limit on values is tried apart
// from the one on objects.
std::string DeepValue(int depth) {
  return R"({"objects": [{"name": "A", "tag": )" + std::string(depth, '[') +
         std::string(depth, ']') + "}]}";
}

TEST(StrictLayout, DepthAndSizeHaveLimitsWithMessages) {
  std::string deepPath = "/Deep";
  for (int i = 1; i < 65; ++i) deepPath += "/Deep";
  const std::vector<Limit> cases = {
      {"64 levels load", Nested(64), ""},
      {"65 levels do not", Nested(65),
       "layout test.json: " + deepPath + ": objects nest deeper than 64 levels"},
      {"5000 levels neither", Nested(5000), "layout test.json: values nest deeper than 160 levels"},
      {"4096 objects load", Siblings(4096), ""},
      {"4097 do not", Siblings(4097), "layout test.json: the layout has more than 4096 objects"},
      {"100,000 neither", Siblings(100000),
       "layout test.json: the layout has more than 4096 objects"},
      {"objects, templates and children count together", Spread(4097),
       "layout test.json: the layout has more than 4096 objects"},
      {"lists of other names are no objects", OtherLists(5000), ""},
      {"a value nested deep", DeepValue(100000),
       "layout test.json: values nest deeper than 160 levels"},
  };
  for (const Limit& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::Harness app;
    EXPECT_EQ(app.Load(c.json, false), c.message);
  }
}

TEST(StrictLayout, TheFileMustBeARegularFileUnderItsCap) {
  const auto dir = std::filesystem::temp_directory_path() / "velmora-strict-layout";
  // Clears what a run that stopped before its last line may have left behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  // 4 << 20 is 4194304 bytes, and one more goes just over the cap. The temporary stream closes at
  // the end of the statement, so the file is complete before it is loaded.
  std::ofstream(dir / "big.json") << std::string((4u << 20) + 1, ' ');
  // /dev/zero never reaches an end, so it has to be refused for its kind and not by reading it up
  // to the cap.
  const struct {
    std::string path, message;
  } cases[] = {
      {(dir / "folder").string(), "is a directory, not a file"},
      {"/dev/zero", "is not a regular file"},
      {(dir / "big.json").string(), "is larger than 4 MiB"},
  };
  for (const auto& c : cases) {
    testing_support::Harness app;
    engine::Scene scene;
    std::string error;
    // The Harness only lends its component registry here; a refusal is a null result with the
    // reason in `error`, which starts with the full path.
    EXPECT_EQ(engine::LoadLayout(c.path, scene, app.registry, error), nullptr);
    EXPECT_EQ(error, "layout " + c.path + ": " + c.message);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
