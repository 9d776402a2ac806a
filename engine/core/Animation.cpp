#include "engine/core/Animation.h"

#include <algorithm>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times are sums of exact fractions that may land a rounding step short of an event.
constexpr double kTimeEpsilon = 1e-7;

// The child indices from `root` down to `object`; nothing when `object` is outside root's tree.
std::optional<std::vector<int>> ChildPath(const Object& root, const Object* object) {
  std::vector<int> path;
  for (; object && object != &root; object = object->Parent())
    path.push_back(object->SiblingIndex());
  if (!object) return std::nullopt;
  std::reverse(path.begin(), path.end());
  return path;
}

std::size_t ComponentIndex(const Object& object, const Component* component) {
  const auto& all = object.Components();
  return static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(), [&](auto& c) { return c.get() == component; }) -
      all.begin());
}

}  // namespace

// Copies are made for a copy of the object: the original's targets in its own tree become places
// that the copy resolves in its tree when it wakes.
Animation::Animation(const Animation& other)
    : Behaviour(other), length(other.length), events(other.events), places_(other.places_) {
  const Object& root = other.GetObject();
  for (std::size_t i = 0; i < events.size(); ++i) {
    Component* target = events[i].target;
    if (!target) continue;
    if (auto children = ChildPath(root, &target->GetObject())) {
      places_.push_back({i, std::move(*children), ComponentIndex(target->GetObject(), target)});
      events[i].target = nullptr;
    }
  }
}

void Animation::Awake() {
  for (const Place& place : places_) {
    const Object* object = &GetObject();
    for (int child : place.children) object = object->Children()[child].get();
    events[place.event].target = object->Components()[place.component].get();
  }
  places_.clear();
}

void Animation::OnEnable() {
  start_ = Time::time();
  elapsed_ = 0;
  begun_ = false;
}

void Animation::Update() {
  const double before = elapsed_;
  const bool first = !begun_;
  begun_ = true;
  elapsed_ = std::min(Time::time() - start_, static_cast<double>(length));
  for (const AnimationEvent& event : events) {
    const bool passed =
        event.time <= elapsed_ + kTimeEpsilon && (first || event.time > before + kTimeEpsilon);
    if (passed && event.target) event.call(*event.target);
    // An event may remove or hide this object: the rest of the clip stops with it.
    if (!IsActiveAndEnabled()) return;
  }
}

}  // namespace engine
