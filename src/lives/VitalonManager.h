#pragma once
// The lives facade: the only entry point other parts of the app use. Adds and uses through the
// running VitalonBehaviour; reads the table directly, so reading needs no runtime.

#include "engine/core/Event.h"
#include "lives/TimeBasedValue.h"
#include "lives/TimeSpan.h"
#include "lives/TimeValue.h"

namespace velmora {

class VitalonManager {
 public:
  VitalonManager() = delete;

  // Raised with the new amount by every Add and every successful Use of a value.
  static inline engine::Event<int, const TimeBasedValue&> OnAmountChanged;
  // Raised by the online check, about once a second while a value regenerates.
  static inline engine::Event<TimeSpan, const TimeBasedValue&> OnTimeLeftChanged;

  // Adds without restarting the period. Without a running VitalonBehaviour nothing is added and
  // an error is logged.
  static void Add(TimeValue type, int amount);
  // False when too little is left, and (with an error logged) when no VitalonBehaviour runs.
  static bool Use(TimeValue type, int amount);
  static int GetAmount(TimeValue timeValue);
  static int GetMaxAmount(TimeValue timeValue);
  // The share of the period still to run, in steps of 0.01: 1 right after a unit was added, 0 at
  // the due second.
  static float ConvertToSliderValue(TimeSpan timeLeft, const TimeBasedValue& timeBasedValue);

  // Puts every static of lives back as a fresh process has it: no listeners, no registered
  // runtime, the clock unread, the table unbuilt. For tests, which run several scenes in one
  // process; the app never calls it. (SecurePrefs keeps its state: each runtime initialises it.)
  static void ResetForTests();
};

}  // namespace velmora
