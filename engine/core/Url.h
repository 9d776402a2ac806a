#pragma once
// Building web addresses from parts: every byte outside the unreserved characters of RFC 3986
// (letters, digits, "-", ".", "_", "~") becomes %XX, so a part can never end the query, add a
// parameter or change the scheme.

#include <string>
#include <string_view>

namespace engine {

inline std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// The scheme of an address, lower-cased ("market" of "market://details?id=x"); empty when it has
// none (RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":").
inline std::string UrlScheme(std::string_view url) {
  std::string scheme;
  for (const char c : url) {
    if (c == ':') return scheme;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && (scheme.empty() || !other)) return {};
    scheme += letter && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {};
}

}  // namespace engine
