// Clearing of current accounts kept by an auxiliary key (两清): the marks a
// voucher line carries, the lines of one key as the clearing window lists
// them, the tick by hand under the account lock, the undo back to a month
// and the balance check of the ticked lines. The automatic clearing is in
// GrClearAuto.h. The key after the account is a parameter (ClearScope), so
// that the same engine clears (account, department, person) here and
// (account, partner) for the customer and supplier books.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "outside/Money.h"

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace GrClear {

// Which lines a clearing works on and where it writes its marks. Every name
// is a constant of the program, checked as an identifier before use.
struct ClearScope {
  QString accountFlag;     // column of `code` marking the accounts cleared ("bperson")
  QString markColumn;      // mark column of GL_accvouch ("iflagperson")
  QStringList keyColumns;  // key after the account, outermost first
  QString functionId;      // function holding the account locks ("GL1004")
  // Said when no account of the scope has an open line to clear.
  QString nothingOpen = QStringLiteral("无个人往来发生，无法进行两清！");

  // (account, department, person) with the marks iflagperson.
  static ClearScope Individual();
};

// Marks: 0 (NULL) open, 1..12 cleared automatically (the period of the
// latest line of the cleared set), 13..24 cleared by hand (12 + the period
// of the line's own date). A period 0 (a date outside the year) counts as 1.
inline int AutoMark(int period) { return period <= 0 ? 1 : period; }
inline int ManualMark(int period) { return period <= 0 ? 13 : 12 + period; }
inline bool IsAutoMark(int mark) { return mark >= 1 && mark <= 12; }
// "" open, "○" automatic, "Y" by hand.
QString MarkText(int mark);

// The item a clearing list shows beside its lines: none, the line's
// department, project item or salesman. Lines without it are left out.
enum class ClearAux { None, Dept, Item, Salesman };

// The lines of one key of one account as the clearing window lists them.
struct ListQuery {
  QString code;
  QStringList keys;  // values of the scope's key columns, in order
  int month = 12;    // cut-off period 1..12: later periods are left out; 0 every period
  bool showCleared = false;
  QDate cutoff;                  // lines dated after it are left out; invalid: no cut-off date
  bool includeUnposted = false;  // lines of unposted vouchers too
  ClearAux aux = ClearAux::None;
};

struct ClearLine {
  qint64 id = 0;
  QDate date;
  QString voucher;  // "记-0005"
  QString sign;     // voucher type, number and period: the voucher drill's keys
  int number = 0;
  int period = 0;
  QString digest;  // digest with its settlement, bill, date, name and free items
  Money mdF, md, mcF, mc;
  int mark = 0;
  QString auxCode, auxName;  // the item shown beside the line (ListQuery::aux)
};

// Posted lines (all lines with includeUnposted) of normal vouchers, in
// date and voucher order (then by the item shown beside them). Throws
// DbError.
std::vector<ClearLine> LoadLines(LedgerEnv& env, const ClearScope& scope, const ListQuery& q);

// Exact sums of the four amount columns of lines.
struct LineSums {
  Money mdF, md, mcF, mc;
};
LineSums SumLines(const std::vector<ClearLine>& lines);
// The nine cells of the total row: "合计" and the four sums, zero sums empty.
QStringList TotalCells(const LineSums& s);

// The voucher number "csign-0###": a missing type leaves the number alone,
// a missing number the type alone.
QString VoucherText(const QString& sign, const QVariant& number);

// Outcome of a tick by hand.
struct TickResult {
  bool done = false;
  int mark = 0;     // the line's mark afterwards
  QString message;  // why nothing changed (empty when the lock was refused quietly)
};

// Ticks an open line (12 + the period of its date) or reopens a cleared one
// (that line alone, also out of an automatic set), under the account lock
// of the scope's function. A refused lock changes nothing. Throws DbError.
TickResult ToggleMark(LedgerEnv& env, const ClearScope& scope, const QString& code, qint64 id);

// Sets the line's mark as the station saw it wanted: `clear` ticks an open
// line (12 + the period of its date), otherwise a cleared line is reopened.
// The write names the state it expects, so a line another station has
// ticked meanwhile is not ticked twice nor reopened by a second tick: it is
// left as it stands (done false, mark the stored one). Under the account
// lock; a refused lock changes nothing (done false, mark the stored one).
// Throws DbError.
TickResult SetMark(LedgerEnv& env, const ClearScope& scope, const QString& code, qint64 id, bool clear);

// Undo of clearing back to `month` (1..12): marks month..12 and
// 12+month..24 of every line that names the scope's innermost key become
// open. Every account of the scope is locked first; when one is held by
// another station nothing is written, the locks taken are given back and
// the answer is -1 (the reporter has said which account). Otherwise the
// lines reopened. Throws DbError (after giving the locks back).
int UndoToMonth(LedgerEnv& env, const ClearScope& scope, int month, EngineReporter& reporter);

// Sums of the ticked lines the window shows: foreign amounts on a
// foreign-currency account, home amounts otherwise. Exact: any difference
// counts.
struct CheckSums {
  Money debit, credit;
  bool Balanced() const { return debit == credit; }
};
CheckSums CheckMarked(const std::vector<ClearLine>& lines, bool foreign);

// A person named in a condition dialog, with or without a department.
enum class PersonCheck { Ok, NoEntry, BadDept, NoPerson, NotInDept, BadPerson };
struct PersonFound {
  PersonCheck check = PersonCheck::NoEntry;
  QString deptCode, deptName, personCode, personName;  // the person's own department
};
// deptText and personText are codes or names as typed (trimmed here).
// NoEntry: both empty; BadDept: the department names nothing; NoPerson:
// no person given; NotInDept: the person is not of the department given;
// BadPerson: the person names no one.
PersonFound LookUpPerson(LedgerEnv& env, const QString& deptText, const QString& personText);

// Persons of a department (code, name) in code order: the window's picker.
std::vector<std::pair<QString, QString>> PersonsOfDept(DbConnection& conn, const QString& dept);

// Accounts of the scope ("code name" lists and the launcher's checks).
QStringList ScopeAccounts(DbConnection& conn, const ClearScope& scope);

}  // namespace GrClear
