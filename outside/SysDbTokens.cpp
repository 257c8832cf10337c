// One-time login secrets for the portal hand-over, so that no password
// travels on a command line. Only a hash of each secret is stored.
#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

#include "outside/DbConnection.h"
#include "outside/SysDb.h"

namespace SysDb {
namespace {

// The secret carries 256 random bits, so a plain SHA-256 suffices to keep
// it unusable if the database is read, and lets it be looked up directly.
QString SecretHash(const QString& token) {
  return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Expiry times are stored in UTC, so that stations in other zones agree.
QDateTime Utc(const QDateTime& t) { return t.toUTC(); }

}  // namespace

QString IssueLoginToken(DbConnection& conn, const QString& userId, int validSeconds) {
  if (!FindUser(conn, userId)) throw SysDbError(QStringLiteral("操作员不存在：%1").arg(userId));
  if (validSeconds < 1) throw SysDbError(QStringLiteral("有效期无效：%1").arg(validSeconds));
  QByteArray raw(32, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), 8);
  const QString token =
      QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  const QDateTime now = QDateTime::currentDateTimeUtc();
  DbTransaction tx(conn);
  // Spent-by-time secrets of anybody are of no further use.
  conn.Execute(QStringLiteral("DELETE FROM ua_token WHERE dExpires < ?"), {Utc(now)});
  conn.Execute(QStringLiteral("INSERT INTO ua_token (cHash, cUser_Id, dExpires) VALUES (?, ?, ?)"),
               {SecretHash(token), userId, Utc(now.addSecs(validSeconds))});
  tx.Commit();
  return token;
}

bool ConsumeLoginToken(DbConnection& conn, const QString& userId, const QString& token) {
  if (token.isEmpty()) return false;
  // One statement finds and spends the secret, so that two logins racing
  // with it cannot both succeed.
  return conn.Execute(
             QStringLiteral("DELETE FROM ua_token WHERE cHash = ? AND cUser_Id = ? AND dExpires >= ?"),
             {SecretHash(token), userId, Utc(QDateTime::currentDateTimeUtc())}) == 1;
}

}  // namespace SysDb
