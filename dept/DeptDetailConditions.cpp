// The condition checks of the department detail ledgers; see
// DeptDetailConditions.h.
#include "dept/DeptDetailConditions.h"

#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

namespace dept {

namespace {

using S = DeptDetailSaved;
// Each entry ties an item number to a comparison, a member and, where given, a suffix: account
// 1002 is kept as "1002%". The numbers identify the fields in conditions already saved, so
// renumbering an entry would make those load into the wrong member.
const CondField<S> kByAccountFields[] = {{1, "like", &S::account, "%"}, {2, ">=", &S::month1},
                                         {3, "<=", &S::month2},         {4, nullptr, &S::include},
                                         {5, nullptr, &S::bm1},         {6, nullptr, &S::bm2}};
// The department has no "%" suffix here, unlike in kPairFields.
const CondField<S> kByDeptFields[] = {
    {1, "like", &S::dept}, {2, ">=", &S::month1}, {3, "<=", &S::month2}, {4, nullptr, &S::include}};
// With the department as item 2, the months move to 3 and 4. An item number therefore has a
// meaning only together with its book's table.
const CondField<S> kPairFields[] = {{1, "like", &S::account, "%"},
                                    {2, "like", &S::dept, "%"},
                                    {3, ">=", &S::month1},
                                    {4, "<=", &S::month2},
                                    {5, nullptr, &S::include}};

// The three-column book and the batch share the pair table. The span points at arrays of static
// lifetime, so it may be kept after the call.
std::span<const CondField<S>> TableOf(DeptDetailBook book) {
  switch (book) {
    case DeptDetailBook::ByAccount:
      return kByAccountFields;
    case DeptDetailBook::ByDept:
      return kByDeptFields;
    case DeptDetailBook::ThreeColumn:
    case DeptDetailBook::Batch:
      break;
  }
  return kPairFields;
}

using Icon = EngineReporter::Icon;

// Builds a fresh check whose ok stays false. Assigning it over a half-filled result also drops the
// query and names gathered so far, so a refused check carries nothing but the message, icon and
// focus.
DeptDetailCheck Refuse(const QString& message, Icon icon = Icon::Information, const QString& focus = {}) {
  DeptDetailCheck c;
  c.message = message;
  c.icon = icon;
  c.focus = focus;
  return c;
}

// Whether the department (with its sub-departments, whose lines its books
// gather) has data, on the account when one is given.
bool HasDeptData(LedgerEnv& env, const QString& kind, bool include, const QString& account,
                 const QString& dept) {
  // An answer of -1 means there is data; every other value counts as none. The number of codes
  // must suit the kind: the department alone for "dept", account then department for "ccode_dept".
  return env.HasData(kind, 1, include, account.isEmpty() ? QStringList{dept} : QStringList{account, dept}) ==
         -1;
}

// The department a box names by code or name; false with `out` the
// refusal when there is none.
bool FindDept(LedgerEnv& env, const QString& text, DeptDetailCheck& out) {
  // Argument 0 asks FindBm for the code and 1 for the name. An empty code means no such
  // department.
  out.query.dept = env.FindBm(text, 0);
  if (out.query.dept.isEmpty()) {
    out = Refuse(QStringLiteral("输入有误,请重输!"), Icon::Information, QStringLiteral("txtBm"));
    return false;
  }
  out.deptName = env.FindBm(text, 1);
  return true;
}

// The department range of 部门科目明细账: each filled box a known department
// (a blank one leaves the range open), the second not below the first.
// False with `out` the refusal.
bool CheckDeptRange(LedgerEnv& env, const DeptDetailInput& in, DeptDetailCheck& out) {
  DeptDetailQuery& q = out.query;
  const struct {
    const QString& text;
    QString& code;
    QString& name;
    // The entries hold references into `out`, so a code or name found in the loop lands directly
    // in the result.
    const char* box;
  } boxes[] = {{in.dept1Text, q.dept1, out.dept1Name, "txtBm1"},
               {in.dept2Text, q.dept2, out.dept2Name, "txtBm2"}};
  for (const auto& b : boxes) {
    const QString text = b.text.trimmed();
    // A blank box leaves its code empty, which is how an open end of the range is expressed.
    if (text.isEmpty()) continue;
    b.code = env.FindBm(text, 0);
    if (b.code.isEmpty()) {
      out = Refuse(QStringLiteral("部门非法,请重输!"), Icon::Information, QLatin1String(b.box));
      return false;
    }
    b.name = env.FindBm(b.code, 1);
  }
  // Codes compare as text and only when both ends are given: from "0102" to "0101" is refused,
  // while equal codes pass and give a range of one code.
  if (!q.dept1.isEmpty() && !q.dept2.isEmpty() && q.dept2 < q.dept1) {
    out = Refuse(QStringLiteral("部门2编码不应小于部门1编码,请重输!"), Icon::Information,
                 QStringLiteral("txtBm2"));
    return false;
  }
  return true;
}

}  // namespace

// Fills only the book, the department codes and their names. Account, months and the unposted flag
// keep their defaults, so this query is not one to run a ledger with; CheckDeptDetail builds that.
DeptDetailCheck CheckDeptBoxes(LedgerEnv& env, const DeptDetailInput& in) {
  DeptDetailCheck out;
  DeptDetailQuery& q = out.query;
  q.book = in.book;
  switch (in.book) {
    case DeptDetailBook::ByAccount: {
      if (!CheckDeptRange(env, in, out)) return out;
      break;
    }
    case DeptDetailBook::ByDept: {
      const QString text = in.deptText.trimmed();
      if (text.isEmpty()) return Refuse(QStringLiteral("部门非法!"), Icon::Error);
      if (!FindDept(env, text, out)) return out;
      break;
    }
    case DeptDetailBook::ThreeColumn:
    case DeptDetailBook::Batch: {
      if (in.deptText.isEmpty()) return Refuse(QStringLiteral("所选部门为空,请重输!"));
      if (!FindDept(env, in.deptText, out)) return out;
      break;
    }
  }
  out.ok = true;
  return out;
}

// "1002 Bank" gives "1002". Leading blanks are trimmed first, since otherwise the section before
// the first blank would be empty; a text without a blank is returned whole.
QString CodeOfAccountText(const QString& text) { return text.trimmed().section(QLatin1Char(' '), 0, 0); }

// Checks run from the cheapest to the data query, and the first failure returns. Departments are
// resolved before the data question because that needs the code, not the typed text. ok is set
// only at the end, so no early return can pass for a success.
DeptDetailCheck CheckDeptDetail(LedgerEnv& env, const DeptDetailInput& in) {
  DeptDetailCheck out;
  DeptDetailQuery& q = out.query;
  q.book = in.book;
  q.m1 = in.m1;
  q.m2 = in.m2;
  q.includeUnposted = in.includeUnposted;
  switch (in.book) {
    case DeptDetailBook::ByAccount: {
      // Text in the box is not enough: without a chosen list position the account is refused as
      // well.
      if (in.accountIndex < 0 || CodeOfAccountText(in.accountText).isEmpty())
        return Refuse(QStringLiteral("没有所选科目!"));
      if (!CheckDeptRange(env, in, out)) return out;
      q.account = CodeOfAccountText(in.accountText);
      // Any option value other than 1 sorts the departments by name.
      q.deptsByName = env.Options().DepSrtStl() != 1;
      // Only the account is asked after, not the department range, so a range without figures
      // still passes this check.
      if (env.HasData(QStringLiteral("ccode"), 1, in.includeUnposted, {q.account}) != -1)
        return Refuse(QStringLiteral("没有数据!请重选科目."));
      break;
    }
    case DeptDetailBook::ByDept: {
      const QString text = in.deptText.trimmed();
      if (text.isEmpty()) return Refuse(QStringLiteral("所选部门为空,请重输!"), Icon::Error);
      if (!FindDept(env, text, out)) return out;
      // The empty account makes HasDeptData ask with the department code alone.
      if (!HasDeptData(env, QStringLiteral("dept"), in.includeUnposted, {}, q.dept))
        return Refuse(QStringLiteral("没有数据!请重输部门编码."));
      break;
    }
    case DeptDetailBook::ThreeColumn:
    case DeptDetailBook::Batch: {
      q.account = CodeOfAccountText(in.accountText);
      if (q.account.isEmpty()) return Refuse(QStringLiteral("科目为空!"), Icon::Error);
      if (in.deptText.isEmpty()) return Refuse(QStringLiteral("所选部门为空,请重输!"));
      if (!FindDept(env, in.deptText, out)) return out;
      if (!HasDeptData(env, QStringLiteral("ccode_dept"), in.includeUnposted, q.account, q.dept))
        return Refuse(QStringLiteral("没有数据!请重输科目或部门."));
      break;
    }
  }
  out.ok = true;
  return out;
}

QList<CondItem> DeptDetailItems(DeptDetailBook book, const DeptDetailSaved& s) {
  return CondItems(TableOf(book), s);
}

// `book` must be the one the items were saved under: item 2 is a department in the pair table but
// the first month in the ByAccount table.
DeptDetailSaved DeptDetailFromItems(DeptDetailBook book, const QList<CondItem>& items) {
  DeptDetailSaved s;
  FromCondItems(TableOf(book), items, s);
  return s;
}

}  // namespace dept
