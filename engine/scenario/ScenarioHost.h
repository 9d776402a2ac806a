#pragma once
// What runs the frames a scenario asks for: the headless backend on its virtual clock, or the
// window backend at the real pace.

#include <string_view>

namespace engine {

class PointerInput;
class Scene;

class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;
  virtual void RunFrame(Scene& scene) = 0;
  // The device clock moves on by `seconds` while no frame runs.
  virtual void Sleep(double seconds) = 0;
  virtual int Fps() const = 0;
  virtual bool QuitRequested() const = 0;
  // Prints "t=SECONDS line".
  virtual void Print(std::string_view line) = 0;
  // The pointer a window's mouse and touch drive, so that taps take the same path; a host without
  // one lets the runner keep its own.
  virtual PointerInput* Pointer() { return nullptr; }
};

}  // namespace engine
