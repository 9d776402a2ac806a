#include "lives/VitalonValueBehaviour.h"

#include "lives/SecurePrefs.h"
#include "lives/TimeServer.h"
#include "lives/VitalonBehaviour.h"

namespace velmora {

VitalonValueBehaviour::VitalonValueBehaviour(const VitalonValueBehaviour& other)
    : engine::Behaviour<VitalonValueBehaviour>(other) {}

void VitalonValueBehaviour::CustomInit(velmora::TimeBasedValue& timeBasedValue) {
  TimeServHandler = std::make_unique<TimeServerHandler>(*this, timeBasedValue);
  TimeBasedValue = &timeBasedValue;
  SetState(State::Init);
}

void VitalonValueBehaviour::Add(int amount, bool setTime, std::int64_t customTime) {
  // Stored at once, so that a crash neither loses nor refunds a life; the amount and the time
  // together, or a crash between them would count the same period twice at the next start.
  SecurePrefs::Batch([&] {
    const int before = TimeBasedValue->Amount();
    TimeBasedValue->Add(amount);
    if (TimeBasedValue->Amount() != before) TimeBasedValue->SaveAmount();
    if (setTime) TimeBasedValue->SetTimeLastAdded(customTime);
  });
  if (TimeBasedValue->IsFull()) SetState(State::Full);
}

bool VitalonValueBehaviour::Use(int amount) {
  bool used = false;
  // Leaving Full restarts the period: that time and the lowered amount go together.
  SecurePrefs::Batch([&] {
    SetState(State::Adding);
    const int before = TimeBasedValue->Amount();
    used = TimeBasedValue->Use(amount);
    if (TimeBasedValue->Amount() != before) TimeBasedValue->SaveAmount();
  });
  return used;
}

void VitalonValueBehaviour::Update() {
  if (state_ == State::Adding) Adding_Tick();
}

void VitalonValueBehaviour::SetState(State state) {
  if (state_ == state) return;
  if (state_ == State::Full) Full_Exit();
  state_ = state;
  if (state == State::Init) Init_Enter();
}

void VitalonValueBehaviour::Init_Enter() {
  TimeServHandler->CheckAmountAdded(VitalonBehaviour::TimeServ->GetLastClosedTime());
  SetState(TimeBasedValue->Amount() < TimeBasedValue->MaxAmount ? State::Adding : State::Full);
}

void VitalonValueBehaviour::Adding_Tick() {
  if (TimeBasedValue->IsFull()) {
    SetState(State::Full);
    return;
  }
  TimeServHandler->Tick();
}

void VitalonValueBehaviour::Full_Exit() {
  TimeBasedValue->SetTimeLastAdded(-1);
}

}  // namespace velmora
