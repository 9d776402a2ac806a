#pragma once
// The OpenGL ES 2.0 renderer (also runs on a desktop GL 2.1 context): draws a DrawList.
//
// Implements: sprite textures from PNG files (cached by path), glyphs rasterised at their size on
// screen (the family's atlas is drawn and uploaded only for those shown larger than that goes),
// one streamed vertex buffer, rounded rects, per-material shaders with their named float
// properties as uniforms, frame read-back for screenshots, and the parts of a frame that did not
// change since the last kept as pictures in two textures (where the GL has framebuffer objects):
// a frame copies them and draws only what changed, and whatever lies over it (a shader using uTime
// counts as changed at every frame), and linked programs kept from one start to the next as the
// GL's binaries. Not yet: clipping masks, texture atlases for sprites.
//
// Shaders are files in the assets' shaders folder. A material's shader "NAME" is NAME.frag,
// compiled with the dialect's prelude and common.glsl in front, and NAME.vert when there is one
// (default.vert otherwise). Every float property of the material is set as the uniform of the same
// name ("_Width" -> uniform float _Width), so adding a shader is adding one .frag file. Each shader
// also gets: uTexture (sampler2D), uTime (seconds), and the varyings of default.vert (vUV, vColor,
// vLocal, vHalfSize, vRadius). Without a material, quads draw with "ui", or "rounded" where they
// have rounded corners (the corner mask costs a software renderer dearly, so plain quads skip it).
// A shader that does not build is logged once and replaced by "ui".

#include <functional>
#include <memory>
#include <string>

#include "engine/render/ImageFile.h"

namespace engine {

struct DrawList;

class GlRenderer {
 public:
  // Looks up a GL function by name (SDL_GL_GetProcAddress, eglGetProcAddress, ...).
  using ProcLoader = void* (*)(const char* name);
  struct Viewport {
    // Where Screen::window lies in the drawable, pixels.
    int x = 0, y = 0, width = 0, height = 0;
    int drawableWidth = 0, drawableHeight = 0;
    friend bool operator==(const Viewport&, const Viewport&) = default;
  };

  // Needs the context current. `es` picks GLSL ES 1.00, else GLSL 1.20. Returns nullptr and
  // sets `error` when the GL functions or the default shader are missing. With a `programFolder`
  // the linked programs are kept there as the GL's binaries, and a later start loads them instead
  // of compiling (ProgramCache.h).
  static std::unique_ptr<GlRenderer> Create(ProcLoader load, bool es, std::string& error,
                                            std::string programFolder = {});
  ~GlRenderer();

  // Clears the drawable and draws the list into the viewport.
  void Render(const DrawList& list, const Viewport& viewport, float time);
  // Starts drawing what has been queued, without waiting for it.
  void Flush();
  // The GL renderer and version strings, for logs and benchmarks.
  std::string Description() const;
  // The drawable's pixels as last drawn (before the swap), top row first, opaque.
  Pixels ReadPixels(int width, int height);

 private:
  struct State;
  explicit GlRenderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
