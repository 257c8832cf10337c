// Salted password hashing for the system database; see PasswordHash.h.
#include "outside/PasswordHash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>
#include <array>
#include <cstring>

namespace PasswordHash {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored form naming more rounds than this is refused rather than run,
// so that a tampered row cannot stall the login.
constexpr int kMaxIterations = 10000000;

// PBKDF2 runs HMAC tens of thousands of times with one key on 32-byte
// messages. The SHA-256 states after the two padded key blocks are kept, so
// each round costs two block compressions instead of four.
using State = std::array<quint32, 8>;

constexpr std::array<quint32, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
constexpr State kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

inline quint32 Rotr(quint32 x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(State& h, const unsigned char* block) {
  std::array<quint32, 64> w{};
  for (int i = 0; i < 16; ++i) {
    w[i] = (quint32(block[4 * i]) << 24) | (quint32(block[4 * i + 1]) << 16) |
           (quint32(block[4 * i + 2]) << 8) | quint32(block[4 * i + 3]);
  }
  for (int i = 16; i < 64; ++i) {
    const quint32 s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const quint32 s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  quint32 a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int i = 0; i < 64; ++i) {
    const quint32 t1 = k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    const quint32 t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

// The hash of (the 64-byte block that produced `s`) followed by 32 bytes.
void Finish32(State s, const unsigned char* in, unsigned char* out) {
  unsigned char block[64] = {};
  std::memcpy(block, in, 32);
  block[32] = 0x80;
  block[62] = 0x03;  // message length 96 bytes = 768 bits
  Compress(s, block);
  for (int i = 0; i < 8; ++i) {
    out[4 * i] = static_cast<unsigned char>(s[i] >> 24);
    out[4 * i + 1] = static_cast<unsigned char>(s[i] >> 16);
    out[4 * i + 2] = static_cast<unsigned char>(s[i] >> 8);
    out[4 * i + 3] = static_cast<unsigned char>(s[i]);
  }
}

QByteArray PaddedKey(QByteArray key, char pad) {
  if (key.size() > 64) key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
  key.resize(64, '\0');
  for (char& c : key) c = static_cast<char>(c ^ pad);
  return key;
}

}  // namespace

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  const QByteArray inner = PaddedKey(password, 0x36);
  const QByteArray outer = PaddedKey(password, 0x5c);
  State innerState = kInitial;
  State outerState = kInitial;
  Compress(innerState, reinterpret_cast<const unsigned char*>(inner.constData()));
  Compress(outerState, reinterpret_cast<const unsigned char*>(outer.constData()));

  QByteArray out;
  for (quint32 block = 1; out.size() < length; ++block) {
    QByteArray counter(4, '\0');
    counter[0] = static_cast<char>(block >> 24);
    counter[1] = static_cast<char>(block >> 16);
    counter[2] = static_cast<char>(block >> 8);
    counter[3] = static_cast<char>(block);
    // First round over the salt, of any length, the plain way.
    const QByteArray first = QCryptographicHash::hash(inner + salt + counter, QCryptographicHash::Sha256);
    unsigned char u[32];
    unsigned char t[32];
    unsigned char mid[32];
    Finish32(outerState, reinterpret_cast<const unsigned char*>(first.constData()), u);
    std::memcpy(t, u, 32);
    for (int i = 1; i < iterations; ++i) {
      Finish32(innerState, u, mid);
      Finish32(outerState, mid, u);
      for (int k = 0; k < 32; ++k) t[k] ^= u[k];
    }
    out.append(reinterpret_cast<const char*>(t), 32);
  }
  out.truncate(length);
  return out;
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

QString Hash(const QString& password, int iterations) {
  QByteArray salt(kSaltBytes, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  const QByteArray key = Pbkdf2Sha256(password.toUtf8(), salt, iterations, kKeyBytes);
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
  const auto salt =
      QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto key =
      QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!salt || !key || key.decoded.isEmpty()) return false;
  const QByteArray derived =
      Pbkdf2Sha256(password.toUtf8(), salt.decoded, iterations, static_cast<int>(key.decoded.size()));
  return ConstantTimeEquals(derived, key.decoded);
}

}  // namespace PasswordHash
