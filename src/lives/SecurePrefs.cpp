/*
 * Keeps small values in the process's preference store under encrypted names. A write turns its
 * value into text, runs name and text through Encrypt and hands both records to the store; a read
 * encrypts the name again to find the entry, decrypts what it finds and parses the text. The
 * password, the salt and the useSecure switch are static and shared by all callers, so Initialize
 * has to come before the first read or write, with the same values in each run, for earlier
 * entries to be found.
 */
#include "lives/SecurePrefs.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>
#include <utility>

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

// DES keys and CBC blocks are both 8 bytes long. Changing the sizes here, or Iterations, would
// leave existing records unreadable.
constexpr std::size_t kDesKeyBytes = 8;
constexpr std::size_t kIvBytes = 8;
// Nine significant digits always read back as the same float.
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
  // from_chars takes no leading space or plus sign, and the end check refuses "12a". In that last
  // case value has already been changed, so callers must go by the result.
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
    // For 100, one digit gives "1e+02" (5 characters), which reads back equal and is kept; three
    // digits give "100", which is shorter and replaces it. At equal length the earlier spelling
    // stays.
    if (ParseFloat(text, std::locale::classic(), back) && back == value &&
        (shortest.empty() || text.size() < shortest.size())) {
      shortest = std::move(text);
    }
  }
  return shortest.empty() ? out.str() : shortest;
}

// The record's bytes before Base64: the salt, then the ciphertext.
engine::CryptoResult<engine::Bytes> SealRecord(std::string_view plain, std::string_view password,
                                               engine::Bytes salt) {
  auto key = DeriveKey(password, salt);
  if (!key) return key;
  auto cipher = engine::DesCbcEncrypt(key.Value(), IvOf(salt), engine::BytesOf(plain));
  if (!cipher) return cipher;
  // The salt goes in front as it is, so that OpenRecord can derive the same key from it. With an
  // 8-byte salt, "100" is padded to one 8-byte block, which makes 16 bytes and 24 Base64
  // characters.
  salt.insert(salt.end(), cipher.Value().begin(), cipher.Value().end());
  return engine::CryptoResult<engine::Bytes>::Ok(std::move(salt));
}

// The plain bytes of a record. `salt` comes in as ours and is overwritten with the record's own
// (as far as the record reaches): only its length is ours.
engine::CryptoResult<engine::Bytes> OpenRecord(std::string_view record, std::string_view password,
                                               engine::Bytes salt) {
  auto decoded = engine::Base64Decode(record);
  if (!decoded) return decoded;
  const engine::Bytes& bytes = decoded.Value();
  // The smaller length keeps the copy and the subspan within the record. A record shorter than the
  // salt replaces only the salt's first bytes and leaves no ciphertext.
  const std::size_t prefix = std::min(salt.size(), bytes.size());
  std::copy_n(bytes.begin(), prefix, salt.begin());
  auto key = DeriveKey(password, salt);
  if (!key) return key;
  return engine::DesCbcDecrypt(key.Value(), IvOf(salt), engine::ByteView(bytes).subspan(prefix));
}

}  // namespace

void SecurePrefs::Initialize(std::string_view newPassword, std::string_view newSalt) {
  // Entries written under another password or salt keep their old names, so lookups after a change
  // miss them. TimeServer and TimeBasedValue both pass the same configured values, so their
  // repeated calls change nothing.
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
  // The default is encrypted too because GetString decrypts whatever comes back, whether it was
  // stored or not.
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
  // An absent name arrives here as empty text, which is no integer, and so ends in the default
  // like any other unreadable entry.
  return ParseInt(GetString(key), value) ? value : defaultValue;
}

int SecurePrefs::GetInt(std::string_view key) {
  return GetInt(key, 0, false);
}

float SecurePrefs::GetFloat(std::string_view key, float defaultValue, bool /*isDecrypt*/) {
  const std::string text = GetString(key);
  float value = 0;
  // "1,5" stops at the comma in the classic locale and is refused whole, which leaves it to the
  // second attempt, where the comma may be the decimal mark.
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

void SecurePrefs::Batch(const std::function<void()>& writes) {
  engine::Prefs().Batch(writes);
}

void SecurePrefs::CheckPasswordSet() {
  if (!hasSetPassword) engine::LogWarning("Set Your Own Password & Salt!!!");
}

std::vector<std::uint8_t> SecurePrefs::GetIV() {
  const engine::ByteView salt = engine::BytesOf(strSalt);
  return {salt.begin(), salt.end()};
}

std::string SecurePrefs::Encrypt(std::string_view strPlain, std::string_view password) {
  // Names pass through here as well, so entries written with the switch on are not found once it
  // is off, and the other way round.
  if (!useSecure) return std::string(strPlain);
  // GetIV returns a copy, which SealRecord extends into the record; strSalt itself stays as it
  // was.
  const auto record = SealRecord(strPlain, password, GetIV());
  if (!record) {
    engine::LogWarning("Encrypt Exception: " + record.Error());
    return std::string(strPlain);
  }
  return engine::Base64Encode(record.Value());
}

std::string SecurePrefs::Decrypt(std::string_view strEncript, std::string_view password) {
  if (!useSecure) return std::string(strEncript);
  // The salt's length decides where the record is split, so strSalt must be as long as it was when
  // the record was written, even though its bytes are replaced.
  const auto plain = OpenRecord(strEncript, password, GetIV());
  if (!plain) {
    engine::LogWarning("Decrypt Exception: " + plain.Error());
    return std::string(strEncript);
  }
  return engine::ToValidUtf8(plain.Value());
}

}  // namespace velmora
