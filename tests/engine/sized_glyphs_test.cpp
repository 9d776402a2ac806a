// Glyphs drawn at their size on screen: every glyph with ink keeps its ink however small the
// window (thin letters such as "i" and "l" used to drop out), the quads grow only by the pixel of
// margin, and what cannot be placed is left as the layout made it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SizedGlyphs.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

const FontFamily& Family() {
  static const FontFamily family = [] {
    std::string error;
    std::optional<FontFamily> loaded =
        FontFamily::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    return std::move(*loaded);
  }();
  return family;
}

// The label's glyph quads as the draw list has them (spaces dropped).
std::vector<DrawVertex> Quads(const std::string& text, int fontSize) {
  TextSettings settings;
  settings.fontSize = fontSize;
  settings.size = {1000, 200};
  const TextLayout layout = LayoutText(Family(), settings, text);
  std::vector<DrawVertex> out;
  for (std::size_t q = 0; q + 6 <= layout.vertices.size(); q += 6) {
    if (layout.vertices[q].position == layout.vertices[q + 2].position) continue;
    for (std::size_t i = q; i < q + 6; ++i) {
      const UIVertex& v = layout.vertices[i];
      out.push_back({{v.position.x, v.position.y}, v.uv, v.color, {}, {}, 0});
    }
  }
  return out;
}

// The coverage under a quad's texture rect.
int Ink(const SizedGlyphs& glyphs, const DrawVertex* quad) {
  const int n = SizedGlyphs::kSize;
  const int x0 = static_cast<int>(std::floor(quad[0].uv.x * n));
  const int x1 = static_cast<int>(std::ceil(quad[2].uv.x * n));
  const int y0 = static_cast<int>(std::floor(quad[0].uv.y * n));
  const int y1 = static_cast<int>(std::ceil(quad[2].uv.y * n));
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += glyphs.Pixels()[static_cast<std::size_t>(y) * n + x];
  return ink;
}

TEST(SizedGlyphsTest, EveryGlyphKeepsItsInkAndCoversAPixelAtEveryWindowSize) {
  const std::string text = "Fills Version ıiİl|.,:;' <i>italic</i> <b>bold il</b>";
  for (float pixelsPerUnit : {0.25f, 0.5f, 0.5625f, 1.0f, 2.0f}) {
    for (int fontSize : {14, 24, 44}) {
      SCOPED_TRACE(testing::Message() << fontSize << " px at " << pixelsPerUnit);
      const std::vector<DrawVertex> before = Quads(text, fontSize);
      std::vector<DrawVertex> after = before;
      SizedGlyphs glyphs(Family());
      ASSERT_TRUE(glyphs.Place(after.data(), after.size(), pixelsPerUnit));
      for (std::size_t q = 0; q < after.size(); q += 6) {
        EXPECT_GT(Ink(glyphs, &after[q]), 0) << "quad " << q / 6;
        // One pixel more on each side (of the glyph at its size rounded to a quarter pixel).
        const float grownPixels = (after[q + 1].position.x - after[q].position.x -
                                   (before[q + 1].position.x - before[q].position.x)) *
                                  pixelsPerUnit;
        EXPECT_NEAR(grownPixels, 2, 0.1) << "quad " << q / 6;
        EXPECT_GE((after[q + 1].position.x - after[q].position.x) * pixelsPerUnit, 2);
      }
    }
  }
}

TEST(SizedGlyphsTest, WhatCannotBePlacedStaysAsTheLayoutMadeItUntilCleared) {
  SizedGlyphs glyphs(Family());
  const std::vector<DrawVertex> before = Quads("Velmora", 120);
  std::vector<DrawVertex> after = before;
  // Shown larger than the largest size it rasterises: the family's atlas draws it.
  EXPECT_FALSE(glyphs.Place(after.data(), after.size(), 4));
  EXPECT_EQ(std::memcmp(after.data(), before.data(), after.size() * sizeof(DrawVertex)), 0);

  // Size after size until the texture is full; cleared, it takes them again.
  bool full = false;
  for (float pixelsPerUnit = 1; pixelsPerUnit < 2 && !full; pixelsPerUnit += 0.01f) {
    after = before;
    full = !glyphs.Place(after.data(), after.size(), pixelsPerUnit);
  }
  ASSERT_TRUE(full);
  int begin = 0, filled = 0, end = 0;
  ASSERT_TRUE(glyphs.TakeDirtyRows(begin, filled));
  EXPECT_GT(filled, SizedGlyphs::kSize / 2);
  // Every row that held a glyph is emptied and uploaded again.
  glyphs.Clear();
  ASSERT_TRUE(glyphs.TakeDirtyRows(begin, end));
  EXPECT_EQ(begin, 0);
  EXPECT_EQ(end, filled);
  EXPECT_TRUE(std::all_of(glyphs.Pixels().begin(), glyphs.Pixels().end(),
                          [](std::uint8_t p) { return p == 0; }));
  EXPECT_FALSE(glyphs.TakeDirtyRows(begin, end));
  after = before;
  EXPECT_TRUE(glyphs.Place(after.data(), after.size(), 1));
}

TEST(SizedGlyphsTest, TheTextureGrowsByPowersOfTwoToHoldWhatIsPlaced) {
  SizedGlyphs glyphs(Family());
  EXPECT_EQ(glyphs.Height(), SizedGlyphs::kMinHeight);
  const std::vector<DrawVertex> before = Quads("Velmora", 120);
  int height = glyphs.Height();
  for (float pixelsPerUnit = 1; pixelsPerUnit < 2; pixelsPerUnit += 0.05f) {
    std::vector<DrawVertex> after = before;
    if (!glyphs.Place(after.data(), after.size(), pixelsPerUnit)) break;
    float bottom = 0;
    for (const DrawVertex& v : after) bottom = std::max(bottom, v.uv.y * SizedGlyphs::kSize);
    EXPECT_LE(bottom, glyphs.Height());
    EXPECT_EQ(glyphs.Height() & (glyphs.Height() - 1), 0) << glyphs.Height();
    int begin = 0, end = 0;
    ASSERT_TRUE(glyphs.TakeDirtyRows(begin, end));
    EXPECT_LE(end, glyphs.Height());
    if (glyphs.Height() > height) {
      EXPECT_EQ(begin, 0);  // a texture made anew takes every row
      height = glyphs.Height();
    }
  }
  EXPECT_EQ(height, SizedGlyphs::kSize);
}

}  // namespace
}  // namespace engine
