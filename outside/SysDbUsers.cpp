// Operators of the system database and their passwords; see SysDb.h.
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"

namespace SysDb {
namespace {

// Keeps the operator rows of UA_User: adding, removing, changing and reading them, and checking a
// password. A password reaches the table only as the result of PasswordHash::Hash, and the
// functions that return a User leave that column out of their query. Functions that add or change
// a row test their conditions first and throw SysDbError when one fails, so no statement is run
// for a bad request. Lookups and RemoveUnusedUser report a missing operator through their result
// instead.
void CheckUserId(const QString& id) {
  // An id with blanks at either end is refused rather than trimmed, so the stored id is exactly
  // what the caller passed.
  if (id.trimmed().isEmpty() || id != id.trimmed() || id.size() > 20) {
    throw SysDbError(QStringLiteral("操作员编号无效：%1").arg(id));
  }
  // Trimming only catches a tab or line break at the ends; this loop finds one inside, as in
  // "a\tb".
  for (const QChar c : id) {
    if (c.category() == QChar::Other_Control) throw SysDbError(QStringLiteral("操作员编号无效：%1").arg(id));
  }
}

bool UserExists(DbConnection& conn, const QString& id) {
  return conn.Exists(QStringLiteral("SELECT 1 FROM UA_User WHERE cUser_Id = ?"), {id});
}

void RequireUser(DbConnection& conn, const QString& id) {
  if (!UserExists(conn, id)) throw SysDbError(QStringLiteral("操作员不存在：%1").arg(id));
}

}  // namespace

void AddUser(DbConnection& conn, const QString& id, const QString& name, const QString& password,
             bool isAdmin) {
  CheckUserId(id);
  if (name.trimmed().isEmpty()) throw SysDbError(QStringLiteral("操作员姓名不能为空：%1").arg(id));
  if (UserExists(conn, id)) throw SysDbError(QStringLiteral("操作员已经存在：%1").arg(id));
  conn.Execute(
      QStringLiteral("INSERT INTO UA_User (cUser_Id, cUser_Name, cPassword, iAdmin) VALUES (?, ?, ?, ?)"),
      {id, name.trimmed(), PasswordHash::Hash(password), isAdmin ? 1 : 0});
}

// Test and delete are one statement. False means either that no such operator exists or that one
// is still referred to.
bool RemoveUnusedUser(DbConnection& conn, const QString& userId) {
  return conn.Execute(QStringLiteral("DELETE FROM UA_User WHERE cUser_Id = ? AND NOT EXISTS (SELECT 1 FROM "
                                     "UA_HoldAuth WHERE cUser_Id = ?) AND NOT EXISTS (SELECT 1 FROM UA_Account "
                                     "WHERE cAcc_Master = ?)"),
                      {userId, userId, userId}) > 0;
}

void SetPassword(DbConnection& conn, const QString& userId, const QString& password) {
  // An UPDATE that matches no row is not an error, so without this test an unknown id would pass
  // silently.
  RequireUser(conn, userId);
  conn.Execute(QStringLiteral("UPDATE UA_User SET cPassword = ? WHERE cUser_Id = ?"),
               {PasswordHash::Hash(password), userId});
}

void SetUserAdmin(DbConnection& conn, const QString& userId, bool isAdmin) {
  RequireUser(conn, userId);
  conn.Execute(QStringLiteral("UPDATE UA_User SET iAdmin = ? WHERE cUser_Id = ?"), {isAdmin ? 1 : 0, userId});
}

bool CheckPassword(DbConnection& conn, const QString& userId, const QString& password) {
  const QVariant stored =
      conn.Scalar(QStringLiteral("SELECT cPassword FROM UA_User WHERE cUser_Id = ?"), {userId});
  if (stored.isNull()) {
    // Same work as for a known operator, so that timing does not tell
    // which operator ids exist.
    static const QString dummy = PasswordHash::Hash(QStringLiteral("-"));
    // The result is dropped on purpose: even the password "-", which matches the dummy, must be
    // refused.
    PasswordHash::Verify(password, dummy);
    return false;
  }
  return PasswordHash::Verify(password, stored.toString());
}

std::optional<User> FindUser(DbConnection& conn, const QString& userId) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cUser_Id, cUser_Name, iAdmin FROM UA_User WHERE cUser_Id = ?"),
      dbOpenForwardOnly, {userId});
  if (rs->Eof()) return std::nullopt;
  // Any nonzero iAdmin counts as administrator, although this code writes only 1 or 0.
  return User{rs->Text(QStringLiteral("cUser_Id")), rs->Text(QStringLiteral("cUser_Name")),
              rs->Int(QStringLiteral("iAdmin")) != 0};
}

QList<User> ListUsers(DbConnection& conn) {
  QList<User> users;
  auto rs =
      conn.OpenRecordset(QStringLiteral("SELECT cUser_Id, cUser_Name, iAdmin FROM UA_User ORDER BY cUser_Id"),
                         dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    users.append(User{rs->Text(QStringLiteral("cUser_Id")), rs->Text(QStringLiteral("cUser_Name")),
                      rs->Int(QStringLiteral("iAdmin")) != 0});
  }
  return users;
}

}  // namespace SysDb
