#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/Layers.h"
#include "engine/render/gl/ProgramBinaries.h"
#include "engine/render/gl/Programs.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SizedGlyphTexture.h"
#include "engine/render/gl/Textures.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Made in the order declared; torn down the other way, while the GL functions are there.
struct GlRenderer::State {
  GlFunctions gl;
  GLuint buffer = 0;
  std::unique_ptr<Programs> programs;
  std::unique_ptr<Textures> textures;
  std::unique_ptr<SizedGlyphTexture> sized;
  std::unique_ptr<Layers> layers;
  std::unique_ptr<RenderTarget> picture;  // made on the first DrawPicture
  GLint screen = 0;                       // the window's framebuffer
  bool warm = false;                      // a first draw was made (WarmUp)
  // The frame's vertices (glyph quads pointed at the sized glyphs, the layers' covers appended),
  // and per command: its glyphs come from the sized glyphs, how it looks.
  std::vector<DrawVertex> vertices;
  std::vector<bool> sizedCommands;
  std::vector<Look> looks;
  // The GL state between two draws.
  Program* current = nullptr;
  bool blending = true;

  ~State() {
    if (buffer) gl.DeleteBuffers(1, &buffer);
  }

  Look LookOf(const DrawList& list, std::size_t i) {
    const DrawCommand& command = list.commands[i];
    Look look;
    Program* program = programs->For(command);
    look.program = program ? program : &programs->Ui();
    if (command.material) look.floats = command.material->Floats();
    look.texture = sizedCommands[i] ? sized->Texture() : textures->Of(command.texture);
    return look;
  }

  void Draw(const DrawList& list, std::size_t i, float time) {
    const DrawCommand& command = list.commands[i];
    const Look& look = looks[i];
    if (look.program != current) {
      current = look.program;
      gl.UseProgram(current->id);
      gl.Uniform2f(current->screenScale, 2 / Screen::window.x, 2 / Screen::window.y);
      gl.Uniform1i(current->texture, 0);
      gl.Uniform1f(current->time, time);
    }
    for (const auto& [name, value] : look.floats) {
      auto it = current->uniforms.find(name);
      if (it == current->uniforms.end())
        it =
            current->uniforms.emplace(name, gl.GetUniformLocation(current->id, name.c_str())).first;
      gl.Uniform1f(it->second, value);
    }
    gl.BindTexture(GL_TEXTURE_2D, look.texture);
    // Every command blends, the opaque background too (the same pixels): llvmpipe builds its
    // drawing code apart for blending or not, and the background then draws with what the
    // warm-up built. That is about 20 ms of a first start's first frame (with Mesa's shader cache
    // empty: 2.05-2.09x the cold bare quad before, 1.76-1.79x after, bench_goals cold offscreen);
    // a warm first frame pays about 0.3 ms more for blending the background.
    if (!blending) {
      blending = true;
      gl.Enable(GL_BLEND);
    }
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(command.firstVertex),
                  static_cast<GLsizei>(command.vertexCount));
  }

  // Streams the vertices into the buffer and points the attributes at them.
  void UseVertices(const DrawVertex* data, std::size_t count) {
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(DrawVertex)), data,
                  GL_STREAM_DRAW);
    for (GLuint i = 0; i < std::size(kVertexAttributes); ++i) {
      gl.EnableVertexAttribArray(i);
      // GL ES 2 takes the offset into the bound buffer as a pointer.
      gl.VertexAttribPointer(i, kVertexAttributes[i].size, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                             reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
                                 kVertexAttributes[i].offset));
    }
    gl.ActiveTexture(GL_TEXTURE0);
  }

  // The GL state, programs, textures, glyphs and looks of the list's commands, drawn at
  // `pixelsPerUnit`.
  void Prepare(const DrawList& list, float pixelsPerUnit) {
    gl.Enable(GL_BLEND);
    BlendStraightAlpha(gl);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    textures->StartDecodes(list);
    programs->BuildFor(list);
    if (!warm) WarmUp();
    warm = true;
    sized->Place(list, pixelsPerUnit, vertices, sizedCommands);
    looks.clear();
    for (std::size_t i = 0; i < list.commands.size(); ++i) looks.push_back(LookOf(list, i));
  }

  // A software renderer (llvmpipe) builds its drawing code for a program at the program's first
  // draw: the triangle set-up alone takes some 7 ms. One empty triangle drawn before the first
  // frame's pictures are waited for has it built while they decode, not after.
  void WarmUp() {
    const DrawVertex empty[3] = {};
    UseVertices(empty, std::size(empty));
    gl.UseProgram(programs->Ui().id);
    gl.BindTexture(GL_TEXTURE_2D, textures->White());
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
  }
};

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(ProcLoader load, bool es, std::string& error,
                                               std::string programFolder) {
  auto state = std::make_unique<State>();
  GlFunctions& gl = state->gl;
  std::string missing;
  if (!gl.Load(load, missing)) {
    error = "the GL context lacks " + missing;
    return nullptr;
  }
  state->programs = std::make_unique<Programs>(
      gl, es, ProgramBinaries::Open(gl, load, es, std::move(programFolder)));
  if (!state->programs->Build("ui", error)) return nullptr;
  GLint screen = 0;
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  state->screen = screen;
  gl.GenBuffers(1, &state->buffer);
  state->textures = std::make_unique<Textures>(gl);
  state->sized = std::make_unique<SizedGlyphTexture>(gl, *state->textures);
  state->layers = std::make_unique<Layers>(gl, *state->programs, screen, gl.HasFramebuffers());
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

void GlRenderer::Render(const DrawList& list, const Viewport& viewport, float time) {
  State& s = *state_;
  GlFunctions& gl = s.gl;
  gl.Viewport(0, 0, viewport.drawableWidth, viewport.drawableHeight);
  s.Prepare(list, static_cast<float>(viewport.width) / Screen::window.x);
  const Layers::Plan plan = s.layers->Make(list, s.looks, s.vertices, viewport);
  if (!plan.back) {
    gl.ClearColor(kClearColour[0], kClearColour[1], kClearColour[2], 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
  }
  gl.Viewport(viewport.x, viewport.y, viewport.width, viewport.height);
  if (list.commands.empty()) return;

  s.UseVertices(s.vertices.data(), s.vertices.size());
  s.current = nullptr;
  s.blending = true;
  const Layers::DrawCommandAt draw = [&](std::uint32_t i) { s.Draw(list, i, time); };
  s.layers->ShowBack(plan, viewport, draw, s.blending);
  s.current = nullptr;  // the copy shader's
  for (std::uint32_t i : plan.middle) s.Draw(list, i, time);
  s.layers->ShowFront(plan, viewport, draw, s.blending);
  s.current = nullptr;
  for (std::uint32_t i : plan.top) s.Draw(list, i, time);
}

void GlRenderer::Flush() {
  state_->gl.Flush();
}

std::string GlRenderer::Description() const {
  auto text = [this](GLenum name) {
    const GLubyte* s = state_->gl.GetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

bool GlRenderer::DrawPicture(const DrawList& list, int width, int height, float time, Pixels& out) {
  State& s = *state_;
  GlFunctions& gl = s.gl;
  if (!gl.HasFramebuffers() || width <= 0 || height <= 0) return false;
  GLint largest = 0;
  gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (width > largest || height > largest) return false;
  if (!s.picture) s.picture = std::make_unique<RenderTarget>(gl);
  if (!s.picture->Is(width, height) && !s.picture->Make(width, height)) return false;
  s.picture->Bind();
  gl.Viewport(0, 0, width, height);
  gl.ClearColor(kClearColour[0], kClearColour[1], kClearColour[2], 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  s.Prepare(list, static_cast<float>(width) / Screen::window.x);
  if (!list.commands.empty()) {
    s.UseVertices(s.vertices.data(), s.vertices.size());
    s.current = nullptr;
    s.blending = true;
    for (std::size_t i = 0; i < list.commands.size(); ++i) s.Draw(list, i, time);
    s.current = nullptr;
  }
  out = ReadPixels(width, height);
  gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.screen));
  return true;
}

Pixels GlRenderer::ReadPixels(int width, int height) {
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> bottomUp(pixels.rgba.size());
  state_->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  state_->gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[(height - 1 - y) * row], row, &pixels.rgba[y * row]);
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  return pixels;
}

}  // namespace engine
