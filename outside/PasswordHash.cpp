// Salted password hashing for the system database; see PasswordHash.h.
#include "outside/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {
namespace {

// Hash fills the salt as 32-bit words, so this must stay a multiple of 4: 16 bytes are 4 words.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored form naming more rounds than this is refused rather than run,
// so that a tampered row cannot stall the login.
constexpr int kMaxIterations = 10000000;

}  // namespace

// The inputs are raw bytes; Hash and Verify both pass the password as UTF-8, and a change of
// encoding on one side would make every non-ASCII password fail.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  if (iterations < 1 || length < 1) return {};
  QByteArray out(length, '\0');
  const int ok = PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()),
                                   static_cast<int>(salt.size()), iterations, EVP_sha256(), length,
                                   reinterpret_cast<unsigned char*>(out.data()));
  // OpenSSL fails only when it cannot allocate; an empty key never matches.
  if (ok != 1) return {};
  return out;
}

// The early return shows only that the lengths differ. Two empty arrays count as equal, so a
// caller must rule out an empty key itself.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

QString Hash(const QString& password, int iterations) {
  QByteArray salt(kSaltBytes, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  const QByteArray key = Pbkdf2Sha256(password.toUtf8(), salt, iterations, kKeyBytes);
  // The salt and key go in with one two-argument arg call after the round count. Neither '$' nor
  // '%' occurs in base64, so the stored form always splits back into four parts.
  return QStringLiteral("pbkdf2$%1$%2$%3")
      .arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool Verify(const QString& password, const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2")) return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
  // The abort option makes a stray character a decoding error; without it such characters would be
  // skipped and a damaged row could still decode.
  const auto salt =
      QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto key =
      QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The empty-key test is essential: a key length of 0 makes Pbkdf2Sha256 return an empty array,
  // which would equal the empty stored key for any password.
  if (!salt || !key || key.decoded.isEmpty()) return false;
  // The output length follows the stored key, not kKeyBytes, so rows written with another key
  // length still verify.
  const QByteArray derived =
      Pbkdf2Sha256(password.toUtf8(), salt.decoded, iterations, static_cast<int>(key.decoded.size()));
  return ConstantTimeEquals(derived, key.decoded);
}

}  // namespace PasswordHash
