#pragma once
// A texture that draws go into instead of the window, through a framebuffer object (GL ES 2.0,
// GL 3.0; where the GL lacks them, GlFunctions::HasFramebuffers() is false and none can be made).
// The kept layers draw into two (Layers.h); a picture made offscreen takes one of its own.

#include "engine/render/gl/GlFunctions.h"

namespace engine {

class RenderTarget {
 public:
  explicit RenderTarget(const GlFunctions& gl) : gl_(gl) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes (or remakes) it `width` x `height` pixels, RGBA, sampled pixel for pixel; its content is
  // undefined until drawn. False when the GL cannot draw into such a texture.
  bool Make(int width, int height);
  bool Is(int width, int height) const {
    return framebuffer_ && width_ == width && height_ == height;
  }
  // Draws go into it until another framebuffer is bound (the window's is `screen`).
  void Bind() const { gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
  GLuint Texture() const { return texture_; }

 private:
  const GlFunctions& gl_;
  GLuint texture_ = 0, framebuffer_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
