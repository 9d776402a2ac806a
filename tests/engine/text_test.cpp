// Text layout: fonts and atlas, line starts, the text mesh's quads, alignment, rich text,
// truncation, measuring.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Lays out short strings with two font files from the system's font directory and checks what
// comes back: line starts, vertex positions, colours and sizes. Most tests build a TextSettings
// with Settings(), adjust it, call LayoutText and pick one character's quad out of the vertices
// with Quad(). Expected positions come from the font's own metrics or from Width(), so no glyph
// widths are written into the tests. The font family is loaded once and shared by the tests, which
// only read it.
const std::string kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Loads both faces on the first call and returns the same object after that. A failed load prints
// the reason and aborts, as there is no family to return a reference to. The optional's content is
// an lvalue, so without std::move the return would ask for a copy.
const FontFamily& Family() {
  static const FontFamily family = [] {
    std::string error;
    std::optional<FontFamily> loaded = FontFamily::Load(kRegular, kBold, error);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    return std::move(*loaded);
  }();
  return family;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): for "ç", C3 counts and A7
// does not, which gives 1. A stray continuation byte would count as none although the decoder
// makes a character of it, so texts passed here must not hold one.
int CountCharacters(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Left-aligned, untruncated, 40 px.
TextSettings Settings(float width = 1000, bool wrap = true, bool rich = true) {
  TextSettings settings;
  settings.fontSize = 40;
  // The rect is centred on the origin: the default width puts its left edge at x = -500 and the
  // height its top at y = 200. The tests below rely on both.
  settings.size = {width, 400};
  settings.wordWrap = wrap;
  settings.richText = rich;
  settings.verticalOverflow = VerticalOverflow::Overflow;
  return settings;
}

// Measured in a rect 1000 wide with wrapping on, so the text must be narrower than that or the
// result is the width of a wrapped block.
float Width(std::string_view text) {
  return PreferredTextSize(Family(), Settings(), text).x;
}

// The index counts characters, tags and newlines included, not bytes or visible glyphs: the H of
// "<b>H</b>" is 3, so its quad begins at vertex 18. Nothing checks the range, and the pointer is
// good only while the layout lives.
const UIVertex* Quad(const TextLayout& layout, int character) {
  return &layout.vertices[static_cast<std::size_t>(character) * 6];
}

bool Degenerate(const UIVertex* quad) {
  for (int i = 1; i < 6; ++i) {
    if (!(quad[i].position == quad[0].position)) return false;
  }
  return true;
}

TEST(TextMesh, SixVerticesPerCharacterInTextOrder) {
  for (std::string text :
       {"", "a", "two words", "a\nb\n\n", "  ", "<b>x</b><i>y</i>",
        "<size=60><color=#ff000080>big</color></size> <material=Glow>m</material>",
        "Çığ düştü, İşte öğüt: şu — “söz”…", "bad \xff byte"}) {
    const TextLayout layout = LayoutText(Family(), Settings(), text);
    EXPECT_EQ(layout.vertices.size(), 6u * CountCharacters(text)) << text;
  }
}

TEST(TextMesh, QuadIsTwoTrianglesFromTopLeftClockwise) {
  const TextLayout layout = LayoutText(Family(), Settings(), "W");
  const UIVertex* q = Quad(layout, 0);
  const UIVertex &topLeft = q[0], &topRight = q[1], &bottomRight = q[2], &bottomLeft = q[4];
  // The second triangle starts at the corner where the first ended: top left, top right, bottom
  // right, then bottom right, bottom left, top left. Vertices 3 and 5 therefore repeat 2 and 0.
  EXPECT_EQ(q[3], bottomRight);
  EXPECT_EQ(q[5], topLeft);
  EXPECT_LT(topLeft.position.x, topRight.position.x);
  EXPECT_GT(topLeft.position.y, bottomLeft.position.y);
  EXPECT_EQ(topLeft.position.x, bottomLeft.position.x);
  EXPECT_EQ(topRight.position.y, topLeft.position.y);
  EXPECT_EQ(bottomRight.position.x, topRight.position.x);
  // uv: the atlas's first row is v = 0, the glyph's top.
  EXPECT_LT(topLeft.uv.y, bottomLeft.uv.y);
  EXPECT_LT(topLeft.uv.x, topRight.uv.x);
}

TEST(TextLayout, LineStarts) {
  struct Case {
    std::string text;
    std::string fits;  // the rect is as wide as this text ("" = wide)
    bool wrap;
    // Index of each line's first character, with tag characters counted. In the colour row the
    // opening tag takes 0 to 14, "one" 15 to 17, the closing tag 18 to 25 and the space 26, so
    // "two" starts at 27. A final newline opens an empty line whose start is one past the last
    // character, as 7 in "ab\n\ncd\n".
    std::vector<int> starts;
  };
  const Case cases[] = {
      {"ab\ncd", "", true, {0, 3}},
      {"ab\n\ncd\n", "", true, {0, 3, 4, 7}},
      {"çç\nşş", "", true, {0, 3}},  // characters, not bytes
      {"one two three", "one two", true, {0, 8}},
      {"one two three", "one tw", true, {0, 4, 8}},
      {"one   two", "one", true, {0, 6}},  // the run of spaces stays on the first line
      {"abcdefghij", "abcd", true, {0, 4, 8}},
      {"one two", "one", false, {0}},
      {"<color=#ff0000>one</color> two", "one", true, {0, 27}},  // tags take no width
      {"xx <b>y</b>", "xx", true, {0, 3}},                       // the tag begins the next word
  };
  for (const Case& c : cases) {
    // The rect is exactly as wide as the text, so a line that fills it completely must still count
    // as fitting; otherwise "one two three" in the width of "one two" would break after "one".
    const float width = c.fits.empty() ? 1000 : Width(c.fits);
    const TextLayout layout = LayoutText(Family(), Settings(width, c.wrap), c.text);
    EXPECT_EQ(layout.lineStarts, c.starts) << c.text << " in the width of \"" << c.fits << '"';
  }
}

// A tag's quad sits at the pen, so the empty <i></i> pairs around each line mark its two ends.
TEST(TextLayout, AlignmentPlacesEachLineAndTheBlock) {
  const std::string text = "<i></i>Hello<i></i>\n<i></i>Hi<i></i>";
  // On the first line the empty pair takes 0 to 6 and Hello 7 to 11, so the second pair begins at
  // 12. The newline is 19, the next pair starts at 20, and Hi at 27 and 28 puts the last pair at
  // 29.
  const int lineEnds[2][2] = {{0, 12}, {20, 29}};  // quads of "<" at each line's two ends
  const float widths[2] = {Width("Hello"), Width("Hi")};
  const FontMetrics metrics = Family().regular.Metrics(40);
  const float step = metrics.LineHeight();
  // Height of two lines: the ascent above the first baseline, one step between baselines, and the
  // depth below the second. The descent is negative, hence the subtraction.
  const float block = metrics.ascent + step - metrics.descent;
  struct Case {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    // With y upwards from the rect's centre, this is the block's top less the ascent. The top is
    // at halfHeight for the upper anchors, block / 2 for the middle ones, and block above the
    // bottom edge for the lower ones.
    float firstBaseline;
  };
  const float halfWidth = 150, halfHeight = 200;
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, halfHeight - metrics.ascent},
      {TextAnchor::UpperCenter, 1, halfHeight - metrics.ascent},
      {TextAnchor::UpperRight, 2, halfHeight - metrics.ascent},
      {TextAnchor::MiddleLeft, 0, block / 2 - metrics.ascent},
      {TextAnchor::MiddleCenter, 1, block / 2 - metrics.ascent},
      {TextAnchor::MiddleRight, 2, block / 2 - metrics.ascent},
      {TextAnchor::LowerLeft, 0, -halfHeight + block - metrics.ascent},
      {TextAnchor::LowerCenter, 1, -halfHeight + block - metrics.ascent},
      {TextAnchor::LowerRight, 2, -halfHeight + block - metrics.ascent},
  };
  for (const Case& c : cases) {
    TextSettings settings = Settings(2 * halfWidth);
    settings.alignment = c.anchor;
    const TextLayout layout = LayoutText(Family(), settings, text);
    for (int line = 0; line < 2; ++line) {
      const float start = Quad(layout, lineEnds[line][0])->position.x;
      const float end = Quad(layout, lineEnds[line][1])->position.x;
      const float baseline = Quad(layout, lineEnds[line][0])->position.y;
      SCOPED_TRACE(testing::Message()
                   << "anchor " << static_cast<int>(c.anchor) << " line " << line);
      EXPECT_NEAR(end - start, widths[line], 1e-3);
      EXPECT_NEAR(baseline, c.firstBaseline - line * step, 1e-3);
      // Each line is checked against the rect by itself. Aligning the block as a whole would leave
      // the shorter "Hi" off the centre or the right edge.
      switch (c.column) {
        case 0:
          EXPECT_FLOAT_EQ(start, -halfWidth);
          break;
        case 1:
          EXPECT_NEAR(start, -end, 1e-3);
          break;
        case 2:
          EXPECT_FLOAT_EQ(end, halfWidth);
          break;
      }
    }
  }
}

TEST(TextLayout, WrappingSpaceHangsPastTheRightEdge) {
  TextSettings settings = Settings(Width("one"));
  settings.alignment = TextAnchor::UpperRight;
  const TextLayout layout = LayoutText(Family(), settings, "one two");
  // Character 3 is the space at the break. Its pen is on the right edge only if the space is left
  // out of the line's width; counting it would push "one" to the left by the space's advance.
  EXPECT_NEAR(Quad(layout, 3)->position.x, settings.size.x / 2, 1e-3);  // the space's pen
}

TEST(RichText, TagsAreInvisibleAndTakeNoWidth) {
  const float afterA = -500 + Family().regular.Advance(U'a', 40);
  for (std::string tag : {"<b>", "</b>", "<i>", "</i>", "<size=20>", "</size>", "<color=#11223344>",
                          "<color=#AABBCC>", "</color>", "<material=Glow>", "</material>"}) {
    const TextLayout layout = LayoutText(Family(), Settings(), "a" + tag + "b");
    // Quad 0 is the "a", so the tag's characters are quads 1 to tag.size(). The closing tags here
    // have no opening one and must vanish all the same.
    for (int i = 1; i <= static_cast<int>(tag.size()); ++i) {
      const UIVertex* quad = Quad(layout, i);
      EXPECT_TRUE(Degenerate(quad)) << tag;
      EXPECT_EQ(quad->color.a, 0) << tag;
      EXPECT_NEAR(quad->position.x, afterA, 1e-3) << tag;
    }
  }
  // A tag that changes no glyph leaves the letters exactly where they were without it.
  const TextLayout plain = LayoutText(Family(), Settings(), "ab");
  const TextLayout tagged = LayoutText(Family(), Settings(), "a<color=#ff0000>b</color>");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Quad(tagged, 16)[i].position, Quad(plain, 1)[i].position);
}

TEST(RichText, TagsStyleTheLettersTheyEnclose) {
  const TextLayout plain = LayoutText(Family(), Settings(), "H");
  const UIVertex* h = Quad(plain, 0);
  const float width = h[1].position.x - h[0].position.x, height = h[0].position.y - h[4].position.y;

  const TextLayout bold = LayoutText(Family(), Settings(), "<b>H</b>");
  const UIVertex* b = Quad(bold, 3);
  EXPECT_GT(b[1].position.x - b[0].position.x, width);

  const TextLayout italic = LayoutText(Family(), Settings(), "<i>H</i>");
  EXPECT_GT(Quad(italic, 3)[0].position.x, Quad(italic, 3)[4].position.x);  // top leans right

  const TextLayout sized = LayoutText(Family(), Settings(), "<size=80>H</size>H");
  // Size 80 is twice the base of 40, so the H is about twice as high. The H after the closing tag
  // must be back at the base height.
  EXPECT_NEAR(Quad(sized, 9)[0].position.y - Quad(sized, 9)[4].position.y, 2 * height, 2);
  EXPECT_NEAR(Quad(sized, 17)[0].position.y - Quad(sized, 17)[4].position.y, height, 1e-3);

  const TextLayout nested =
      LayoutText(Family(), Settings(), "<color=#ff000080>r<color=#00ff00>g</color>r</color>w");
  const Color red = Color::FromBytes(255, 0, 0, 128), green = Color::FromBytes(0, 255, 0);
  // Closing the inner colour must bring back the outer one, not the default. The opening tag is 17
  // characters long, so the first r is 17; the inner tag takes 18 to 32, g is 33, its closing tag
  // 34 to 41, the second r 42, and w comes after the last tag at 51.
  EXPECT_EQ(Quad(nested, 17)->color, red);
  EXPECT_EQ(Quad(nested, 33)->color, green);
  EXPECT_EQ(Quad(nested, 42)->color, red);
  EXPECT_EQ(Quad(nested, 51)->color, Settings().color);
}

TEST(RichText, UnknownOrMalformedTagsAndRichOffAreLetters) {
  struct Case {
    std::string text;
    // The rows with true fail as tags by their spelling or value. Those with false are well formed
    // and become letters only because rich text is off.
    bool rich;
  };
  const Case cases[] = {
      {"<u>x</u>", true},
      {"<size=>x", true},
      {"<size=big>x", true},
      {"<color=#12345>x", true},
      {"<color=red>x", true},
      {"<b", true},
      {"<B>x", true},
      {"<b>x</b>", false},
      {"<size=60>x</size>", false},
      {"<color=#ff0000>x", false},
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayoutText(Family(), Settings(1000, true, c.rich), c.text);
    for (int i = 0; i < CountCharacters(c.text); ++i) {
      EXPECT_FALSE(Degenerate(Quad(layout, i))) << c.text << " character " << i;
    }
  }
}

TEST(TextLayout, TruncationDropsTheLinesThatDoNotFit) {
  const FontMetrics metrics = Family().regular.Metrics(40);
  const float twoLines = metrics.ascent + metrics.LineHeight() - metrics.descent;
  struct Case {
    float height;
    VerticalOverflow overflow;
    std::vector<int> starts;
    // A newline's quad belongs to the line it ends, so two lines keep "a\nb\n", 4 quads, and one
    // line keeps 2. A height equal to the two lines still fits both, and one pixel less drops the
    // second whole. When not even the first line fits, nothing is left.
    std::size_t quads;
  };
  const Case cases[] = {
      {twoLines, VerticalOverflow::Truncate, {0, 2}, 4},  // "a\n" "b\n"
      {twoLines - 1, VerticalOverflow::Truncate, {0}, 2},
      {10, VerticalOverflow::Truncate, {}, 0},
      {10, VerticalOverflow::Overflow, {0, 2, 4}, 5},
  };
  for (const Case& c : cases) {
    TextSettings settings = Settings();
    settings.size.y = c.height;
    settings.verticalOverflow = c.overflow;
    const TextLayout layout = LayoutText(Family(), settings, "a\nb\nc");
    EXPECT_EQ(layout.lineStarts, c.starts) << c.height;
    EXPECT_EQ(layout.vertices.size(), 6 * c.quads) << c.height;
  }
}

TEST(TextLayout, PreferredSizeMatchesTheLayout) {
  for (std::string text : {"Hello", "a\nlonger line", "<b>Bold</b> and <size=60>big</size>"}) {
    const Vec2 size = PreferredTextSize(Family(), Settings(), text);
    TextSettings settings = Settings(size.x);
    settings.size.y = size.y;
    settings.verticalOverflow = VerticalOverflow::Truncate;
    const TextLayout layout = LayoutText(Family(), settings, text);
    EXPECT_EQ(layout.vertices.size(), 6u * CountCharacters(text)) << text;  // nothing truncated
    TextSettings narrower = settings;
    narrower.size.x -= 1;
    // The measured width has no slack, so one pixel less must add a line, even in "Hello", which
    // has no space and breaks inside the word. The height in the settings does not limit the
    // measured height.
    EXPECT_GT(PreferredTextSize(Family(), narrower, text).y, size.y) << text;  // now it wraps
  }
}

TEST(Font, AtlasHasEveryTurkishLetterInBothFaces) {
  const GlyphAtlas& atlas = Family().atlas;
  const std::u32string letters = U"çğıİöşüÇĞÖŞÜâî—…“”‘’";
  for (int face : {FontFamily::Regular, FontFamily::Bold}) {
    for (char32_t c : letters) {
      const AtlasGlyph* glyph = atlas.Find(face, c);
      ASSERT_NE(glyph, nullptr) << "face " << face << " U+" << std::hex << static_cast<int>(c);
      EXPECT_GT(glyph->advance, 0);
      // An empty box would make the pixel count below meaningless, so the test stops here.
      ASSERT_GT(glyph->width * glyph->height, 0);
      int ink = 0;
      for (int y = glyph->y; y < glyph->y + glyph->height; ++y) {
        for (int x = glyph->x; x < glyph->x + glyph->width; ++x) {
          // Pixels are stored row by row, atlas.Width() to a row. Counting the non-zero ones
          // catches a glyph that has a box and an advance but was never drawn.
          ink += atlas.Pixels()[static_cast<std::size_t>(y) * atlas.Width() + x] > 0;
        }
      }
      EXPECT_GT(ink, 0) << "U+" << std::hex << static_cast<int>(c);
    }
  }
  EXPECT_GT(Family().regular.Advance(U'ğ', 40), 0);
}

TEST(Font, BadFilesAreReportedWithTheirPath) {
  const std::string dir = testing::TempDir();
  const std::string text = dir + "velmora_not_a_font.ttf";
  // The temporary stream closes at the end of the statement, so the file is complete before
  // Font::Load opens it.
  std::ofstream(text) << "this is not a font";
  std::ifstream real(kRegular, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(real), {}};
  const std::string truncated = dir + "velmora_truncated.ttf";
  std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 2000);
  const std::string empty = dir + "velmora_empty.ttf";
  std::ofstream{empty};

  for (const std::string& path : {dir + "velmora_missing.ttf", text, truncated, empty}) {
    std::string error;
    EXPECT_FALSE(Font::Load(path, error).has_value()) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  std::string error;
  // One good face is not enough: the family fails, and the message names the bold file that caused
  // it.
  EXPECT_FALSE(FontFamily::Load(kRegular, dir + "velmora_missing.ttf", error).has_value());
  EXPECT_NE(error.find("velmora_missing.ttf"), std::string::npos) << error;
  for (const std::string& path : {text, truncated, empty}) std::remove(path.c_str());
}

TEST(Font, AtlasTooSmallIsAnError) {
  const Font* faces[] = {&Family().regular};
  std::string error;
  EXPECT_FALSE(GlyphAtlas::Bake(faces, {64, 128, 128, 2}, error).has_value());
  EXPECT_NE(error.find("128x128"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
