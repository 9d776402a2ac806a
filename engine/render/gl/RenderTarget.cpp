/*
 * Keeps one texture and the framebuffer it is attached to, both created on the first Make and
 * reused after that. A later Make only gives the same texture new storage, so Texture() keeps its
 * id across resizes.
 */
#include "engine/render/gl/RenderTarget.h"

namespace engine {

RenderTarget::~RenderTarget() {
  if (texture_) gl_.DeleteTextures(1, &texture_);
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
}

bool RenderTarget::Make(int width, int height) {
  GLint previous = 0;
  // The caller's framebuffer is put back at the end, so remaking a target mid-frame does not
  // redirect later draws. The texture binding is not restored.
  gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!texture_) gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There is only level 0, and GL's default minifying filter would want mipmaps.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (!framebuffer_) gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  width_ = width;
  height_ = height;
  return complete;
}

}  // namespace engine
