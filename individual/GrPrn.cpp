// The batch print of individual detail ledgers; see GrPrn.h.
#include "individual/GrPrn.h"

#include "bookframe/basXDll.h"
#include "individual/GrMxz.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace individual {

namespace {

// The chosen department and person on the alias's columns.
QString Narrow(const QString& alias, const QString& deptCol, const QString& personCol, const GrPrnChoice& c,
               QVariantList& params) {
  // Values are appended in the order of the question marks, so the caller must already have put in
  // those for the marks that stand earlier in its statement.
  QString where;
  if (!c.base.dept.isEmpty()) {
    where += QStringLiteral(" AND ") + alias + deptCol + QStringLiteral(" = ?");
    params << c.base.dept;
  }
  if (!c.person.isEmpty()) {
    where += QStringLiteral(" AND ") + alias + personCol + QStringLiteral(" = ?");
    params << c.person;
  }
  return where;
}

// Codes hold no control characters: the separator cannot be part of one.
const QChar kKeySeparator(0x1F);

}  // namespace

// The separator keeps pairs apart that would join to the same text: "01" with "0103" and "010"
// with "103" give different keys.
QString PersonKey(const QString& dept, const QString& person) { return dept + kKeySeparator + person; }

// Undoes PersonKey. The list is filled up to two entries, so callers can index 0 and 1 without
// checking its size.
QStringList PersonKeyParts(const QString& key) {
  QStringList parts = key.split(kKeySeparator);
  while (parts.size() < 2) parts << QString();
  return parts;
}

// Lists candidates only; Qualifies decides later which of them print. With allNone they come from
// the person table whatever the account, otherwise from the account's own voucher lines.
std::vector<QStringList> BatchPersons(DbConnection& conn, const GrPrnChoice& choice, const QString& account) {
  QVariantList params;
  QString sql;
  if (choice.base.allNone) {
    sql = QStringLiteral("SELECT p.cDepCode, p.cPersonCode FROM Person p WHERE p.cDepCode IS NOT NULL") +
          Narrow(QStringLiteral("p."), QStringLiteral("cDepCode"), QStringLiteral("cPersonCode"), choice,
                 params) +
          QStringLiteral(" ORDER BY p.cDepCode, p.cPersonCode");
  } else {
    // Pushed before Narrow adds its values, as these two marks come first. Only the last month
    // bounds the lines, so a person with movement only before m1 is still a candidate and can
    // qualify by an opening balance.
    params << account << choice.base.m2;
    sql = QStringLiteral(
              "SELECT DISTINCT v.cdept_id, v.cperson_id FROM GL_accvouch v WHERE v.ccode = ? AND "
              "v.iperiod <= ? AND v.iflag IS NULL AND v.cdept_id IS NOT NULL AND v.cperson_id IS NOT "
              "NULL") +
          Narrow(QStringLiteral("v."), QStringLiteral("cdept_id"), QStringLiteral("cperson_id"), choice,
                 params) +
          QStringLiteral(" ORDER BY v.cdept_id, v.cperson_id");
  }
  std::vector<QStringList> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) out.push_back({rs->Fields(0).toString(), rs->Fields(1).toString()});
  return out;
}

// Both months are included, and the account must match exactly: lines of sub-accounts do not
// count.
bool HasPersonMovement(DbConnection& conn, const QString& account, const QString& dept, const QString& person,
                       int from, int to) {
  return conn.Exists(
      QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ccode = ? AND cdept_id = ? AND cperson_id = ? "
                     "AND iperiod >= ? AND iperiod <= ? AND iflag IS NULL LIMIT 1"),
      {account, dept, person, from, to});
}

// A NULL figure counts as zero. Month 0 is raised to 1, so a range that starts with the opening
// lines looks at the balance row of period 1.
bool HasPersonOpening(DbConnection& conn, const QString& account, const QString& dept, const QString& person,
                      int month) {
  return conn.Exists(
      QStringLiteral("SELECT 1 FROM GL_accass WHERE ccode = ? AND cdept_id = ? AND cperson_id = ? "
                     "AND iperiod = ? AND (COALESCE(mb, 0) <> 0 OR COALESCE(mb_f, 0) <> 0 OR "
                     "COALESCE(nb_s, 0) <> 0) LIMIT 1"),
      {account, dept, person, qMax(1, month)});
}

// Paged by year, only movement within m1 to m2 counts, even with allNone. Otherwise allNone passes
// everyone without a query, and haveQc lets an opening balance at m1 stand in for missing
// movement.
bool Qualifies(DbConnection& conn, const GrPrnChoice& choice, const QString& account, const QString& dept,
               const QString& person) {
  const dept::BatchChoice& p = choice.base;
  if (!p.pagesByYear && p.allNone) return true;
  if (HasPersonMovement(conn, account, dept, person, p.m1, p.m2)) return true;
  return !p.pagesByYear && p.haveQc && HasPersonOpening(conn, account, dept, person, p.m1);
}

// Fits the department and person pair into the keyed batch, which handles one text key per ledger:
// keys joins the pair and the other callbacks split it again. The callbacks hold references to
// conn and choice, so `book` must not be kept beyond this call.
dept::BatchOutcome RunGrPrn(DbConnection& conn, const GrPrnChoice& choice, const dept::BatchHooks& hooks) {
  dept::KeyedBatchBook book;
  book.keys = [&](const QString& account) {
    QStringList keys;
    for (const QStringList& pair : BatchPersons(conn, choice, account)) keys << PersonKey(pair.value(0), pair.value(1));
    return keys;
  };
  book.qualifies = [&](const QString& account, const QString& key) {
    const QStringList pair = PersonKeyParts(key);
    return Qualifies(conn, choice, account, pair[0], pair[1]);
  };
  book.run = [&](const QString& account, const QString& key, int from, int to, books::BookSink& sink) {
    const QStringList pair = PersonKeyParts(key);
    GrMxzQuery q;
    // Each key prints as a three-column book of one account and one person, for the months the
    // batch hands over rather than those of the choice.
    q.book = GrMxzBook::ThreeColumn;
    q.account = account;
    q.dept = pair[0];
    q.person = pair[1];
    q.m1 = from;
    q.m2 = to;
    return RunGrMxz(conn, q, sink);
  };
  book.keyValues = [](const QString& key) { return PersonKeyParts(key); };
  book.nothing = QStringLiteral("没有可打印的数据！");
  return dept::RunKeyedBatch(choice.base, book, hooks);
}

GrPrnRange CheckGrPrnRange(LedgerEnv& env, const QString& deptText, const QString& personText,
                           GrPrnChoice& choice) {
  GrPrnRange r;
  // Cleared first so that an emptied box does not keep the code of an earlier check. The choice is
  // filled as the checks go on, so it is complete only when none of them refuses.
  choice.base.dept.clear();
  choice.person.clear();
  const QString dtext = deptText.trimmed();
  if (!dtext.isEmpty()) {
    choice.base.dept = env.FindBm(dtext, 0);
    if (choice.base.dept.isEmpty()) return {false, QStringLiteral("部门非法！"), QStringLiteral("txtDept"), {}};
    if (!basXDll::IsBmEnd(env, choice.base.dept))
      return {false, QStringLiteral("必须输入末级部门！"), QStringLiteral("txtDept"), {}};
    r.deptName = basXDll::GetBmName(env, choice.base.dept);
  }
  const QString ptext = personText.trimmed();
  // Both boxes may be empty here, unlike in CheckDeptPerson; an empty code then narrows nothing in
  // BatchPersons.
  if (ptext.isEmpty()) return r;
  choice.person = env.FindGr(ptext, 0);
  GrInfo info;
  if (choice.person.isEmpty() || !env.GetGrInfo(choice.person, info))
    return {false, QStringLiteral("个人非法！"), QStringLiteral("txtPerson"), r.deptName};
  if (!choice.base.dept.isEmpty() && choice.base.dept != info.DeptCode)
    return {false, QStringLiteral("个人不属于该部门！"), QStringLiteral("txtPerson"), r.deptName};
  // A person given alone also sets the department, so the batch is narrowed by both codes.
  choice.base.dept = info.DeptCode;
  r.deptName = info.DeptName;
  return r;
}

}  // namespace individual
