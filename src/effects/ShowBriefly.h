#pragma once
// A short confirmation ("Copied", "Opening..."): Show makes the object appear, and after
// `seconds` of unscaled time it fades out over `fade` seconds and hides again. Showing it while it
// shows starts the time afresh. For buttons whose effect happens outside the app (the clipboard,
// a browser), where nothing on the screen would say that the press did something. A toast belongs
// to the panel it was shown over: leaving that panel hides it at once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
}

namespace velmora {

class ShowBriefly : public engine::Behaviour<ShowBriefly> {
 public:
  float seconds = 1.5f;
  float fade = 0.3f;
  // The panels it may be shown over; the one showing at Show is its own.
  std::vector<engine::Object*> panels;

  void Show();

 protected:
  void Update() override;

 private:
  // Every graphic of the object: the label and its backing.
  void FadeTo(float alpha, float duration);
  engine::Sequence ShowIE();

  engine::Object* shownOver_ = nullptr;
};

}  // namespace velmora
