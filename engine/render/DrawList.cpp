#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

Color Unusable(const Color& c) {
  const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {grey + (c.r - grey) * 0.2f, grey + (c.g - grey) * 0.2f, grey + (c.b - grey) * 0.2f, c.a};
}

namespace {

class Builder {
 public:
  explicit Builder(DrawList& list) : list_(list) {}

  void Walk(Object& object) {
    if (!object.IsLive()) return;
    for (auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<Image*>(component.get()))
        AddImage(object, *image);
      else if (auto* text = dynamic_cast<Text*>(component.get()))
        AddText(object, *text);
      else if (auto* particles = dynamic_cast<ParticleSystem*>(component.get()))
        AddParticles(object, *particles);
    }
    // A list shows its rows only inside its own rect.
    const Clip outer = clip_;
    if (const auto* list = object.GetComponent<ScrollView>(); list && list->IsActiveAndEnabled())
      clip_ = Intersect(outer, ScreenBox(object));
    // Children may be added while we draw (never by us, but keep to indices like the scene does).
    for (std::size_t i = 0; i < object.Children().size(); ++i) Walk(*object.Children()[i]);
    clip_ = outer;
  }

 private:
  static Color GraphicColor(const Graphic& graphic) {
    Color c = graphic.GetColor();
    if (const Material* m = graphic.GetMaterial()) c = Multiply(c, m->color);
    c.a *= graphic.CrossFadeAlphaValue();
    return c;
  }

  // Starts a command unless the last one already draws with this texture, material and roundness.
  void Use(const std::string& texture, const Material* material, bool rounded = false) {
    auto& commands = list_.commands;
    if (!commands.empty() && commands.back().texture == texture &&
        commands.back().material == material && commands.back().rounded == rounded)
      return;
    DrawCommand command;
    command.texture = texture;
    command.material = material;
    command.rounded = rounded;
    command.firstVertex = static_cast<std::uint32_t>(list_.vertices.size());
    commands.push_back(std::move(command));
  }

  // Screen-space box that what is drawn is cut to; none when `on` is false.
  struct Clip {
    bool on = false;
    Vec2 min, max;
  };

  static Clip ScreenBox(const Object& object) {
    Vec2 min, max;
    LocalRect(object, min, max);
    const Affine2 toScreen = LocalToScreen(object);
    Clip box{true, toScreen.Apply(min), toScreen.Apply(min)};
    for (Vec2 corner : {Vec2{min.x, max.y}, max, Vec2{max.x, min.y}}) {
      const Vec2 p = toScreen.Apply(corner);
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
  }

  static Clip Intersect(const Clip& a, const Clip& b) {
    if (!a.on) return b;
    return {true,
            {std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
  }

  // Cuts an upright quad (its first three corners top-left, top-right, bottom-right, as both the
  // rects and the text mesh give them) to the clip: texture coordinates and the corner mask's
  // local position move with the edges. False when nothing of it is left to draw. Quads turned
  // on the screen are kept whole (a list's rows are upright).
  bool Cut(DrawVertex* v, int count) const {
    if (!clip_.on) return true;
    Vec2 min = v[0].position, max = v[0].position;
    for (int i = 1; i < count; ++i) {
      min = {std::min(min.x, v[i].position.x), std::min(min.y, v[i].position.y)};
      max = {std::max(max.x, v[i].position.x), std::max(max.y, v[i].position.y)};
    }
    if (max.x <= clip_.min.x || min.x >= clip_.max.x || max.y <= clip_.min.y ||
        min.y >= clip_.max.y)
      return false;
    if (min.x >= clip_.min.x && max.x <= clip_.max.x && min.y >= clip_.min.y &&
        max.y <= clip_.max.y)
      return true;
    const DrawVertex &tl = v[0], &tr = v[1], &br = v[2];
    const float w = tr.position.x - tl.position.x, h = tr.position.y - br.position.y;
    if (tl.position.y != tr.position.y || tr.position.x != br.position.x || w <= 0 || h <= 0)
      return true;
    auto per = [](Vec2 a, Vec2 b, float d) { return Vec2{(a.x - b.x) / d, (a.y - b.y) / d}; };
    const Vec2 uvX = per(tr.uv, tl.uv, w), uvY = per(tr.uv, br.uv, h);
    const Vec2 localX = per(tr.local, tl.local, w), localY = per(tr.local, br.local, h);
    for (int i = 0; i < count; ++i) {
      DrawVertex& p = v[i];
      const float dx = std::clamp(p.position.x, clip_.min.x, clip_.max.x) - p.position.x;
      const float dy = std::clamp(p.position.y, clip_.min.y, clip_.max.y) - p.position.y;
      p.position = {p.position.x + dx, p.position.y + dy};
      p.uv = {p.uv.x + uvX.x * dx + uvY.x * dy, p.uv.y + uvX.y * dx + uvY.y * dy};
      p.local = {p.local.x + localX.x * dx + localY.x * dy,
                 p.local.y + localX.y * dx + localY.y * dy};
    }
    return true;
  }

  // Two triangles from four corners given clockwise from the top-left.
  void Quad(const DrawVertex (&corners)[4]) {
    DrawVertex v[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (!Cut(v, 4)) return;
    for (int i : {0, 1, 2, 2, 3, 0}) list_.vertices.push_back(v[i]);
    list_.commands.back().vertexCount += 6;
  }

  // Buttons and toggles tint their own image as a phone's controls do: darker while held down,
  // greyed while not usable.
  static Color ControlTint(const Object& object, Color c) {
    const Selectable* s = object.GetComponent<Button>();
    if (!s) s = object.GetComponent<Toggle>();
    if (!s) return c;
    if (!s->Interactable()) return Unusable(c);
    if (s->pressed) return Multiply(c, {0.78f, 0.78f, 0.78f, 1});
    return c;
  }

  void AddImage(Object& object, Image& image) {
    if (image.outlineWidth > 0) AddOutline(object, image);
    const Color color = ControlTint(object, GraphicColor(image));
    if (color.a <= 0) return;
    const Material* material = image.GetMaterial();
    std::string texture = image.sprite;
    if (texture.empty() && material) texture = material->texture;
    Vec2 min, max;
    LocalRect(object, min, max);
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (image.cover && max.x > min.x && max.y > min.y) {
      // The share of the picture that shows, centred: all of it along the rect's tighter side.
      const float shown = ((max.x - min.x) / (max.y - min.y)) / (Screen::size.x / Screen::size.y);
      if (shown > 1) {
        uvMin.y = (1 - 1 / shown) / 2;
        uvMax.y = 1 - uvMin.y;
      } else {
        uvMin.x = (1 - shown) / 2;
        uvMax.x = 1 - uvMin.x;
      }
    }
    Rect(LocalToScreen(object), min, max, image.cornerRadius, color, texture, material, uvMin,
         uvMax);
  }

  // The ring is a larger rounded rect drawn just behind the image.
  void AddOutline(Object& object, Image& image) {
    Color color = image.outlineColor;
    color.a *= image.CrossFadeAlphaValue();
    color = ControlTint(object, color);
    if (color.a <= 0) return;
    Vec2 min, max;
    LocalRect(object, min, max);
    const float w = image.outlineWidth;
    Rect(LocalToScreen(object), {min.x - w, min.y - w}, {max.x + w, max.y + w},
         image.cornerRadius > 0 ? image.cornerRadius + w : 0, color, std::string(), nullptr);
  }

  // A rect in local space. With rounded corners it is cut into nine cells so that only the four
  // corner cells pay for the corner mask: a software renderer spends most of a frame there.
  void Rect(const Affine2& toScreen, Vec2 min, Vec2 max, float cornerRadius, const Color& color,
            const std::string& texture, const Material* material, Vec2 uvMin = {0, 0},
            Vec2 uvMax = {1, 1}) {
    const Vec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    const Vec2 half{(max.x - min.x) / 2, (max.y - min.y) / 2};
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    auto cell = [&](Vec2 a, Vec2 b, bool rounded) {
      if (b.x - a.x <= 0 || b.y - a.y <= 0) return;
      Use(texture, material, rounded);
      const Vec2 corners[4] = {{a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
      DrawVertex quad[4];
      for (int i = 0; i < 4; ++i) {
        const Vec2 p = corners[i];
        quad[i] = {toScreen.Apply(p),
                   {uvMin.x + (uvMax.x - uvMin.x) * (p.x - min.x) / (max.x - min.x),
                    uvMin.y + (uvMax.y - uvMin.y) * (max.y - p.y) / (max.y - min.y)},
                   color,
                   {p.x - centre.x, p.y - centre.y},
                   half,
                   r};
      }
      Quad(quad);
    };
    if (r <= 0) {
      cell(min, max, false);
      return;
    }
    const float xs[4] = {min.x, min.x + r, max.x - r, max.x};
    const float ys[4] = {min.y, min.y + r, max.y - r, max.y};
    // The plain cross first, then the corners: the cells do not overlap, so the order is free.
    cell({xs[1], ys[0]}, {xs[2], ys[3]}, false);
    cell({xs[0], ys[1]}, {xs[1], ys[2]}, false);
    cell({xs[2], ys[1]}, {xs[3], ys[2]}, false);
    for (int i : {0, 2})
      for (int j : {0, 2}) cell({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, true);
  }

  void AddText(Object& object, Text& text) {
    const Color tint = GraphicColor(text);
    if (tint.a <= 0) return;
    const VertexList& mesh = text.Mesh();
    Vec2 min, max;
    LocalRect(object, min, max);
    // The text mesh is laid out around the rect's centre, the transform is about its pivot.
    const Vec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    const Affine2 toScreen = LocalToScreen(object);
    Use(DrawList::kGlyphAtlas, text.GetMaterial());
    const Color shadow = text.shadowColor;
    // The shadow takes each letter's alpha (the label's fade and rich-text colours included) but
    // its own colour.
    if (shadow.a > 0)
      Glyphs(mesh, toScreen, {centre.x + text.shadowOffset.x, centre.y + text.shadowOffset.y},
             [&](const Color& c) {
               return Color{shadow.r, shadow.g, shadow.b, shadow.a * tint.a * c.a};
             });
    Glyphs(mesh, toScreen, centre, [&](const Color& c) { return Multiply(c, tint); });
  }

  template <class Tint>
  void Glyphs(const VertexList& mesh, const Affine2& toScreen, Vec2 offset, Tint&& tint) {
    for (std::size_t q = 0; q + 6 <= mesh.size(); q += 6) {
      const UIVertex* v = &mesh[q];
      // Spaces, line breaks and tag characters have nothing to show.
      if (v[0].color.a <= 0 || (v[0].position == v[2].position)) continue;
      DrawVertex quad[6];
      for (int i = 0; i < 6; ++i) {
        const Vec2 p{v[i].position.x + offset.x, v[i].position.y + offset.y};
        quad[i] = {toScreen.Apply(p),
                   v[i].uv,
                   tint(v[i].color),
                   {v[i].position.x, v[i].position.y},
                   {},
                   0};
      }
      if (!Cut(quad, 6)) continue;
      list_.vertices.insert(list_.vertices.end(), std::begin(quad), std::end(quad));
      list_.commands.back().vertexCount += 6;
    }
  }

  void AddParticles(Object& object, ParticleSystem& system) {
    if (system.Particles().empty()) return;
    const Material* material = system.material;
    const Color materialColor = material ? material->color : Color{};
    const Affine2 toScreen = LocalToScreen(object);
    Use(material ? material->texture : std::string(), material);
    for (const ParticleSystem::Particle& p : system.Particles()) {
      const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
      const Color color = Multiply(Lerp(system.color, system.colorEnd, t), materialColor);
      if (color.a <= 0) continue;
      const float half = (p.size + (system.sizeEnd - p.size) * t) / 2;
      const Vec2 centre = toScreen.Apply(p.position);
      // Each particle turns slowly by its own spin, so a burst of smoke does not look stamped.
      const float angle = p.spin * p.age;
      const float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
      const Vec2 offsets[4] = {
          {-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}, {-cs + sn, -sn - cs}};
      const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      const Vec2 locals[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
      DrawVertex quad[4];
      for (int i = 0; i < 4; ++i)
        quad[i] = {{centre.x + offsets[i].x, centre.y + offsets[i].y},
                   uvs[i],
                   color,
                   locals[i],
                   {half, half},
                   0};
      Quad(quad);
    }
  }

  DrawList& list_;
  Clip clip_;
};

}  // namespace

void DrawList::Build(Scene& scene) {
  Clear();
  Builder builder(*this);
  for (std::size_t i = 0; i < scene.Roots().size(); ++i) builder.Walk(*scene.Roots()[i]);
  std::erase_if(commands, [](const DrawCommand& c) { return c.vertexCount == 0; });
}

void DrawList::Build(Object& root) {
  Clear();
  Builder(*this).Walk(root);
  std::erase_if(commands, [](const DrawCommand& c) { return c.vertexCount == 0; });
}

}  // namespace engine
