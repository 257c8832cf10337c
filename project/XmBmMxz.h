// The department-project detail ledger (部门项目明细账): the voucher lines of
// one account kept by department and project, for every (department,
// project) pair of one project class, in two views of the same data. The
// department view groups by department and inside it by project
// (XmMxz_B), the project view the other way round (XmMxz_X). Each is one
// run of the book engine keyed by the two items with the nested subtotal
// stage; the 27 cells of a row are made here too.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "books/BookColumns.h"
#include "books/BookCondition.h"
#include "books/BookSink.h"
#include "books/KeyedDetailCells.h"
#include "outside/LedgerRecords.h"

class DbConnection;
class LedgerEnv;

namespace project {

enum class XmBmView {
  ByDept,  // 按部门查: department, then project
  ByItem,  // 按项目查: project, then department
};

inline const QString kXmBmMxzName = QStringLiteral("部门项目明细账");
inline const QString kXmBmMxzFunc = QStringLiteral("GL120404");
inline const QString kXmBmMxzBook = QStringLiteral("XMB");  // saved conditions
inline const QString kXmBmMxzPrintKey = QStringLiteral("XmBmMxz");
// The book name of the summary options of the department view.
inline const QString kXmBmMxzDigestBook = QStringLiteral("项目部门明细账");

struct XmBmMxzQuery {
  QString itemClass;  // citem_class of the ledger
  // The account; an upper-level account gathers its sub-accounts' lines
  // under its own code.
  QString account;
  // The department; empty = every department. An upper-level department
  // takes its sub-departments' lines in under its own code.
  QString dept;
  int m1 = 1, m2 = 12;  // periods 1..12
  bool includeUnposted = false;
  // The projects a filter chose (codes); empty: every project of the class.
  // The subtotals and 合计 sum the chosen projects' pairs alone.
  QStringList items;
};

// The outcome of the condition dialog's OK (forSave false) or of a saved-
// condition button (forSave: the department alone). A refusal names the
// box that takes the focus: 1 the department, 2 the class, 3 the account.
struct XmBmMxzCheck {
  bool ok = true;
  QString message;  // said under "提示信息"
  int focus = 0;
  XmBmMxzQuery query;  // the accepted conditions
  QString deptName;    // the department's name, shown in its box
};
// `accountText` is the list's "code name" entry; `deptText` a department's
// code or name ("" = every department). Throws DbError.
XmBmMxzCheck CheckXmBmMxz(LedgerEnv& env, const QString& itemClass, const QString& accountText,
                          const QString& deptText, int m1, int m2, bool include, bool forSave);
// The entries of a saved condition "XMB": 1 the class, 2 the account, 3 the
// department code, 4 and 5 the month texts, 6 the include box ("0" or "1").
QList<CondItem> XmBmMxzItems(const XmBmMxzQuery& q, const QString& m1Text, const QString& m2Text);
// A saved condition "XMB" as its entries hold it (a later entry of a
// number wins); `rest` keeps the entries past the table (the filter rows,
// 7 on) in their order.
struct XmBmMxzSaved {
  QString itemClass, account, dept, month1, month2;
  bool include = false;
  QList<CondItem> rest;
};
XmBmMxzSaved XmBmMxzFromItems(const QList<CondItem>& items);

// The engine's condition of one view. Lines that carry a person are left
// out of both views, in the lines and in the balances alike: posting keeps
// a person's line with a project apart from the department-project
// balances, so only then do the openings, the lines and the two views'
// 合计 agree. Throws DbError when the archives cannot be read.
books::BookCondition XmBmMxzCondition(DbConnection& conn, const XmBmMxzQuery& q, XmBmView view);

// Runs one view into `sink`: per pair its opening (when not zero), its
// lines with the running balance and, when it has lines, its inner
// subtotal; after each outer group its subtotal and at the end "合计". A
// stopped or failed run ends with the rows so far, without the last
// subtotal and "合计" (the result says which; a failure carries the
// database's text).
books::BookResult RunXmBmMxz(DbConnection& conn, const XmBmMxzQuery& q, XmBmView view, books::BookSink& sink,
                             const std::function<bool(qint64 rows)>& progress = {});
inline books::BookResult XmMxz_B(DbConnection& conn, const XmBmMxzQuery& q, books::BookSink& sink,
                                 const std::function<bool(qint64 rows)>& progress = {}) {
  return RunXmBmMxz(conn, q, XmBmView::ByDept, sink, progress);
}
inline books::BookResult XmMxz_X(DbConnection& conn, const XmBmMxzQuery& q, books::BookSink& sink,
                                 const std::function<bool(qint64 rows)>& progress = {}) {
  return RunXmBmMxz(conn, q, XmBmView::ByItem, sink, progress);
}

namespace xmbm {
constexpr int kColumns = 27;
enum Col {
  kPeriod = 0, kMonth, kDay, kVoucher, kCode, kName, kNameEngl, kOuterCode, kOuterName, kInnerCode, kInnerName,
  kDigest, kDigest2, GL_FIGURE_COLUMNS
};
inline constexpr books::FigureColumns kFigures = books::FigureColumnsFrom(kPrice);
}  // namespace xmbm

// The base style carries the view's summary tails; a level balance shows
// as it stands.
struct XmBmCellStyle : books::KeyedCellStyle {
  XmBmView view = XmBmView::ByDept;
};

// The style of a view in the environment's account set: the department
// view's summaries follow the book's options ("项目部门明细账"), the project
// view's carry the line's department, customer, supplier, settlement, bill,
// date, salesman and the free items its account uses.
XmBmCellStyle XmBmStyleOf(LedgerEnv& env, XmBmView view);
// The same from a connection alone (plain summaries), for tests.
XmBmCellStyle XmBmStyleOf(DbConnection& conn, XmBmView view, int quanDecimals, int priceDecimals);

QString XmBmMxzCell(const books::BookRow& row, int col, const XmBmCellStyle& style);
QStringList XmBmMxzCells(const books::BookRow& row, const XmBmCellStyle& style);

// The grid's columns: the book hides 0, the account 4 to 6, the outer code
// 7, the inner code 9 and the second summary 12; a book format hides the
// figures it does not show.
bool XmBmColumnHidden(books::BookFormat format, int col);
// Whether the operator may resize a column (the grids' column query): not
// the hidden ones nor the date and voucher columns 1 to 3, and in the
// project view not the direction 21 either.
bool XmBmColumnResizable(XmBmView view, books::BookFormat format, int col);

}  // namespace project
