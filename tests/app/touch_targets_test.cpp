// Finger-sized controls and readable labels on a phone: the layout is drawn 393 CSS px wide there
// (a common phone, 540 layout px to 393), where a target needs 48 CSS px both ways (66 layout px)
// and a label at least 12 CSS px (16.5 layout px). Every control of every panel, shown or hidden,
// that takes taps, with the touch margin it has; every label, with the smallest size it may shrink
// to.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Harness.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kLayoutPerCssPx = 540.0f / 393.0f;
constexpr float kTargetLayoutPx = 48 * kLayoutPerCssPx;
constexpr float kLabelLayoutPx = 12 * kLayoutPerCssPx;

void Check(const engine::Object& object) {
  for (const auto& component : object.Components()) {
    // A gauge (the time to the next energy point) takes no taps.
    const auto* control = dynamic_cast<const engine::Selectable*>(component.get());
    if (control && control->Interactable()) {
      const engine::Vec2 size = engine::RectSize(object);
      EXPECT_GE(size.x + 2 * control->touchMargin.x, kTargetLayoutPx) << object.Path();
      EXPECT_GE(size.y + 2 * control->touchMargin.y, kTargetLayoutPx) << object.Path();
    }
    if (const auto* label = dynamic_cast<const engine::Text*>(component.get())) {
      const int smallest =
          label->bestFit ? std::min(label->fontSize, label->minSize) : label->fontSize;
      EXPECT_GE(smallest, kLabelLayoutPx) << object.Path();
    }
  }
  for (const auto& child : object.Children()) Check(*child);
}

TEST(TouchTargets, EveryControlIsFingerSizedAndEveryLabelReadableOnAPhone) {
  testing_support::Harness app;
  ASSERT_EQ(app.LoadMain(false), "");
  for (const auto& root : app.scene->Roots()) Check(*root);
  for (const auto& root : app.scene->Templates()) Check(*root);
}

}  // namespace
