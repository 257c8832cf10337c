// The condition checks of the individual detail ledgers; see
// GrMxzConditions.h.
#include "individual/GrMxzConditions.h"

#include <QVariantList>

#include "bookframe/basXDll.h"
#include "outside/CodeRules.h"
#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/DbInSelect.h"
#include "outside/LedgerEnv.h"

namespace individual {

namespace {

// Builds a fresh result with ok false, so names and codes found before the refusal are dropped,
// and the query's book goes back to its default. Callers should read only message and focus from
// it.
GrMxzCheck Refuse(const QString& message, const QString& focus = QStringLiteral("txtDept")) {
  GrMxzCheck c;
  c.message = message;
  c.focus = focus;
  return c;
}

// Narrows `where` to the account with its sub-accounts and the keys given.
// The rows are sought through the accounts kept by person (within the
// account), the first column of the person indexes of both tables: asked
// by the department and person alone, or by a function of the code, the
// file engine walked every person's balance rows to the first match,
// about 35 ms on a staff of thousands at every 查询 of a person's book.
void Narrow(const DbConnection& conn, QString& where, QVariantList& params, const QString& account,
            const QString& dept, const QString& person) {
  where += QStringLiteral(" AND cperson_id IS NOT NULL");
  // The chart select is always joined in, even without an account, so that only accounts kept by
  // person are searched.
  QString chart = QStringLiteral("SELECT k.ccode FROM code k WHERE k.bperson = 1");
  if (!account.isEmpty()) {
    // A half-open range on the code takes in the account and its sub-accounts while leaving ccode
    // bare, so an index on it can still be used.
    chart += QStringLiteral(" AND k.ccode >= ? AND k.ccode < ?");
    params << account << CodeRules::RangeEnd(account);
  }
  where += QStringLiteral(" AND ") + InSelect(conn, QStringLiteral("ccode"), chart);
  // Values are bound by position: each condition must append its value in the order its question
  // mark appears, here account, range end, department, person. An empty code adds neither text nor
  // value.
  if (!dept.isEmpty()) {
    where += QStringLiteral(" AND cdept_id = ?");
    params << dept;
  }
  if (!person.isEmpty()) {
    where += QStringLiteral(" AND cperson_id = ?");
    params << person;
  }
}

}  // namespace

// Checks the department first, then the person, and stops at the first refusal. On refusal `out`
// is replaced as a whole; on success only the names and the query's department and person are
// written, so the book and account a caller set before stay.
bool CheckDeptPerson(LedgerEnv& env, const QString& deptText, const QString& personText, bool save,
                     const QString& emptyPerson, const QString& notOfDeptFocus, GrMxzCheck& out) {
  const QString tail = save ? QStringLiteral("，不能保存或增加！") : QStringLiteral("！");
  const QString dtext = deptText.trimmed();
  const QString ptext = personText.trimmed();
  if (dtext.isEmpty() && ptext.isEmpty()) {
    out = Refuse(save ? QStringLiteral("部门和个人为空，不能保存或增加！")
                      : QStringLiteral("部门和个人不能为空！"));
    return false;
  }
  QString dept;
  if (!dtext.isEmpty()) {
    dept = env.FindBm(dtext, 0);
    if (dept.isEmpty()) {
      out = Refuse(QStringLiteral("部门非法") + tail);
      return false;
    }
    out.deptName = basXDll::GetBmName(env, dept);
  }
  if (ptext.isEmpty()) {
    out = Refuse(emptyPerson);
    return false;
  }
  const QString person = env.FindGr(ptext, 0);
  GrInfo info;
  // The person's record is asked for only when a code was found; `known` needs both steps to
  // succeed.
  const bool known = !person.isEmpty() && env.GetGrInfo(person, info);
  // With a department given, an unknown person is also refused here, as not belonging to it. The
  // plain "个人非法" below is therefore reached only when the department box was empty.
  if (!dept.isEmpty() && (!known || info.DeptCode != dept)) {
    out = Refuse(QStringLiteral("个人不属于该部门") + tail, notOfDeptFocus);
    return false;
  }
  if (!known) {
    out = Refuse(QStringLiteral("个人非法") + tail);
    return false;
  }
  // With the person alone given, the department is taken from the person's record, so the query
  // ends up with both codes.
  if (dept.isEmpty()) {
    dept = info.DeptCode;
    out.deptName = info.DeptName;
  }
  out.personName = info.PersonName;
  out.query.dept = dept;
  out.query.person = person;
  return true;
}

namespace {

// The department and person boxes of the books by person and three-column.
bool CheckPerson(LedgerEnv& env, const GrMxzInput& in, bool save, GrMxzCheck& out) {
  // When the person belongs to another department, the three-column book sends the focus to the
  // person box and the book by person to the department box.
  return CheckDeptPerson(
      env, in.deptText, in.personText, save,
      save ? QStringLiteral("个人非法，不能保存或增加！") : QStringLiteral("个人非法！"),
      in.book == GrMxzBook::ThreeColumn ? QStringLiteral("txtPerson") : QStringLiteral("txtDept"), out);
}

}  // namespace

// Trimming comes first because a leading blank would make the first section empty. "1122 ABC"
// gives "1122", a text without blanks comes back whole, and an empty text stays empty.
QString CodeOfAccountText(const QString& text) { return text.trimmed().section(QLatin1Char(' '), 0, 0); }

QString PersonDataSelect(const DbConnection& conn, bool unpostedLines, const QString& account,
                         const QString& dept, const QString& person, QVariantList& params) {
  // Cleared on entry so that a caller can pass the same list again, as HasPersonData does for its
  // second question.
  params.clear();
  QString where;
  Narrow(conn, where, params, account, dept, person);
  // The parentheses around the OR terms are needed: AND binds tighter, and without them the
  // account and person conditions would narrow only the last term.
  if (!unpostedLines)
    return QStringLiteral("SELECT 1 FROM GL_accass WHERE (mb <> 0 OR md <> 0 OR mc <> 0 OR me <> 0)") + where +
           QStringLiteral(" LIMIT 1");
  // The IS NULL tests are needed because a comparison with NULL is not true in SQL, so rows with
  // an empty ibook would drop out.
  return QStringLiteral("SELECT 1 FROM GL_accvouch WHERE (iflag IS NULL OR iflag = 2) AND "
                        "(ibook IS NULL OR ibook <> 1)") +
         where + QStringLiteral(" LIMIT 1");
}

// Asks the balance rows first and goes on to the voucher lines only when none is found and
// unposted lines are wanted. No period is passed, so the answer holds for all the table's periods,
// not for a chosen range of months.
bool HasPersonData(DbConnection& conn, const QString& account, const QString& dept, const QString& person,
                   bool includeUnposted) {
  QVariantList params;
  if (conn.Exists(PersonDataSelect(conn, false, account, dept, person, params), params)) return true;
  if (!includeUnposted) return false;
  return conn.Exists(PersonDataSelect(conn, true, account, dept, person, params), params);
}

GrMxzCheck CheckGrBoxes(LedgerEnv& env, const GrMxzInput& in) {
  GrMxzCheck out;
  out.query.book = in.book;
  // The book by account falls through both branches and passes, as neither a department nor a
  // person is needed; the account text is not looked at here.
  if (in.book == GrMxzBook::ByDept) {
    const QString text = in.deptText.trimmed();
    if (text.isEmpty()) return Refuse(QStringLiteral("部门为空，不能保存或增加！"));
    out.query.dept = env.FindBm(text, 0);
    if (out.query.dept.isEmpty()) return Refuse(QStringLiteral("部门非法，不能保存或增加！"));
    if (!basXDll::IsBmEnd(env, out.query.dept))
      return Refuse(QStringLiteral("部门不是末级，不能保存或增加！"));
    out.deptName = basXDll::GetBmName(env, out.query.dept);
  } else if (in.book != GrMxzBook::ByAccount && !CheckPerson(env, in, true, out)) {
    return out;
  }
  out.ok = true;
  return out;
}

GrMxzCheck CheckGrMxz(LedgerEnv& env, const GrMxzInput& in) {
  GrMxzCheck out;
  // q refers into `out`, so the department and person CheckPerson writes to out.query are read
  // through q further down.
  GrMxzQuery& q = out.query;
  q.book = in.book;
  // The book by person runs across accounts: q.account stays empty, and the data check then covers
  // every account kept by person.
  if (in.book != GrMxzBook::ByPerson) {
    q.account = CodeOfAccountText(in.accountText);
    if (q.account.isEmpty()) return Refuse(QStringLiteral("科目不能为空！"), QStringLiteral("cbokm"));
  }
  if (in.book == GrMxzBook::ByDept) {
    const QString text = in.deptText.trimmed();
    if (text.isEmpty()) return Refuse(QStringLiteral("部门不能为空！"));
    q.dept = env.FindBm(text, 0);
    if (q.dept.isEmpty()) return Refuse(QStringLiteral("非法部门！"));
    if (!basXDll::IsBmEnd(env, q.dept)) return Refuse(QStringLiteral("部门必须是末级！"));
    out.deptName = basXDll::GetBmName(env, q.dept);
  } else if (in.book != GrMxzBook::ByAccount && !CheckPerson(env, in, false, out)) {
    return out;
  }
  // Equal months pass, so 3 to 3 is a one-month range.
  if (in.m1 > in.m2)
    return Refuse(QStringLiteral("起始月份不能大于终止月份！"), QStringLiteral("cboMonthStart"));
  q.m1 = in.m1;
  q.m2 = in.m2;
  q.includeUnposted = in.includeUnposted;
  q.debitFirst = in.debitFirst;
  const QString accountText = in.accountText.trimmed();
  QString message;
  QString focus = QStringLiteral("cbokm");
  // The message is made ready before the data is asked for and is used only if none is found. It
  // shows the account box's full text, not just the code, and the names looked up above.
  switch (in.book) {
    case GrMxzBook::ByAccount:
      message = QStringLiteral("科目(") + accountText + QStringLiteral(")无发生，请重新选择！");
      break;
    case GrMxzBook::ByDept:
      message = QStringLiteral("部门(") + q.dept + QLatin1Char(' ') + out.deptName +
                QStringLiteral(")下的科目(") + accountText + QStringLiteral(")无发生，请重新选择！");
      break;
    case GrMxzBook::ByPerson:
      message = QStringLiteral("部门(") + out.deptName + QStringLiteral(")下的个人(") + out.personName +
                QStringLiteral(")无发生，请重新选择！");
      // This book has no account condition, so the focus goes to the department box instead of the
      // default account box.
      focus = QStringLiteral("txtDept");
      break;
    case GrMxzBook::ThreeColumn:
      message = QStringLiteral("部门(") + out.deptName + QStringLiteral(")下的个人(") + out.personName +
                QStringLiteral(")在科目(") + accountText + QStringLiteral(")上无发生，请重新选择！");
      break;
  }
  // The months do not take part: a range without movement still passes if the account and person
  // have data in another period.
  if (!HasPersonData(env.Conn(), q.account, q.dept, q.person, q.includeUnposted))
    return Refuse(message, focus);
  out.ok = true;
  return out;
}

namespace {
using S = GrMxzSaved;
constexpr CondFlag kTick = kCondOneZeroUnlessOff;
// Each entry ties an item number to its operator, fixed or held in a member, and to the member
// with its value. Numbers shift between books: the first month is item 2 here, 3 by department and
// 4 in the three-column book. Changing a number would make conditions already saved read into the
// wrong member.
const CondField<S> kByAccountFields[] = {{1, &S::accountOp, &S::account},
                                         {2, ">=", &S::month1},
                                         {3, "<=", &S::month2},
                                         {4, nullptr, &S::include, nullptr, kTick},
                                         {5, nullptr, &S::debitFirst, nullptr, kTick}};
const CondField<S> kByDeptFields[] = {{1, &S::accountOp, &S::account},
                                      {2, "=", &S::dept},
                                      {3, ">=", &S::month1},
                                      {4, "<=", &S::month2},
                                      {5, nullptr, &S::include, nullptr, kTick},
                                      {6, nullptr, &S::debitFirst, nullptr, kTick}};
const CondField<S> kByPersonFields[] = {{1, "=", &S::dept},
                                        {2, "=", &S::person},
                                        {3, ">=", &S::month1},
                                        {4, "<=", &S::month2},
                                        {5, nullptr, &S::include, nullptr, kTick},
                                        {6, nullptr, &S::debitFirst, nullptr, kTick}};
const CondField<S> kThreeColumnFields[] = {{1, &S::accountOp, &S::account},
                                           {2, "=", &S::dept},
                                           {3, "=", &S::person},
                                           {4, ">=", &S::month1},
                                           {5, "<=", &S::month2},
                                           {6, nullptr, &S::include, nullptr, kTick},
                                           {7, nullptr, &S::debitFirst, nullptr, kTick}};

// Runs `use` on the book's table.
std::span<const CondField<S>> TableOf(GrMxzBook book) {
  // The span views a constant array of static life, so it stays valid after the return.
  // ThreeColumn leaves the switch for the last return, which also gives any other value a table.
  switch (book) {
    case GrMxzBook::ByAccount:
      return kByAccountFields;
    case GrMxzBook::ByDept:
      return kByDeptFields;
    case GrMxzBook::ByPerson:
      return kByPersonFields;
    case GrMxzBook::ThreeColumn:
      break;
  }
  return kThreeColumnFields;
}
}  // namespace

QList<CondItem> GrMxzItems(GrMxzBook book, const GrMxzSaved& s) { return CondItems(TableOf(book), s); }

// Must be given the book the items were written for: item 2 is the first month by account but the
// department in the book by department.
GrMxzSaved GrMxzFromItems(GrMxzBook book, const QList<CondItem>& items) {
  GrMxzSaved s;
  FromCondItems(TableOf(book), items, s);
  return s;
}

}  // namespace individual
