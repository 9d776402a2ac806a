#pragma once
// Scenario commands that move the pointer over several frames, as a finger does:
//
//   drag NAME DX DY    presses at the centre of NAME, moves by DX, DY layout pixels (y down)
//                      over a quarter of a second of frames, and lets go there; prints
//                      "drag NAME hit=CONTROL" (or hit=none) for what took the press

namespace engine {

class ScenarioRunner;

void AddPointerCommands(ScenarioRunner& runner);

}  // namespace engine
