#include "lives/SecurePrefs.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/prefs/PrefStore.h"
#include "lives/BuildSecrets.h"

namespace velmora {

bool SecurePrefs::useSecure = true;
std::string SecurePrefs::strPassword{buildsecrets::SecurePrefsDefaultPassword};
std::string SecurePrefs::strSalt{buildsecrets::SecurePrefsDefaultSalt};
bool SecurePrefs::hasSetPassword = false;

namespace {

constexpr std::size_t kDesKeyBytes = 8;
constexpr std::size_t kIvBytes = 8;
// More digits than this never change a float.
constexpr int kFloatMaxDigits = 9;

engine::CryptoResult<engine::Bytes> DeriveKey(std::string_view password, engine::ByteView salt) {
  return engine::Pbkdf2HmacSha1(engine::BytesOf(password), salt, SecurePrefs::Iterations,
                                kDesKeyBytes);
}

// The first 8 salt bytes; a shorter salt is passed whole, and DES refuses it.
engine::ByteView IvOf(engine::ByteView salt) {
  return salt.first(std::min(salt.size(), kIvBytes));
}

// The whole text as a number in `locale`, or nothing.
bool ParseFloat(const std::string& text, const std::locale& locale, float& value) {
  std::istringstream in(text);
  in.imbue(locale);
  float parsed = 0;
  in >> std::noskipws >> parsed;
  if (in.fail() || !in.eof()) return false;
  value = parsed;
  return true;
}

bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// The shortest text that reads back as the same float ("100", not "1e+02"). NaN and the
// infinities never compare equal on reading back and keep their 9-digit spelling.
std::string FloatText(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  std::string shortest;
  for (int digits = 1; digits <= kFloatMaxDigits; ++digits) {
    out.str({});
    out.precision(digits);
    out << value;
    std::string text = out.str();
    float back = 0;
    if (ParseFloat(text, std::locale::classic(), back) && back == value &&
        (shortest.empty() || text.size() < shortest.size())) {
      shortest = std::move(text);
    }
  }
  return shortest.empty() ? out.str() : shortest;
}

}  // namespace

void SecurePrefs::Initialize(std::string_view newPassword, std::string_view newSalt) {
  strPassword = newPassword;
  strSalt = newSalt;
  hasSetPassword = true;
}

void SecurePrefs::SetString(std::string_view key, std::string_view value) {
  CheckPasswordSet();
  const std::string name = Encrypt(key, strPassword);
  const std::string record = Encrypt(value, strPassword);
  engine::Prefs().SetString(name, record);
}

void SecurePrefs::SetInt(std::string_view key, int value) {
  SetString(key, std::to_string(value));
}

void SecurePrefs::SetFloat(std::string_view key, float value) {
  SetString(key, FloatText(value));
}

std::string SecurePrefs::GetRowString(std::string_view key) {
  CheckPasswordSet();
  return engine::Prefs().GetString(Encrypt(key, strPassword));
}

std::string SecurePrefs::GetRowString(std::string_view key, std::string_view defaultValue) {
  CheckPasswordSet();
  const std::string name = Encrypt(key, strPassword);
  const std::string defaultRecord = Encrypt(defaultValue, strPassword);
  return engine::Prefs().GetString(name, defaultRecord);
}

std::string SecurePrefs::GetString(std::string_view key) {
  return Decrypt(GetRowString(key), strPassword);
}

std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Decrypt(GetRowString(key, defaultValue), strPassword);
}

int SecurePrefs::GetInt(std::string_view key, int defaultValue, bool /*isDecrypt*/) {
  int value = 0;
  return ParseInt(GetString(key), value) ? value : defaultValue;
}

int SecurePrefs::GetInt(std::string_view key) {
  return GetInt(key, 0, false);
}

float SecurePrefs::GetFloat(std::string_view key, float defaultValue, bool /*isDecrypt*/) {
  const std::string text = GetString(key);
  float value = 0;
  if (ParseFloat(text, std::locale::classic(), value) || ParseFloat(text, std::locale(), value)) {
    return value;
  }
  return defaultValue;
}

float SecurePrefs::GetFloat(std::string_view key) {
  return GetFloat(key, 0, false);
}

bool SecurePrefs::HasKey(std::string_view key) {
  CheckPasswordSet();
  return engine::Prefs().HasKey(Encrypt(key, strPassword));
}

void SecurePrefs::DeleteKey(std::string_view key) {
  engine::Prefs().DeleteKey(Encrypt(key, strPassword));
}

void SecurePrefs::DeleteAll() {
  engine::Prefs().DeleteAll();
}

void SecurePrefs::Save() {
  CheckPasswordSet();
  engine::Prefs().Save();
}

void SecurePrefs::CheckPasswordSet() {
  if (!hasSetPassword) engine::LogWarning("Set Your Own Password & Salt!!!");
}

std::vector<std::uint8_t> SecurePrefs::GetIV() {
  const engine::ByteView salt = engine::BytesOf(strSalt);
  return {salt.begin(), salt.end()};
}

std::string SecurePrefs::Encrypt(std::string_view strPlain, std::string_view password) {
  if (!useSecure) return std::string(strPlain);
  const std::vector<std::uint8_t> salt = GetIV();
  const auto key = DeriveKey(password, salt);
  const auto cipher =
      key ? engine::DesCbcEncrypt(key.Value(), IvOf(salt), engine::BytesOf(strPlain)) : key;
  if (!cipher) {
    engine::LogWarning("Encrypt Exception: " + cipher.Error());
    return std::string(strPlain);
  }
  engine::Bytes record = salt;
  record.insert(record.end(), cipher.Value().begin(), cipher.Value().end());
  return engine::Base64Encode(record);
}

std::string SecurePrefs::Decrypt(std::string_view strEncript, std::string_view password) {
  if (!useSecure) return std::string(strEncript);
  const auto decoded = engine::Base64Decode(strEncript);
  auto plain = decoded;
  if (decoded) {
    // The record's own salt, as long as ours; a short record overwrites only what it has.
    std::vector<std::uint8_t> salt = GetIV();
    const engine::Bytes& bytes = decoded.Value();
    const std::size_t prefix = std::min(salt.size(), bytes.size());
    std::copy_n(bytes.begin(), prefix, salt.begin());
    const auto key = DeriveKey(password, salt);
    plain = key ? engine::DesCbcDecrypt(key.Value(), IvOf(salt),
                                        engine::ByteView(bytes).subspan(prefix))
                : key;
  }
  if (!plain) {
    engine::LogWarning("Decrypt Exception: " + plain.Error());
    return std::string(strEncript);
  }
  return engine::ToValidUtf8(plain.Value());
}

}  // namespace velmora
