// The checks of the individual detail ledgers' condition dialogs: what the
// user typed or chose becomes a query, or the message that refuses it.
#pragma once

#include <QString>

#include "individual/GrMxz.h"
#include "outside/LedgerRecords.h"

class DbConnection;
class LedgerEnv;

namespace individual {

struct GrMxzInput {
  GrMxzBook book = GrMxzBook::ByAccount;
  QString accountText;  // the account box's text, "code name"; "" when none chosen
  QString deptText;     // the department box: a code or a name
  QString personText;   // the person box: a code or a name
  int m1 = 1, m2 = 12;  // list indexes of the month boxes: 0 the opening lines, n month n
  bool includeUnposted = false;
  bool debitFirst = false;
};

struct GrMxzCheck {
  bool ok = false;
  QString message;  // the refusal, caption "提示信息", information icon
  QString focus;    // the box to go back to: "cbokm", "txtDept", "txtPerson"
  GrMxzQuery query;
  // What the boxes show after the check: the names found.
  QString deptName, personName;
};

// The checks of 确认 in the order the dialog makes them: the account, the
// department (a leaf by department), the person (of that department, or
// the person's own department when none is given), the months, and data of
// the book (a balance or a line).
GrMxzCheck CheckGrMxz(LedgerEnv& env, const GrMxzInput& in);

// The checks of 增加 and 保存 of a saved condition: the boxes' department
// and person must be known, without asking after data.
GrMxzCheck CheckGrBoxes(LedgerEnv& env, const GrMxzInput& in);

// The department and person boxes: at least one given; a given department
// known; the person known and of that department, or taking the person's
// own department when none is given. `save` gives the messages of 增加 and
// 保存; `emptyPerson` refuses an empty person box; `notOfDeptFocus` is the
// box a person of another department sends the focus to. On success
// out.query has the department and person, out the names.
bool CheckDeptPerson(LedgerEnv& env, const QString& deptText, const QString& personText, bool save,
                     const QString& emptyPerson, const QString& notOfDeptFocus, GrMxzCheck& out);

// Whether (account with its sub-accounts, department, person) has a balance
// or a movement in the year, unposted lines too when asked; an empty code
// narrows nothing.
bool HasPersonData(DbConnection& conn, const QString& account, const QString& dept, const QString& person,
                   bool includeUnposted);
// The statement HasPersonData asks (of the balance rows, or of the unposted
// lines); `params` gets its values.
QString PersonDataSelect(const DbConnection& conn, bool unpostedLines, const QString& account,
                         const QString& dept, const QString& person, QVariantList& params);

// The code part of an account box's text: the text before its first blank.
QString CodeOfAccountText(const QString& text);

// A saved condition of a book ("GMK", "GMB", "GMG", "GMS") as its items
// hold it, numbered in the book's order (account, department, person, the
// months, the include box, 借方在前): the account with "=" for an end
// account, else "like" and a trailing "*"; the months as their positions in
// the month boxes; the boxes "1" or "0" (read: any text but "0" ticks).
struct GrMxzSaved {
  QString accountOp, account, dept, person;
  QString month1, month2;
  bool include = false, debitFirst = false;
};
QList<CondItem> GrMxzItems(GrMxzBook book, const GrMxzSaved& s);
// The saved condition of the items (a later item of a number wins).
GrMxzSaved GrMxzFromItems(GrMxzBook book, const QList<CondItem>& items);

}  // namespace individual
