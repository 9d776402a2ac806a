/*
 * Compares each command with the one at the same index in the previous frame, and sorts the frame
 * into two cached pictures and the commands drawn directly. Make has to run first: it decides the
 * split, marks which pictures still hold and appends their copy quads to the frame's vertices, so
 * these can be uploaded only afterwards. ShowBack and ShowFront then go through Show, which
 * redraws a picture only if Make left it invalid. A render target or copy shader that fails turns
 * the layers off for good.
 */
#include "engine/render/gl/Layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/gl/Programs.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Where some quads fall in the drawable, pixels from its bottom left.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The tests are strict, so boxes that only share an edge do not overlap, and the inverted box
  // PixelBox gives for no vertices overlaps nothing.
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where `count` vertices from `v` fall in the drawable.
Box PixelBox(const DrawVertex* v, std::size_t count, const GlRenderer::Viewport& viewport) {
  Box box{1e30f, 1e30f, -1e30f, -1e30f};
  for (const DrawVertex* end = v + count; v != end; ++v) {
    // Positions are centred on the window: with a window 800 wide and a viewport at x 100, 400
    // wide, position 200 gives 100 + (0.25 + 0.5) * 400 = 400.
    const float x = viewport.x + (v->position.x / Screen::window.x + 0.5f) * viewport.width;
    const float y = viewport.y + (v->position.y / Screen::window.y + 0.5f) * viewport.height;
    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
  }
  return box;
}

// A rect of the drawable as two triangles of the copy shader: centred pixels, and the layer's
// texel under each.
void AddCover(std::vector<DrawVertex>& out, Box b, const GlRenderer::Viewport& viewport) {
  const float w = static_cast<float>(viewport.drawableWidth);
  const float h = static_cast<float>(viewport.drawableHeight);
  const Vec2 corners[4] = {{b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}, {b.x0, b.y0}};
  for (int i : {0, 1, 2, 2, 3, 0}) {
    DrawVertex v{};
    v.position = {corners[i].x - w / 2, corners[i].y - h / 2};
    // The layer's texture has the drawable's size, so each pixel lands on its own texel. In a
    // drawable 800 wide, x = 800 becomes position 400 and u = 1.
    v.uv = {corners[i].x / w, corners[i].y / h};
    v.color = {1, 1, 1, 1};
    out.push_back(v);
  }
}

}  // namespace

Layers::Layers(const GlFunctions& gl, Programs& programs, GLint screen, bool available)
    : gl_(gl), programs_(programs), screen_(screen), available_(available), back_(gl), front_(gl) {}

// The cells of a 32-pixel grid that the layer's quads touch, as rows of rects: a layer is copied
// only where it drew.
std::vector<DrawVertex> Layers::Cover(const DrawList& list, const std::vector<DrawVertex>& vertices,
                                      const Layer& layer, const Viewport& viewport) const {
  constexpr int kCell = 32;
  const int columns = (viewport.drawableWidth + kCell - 1) / kCell;
  const int rows = (viewport.drawableHeight + kCell - 1) / kCell;
  std::vector<bool> touched(static_cast<std::size_t>(columns) * rows);
  auto cell = [](float pixel, int limit) {
    // Clamped, so that a quad partly outside the drawable marks border cells instead of indexing
    // outside the grid.
    return std::clamp(static_cast<int>(std::floor(pixel / kCell)), 0, limit - 1);
  };
  for (std::uint32_t i : layer.commands) {
    const DrawCommand& c = list.commands[i];
    for (std::uint32_t q = 0; q + 6 <= c.vertexCount; q += 6) {
      // A pixel's margin: edges are shaded out to the pixels they touch.
      const Box b = PixelBox(&vertices[c.firstVertex + q], 6, viewport);
      // A quad from x 32 to 64 marks columns 0 to 2, since 31 falls in cell 0 and 65 in cell 2.
      for (int y = cell(b.y0 - 1, rows); y <= cell(b.y1 + 1, rows); ++y)
        for (int x = cell(b.x0 - 1, columns); x <= cell(b.x1 + 1, columns); ++x)
          touched[static_cast<std::size_t>(y) * columns + x] = true;
    }
  }
  std::vector<DrawVertex> cover;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns;) {
      if (!touched[static_cast<std::size_t>(y) * columns + x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < columns && touched[static_cast<std::size_t>(y) * columns + x]) ++x;
      // One rect for each run of touched cells in a row, cut at the drawable's edge so that
      // texture coordinates do not pass 1.
      AddCover(cover,
               {static_cast<float>(start * kCell), static_cast<float>(y * kCell),
                static_cast<float>(std::min(x * kCell, viewport.drawableWidth)),
                static_cast<float>(std::min((y + 1) * kCell, viewport.drawableHeight))},
               viewport);
    }
  return cover;
}

// The layer's target at the drawable's size; false (and no layers from then on) when the GL
// cannot draw into a texture.
bool Layers::Prepare(Layer& layer, const Viewport& viewport) {
  const int w = viewport.drawableWidth, h = viewport.drawableHeight;
  if (layer.target.Is(w, h)) return true;
  // A target of another size does not hold the picture, so it is redrawn even if the commands
  // match.
  layer.valid = false;
  if (layer.target.Make(w, h)) return true;
  LogError("renderer: cannot draw into a texture here; every frame is drawn whole");
  available_ = false;
  return false;
}

Layers::Plan Layers::Make(const DrawList& list, const std::vector<Look>& looks,
                          std::vector<DrawVertex>& vertices, const Viewport& viewport) {
  const std::size_t n = list.commands.size();
  Plan plan;
  std::vector<std::uint32_t> backCommands, frontCommands;
  if (available_) {
    const bool sameScreen = viewport == lastViewport_ && Screen::window == lastWindow_;
    auto changed = [&](std::size_t i) {
      // The order of the tests matters: the index check guards the last frame's arrays, and the
      // counts must be equal before the bytes of both ranges are compared. A time location of 0 or
      // more means the shader uses uTime.
      const DrawCommand& c = list.commands[i];
      return !sameScreen || i >= lastLooks_.size() || looks[i] != lastLooks_[i] ||
             looks[i].program->time >= 0 || c.vertexCount != lastCounts_[i] ||
             std::memcmp(&vertices[c.firstVertex], &lastVertices_[lastFirsts_[i]],
                         c.vertexCount * sizeof(DrawVertex)) != 0;
    };
    std::size_t first = 0;
    while (first < n && !changed(first)) backCommands.push_back(first++);
    if (first < n) plan.middle.push_back(static_cast<std::uint32_t>(first));
    std::vector<Box> moving;
    // If commands 2 and 4 of 0 to 5 changed and 5 overlaps 4, then 0 and 1 go to the back, 2 to
    // the middle, 3 to the front, 4 and 5 to the top. Command 2 is not added to moving, because
    // the front layer is copied after it anyway.
    for (std::size_t i = first + 1; i < n; ++i) {
      const DrawCommand& c = list.commands[i];
      const Box box = PixelBox(&vertices[c.firstVertex], c.vertexCount, viewport);
      if (changed(i) || std::any_of(moving.begin(), moving.end(),
                                    [&](const Box& m) { return m.Overlaps(box); })) {
        plan.top.push_back(static_cast<std::uint32_t>(i));
        moving.push_back(box);
      } else {
        frontCommands.push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
  lastLooks_ = looks;
  lastVertices_ = vertices;
  lastFirsts_.clear();
  lastCounts_.clear();
  for (const DrawCommand& c : list.commands) {
    lastFirsts_.push_back(c.firstVertex);
    lastCounts_.push_back(c.vertexCount);
  }
  lastViewport_ = viewport;
  lastWindow_ = Screen::window;

  // The copy shader is built when a layer is first used (not on the first frame).
  if (available_ && (!backCommands.empty() || !frontCommands.empty()) && !programs_.Find("copy")) {
    available_ = false;
    backCommands.clear();
    frontCommands.clear();
  }
  plan.back = !backCommands.empty() && Prepare(back_, viewport);
  plan.front = !frontCommands.empty() && Prepare(front_, viewport);
  // Prepare may have failed for one layer only; the whole plan is reset, since that layer's
  // commands would otherwise be drawn nowhere.
  if (!available_) {
    plan = {};
    for (std::size_t i = 0; i < n; ++i) plan.middle.push_back(static_cast<std::uint32_t>(i));
  }
  auto use = [&](Layer& layer, bool used, std::vector<std::uint32_t>& commands) {
    // A picture holds only if the same commands were in it last frame. A layer left out of one
    // frame becomes invalid, because changes are measured against the previous frame alone.
    layer.valid = used && layer.valid && layer.commands == commands;
    layer.commands = used ? std::move(commands) : std::vector<std::uint32_t>();
  };
  use(back_, plan.back, backCommands);
  use(front_, plan.front, frontCommands);
  if (plan.back) {
    plan.backFirst = static_cast<GLint>(vertices.size());
    AddCover(vertices,
             {0, 0, static_cast<float>(viewport.drawableWidth),
              static_cast<float>(viewport.drawableHeight)},
             viewport);
  }
  if (plan.front) {
    // Cover reads front_.commands, which use has just set. A layer that is still valid keeps its
    // cover, as its quads have not moved.
    if (!front_.valid) front_.cover = Cover(list, vertices, front_, viewport);
    plan.frontFirst = static_cast<GLint>(vertices.size());
    vertices.insert(vertices.end(), front_.cover.begin(), front_.cover.end());
  }
  return plan;
}

void Layers::ShowBack(const Plan& plan, const Viewport& viewport, const DrawCommandAt& draw,
                      bool& blending) {
  if (plan.back) Show(back_, plan.backFirst, 6, true, viewport, draw, blending);
}

void Layers::ShowFront(const Plan& plan, const Viewport& viewport, const DrawCommandAt& draw,
                       bool& blending) {
  if (plan.front)
    Show(front_, plan.frontFirst, static_cast<GLsizei>(front_.cover.size()), false, viewport, draw,
         blending);
}

// Draws the layer's commands into it where they changed, over the clear colour (opaque) or
// nothing, then copies it onto the screen where it drew: whole when opaque, else over what is
// there (its colours are already multiplied by their alpha, as blending left them).
void Layers::Show(Layer& layer, GLint first, GLsizei count, bool opaque, const Viewport& viewport,
                  const DrawCommandAt& draw, bool& blending) {
  if (!layer.valid) {
    layer.target.Bind();
    opaque ? gl_.ClearColor(kClearColour[0], kClearColour[1], kClearColour[2], 1)
           : gl_.ClearColor(0, 0, 0, 0);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    for (std::uint32_t i : layer.commands) draw(i);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen_));
    layer.valid = true;
  }
  // Make leaves a layer in the plan only once Find has returned this shader, so the pointer is not
  // null here.
  const Program& copy = *programs_.Find("copy");
  gl_.Viewport(0, 0, viewport.drawableWidth, viewport.drawableHeight);
  gl_.UseProgram(copy.id);
  gl_.Uniform2f(copy.screenScale, 2.0f / viewport.drawableWidth, 2.0f / viewport.drawableHeight);
  gl_.Uniform1i(copy.texture, 0);
  gl_.BindTexture(GL_TEXTURE_2D, layer.target.Texture());
  // The flag mirrors the GL's blend state; when it equals opaque it is the wrong way round, as an
  // opaque copy needs blending off.
  if (blending == opaque) {
    blending = !opaque;
    blending ? gl_.Enable(GL_BLEND) : gl_.Disable(GL_BLEND);
  }
  // Half-transparent white is held in the layer as 0.5 with alpha 0.5; multiplying by alpha again
  // would make it 0.25, hence GL_ONE for the source.
  if (!opaque)
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.DrawArrays(GL_TRIANGLES, first, count);
  if (!opaque) BlendStraightAlpha(gl_);
  gl_.Viewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

}  // namespace engine
