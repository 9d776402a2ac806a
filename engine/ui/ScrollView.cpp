#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The span of the drag that sets the release's speed: the finger's last moments, not the whole
// drag.
constexpr double kSpeedWindow = 0.1;
// Below this a fling has come to rest, layout units per second.
constexpr float kRestSpeed = 8;

bool Usable(const ScrollView& view) {
  return view.IsActiveAndEnabled() && view.Interactable();
}

}  // namespace

float ScrollView::MaxOffset() const {
  if (!content) return 0;
  return std::max(0.0f, RectSize(*content).y - RectSize(GetObject()).y);
}

void ScrollView::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  Place();
}

void ScrollView::ScrollBy(float delta) {
  velocity_ = 0;
  SetOffset(offset_ + delta);
}

void ScrollView::BeginDrag(Vec2 point) {
  dragging_ = true;
  velocity_ = 0;
  dragStartOffset_ = offset_;
  dragStartY_ = point.y;
  samples_.assign(1, {Time::unscaledTime(), offset_});
}

void ScrollView::Drag(Vec2 point) {
  if (!dragging_) return;
  // The content follows the finger: a drag upwards (y grows) brings later rows in.
  SetOffset(dragStartOffset_ + (point.y - dragStartY_));
  const double now = Time::unscaledTime();
  samples_.push_back({now, offset_});
  while (samples_.size() > 2 && now - samples_[1].at >= kSpeedWindow) samples_.pop_front();
}

void ScrollView::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  velocity_ = 0;
  if (samples_.size() >= 2) {
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    // A finger held still before lifting leaves the list where it is.
    if (last.at > first.at && Time::unscaledTime() - last.at < kSpeedWindow)
      velocity_ = static_cast<float>((last.offset - first.offset) / (last.at - first.at));
  }
  samples_.clear();
}

ScrollView* ScrollView::At(Scene& scene, Vec2 point) {
  ScrollView* found = nullptr;
  for (ScrollView* view : scene.FindActiveComponents<ScrollView>())
    if (Usable(*view) && PointerInput::Contains(view->GetObject(), point)) found = view;
  return found;
}

ScrollView* ScrollView::Around(Object& object) {
  for (Object* o = &object; o; o = o->Parent())
    if (auto* view = o->GetComponent<ScrollView>(); view && Usable(*view)) return view;
  return nullptr;
}

void ScrollView::OnEnable() {
  velocity_ = 0;
  dragging_ = false;
  SetOffset(offset_);
}

void ScrollView::Update() {
  if (Interactable()) {
    if (Input::GetKeyDown(KeyCode::DownArrow)) ScrollBy(keyStep);
    if (Input::GetKeyDown(KeyCode::UpArrow)) ScrollBy(-keyStep);
  }
  if (velocity_ != 0 && !dragging_) {
    const float dt = Time::unscaledDeltaTime();
    SetOffset(offset_ + velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kRestSpeed || offset_ <= 0 || offset_ >= MaxOffset()) velocity_ = 0;
  }
  Place();
}

void ScrollView::Place() {
  if (!content) return;
  content->localPosition.y = offset_;
  // Rows are laid from the content's top down: a row shows while any of it is in the rect.
  const float height = RectSize(GetObject()).y;
  for (const auto& row : content->Children()) {
    if (row->IsRemoved()) continue;
    const float top = -row->localPosition.y - (1 - row->rect.pivot.y) * RectSize(*row).y;
    const float bottom = top + RectSize(*row).y;
    const bool inView = bottom > offset_ && top < offset_ + height;
    if (row->ActiveSelf() != inView) row->SetActive(inView);
  }
}

}  // namespace engine
