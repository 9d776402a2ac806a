#pragma once
// GL contexts that share the window's textures, made on other threads, where SDL's GL runs on EGL
// (its offscreen, Wayland and KMS drivers): the renderer uploads the first frame's pictures in one
// while the window's context builds its drawing code.

#include "engine/render/gl/GlRenderer.h"

namespace engine {

// Needs the window's context current on the calling thread. Empty where SDL's GL is not EGL's
// (X11 uses GLX) or EGL cannot make a context current without a surface.
GlRenderer::ShareContext EglShareContext(bool es);

}  // namespace engine
