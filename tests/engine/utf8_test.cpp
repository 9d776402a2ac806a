// UTF-8 as every reader of text reads it: well-formed sequences of each length, and each kind of
// malformed one, which gives U+FFFD for its first byte and goes on at the next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Utf8.h"

namespace {

// Runs a table of byte strings through the decoder and the validity check. Each row gives the
// bytes, the characters expected from decoding them to the end, and whether the whole string is
// well formed. Both answers are compared for every row, so the two functions cannot drift apart
// unnoticed.
constexpr char32_t R = engine::kReplacementCharacter;

struct Utf8Case {
  std::string what;
  // Built from a C string literal, so a row written this way cannot contain a zero byte.
  std::string bytes;
  std::vector<char32_t> characters;
  // Kept apart from the characters because U+FFFD in the result does not prove an error: EF BF BD
  // decodes to it and is valid.
  bool valid;
};

std::vector<char32_t> Decode(const std::string& bytes) {
  std::vector<char32_t> out;
  // DecodeUtf8 moves pos itself, which is why the loop has no step; it ends only because each call
  // advances by at least one byte.
  for (std::size_t pos = 0; pos < bytes.size();) out.push_back(engine::DecodeUtf8(bytes, pos));
  return out;
}

class Utf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesCharacterByCharacter) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(Decode(c.bytes), c.characters);
  EXPECT_EQ(engine::IsValidUtf8(c.bytes), c.valid);
}

// An error uses up one byte, so E2 80 before "a" gives two replacements, while in C3 C3 A7 only
// the first byte is lost and the rest is "ç". Some literals are split because a hex escape takes
// in every hex digit that follows: \x80 directly before b would be read as one number.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    testing::Values(Utf8Case{"empty", "", {}, true},
                    Utf8Case{"ascii", "a\n~", {U'a', U'\n', U'~'}, true},
                    Utf8Case{"two bytes", "\xC4\xB1\xC3\xA7", {U'ı', U'ç'}, true},
                    Utf8Case{"three bytes", "\xE2\x80\x94", {U'—'}, true},
                    Utf8Case{"four bytes", "\xF0\x9F\x94\xAE", {U'\U0001F52E'}, true},
                    Utf8Case{"largest codepoint", "\xF4\x8F\xBF\xBF", {0x10FFFF}, true},
                    Utf8Case{"replacement character written out", "\xEF\xBF\xBD", {R}, true},
                    Utf8Case{"stray continuation",
                             "a\x80"
                             "b",
                             {U'a', R, U'b'},
                             false},
                    Utf8Case{"lead byte above F7", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}, false},
                    Utf8Case{"byte FF",
                             "bad \xFF byte",
                             {U'b', U'a', U'd', U' ', R, U' ', U'b', U'y', U't', U'e'},
                             false},
                    Utf8Case{"cut short at the end", "a\xE2\x80", {U'a', R, R}, false},
                    Utf8Case{"four-byte cut short at the end", "\xF0\x9F\x94", {R, R, R}, false},
                    Utf8Case{"broken by ascii",
                             "\xE2\x80"
                             "a",
                             {R, R, U'a'},
                             false},
                    Utf8Case{"broken by a new lead byte", "\xC3\xC3\xA7", {R, U'ç'}, false},
                    Utf8Case{"overlong two bytes", "\xC0\xAF", {R, R}, false},
                    Utf8Case{"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, false},
                    Utf8Case{"surrogate half", "\xED\xA0\x80", {R, R, R}, false},
                    Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

}  // namespace
