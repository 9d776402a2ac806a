#pragma once
// SDL2, loaded when the first SDL function is called (SdlLibrary.cpp).

namespace engine {

// Starts loading the library on a thread of its own; the first SDL call then waits for it. A
// process that is sure to open a window calls it as early as it can.
void LoadSdlAhead();

}  // namespace engine
