// Operator passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes in
// the text form "pbkdf2$<iterations>$<salt base64>$<hash base64>".
#pragma once

#include <QByteArray>
#include <QString>

namespace PasswordHash {

inline constexpr int kDefaultIterations = 120000;

// A new stored form with a fresh random salt. The password is compared
// exactly (case matters) by Verify.
QString Hash(const QString& password, int iterations = kDefaultIterations);

// Whether `password` matches the stored form; false for a malformed one.
// The comparison of the derived keys takes the same time wherever they differ.
bool Verify(const QString& password, const QString& stored);

// Plain PBKDF2 with HMAC-SHA256 (RFC 8018), computed by OpenSSL; length in
// bytes. Empty for a length or round count below 1.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);

}  // namespace PasswordHash
