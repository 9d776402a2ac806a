// The layout loader: a good file builds the tree with its references and bindings; a bad one
// fails with one message naming the file, the object path and the field.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Two loads, each in a Harness of its own. The first layout binds a button to an operation that
// Text lacks, so Load returns an error. The second holds the same label without the button, so
// Load returns an empty string and the checks can look into the tree it built.
TEST(LayoutTest, BuildsObjectsComponentsReferencesAndBindings) {
  testing_support::Harness app;
  // The whole message is compared here. The error table further down compares only how each
  // message starts.
  ASSERT_EQ(app.Load(R"({
    "objects": [
      {"name": "Canvas", "stretch": true, "children": [
        {"name": "Label", "pos": [10, 20], "size": [200, 50], "active": false,
         "components": [{"type": "Text", "text": "BAŞLA", "fontSize": 30, "color": "#E9AF35FF"}]},
        {"name": "Show", "components": [{"type": "Button", "onClick": [
          {"target": "/Canvas/Label", "call": "Text.Unused"}]}]}
      ]}
    ]})"),
            "layout test.json: /Canvas/Show: Button.onClick: names Text.Unused, which has no such "
            "operation");

  // A new Harness, so that nothing from the failed load can be mistaken for what this one builds.
  testing_support::Harness good;
  ASSERT_EQ(good.Load(R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Label", "pos": [10, 20], "size": [200, 50], "active": false,
       "components": [{"type": "Text", "text": "BAŞLA", "fontSize": 30, "color": "#E9AF35FF"}]}]}]})"),
            "");
  // Get is given the bare name although the label is a child of Canvas; the full path is checked
  // below. It also reaches the component while its object is inactive.
  auto& label = good.Get<engine::Text>("Label");
  EXPECT_EQ(label.GetText(), "BAŞLA");
  EXPECT_EQ(label.fontSize, 30);
  // The first pair of hex digits is red: E9 is 14 * 16 + 9 = 233, scaled by 255 to about 0.914.
  EXPECT_FLOAT_EQ(label.GetColor().r, 233 / 255.0f);
  // The layout gives pos two numbers; the third coordinate comes out as 0.
  EXPECT_EQ(label.GetObject().localPosition, (engine::Vec3{10, 20, 0}));
  EXPECT_FALSE(label.GetObject().ActiveSelf());
  EXPECT_EQ(label.GetObject().Path(), "/Canvas/Label");
}

// One row of the error table. The members point at string literals, which live as long as the
// program, so gtest can copy rows freely.
struct BadLayout {
  const char* what;
  const char* json;
  const char* message;
  // gtest finds this friend by argument lookup and prints the row's name in a failure; without it
  // the struct would be shown as raw bytes.
  friend void PrintTo(const BadLayout& bad, std::ostream* os) { *os << bad.what; }
};

class LayoutErrors : public ::testing::TestWithParam<BadLayout> {};

// The message starts with the expected text (a missing file's message ends with its full path).
TEST_P(LayoutErrors, NameTheFileTheObjectAndTheField) {
  testing_support::Harness app;
  const std::string error = app.Load(GetParam().json);
  // substr stops at the end of a shorter string, so a short error compares unequal instead of
  // throwing. A load that wrongly succeeds returns "", which matches no row because each expected
  // message has text.
  EXPECT_EQ(error.substr(0, std::string(GetParam().message).size()), GetParam().message) << error;
}

// The syntax row has a real line break in its text. Its second line starts with two spaces, which
// puts the second of the two commas at column 16, as the message says. The last argument turns
// each row's name into a test name; gtest needs those to be unique, so a new row needs a name that
// stays distinct after CaseName.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutErrors,
    ::testing::Values(
        BadLayout{"syntax", "{\"objects\": [\n  {\"name\": \"A\",, }]}",
                  "layout test.json: line 2, column 16: syntax error while parsing object key - "
                  "unexpected ','; expected string literal"},
        BadLayout{"number out of range", R"({"objects": [{"name": "A", "pos": [1e999, 0]}]})",
                  "layout test.json: number overflow parsing '1e999'"},
        BadLayout{"unknown type",
                  R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                  "layout test.json: /A: Nope: unknown component type Nope"},
        BadLayout{"unknown field",
                  R"({"objects": [{"name": "A", "components": [{"type": "Text", "txt": "x"}]}]})",
                  "layout test.json: /A: Text.txt: no such field"},
        BadLayout{
            "wrong value type",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}]})",
            "layout test.json: /A: Text.fontSize: expects an integer, not \"big\""},
        BadLayout{
            "dangling reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Slider", "fillRect": "/A/Fill"}]}]})",
            "layout test.json: /A: Slider.fillRect: refers to /A/Fill, which is no object of "
            "this layout"},
        BadLayout{"reference to the wrong kind",
                  R"({"objects": [{"name": "A", "children": [{"name": "B"}],
                      "components": [{"type": "Toggle", "group": "/A/B"}]}]})",
                  "layout test.json: /A: Toggle.group: /A/B carries no component of the type this "
                  "field needs"},
        BadLayout{
            "missing clip",
            R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "X"}]}]})",
            "layout test.json: /A: AudioSource.clip: names the sound clip \"X\", which the "
            "clips section lacks"},
        BadLayout{"missing clip file", R"({"clips": {"X": "sounds/none.wav"}})",
                  "layout test.json: clips: X: cannot open sound clip "},
        BadLayout{"unknown operation",
                  R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [
                      {"target": "/A", "call": "Button.Explode"}]}]}]})",
                  "layout test.json: /A: Button.onClick: names Button.Explode, which has no such "
                  "operation"},
        BadLayout{"a reference left out",
                  R"({"objects": [{"name": "A", "components": [{"type": "AnswerActions"}]}]})",
                  "layout test.json: /A: AnswerActions.Menu: is missing; a AnswerActions cannot "
                  "work without it"},
        BadLayout{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
                  "layout test.json: /A: colour: unknown object key"}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

}  // namespace
