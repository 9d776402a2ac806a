#pragma once
// SecurePrefs: text, integer and float preferences with both the name and the value encrypted,
// kept in the process's preference store (engine::Prefs()). Our life records live here.
//
// A record is Base64(salt bytes ++ DES-CBC-PKCS#7(text)), the DES key being the first 8 bytes of
// PBKDF2-HMAC-SHA1(password, salt, 555) and the IV the first 8 salt bytes. The same text, password
// and salt always give the same record, which is what lets an encrypted name serve as a key.
//
// Cipher failures never throw: they log "Encrypt Exception: ..." / "Decrypt Exception: ..." and
// hand back their input. Until Initialize is called, the operations that check the password log
// "Set Your Own Password & Salt!!!" and go on with the built-in defaults.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class SecurePrefs {
 public:
  SecurePrefs() = delete;

  // When false, Encrypt and Decrypt hand back their input: names and values are stored plain.
  static bool useSecure;
  static constexpr int Iterations = 555;
  static std::string strPassword;
  static std::string strSalt;
  // Set by the first Initialize, and never reset.
  static bool hasSetPassword;

  static void Initialize(std::string_view newPassword, std::string_view newSalt);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  // Written as the shortest text that reads back to the same float, with '.' whatever the locale.
  static void SetFloat(std::string_view key, float value);

  // The stored record under the record of `key`, not decrypted; "" when absent.
  static std::string GetRowString(std::string_view key);
  // As above, but the record of `defaultValue` when absent.
  static std::string GetRowString(std::string_view key, std::string_view defaultValue);
  // An absent name decrypts "" (and logs a decrypt warning); a record that does not decrypt comes
  // back as stored.
  static std::string GetString(std::string_view key);
  // An absent name gives `defaultValue` itself, silently.
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  // The whole text must be a 32-bit decimal integer, otherwise `defaultValue`. `isDecrypt` has no
  // effect and never will: it stays so that every call written with it keeps compiling unchanged.
  static int GetInt(std::string_view key, int defaultValue, bool isDecrypt);
  static int GetInt(std::string_view key);
  // Reads the '.' form first and the current locale's form second (older records).
  static float GetFloat(std::string_view key, float defaultValue, bool isDecrypt);
  static float GetFloat(std::string_view key);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Clears the whole preference store, plain preferences such as LangEN included.
  static void DeleteAll();
  static void Save();
  // The writes of `writes` reach storage together or not at all, whenever the process dies.
  static void Batch(const std::function<void()>& writes);

  static void CheckPasswordSet();
  // A fresh copy of the UTF-8 bytes of strSalt.
  static std::vector<std::uint8_t> GetIV();
  static std::string Encrypt(std::string_view strPlain, std::string_view password);
  // Reads the salt stored in the record; only its length comes from strSalt.
  static std::string Decrypt(std::string_view strEncript, std::string_view password);
};

}  // namespace velmora
