// Reading and writing the detail rights of GL_mcodeauth.
#include "outside/DetailRights.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace DetailRights {

// Joins two groups: holders of a GL or RP right in the given year, and the set's supervisor, who
// needs no such right and is found whatever the year. That is why accId is bound twice and year
// once. Users with iAdmin set are left out of both.
QStringList Operators(DbConnection& sys, const QString& accId, int year) {
  auto rs = sys.OpenRecordset(
      QStringLiteral(
          "SELECT DISTINCT b.cUser_Name FROM UA_HoldAuth a INNER JOIN UA_User b ON a.cUser_Id = "
          "b.cUser_Id WHERE a.cAcc_Id = ? AND a.iYear = ? AND (a.cAuth_Id LIKE 'GL%' OR a.cAuth_Id "
          "LIKE 'RP%') AND b.iAdmin = 0 UNION SELECT b.cUser_Name FROM UA_Account a INNER JOIN UA_User "
          "b ON a.cAcc_Master = b.cUser_Id WHERE a.cAcc_Id = ? AND b.iAdmin = 0"),
      dbOpenSnapshot, {accId, year, accId});
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString n = rs->Fields(0).toString();
    if (!n.isEmpty() && !out.contains(n)) out << n;
  }
  out.sort();
  return out;
}

// "1001 库存现金" gives "1001".
QString CodeOfEntry(const QString& entry) {
  const qsizetype blank = entry.indexOf(QLatin1Char(' '));
  return blank < 0 ? QString() : entry.left(blank);
}

QStringList Held(DbConnection& acc, Kind kind, const QString& user) {
  auto rs = acc.OpenRecordset(
      QStringLiteral("SELECT cauth FROM GL_mcodeauth WHERE iType = ? AND UserName = ? ORDER BY cauth"),
      dbOpenSnapshot, {static_cast<int>(kind), user});
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(QStringLiteral("cauth"));
  return out;
}

// The six values are the new row and the same three again for the NOT EXISTS test, so a right
// already held, or listed twice in `auths`, adds no second row.
void Grant(DbConnection& acc, Kind kind, const QString& user, const QStringList& auths) {
  DbTransaction txn(acc);
  for (const QString& a : auths)
    acc.Execute(
        QStringLiteral("INSERT INTO GL_mcodeauth (iType, cauth, UserName) SELECT ?, ?, ? WHERE NOT EXISTS "
                       "(SELECT 1 FROM GL_mcodeauth WHERE iType = ? AND cauth = ? AND UserName = ?)"),
        {static_cast<int>(kind), a, user, static_cast<int>(kind), a, user});
  txn.Commit();
}

// Matches whole codes: revoking 1002 leaves 100201 in place unless it is listed too. A right not
// held deletes nothing and is no error.
void Revoke(DbConnection& acc, Kind kind, const QString& user, const QStringList& auths) {
  DbTransaction txn(acc);
  for (const QString& a : auths)
    acc.Execute(QStringLiteral("DELETE FROM GL_mcodeauth WHERE iType = ? AND cauth = ? AND UserName = ?"),
                {static_cast<int>(kind), a, user});
  txn.Commit();
}

void Split(const QStringList& entries, const QStringList& held, QStringList& candidates,
           QStringList& granted) {
  // The outputs are emptied before the entries are read, so neither may be the same list as
  // `entries` or `held`.
  candidates.clear();
  granted.clear();
  for (const QString& e : entries) (held.contains(CodeOfEntry(e)) ? granted : candidates) << e;
}

// Relies on sorted candidates, as it stops at the first code without the prefix: from 1002 in
// 1002, 100201, 100202, 1012 it takes the first three. An index out of range gives an empty list.
QStringList WithSubordinates(const QStringList& candidates, int index) {
  if (index < 0 || index >= candidates.size()) return {};
  const QString code = CodeOfEntry(candidates[index]);
  QStringList out{candidates[index]};
  for (qsizetype i = index + 1; i < candidates.size() && CodeOfEntry(candidates[i]).startsWith(code); ++i)
    out << candidates[i];
  return out;
}

int MergeDuplicates(DbConnection& acc) {
  auto rs = acc.OpenRecordset(QStringLiteral(
      "SELECT iType, cauth, UserName, COUNT(*) FROM GL_mcodeauth GROUP BY iType, cauth, UserName "
      "HAVING COUNT(*) > 1"));
  struct Dup {
    QVariant type, auth, user;
  };
  QList<Dup> dups;
  for (; !rs->Eof(); rs->MoveNext()) dups.append({rs->Fields(0), rs->Fields(1), rs->Fields(2)});
  // Closes the query before the table it read is changed; the groups are already copied into
  // `dups`.
  rs.reset();
  int removed = 0;
  for (const Dup& d : dups) {
    removed +=
        acc.Execute(QStringLiteral("DELETE FROM GL_mcodeauth WHERE iType = ? AND cauth = ? AND UserName = ?"),
                    {d.type, d.auth, d.user});
    acc.Execute(QStringLiteral("INSERT INTO GL_mcodeauth (iType, cauth, UserName) VALUES (?, ?, ?)"),
                {d.type, d.auth, d.user});
    // One row was put back: of three equal rows the delete counts 3 and the insert restores 1, so
    // 2 were removed.
    --removed;
  }
  return removed;
}

}  // namespace DetailRights
