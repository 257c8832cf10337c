// Function ids and the operators' grants; see SysDb.h.
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/SysDb.h"

#include <optional>

namespace SysDb {
namespace {

// The values fill Function by position, so their order must follow its members: id, name, group.
Function ReadFunction(const DbRecordset& rs) {
  return Function{rs.Text(QStringLiteral("cAuth_Id")), rs.Text(QStringLiteral("cAuth_Name")),
                  rs.Text(QStringLiteral("cExclGroup"))};
}

// The years a grant with year 0 expands to.
QList<int> GrantYears(DbConnection& conn, const QString& accId, int year) {
  // Checked first so that an unknown account set is reported as such and not as a missing year.
  if (!FindAccountSet(conn, accId)) throw SysDbError(QStringLiteral("账套不存在：%1").arg(accId));
  const QList<int> years = AccountYears(conn, accId);
  // A set with calendars for 2023 and 2024 gives both years here. A set without any gives an empty
  // list, and the grant loops then write nothing.
  if (year == 0) return years;
  if (!years.contains(year)) throw SysDbError(QStringLiteral("账套%1没有%2年度").arg(accId).arg(year));
  return {year};
}

}  // namespace

// Ids are stored in upper case, and the lookups and grants below convert theirs the same way.
// Calling this for an existing id overwrites both name and group, so leaving out exclusiveGroup
// clears the group.
void AddFunction(DbConnection& conn, const QString& authId, const QString& name,
                 const QString& exclusiveGroup) {
  if (authId.trimmed().isEmpty()) throw SysDbError(QStringLiteral("功能编号不能为空"));
  // A null QString is replaced by an empty one because both columns are NOT NULL and a null string
  // may be bound as NULL.
  conn.Execute(QStringLiteral("INSERT INTO UA_Auth (cAuth_Id, cAuth_Name, cExclGroup) VALUES (?, ?, ?) "
                              "ON CONFLICT (cAuth_Id) DO UPDATE SET cAuth_Name = excluded.cAuth_Name, "
                              "cExclGroup = excluded.cExclGroup"),
               {authId.toUpper(), name.isNull() ? QStringLiteral("") : name,
                exclusiveGroup.isNull() ? QStringLiteral("") : exclusiveGroup});
}

QList<Function> ListFunctions(DbConnection& conn) {
  QList<Function> list;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cAuth_Id, cAuth_Name, cExclGroup FROM UA_Auth ORDER BY cAuth_Id"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) list.append(ReadFunction(*rs));
  return list;
}

std::optional<Function> FindFunction(DbConnection& conn, const QString& authId) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cAuth_Id, cAuth_Name, cExclGroup FROM UA_Auth WHERE cAuth_Id = ?"),
      dbOpenForwardOnly, {authId.toUpper()});
  if (rs->Eof()) return std::nullopt;
  return ReadFunction(*rs);
}

// Operator, function, account set and year are all checked before the first insert. Repeating a
// grant is harmless, since the existing row is kept.
void GrantRight(DbConnection& conn, const QString& accId, const QString& userId, const QString& authId,
                int year) {
  if (!FindUser(conn, userId)) throw SysDbError(QStringLiteral("操作员不存在：%1").arg(userId));
  if (!FindFunction(conn, authId)) throw SysDbError(QStringLiteral("功能不存在：%1").arg(authId));
  const QList<int> years = GrantYears(conn, accId, year);
  // A grant written while the set is registered joins that transaction.
  std::optional<DbTransaction> tx;
  // A transaction is opened only when the caller has none; it makes a grant over several years
  // take effect for all of them or none.
  if (!conn.InTransaction()) tx.emplace(conn);
  for (int y : years) {
    conn.Execute(QStringLiteral("INSERT INTO UA_HoldAuth (cAcc_Id, iYear, cUser_Id, cAuth_Id) "
                                "VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                 {accId, y, userId, authId.toUpper()});
  }
  // Inside a caller's transaction tx is empty, and the grants become permanent only when the
  // caller commits.
  if (tx) tx->Commit();
}

// Copies the matching ids from UA_Auth as they are now; a function added later is not granted by
// this call. Unlike GrantRight, it raises no error when no function matches.
void GrantAll(DbConnection& conn, const QString& accId, const QString& userId, const QString& subSysPrefix,
              int year) {
  if (!FindUser(conn, userId)) throw SysDbError(QStringLiteral("操作员不存在：%1").arg(userId));
  const QList<int> years = GrantYears(conn, accId, year);
  // A grant written while the set is registered joins that transaction.
  std::optional<DbTransaction> tx;
  if (!conn.InTransaction()) tx.emplace(conn);
  // The predicate comes as SQL text plus its parameters, and the two must be used together. It is
  // the same for each year, so it is built once.
  const CodeRules::SqlPredicate ids =
      CodeRules::CodeAndSubs(QStringLiteral("cAuth_Id"), subSysPrefix.toUpper());
  for (int y : years) {
    // The predicate's placeholders stand last in the statement, so its parameters are appended
    // after account set, year and operator.
    conn.Execute(QStringLiteral("INSERT INTO UA_HoldAuth (cAcc_Id, iYear, cUser_Id, cAuth_Id) "
                                "SELECT CAST(? AS TEXT), CAST(? AS INTEGER), CAST(? AS TEXT), cAuth_Id FROM "
                                "UA_Auth WHERE ") +
                     ids.text + QStringLiteral(" ON CONFLICT DO NOTHING"),
                 QVariantList{accId, y, userId} + ids.params);
  }
  if (tx) tx->Commit();
}

// Year 0 removes the grant from every year by leaving the year out of the condition. Nothing is
// looked up first: an unknown operator, function or year simply deletes no row.
void RevokeRight(DbConnection& conn, const QString& accId, const QString& userId, const QString& authId,
                 int year) {
  if (year == 0) {
    conn.Execute(
        QStringLiteral("DELETE FROM UA_HoldAuth WHERE cAcc_Id = ? AND cUser_Id = ? AND cAuth_Id = ?"),
        {accId, userId, authId.toUpper()});
  } else {
    conn.Execute(
        QStringLiteral(
            "DELETE FROM UA_HoldAuth WHERE cAcc_Id = ? AND iYear = ? AND cUser_Id = ? AND cAuth_Id = ?"),
        {accId, year, userId, authId.toUpper()});
  }
}

// The year is matched exactly. Year 0 is no wildcard here, because the grant functions store one
// row per real year.
bool HasGrant(DbConnection& conn, const QString& accId, int year, const QString& userId,
              const QString& authId) {
  return conn.Exists(
      QStringLiteral("SELECT 1 FROM UA_HoldAuth WHERE cAcc_Id = ? AND iYear = ? AND cUser_Id = ? "
                     "AND cAuth_Id = ?"),
      {accId, year, userId, authId.toUpper()});
}

// The administrator flag counts in every account set, cAcc_Master only in its own. Neither depends
// on a year, so a supervisor needs no grants when a year is added.
bool IsSupervisor(DbConnection& conn, const QString& accId, const QString& userId) {
  return conn.Exists(QStringLiteral("SELECT 1 FROM UA_User WHERE cUser_Id = ? AND iAdmin <> 0"), {userId}) ||
         conn.Exists(QStringLiteral("SELECT 1 FROM UA_Account WHERE cAcc_Id = ? AND cAcc_Master = ?"),
                     {accId, userId});
}

// The supervisor test comes first and settles the answer without reading the grants. RevokeRight
// therefore takes nothing away from a supervisor.
bool HasRight(DbConnection& conn, const QString& accId, int year, const QString& userId,
              const QString& authId) {
  return IsSupervisor(conn, accId, userId) || HasGrant(conn, accId, year, userId, authId);
}

bool HasSubsystemRight(DbConnection& conn, const QString& accId, int year, const QString& userId,
                       const QString& subSysPrefix) {
  // Uses the same predicate as GrantAll, so a prefix selects the same function ids when granting
  // and when checking.
  const CodeRules::SqlPredicate ids =
      CodeRules::CodeAndSubs(QStringLiteral("cAuth_Id"), subSysPrefix.toUpper());
  // One matching grant in that year is enough; it does not mean that the operator holds the whole
  // subsystem. HasRight decides about a single function.
  return IsSupervisor(conn, accId, userId) ||
         conn.Exists(QStringLiteral("SELECT 1 FROM UA_HoldAuth WHERE cAcc_Id = ? AND iYear = ? AND cUser_Id = ? AND ") +
                         ids.text,
                     QVariantList{accId, year, userId} + ids.params);
}

}  // namespace SysDb
