// The department general ledgers: by account (部门科目总账, the departments
// of one account), by department (部门总账, the accounts of one department)
// and three-column (部门三栏总账, one account and one department month by
// month). What their condition windows refuse and why, the rows from the
// auxiliary balance and month stages, which columns a book format shows and
// how a cell reads. Windows gather the conditions and show the rows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "books/BookEngine.h"
#include "books/BookRow.h"
#include "books/KeyedGeneralCheck.h"
#include "books/YebAux.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;

namespace DeptGeneral {

inline const QString kCaption = QStringLiteral("提示信息");
inline const QString kFuncKmZZ = QStringLiteral("GL110101");
inline const QString kFuncBmZZ = QStringLiteral("GL110102");
inline const QString kFuncSLZZ = QStringLiteral("GL110103");

// A department as a condition window keeps it.
struct DeptChoice {
  QString code;
  QString name;
};

// The outcome of a condition window's 确定 (or of a saved-condition button).
using CondCheck = books::CondCheck;

// A refusal saying `message`, the focus on box `focus`.
CondCheck Refuse(const QString& message, int focus = 0, bool plain = false);

// ---- by account -------------------------------------------------------
struct KmZZCond {
  QString account;  // code
  DeptChoice bm1, bm2;
  int m1 = 1, m2 = 1;
  bool include = false;
};
// accountText: the account box's "code name" (empty when the list is
// empty); the department boxes as typed (code or name, blank for an open
// end). checkData asks the archive whether the account holds anything.
CondCheck CheckKmZZ(LedgerEnv& env, const QString& accountText, const QString& bm1Text,
                    const QString& bm2Text, bool include, KmZZCond& out, bool checkData = true);

// ---- by department ----------------------------------------------------
struct BmZZCond {
  DeptChoice dept;
  int m1 = 1, m2 = 1;
  bool include = false;
};
CondCheck CheckBmZZ(LedgerEnv& env, const QString& deptText, bool include, BmZZCond& out,
                    bool checkData = true);

// ---- three-column -----------------------------------------------------
struct SLZZCond {
  QString account;
  DeptChoice dept;
  bool include = false;
};
CondCheck CheckSLZZ(LedgerEnv& env, const QString& accountText, const QString& deptText, bool include,
                    SLZZCond& out);

// ---- saved conditions ----------------------------------------------------
// The saved conditions of the three ledgers ("BZK", "BZB", "BZS") as their
// items hold them: the codes (the account and the department of a pattern
// without its "%"), the month texts and the include box ("1" or "0").
struct ZZSaved {
  QString account, dept;
  QString month1, month2;
  bool include = false;
  QString bm1, bm2;  // by account: the department range, by code
};
QList<CondItem> KmZZItems(const ZZSaved& s);
QList<CondItem> BmZZItems(const ZZSaved& s);
QList<CondItem> SLZZItems(const ZZSaved& s);
// The saved condition of the items (a later item of a number wins).
ZZSaved KmZZFromItems(const QList<CondItem>& items);
ZZSaved BmZZFromItems(const QList<CondItem>& items);
ZZSaved SLZZFromItems(const QList<CondItem>& items);

// ---- rows ----------------------------------------------------------------
// The balance stage's query of the ledger by account (kind 4: the rows
// without a person, the department range with the sub-departments of its
// last code).
basGrwl::YebQuery KmZZQuery(const KmZZCond& c);
// The departments of the account (kind 4) or the accounts of the department
// (kind 5) with their total row last. Throws DbError.
std::vector<basGrwl::AuxBalanceRow> LoadKmZZ(LedgerEnv& env, const KmZZCond& c);
std::vector<basGrwl::AuxBalanceRow> LoadBmZZ(LedgerEnv& env, const BmZZCond& c);
// The months of the login year of one account and department (a parent
// account takes in its end accounts, a department that is no end one its
// sub-departments) into `rows`; failures come back in the result.
books::BookResult LoadSLZZ(LedgerEnv& env, const SLZZCond& c, std::vector<books::BookRow>& rows);

// ---- what the grids show -----------------------------------------------
// The cells of a balance row in the grid of `kind` (22 or 23 columns): the
// total row reads "" / "合  计" (/ "Sum") in its key columns.
QStringList Cells(const basGrwl::AuxBalanceRow& row, basGrwl::YebKind kind, int quanDecimals);
inline const QString kTotalText = QStringLiteral("合  计");

// The column query of the two balance grids: false for a quantity column
// in 金额式 and 外币金额式, a foreign-currency column in 金额式 and
// 数量金额式, a year's column while 累计 is released, and (kind 5) the name
// column of the language not shown; true otherwise, also for a format text
// other than the four.
bool ColumnAllowed(basGrwl::YebKind kind, const QString& format, bool cumulative, bool englishNames, int col);
// The same for the three-column grid: never month, day, voucher and the
// hidden month column; quantity and foreign columns as above.
bool SLColumnAllowed(const QString& format, int col);

// The export field types of a grid (7 quantity, 5 money, 10 text), one per
// column.
QList<int> FieldTypes(basGrwl::YebKind kind);
QList<int> SLFieldTypes();

}  // namespace DeptGeneral
