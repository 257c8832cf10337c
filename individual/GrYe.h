// The individual (employee) balance tables: by account (the departments and
// persons of one account), by department (the persons of one department
// under one account) and by person (the accounts of one person). What their
// condition dialogs refuse and why, the balance range read as numbers, and
// the rows from the auxiliary balance stage. Windows gather the conditions
// and show the rows.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "books/BookEngine.h"
#include "books/BookRow.h"
#include "books/YebAux.h"
#include "dept/DeptGeneral.h"
#include "outside/LedgerRecords.h"
#include "outside/Money.h"

class LedgerEnv;

namespace GrYe {

inline const QString kCaption = QStringLiteral("提示信息");
inline const QString kFuncKm = QStringLiteral("GL100101");
inline const QString kFuncBm = QStringLiteral("GL100102");
inline const QString kFuncGr = QStringLiteral("GL100103");
inline const QString kFuncSl = QStringLiteral("GL100104");
inline const QString kKmCaption = QStringLiteral("个人往来__科目余额表");
inline const QString kBmCaption = QStringLiteral("个人往来__部门余额表");
inline const QString kGrCaption = QStringLiteral("个人往来__个人余额表");
inline const QString kSlCaption = QStringLiteral("个人往来__三栏式余额表");

using DeptGeneral::CondCheck;

// The names of one table: its window (caption, function id, print key),
// its condition dialog (caption, saved-condition book) and the detail
// ledger its 明细 opens (caption, window, function id).
struct YeBook {
  QString caption, funcId, printKey, window;
  QString dialogCaption, dialog, condBook;
  QString detail, detailWindow, detailFunc;
};
// The four tables: the three balance tables by kind and the three-column one.
enum class YeTable { Km = 1, Bm = 2, Gr = 3, Sl = 4 };
const YeBook& BookOf(YeTable table);
// Kinds 1 to 3.
inline const YeBook& BookOf(basGrwl::YebKind kind) { return BookOf(static_cast<YeTable>(kind)); }

// A department or person as a dialog keeps it.
struct Choice {
  QString code;
  QString name;
};

// The conditions of one table. Months 1..12; the balance bounds as typed
// (empty: no bound) and as the numbers they were read as; direction 0 both
// sides, 1 debit, 2 credit.
struct YeCond {
  basGrwl::YebKind kind = basGrwl::YebKind::PersonsOfAccount;
  QString account;      // kinds 1, 2 (and the three-column table)
  QString accountText;  // "code name" as the list shows it
  Choice dept;          // kinds 2, 3
  Choice person;        // kind 3
  int m1 = 1, m2 = 1;
  bool include = false;
  QString lowerText, upperText;
  std::optional<Money> lower, upper;
  int direction = 0;
};

// What a dialog hands over; `accountText`, `deptText`, `personText` as
// typed or chosen.
struct YeInput {
  QString accountText, deptText, personText;
  int m1 = 1, m2 = 1;
  bool include = false;
  QString lowerText, upperText;
  int direction = 0;
};

// The balance range: each bound empty or a number ("1,234.50" and "-12"
// read, anything else refused with "余额必须是数字！"), the upper bound not
// below the lower ("余额范围错误！"). Focus 3 is the lower bound's box.
CondCheck ParseRange(const QString& lowerText, const QString& upperText, std::optional<Money>& lower,
                     std::optional<Money>& upper);

// The checks of each dialog's 确认, in the dialog's order; `out` holds what
// passed (names found are kept also when a later check refuses). checkData
// asks the ledger whether the selection moved at all. Focus: 1 the
// department box, 2 the person box, 3 the lower bound, 4 the account list.
CondCheck CheckKm(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData = true);
CondCheck CheckBm(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData = true);
CondCheck CheckGr(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData = true);
// The checks before 增加 and 保存 of a saved condition (no data asked).
CondCheck CheckBmForSave(LedgerEnv& env, const YeInput& in, YeCond& out);
CondCheck CheckGrForSave(LedgerEnv& env, const YeInput& in, YeCond& out);

// The three-column table: an account, then the person checks of the by-
// person table (focus 2 on a person of another department); the months,
// range and direction are not asked.
CondCheck CheckSl(LedgerEnv& env, const YeInput& in, YeCond& out, bool checkData = true);
CondCheck CheckSlForSave(LedgerEnv& env, const YeInput& in, YeCond& out);

// The months of the login year of one account, department and person (a
// parent account takes in its end accounts) from the month stage's person
// kind into `rows`; failures come back in the result.
books::BookResult LoadSl(LedgerEnv& env, const YeCond& c, std::vector<books::BookRow>& rows);

// The balance stage's query of the conditions.
basGrwl::YebQuery QueryOf(const YeCond& c);
// The rows of the table, the total last. Throws DbError.
std::vector<basGrwl::AuxBalanceRow> Load(LedgerEnv& env, const YeCond& c);

// The selection as the title pane shows it: "部门：行政部  个人：张三" (the
// parts the conditions hold).
QString KeysText(const YeCond& c);
// Takes a department and person chosen in a window's pickers (the person
// kept when `withPerson` is false); false when nothing changed.
bool TakeChoice(YeCond& c, const Choice& dept, const Choice& person, bool withPerson);

// The cells of a row in the grid of `kind`: the total row reads "合计" in
// its first key column and nothing in the others.
QStringList Cells(const basGrwl::AuxBalanceRow& row, basGrwl::YebKind kind, int quanDecimals);

// A saved condition of a table ("GYK", ...) as its items hold it, in the
// table's order: 科目 ("=" for an end account, else "like" and a trailing
// "*"), 部门, 个人, 起始月 and 终止月 (month - 1; -1 none saved), 起始余额,
// 终止余额, 统计方向 ("双", "借" or "贷"; "" none saved), 是否包含未记账
// ("1" or "0"; read: any text but "0" ticks). The three-column table keeps
// the account, department, person and include box only.
struct YeSaved {
  QString accountOp, account, dept, person;
  int month1 = -1, month2 = -1;
  QString yeStart, yeEnd, direction;
  bool include = false;
};
QList<CondItem> YeItems(YeTable table, const YeSaved& s);
// The saved condition of the items (a later item of a number wins).
YeSaved YeFromItems(YeTable table, const QList<CondItem>& items);

}  // namespace GrYe
