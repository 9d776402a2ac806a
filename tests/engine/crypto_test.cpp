// The crypto layer against published vectors and vectors made with the openssl command line.

#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each pair of hex digits becomes one byte, so "0c60" gives 0c and 60. An odd digit at the end is
// dropped without complaint, and std::stoi throws when a pair does not start with a hex digit, so
// the vectors must be typed in full pairs.
engine::Bytes Hex(std::string_view hex) {
  engine::Bytes bytes;
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // string.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// Copies the bytes into an owning buffer, so the result can be compared with a decrypted or
// decoded value and does not depend on the view it came from.
engine::Bytes Text(std::string_view text) {
  const engine::ByteView bytes = engine::BytesOf(text);
  return {bytes.begin(), bytes.end()};
}

TEST(Pbkdf2HmacSha1, MatchesKnownVectors) {
  struct Case {
    std::string_view password, salt;
    int iterations;
    std::string_view key;
  };
  // RFC 6070, and our record key (Python: hashlib.pbkdf2_hmac("sha1", pw, salt, 555)).
  const Case cases[] = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"katPassword-14", "katSalt-10", 555, "7750644a1b89cc301b83c1b7ede3f14e87a6dcba"},
      {"Gizli-Şifre", "ğüşıöçĞÜ", 555, "3ba0feb3f796adbfa1eb9fcbbd2b526eb8907b99"},
  };
  for (const Case& c : cases) {
    // 20 bytes is exactly one SHA-1 output, so each expected key is 40 hex digits and comes from
    // the first PBKDF2 block alone.
    const auto key = engine::Pbkdf2HmacSha1(engine::BytesOf(c.password), engine::BytesOf(c.salt),
                                            c.iterations, 20);
    // ASSERT leaves the test at the first failed case, so Value() is not asked of a result that
    // holds an error.
    ASSERT_TRUE(key) << key.Error();
    EXPECT_EQ(key.Value(), Hex(c.key)) << c.password << " / " << c.salt;
  }
}

TEST(Pbkdf2HmacSha1, TakesShortSaltsAndRefusesNoIterations) {
  // A three-byte salt and an empty one must both be accepted. The 8 bytes asked for are the length
  // of a DES key.
  EXPECT_TRUE(engine::Pbkdf2HmacSha1(engine::BytesOf("pw"), engine::BytesOf("abc"), 555, 8));
  EXPECT_TRUE(engine::Pbkdf2HmacSha1(engine::BytesOf("pw"), {}, 555, 8));
  // With no iterations there is no key to hand back, so the call has to report failure instead of
  // returning bytes.
  EXPECT_FALSE(engine::Pbkdf2HmacSha1(engine::BytesOf("pw"), engine::BytesOf("salt"), 0, 8));
}

// openssl enc -des-cbc -K 77d3c81f3d18a911 -iv 6b617453616c742d -provider legacy -provider default
const engine::Bytes kKey = Hex("77d3c81f3d18a911");
// The key above is the first 8 of the 20 bytes derived for katPassword-14 in the table before. Key
// and IV are 8 bytes each, the DES key and block size.
const engine::Bytes kIv = Hex("6b617453616c742d");

TEST(DesCbc, MatchesOpensslCommandLineAndRoundTrips) {
  struct Case {
    std::string_view plain, cipher;
  };
  // Padding fills up to the next multiple of 8 and is added even when nothing is missing: 0 bytes
  // of text give 8 of ciphertext, and the 9 bytes of "Lives 3/3" take 7 of padding and give 16.
  const Case cases[] = {
      {"", "029df79fa0c780e0"},  // a whole block of padding
      {"Lives 3/3", "f11aa578a0632849b77a14856d1e2672"},
  };
  for (const Case& c : cases) {
    const auto cipher = engine::DesCbcEncrypt(kKey, kIv, engine::BytesOf(c.plain));
    ASSERT_TRUE(cipher) << cipher.Error();
    EXPECT_EQ(cipher.Value(), Hex(c.cipher));
    // Decrypts what the call above produced, not the table's bytes, so the two functions are also
    // checked against each other.
    const auto plain = engine::DesCbcDecrypt(kKey, kIv, cipher.Value());
    ASSERT_TRUE(plain) << plain.Error();
    EXPECT_EQ(plain.Value(), Text(c.plain));
  }
}

TEST(DesCbc, FailsWithADescription) {
  struct Case {
    const char* what;
    engine::Bytes key, iv, cipher;
  };
  // Each row breaks one thing only. The key and IV rows reuse the valid ciphertext of the empty
  // text, "not whole blocks" has 12 bytes, and "bad padding" is the "Lives 3/3" ciphertext with
  // its last byte changed from 72 to 73. A count of 09 is more than a block of 8 can hold, and 00
  // cannot occur because at least one byte is always added.
  const Case cases[] = {
      {"7-byte key", Hex("77d3c81f3d18a9"), kIv, Hex("029df79fa0c780e0")},
      {"5-byte IV", kKey, Hex("6b61745361"), Hex("029df79fa0c780e0")},
      {"empty ciphertext", kKey, kIv, {}},
      {"not whole blocks", kKey, kIv, Hex("f11aa578a0632849b77a1485")},
      {"bad padding", kKey, kIv, Hex("f11aa578a0632849b77a14856d1e2673")},
      // One block encrypted with `openssl enc -nopad`, its last bytes as named.
      {"padding bytes that disagree: 03 02", kKey, kIv, Hex("27263048df541989")},
      {"padding count 00", kKey, kIv, Hex("36df8bdf6eccdfb4")},
      {"padding count 09", kKey, kIv, Hex("1ebd2879455c7711")},
  };
  for (const Case& c : cases) {
    const auto plain = engine::DesCbcDecrypt(c.key, c.iv, c.cipher);
    EXPECT_FALSE(plain) << c.what;
    // A refusal must also say why; an empty error text counts as a failure here.
    EXPECT_FALSE(plain.Error().empty()) << c.what;
  }
  // Encryption checks the IV length as well, here with 5 bytes.
  EXPECT_FALSE(engine::DesCbcEncrypt(kKey, Hex("6b61745361"), engine::BytesOf("x")));
  // The same block with the padding 02 02 opens.
  const auto plain = engine::DesCbcDecrypt(kKey, kIv, Hex("dc4547dd8103cab4"));
  ASSERT_TRUE(plain) << plain.Error();
  EXPECT_EQ(plain.Value(), Text("abcdef"));
}

// A derived key can be any 8 bytes: the weak and semi-weak keys encrypt like the others, and the
// parity bits (the low bit of each byte) change nothing.
TEST(DesCbc, TakesEveryKeyAsTheOpensslCommandLineDoes) {
  struct Case {
    const char* what;
    std::string_view key, cipher;
  };
  // The last row is 77d3c81f3d18a911 with the low bit of each byte flipped (77 to 76, d3 to d2,
  // and so on). Its ciphertext is therefore the one the unflipped key gives for the same text in
  // the test above.
  const Case cases[] = {
      {"weak", "0101010101010101", "3d6e57953b8b931df9688abd4db5244d"},
      {"weak", "fefefefefefefefe", "c7d639a9319a46e26662eb3dadc06ccd"},
      {"semi-weak", "01fe01fe01fe01fe", "d4639e40528aaf0cc85141989af383b5"},
      {"the test key, parity bits flipped", "76d2c91e3c19a810", "f11aa578a0632849b77a14856d1e2672"},
  };
  for (const Case& c : cases) {
    const auto cipher = engine::DesCbcEncrypt(Hex(c.key), kIv, engine::BytesOf("Lives 3/3"));
    ASSERT_TRUE(cipher) << c.what << ": " << cipher.Error();
    EXPECT_EQ(cipher.Value(), Hex(c.cipher)) << c.what << " " << c.key;
    const auto plain = engine::DesCbcDecrypt(Hex(c.key), kIv, cipher.Value());
    ASSERT_TRUE(plain) << c.what << ": " << plain.Error();
    EXPECT_EQ(plain.Value(), Text("Lives 3/3")) << c.what << " " << c.key;
  }
}

TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
  struct Case {
    engine::Bytes bytes;
    std::string_view text;
  };
  // One byte over a multiple of three ends in two '=', two bytes over in one. The row fb ff
  // reaches the two characters that are neither letters nor digits: its bits split into 111110,
  // 111111 and 1111 with two zeros added, which are 62, 63 and 60, or '+', '/' and '8'.
  const Case cases[] = {
      {Text(""), ""},
      {Text("f"), "Zg=="},
      {Text("fo"), "Zm8="},
      {Text("foo"), "Zm9v"},
      {Text("foob"), "Zm9vYg=="},
      {Text("fooba"), "Zm9vYmE="},
      {Text("foobar"), "Zm9vYmFy"},
      {Hex("fbff"), "+/8="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
    const auto bytes = engine::Base64Decode(c.text);
    ASSERT_TRUE(bytes) << c.text << ": " << bytes.Error();
    EXPECT_EQ(bytes.Value(), c.bytes) << c.text;
  }
  // Bits beside the padding that a strict encoder leaves zero are dropped, as always.
  const auto loose = engine::Base64Decode("Zh==");
  ASSERT_TRUE(loose) << loose.Error();
  EXPECT_EQ(loose.Value(), Text("f"));
}

TEST(Base64, RefusesAnythingElse) {
  // These are lengths that are no multiple of four, white space in front, behind and between, the
  // '-' and '_' of the URL alphabet, a stray '!', and '=' in the wrong place or number. "Z===" has
  // the right length but carries only six bits, less than a byte.
  for (std::string_view text : {"Zg=", "Zg", " Zm9v", "Zm9v\n", "Zm9v Zg==", "Zm9-", "Zm9_",
                                "Z===", "====", "Zm=v", "Zg=a", "Zm9v!"}) {
    const auto bytes = engine::Base64Decode(text);
    EXPECT_FALSE(bytes) << '"' << text << '"';
    EXPECT_FALSE(bytes.Error().empty());
  }
}

TEST(ToValidUtf8, KeepsValidTextAndReplacesEachBadByte) {
  // The UTF-8 form of U+FFFD, the replacement character.
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string_view bytes;
    std::string expected;
  };
  // One replacement stands for each bad byte, not for each bad sequence: the three bytes of the
  // surrogate give three, and the four beyond the last code point give four.
  const Case cases[] = {
      {"Şans kapısı ğüşıöç İ €𝄞", "Şans kapısı ğüşıöç İ €𝄞"},
      {"\xFF\xFEok", bad + bad + "ok"},
      {"end\xC4", "end" + bad},                     // cut short
      {"\xC0\xAF", bad + bad},                      // overlong '/'
      {"\xED\xA0\x80", bad + bad + bad},            // UTF-16 surrogate
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ToValidUtf8(engine::BytesOf(c.bytes)), c.expected);
  }
}

}  // namespace
