#include "engine/scenario/PointerCommands.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The time a quick drag of a list takes.
constexpr double kDragSeconds = 0.25;
// Farther than any screen, so a typo cannot ask for a drag of a billion pixels.
constexpr double kMaxDrag = 100000;

float Distance(const std::string& text) {
  const double value = ScenarioRunner::ParseNumber(text);
  if (std::fabs(value) > kMaxDrag)
    throw ScenarioError("drag takes distances in layout pixels of at most 100000, not " + text);
  return static_cast<float>(value);
}

}  // namespace

void AddPointerCommands(ScenarioRunner& runner) {
  runner.AddCommand("drag", 3, 3, false, [&runner](const ScenarioRunner::Args& a) {
    const Vec2 from = ScenarioRunner::Centre(runner.FindLive(a[0]));
    // The screen's y grows upwards; the scenario's, as on the screen, downwards.
    const Vec2 by{Distance(a[1]), -Distance(a[2])};
    const Selectable* hit = runner.Pointer().Down(*runner.GetScene(), from);
    runner.Print("drag " + a[0] + " hit=" + (hit ? hit->GetObject().Name() : "none"));
    const long long frames =
        runner.FramesWithinBudget(std::fmax(2.0, std::round(kDragSeconds * runner.Fps())), "drag");
    runner.RunFramesWith(frames, [&runner, from, by, frames](long long frame) {
      const float t = static_cast<float>(frame) / static_cast<float>(frames);
      const Vec2 at{from.x + by.x * t, from.y + by.y * t};
      runner.Pointer().Move(*runner.GetScene(), at);
      if (frame == frames) runner.Pointer().Up(*runner.GetScene(), at);
    });
  });
}

}  // namespace engine
