// The batch print of individual detail ledgers (打印个人明细账): which
// (department, person) pairs a run visits for each account, which of them
// qualify, and the run itself on the keyed batch of the department books:
// each qualifying person's three-column ledger, posted lines only, with its
// page carry rows and the pages of it that print.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "dept/DeptDetailBatch.h"

class DbConnection;
class LedgerEnv;

namespace individual {

struct GrPrnChoice {
  // accounts: the chosen end account, or every person account offered;
  // dept: the department's code, "" for every department; allNone
  // (无期初余额,本期无发生也打): every person of the archive; haveQc
  // (有期初余额但本期无发生也打印); the months, pages and formats.
  dept::BatchChoice base;
  QString person;  // the person's code; "" for every person (of the department)
};

// The key of a pair in the batch: the department and the person, and back.
QString PersonKey(const QString& dept, const QString& person);
QStringList PersonKeyParts(const QString& key);

// The pairs a run visits for `account`, by department and person: with
// allNone every person of the archive, else the departments and persons of
// the account's lines up to the end month (void lines left out); each
// narrowed to the chosen department and person.
std::vector<QStringList> BatchPersons(DbConnection& conn, const GrPrnChoice& choice, const QString& account);

// Lines of the pair on the account in the months from..to (void lines left
// out), and a non-zero opening of the pair in its balance row of `month`.
bool HasPersonMovement(DbConnection& conn, const QString& account, const QString& dept, const QString& person,
                       int from, int to);
bool HasPersonOpening(DbConnection& conn, const QString& account, const QString& dept, const QString& person,
                      int month);
// Pages numbered by month: allNone prints every pair, haveQc a pair with
// movements or an opening, otherwise a pair with movements; by year a pair
// with movements.
bool Qualifies(DbConnection& conn, const GrPrnChoice& choice, const QString& account, const QString& dept,
               const QString& person);

// The run; hooks.print gets each ledger (its key a PersonKey). Ends with
// "没有可打印的数据！" when nothing qualified.
dept::BatchOutcome RunGrPrn(DbConnection& conn, const GrPrnChoice& choice, const dept::BatchHooks& hooks);

// The range check of 打印 and 预览: a department given must be a known end
// department; a person given a known one of that department, or the
// person's own department when none is given. ok false: `message` (caption
// "提示信息") and the box for the focus ("txtDept", "txtPerson"). The codes
// go into choice.base.dept and choice.person, the names into the boxes' texts.
struct GrPrnRange {
  bool ok = true;
  QString message, focus;
  QString deptName;
};
GrPrnRange CheckGrPrnRange(LedgerEnv& env, const QString& deptText, const QString& personText,
                           GrPrnChoice& choice);

}  // namespace individual
