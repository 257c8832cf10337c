// The journal's column set: the 41 cells of a journal row, the two-row
// header over its first 21, which columns a book format and a journal kind
// show, and the default widths. Columns 21 to 40 are never shown; they carry
// the line's auxiliary codes for the filter and the drills.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "books/BookColumns.h"
#include "books/KeyedDetailCells.h"
#include "books/Rjz.h"

class AccOptions;

namespace books::rjz {

constexpr int kColumns = 41;
constexpr int kHeaderColumns = 21;
enum Col {
  kNian = 0,
  kYue,
  kRi,
  kPzId,
  kDigest,
  kSettle,
  kCounter,
  GL_FIGURE_COLUMNS,
  kPerson,
  kCustomer,
  kDept,
  kItem,
  kSettleCode,
  kBillNo,
  kMaker,
  kChecker,
  kSupplier,
  kDefine1,
  kOutSystem = 40
};

// What the cells need besides the row: the book style with the counter
// account options and the settlement names.
using Style = BookStyle;

// The style of the environment's account set for the conditions (counter
// account options, settlement names).
Style StyleOf(LedgerEnv& env, const Conditions& c);

QString Cell(const BookRow& row, int col, const Style& style);
QStringList Cells(const BookRow& row, const Style& style);

// Bottom caption of a header column 0..20 ("月", "凭证号数", "金额" ...).
QString Caption(int col, BookFormat format);
// Caption over the column in the top row: the login year + "年" over 1-2,
// "借方", "贷方", "余额" over their groups (none in 金额式); "" elsewhere.
QString Group(int col, BookFormat format, int year);
// Whether the format and kind show the column (the settlement column in
// the bank journal only; 21..40 never).
bool Shown(int col, BookFormat format, Kind kind);
bool IsNumeric(int col);
// Default width in twips.
int DefaultWidth(int col, const AccOptions& options);

}  // namespace books::rjz
