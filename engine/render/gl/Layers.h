#pragma once
// Kept layers: most frames differ from the last only in a few commands (drifting sparks, a shine,
// the count), so the parts of a frame that did not change since the last are kept as pictures in
// two render targets and copied instead of drawn again. This is what makes an idle frame cheap
// on a software renderer: drawn whole, the Title panel's frame is about 17 ms of llvmpipe work;
// with the layers the idle Title costs about 1.2x the CPU of one full-screen quad at the same
// rate (bench_goals idle).
//
// The commands before the first that changed make the back layer, copied whole and opaque; that
// first one is drawn over it; the unchanged ones after it make the front layer, copied (with its
// alpha multiplied in) only over the 32-pixel cells it drew in. A later command that changed, or
// that overlaps one drawn on top, is drawn on top of the front layer, in order: the pixels are the
// same, since nothing of the front layer that comes after one of those overlaps it. A shader that
// reads uTime counts as changed at every frame. Where the GL has no framebuffer objects, or the
// copy shader does not build, every frame is drawn whole.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine {

struct Program;
class Programs;

// What the screen is cleared to: whatever no object covers shares the background's darkest tone.
inline constexpr float kClearColour[3] = {0.027f, 0.02f, 0.063f};

// How a command draws, besides its vertices: a command that looks as it did over the same
// vertices draws the same pixels.
struct Look {
  Program* program = nullptr;
  GLuint texture = 0;
  std::vector<std::pair<std::string, float>> floats;  // the material's
  friend bool operator==(const Look&, const Look&) = default;
};

// The blending every command draws with: straight alpha, the destination's alpha accumulated.
inline void BlendStraightAlpha(const GlFunctions& gl) {
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

class Layers {
 public:
  using Viewport = GlRenderer::Viewport;
  // Draws the list's command of that index as the frame does.
  using DrawCommandAt = std::function<void(std::uint32_t)>;

  // `screen` is the window's framebuffer; `available`: the GL has framebuffer objects.
  Layers(const GlFunctions& gl, Programs& programs, GLint screen, bool available);

  // What a frame draws from its layers and what as it comes.
  struct Plan {
    bool back = false, front = false;
    std::vector<std::uint32_t> middle, top;  // drawn after the back layer, after the front
    GLint backFirst = 0, frontFirst = 0;     // their cover's first vertex
  };
  // Compares the frame with the last. `vertices` are the frame's (glyphs placed), `looks` its
  // commands'; the layers' covers are appended to `vertices`.
  Plan Make(const DrawList& list, const std::vector<Look>& looks, std::vector<DrawVertex>& vertices,
            const Viewport& viewport);
  // Shows the back (or front) layer the plan uses: drawn into first where it changed, then
  // copied onto the screen. The GL's program is then the copy shader's; `blending` follows.
  void ShowBack(const Plan& plan, const Viewport& viewport, const DrawCommandAt& draw,
                bool& blending);
  void ShowFront(const Plan& plan, const Viewport& viewport, const DrawCommandAt& draw,
                 bool& blending);

 private:
  struct Layer {
    explicit Layer(const GlFunctions& gl) : target(gl) {}
    RenderTarget target;
    std::vector<std::uint32_t> commands;  // as drawn into it, by their place in the list
    bool valid = false;
    std::vector<DrawVertex> cover;  // quads over the pixels it drew, centred drawable pixels
  };
  bool Prepare(Layer& layer, const Viewport& viewport);
  std::vector<DrawVertex> Cover(const DrawList& list, const std::vector<DrawVertex>& vertices,
                                const Layer& layer, const Viewport& viewport) const;
  void Show(Layer& layer, GLint first, GLsizei count, bool opaque, const Viewport& viewport,
            const DrawCommandAt& draw, bool& blending);

  const GlFunctions& gl_;
  Programs& programs_;
  GLint screen_;
  bool available_;  // framebuffer objects and the copy shader work
  Layer back_, front_;
  // The last frame, to compare with.
  std::vector<Look> lastLooks_;
  std::vector<DrawVertex> lastVertices_;
  std::vector<std::uint32_t> lastFirsts_, lastCounts_;
  Viewport lastViewport_;
  Vec2 lastWindow_;
};

}  // namespace engine
