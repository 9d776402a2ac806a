#pragma once
// The component of one time-based value, on its own object under the runtime's: a state machine
// over Init (the catch-up at start-up), Adding (regenerating) and Full.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "lives/TimeBasedValue.h"
#include "lives/TimeServerHandler.h"

namespace velmora {

class VitalonValueBehaviour : public engine::Behaviour<VitalonValueBehaviour> {
 public:
  enum class State { Init = 0, Adding = 1, Full = 2 };

  VitalonValueBehaviour() = default;
  // A copy is not wired to any value: only CustomInit wires one.
  VitalonValueBehaviour(const VitalonValueBehaviour& other);

  std::unique_ptr<TimeServerHandler> TimeServHandler;
  velmora::TimeBasedValue* TimeBasedValue = nullptr;

  // Wires the component to its value and enters Init, which catches up at once.
  void CustomInit(velmora::TimeBasedValue& timeBasedValue);
  // Adds `amount`; with `setTime` the period restarts at `customTime` (-1: now).
  void Add(int amount, bool setTime, std::int64_t customTime);
  // Moves to Adding whatever the outcome (leaving Full restarts the period), then uses.
  bool Use(int amount);
  // Nothing before CustomInit.
  std::optional<State> CurrentState() const { return state_; }

 protected:
  void Update() override;

 private:
  void SetState(State state);
  void Init_Enter();
  void Adding_Tick();
  void Full_Exit();

  std::optional<State> state_;
};

}  // namespace velmora
