// Password hashing: the PBKDF2 core against published vectors, the stored
// form, and exact comparison.
#include <gtest/gtest.h>

#include <QStringList>

#include "outside/PasswordHash.h"

namespace {

struct Vector {
  const char* password;
  const char* salt;
  int iterations;
  int length;
  const char* hex;
};

TEST(PasswordHash, Pbkdf2MatchesPublishedVectors) {
  const Vector vectors[] = {
      {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
      {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      // A key longer than one hash output: two blocks.
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
  };
  for (const Vector& v : vectors) {
    EXPECT_EQ(PasswordHash::Pbkdf2Sha256(v.password, v.salt, v.iterations, v.length).toHex(),
              QByteArray(v.hex))
        << v.password << " / " << v.iterations;
  }
}

TEST(PasswordHash, FormsStoredBeforeStillVerify) {
  // Written by an independent PBKDF2 (salt 00..0f, 1000 rounds): the stored
  // form and the algorithm are the same whichever library computes them.
  const QString stored = QStringLiteral("pbkdf2$1000$AAECAwQFBgcICQoLDA0ODw==$i3oYZzgcaiAtyt06djW7+79tcMHS6SYyxspO8gFsaL4=");
  EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("口令-Old9"), stored));
  EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("口令-old9"), stored));
}

TEST(PasswordHash, VerifyIsExactAndCaseSensitive) {
  const QString stored = PasswordHash::Hash(QStringLiteral("Secret-9 口令"), 1000);
  EXPECT_TRUE(stored.startsWith(QLatin1String("pbkdf2$1000$")));
  EXPECT_FALSE(stored.contains(QLatin1String("Secret")));
  EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("Secret-9 口令"), stored));
  for (const QString& wrong : {QStringLiteral("secret-9 口令"), QStringLiteral("SECRET-9 口令"),
                               QStringLiteral("Secret-9 口令 "), QStringLiteral("Secret-9"), QString()}) {
    EXPECT_FALSE(PasswordHash::Verify(wrong, stored)) << wrong.toStdString();
  }
}

TEST(PasswordHash, SamePasswordGetsDifferentSalts) {
  EXPECT_NE(PasswordHash::Hash(QStringLiteral("x"), 10), PasswordHash::Hash(QStringLiteral("x"), 10));
}

TEST(PasswordHash, MalformedOrTamperedFormsNeverMatch) {
  const QString good = PasswordHash::Hash(QStringLiteral("pw"), 10);
  const QStringList parts = good.split(QLatin1Char('$'));
  const QStringList bad = {
      QString(),
      QStringLiteral("pw"),                                              // a password stored in clear
      QStringLiteral("sha1$10$%1$%2").arg(parts[2], parts[3]),           // unknown scheme
      QStringLiteral("pbkdf2$0$%1$%2").arg(parts[2], parts[3]),          // no rounds
      QStringLiteral("pbkdf2$999999999$%1$%2").arg(parts[2], parts[3]),  // rounds that would stall the login
      QStringLiteral("pbkdf2$10$%1$").arg(parts[2]),                     // no hash
      QStringLiteral("pbkdf2$10$!!$%1").arg(parts[3]),                   // salt not base64
  };
  for (const QString& stored : bad)
    EXPECT_FALSE(PasswordHash::Verify(QStringLiteral("pw"), stored)) << stored.toStdString();
  EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("pw"), good));
}

}  // namespace
