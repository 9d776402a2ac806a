#pragma once
// The keyboard on the desktop: Tab / Shift+Tab and the arrow keys move a focus between the live,
// usable buttons, toggles and sliders in reading order (rows from the top, each row from the
// left), wrapping at the ends; Enter and Space press the focused control. Left and Right move a
// focused slider by one step, choose the neighbour of a toggle in a group, and turn a lone toggle
// off and on. A ring object is laid over the focused control while there is one. Escape is left
// to the app (it is the back key). While a scroll view shows, up and down scroll it instead.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Object;
class Scene;
class Selectable;

// The live, usable controls in reading order (rows from the top, each row from the left): the
// order the keyboard's focus visits them, and a screen reader's.
std::vector<Selectable*> FocusOrder(const Scene& scene);

class KeyboardFocus : public Behaviour<KeyboardFocus> {
 public:
  // Shown over the focused control, hidden without focus; a child of a screen-filling root.
  Object* ring = nullptr;
  // How far the ring stands off the control's edges, in layout units.
  float ringPadding = 6;

  // The focused control, if it is still live and usable (a panel change drops the focus).
  Selectable* Focused() const;
  // The controls the focus visits, in order.
  std::vector<Selectable*> Order() const;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  void Move(int step);
  void Arrow(int direction);
  void Press();
  void PlaceRing();

  Selectable* focused_ = nullptr;
};

}  // namespace engine
