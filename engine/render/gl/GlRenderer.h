#pragma once
// The OpenGL ES 2.0 renderer (also runs on a desktop GL 2.1 context): draws a DrawList.
//
// Implements: sprite textures from PNG files, glyphs rasterised at their size on screen, one
// streamed vertex buffer, rounded rects, per-material shaders with their named float properties
// as uniforms, frame read-back for screenshots, pictures drawn offscreen and read back. Not yet:
// clipping masks, texture atlases for sprites.
//
// Its rooms, each a file pair beside this one:
//   GlFunctions   the GL functions, looked up through the context's loader
//   Programs      shaders compiled and linked on first use (the shader files: Programs.h)
//   Textures      sprites, the glyph atlas and the white texture; PictureDecodes.h decodes
//   RenderTarget  a texture drawn into through a framebuffer object
// and its speed mechanisms, each removable on its own, with what it buys in its header:
//   ProgramBinaries    linked programs kept between starts (ProgramCache.h: their files)
//   SizedGlyphTexture  glyphs drawn at their size on screen
//   Layers             the parts of a frame that did not change kept as pictures
// This file is the frame: each command's look, the warm-up draw, the draw loop.
//
// Every float property of a material is set as the uniform of the same name ("_Width" -> uniform
// float _Width), so adding a shader is adding one .frag file. Each shader also gets: uTexture
// (sampler2D), uTime (seconds), and the varyings of default.vert (vUV, vColor, vLocal, vHalfSize,
// vRadius). Without a material, quads draw with "ui", or "rounded" where they have rounded corners
// (the corner mask costs a software renderer dearly, so plain quads skip it).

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
  // Draws the list whole (Screen::window filling the picture) into a framebuffer of its own of
  // `width` x `height` pixels and reads it back, opaque; the window's frame is left as it was.
  // False where the GL has no framebuffer objects or cannot make one that large.
  bool DrawPicture(const DrawList& list, int width, int height, float time, Pixels& out);

 private:
  struct State;
  explicit GlRenderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
