// The one print driver of the customer and supplier books: every result
// window and both batch prints hand it their grid, a report number and the
// heading texts. It reads the report's template row (system "AR" of
// PrintEx), writes the heading into a one-row work table that the title and
// tail templates read, binds the print control to the row's templates and
// paper, prints, previews or outputs, and after a print keeps the paper
// that was used in the row. The left and right margins of a report live in
// the same row, loaded when a window opens and kept when it closes.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "bookframe/ZwMainPrn.h"
#include "bookframe/mdlBmXmPrint.h"
#include "books/BookRow.h"
#include "books/PrintSpool.h"
#include "dept/DeptDetailBatch.h"
#include "partner/PartnerBooks.h"
#include "partner/PartnerDetail.h"

class DbConnection;
class EngineReporter;
class MemoryPrintGrid;
class IPrintGrid;
class IPrintHeader;
class LedgerEnv;
class TablePrintControl;
namespace mdlBmXmPrint {
class LedgerOutput;
}

namespace partner {

// The report numbers of the partner templates.
enum class Report {
  Balance = 3,              // balance tables but the three-column one
  Detail = 4,               // detail ledgers but three-column and multi-column
  Dunning = 5,              // dunning letter and statement
  Aging = 7,                // aging
  ThreeColumnBalance = 15,  // three-column balance book
  ThreeColumnDetail = 16,   // three-column detail books, singly and in batches
  MultiColumn = 17,         // multi-column books, singly and in batches
  Clearing = 22,            // clearing list
};

// The heading of one print, by the columns of the heading work table.
struct PrnCaption {
  QString Caption;              // title
  QString ItemName1, ItemStr1;  // first label and its value
  QString ItemName2, ItemStr2;  // second label and its value
  QString sdate;                // period or date text
  QString Exch;                 // currency
  QString str1, str2, str3;     // free texts (str1 prints its first 70 characters)
  QString strtop;               // kBatchMark in the batch prints, else empty
  void Clear() { *this = PrnCaption(); }
};
// The mark of the batch prints: the fixed columns repeat on every sheet
// across, the batch's own header prints, and rows of height 0 are left out.
inline const QString kBatchMark = QStringLiteral("往来账簿打印");
inline const QString kNoTemplateText = QStringLiteral("未找到打印模版，请检查！");
inline const QString kNoPrinterText = QStringLiteral("没有检测到默认打印机！！！");

// A report's template row.
struct TemplateRow {
  int titleres = 0;    // 2: printed with the title and tail templates
  QString head, tail;  // template names ("" none)
  int paper = 0;       // paper code; 256 self-defined
  int selfWidth = 0, selfHeight = 0;
  bool portrait = true;
  std::optional<int> left, right;  // margins, 0.1 mm
};
// The row of `report`; none when the account set has no such row.
std::optional<TemplateRow> ReadTemplate(DbConnection& conn, Report report);

// The period text as the heading prints it: a date text of more than four
// characters as "yyyy.MM.dd"; any other text unchanged.
QString HeadingDate(const QString& text);
// The heading work row of a print: the caption's texts with the company,
// the operator and today's date.
mdlBmXmPrint::WorkRow HeadingRow(LedgerEnv& env, const PrnCaption& caption, const QDate& today);

// Pre-printed book forms of a batch print: the side and the book format
// pick the layout (customers 30 to 32, suppliers 33 to 35 for 金额式,
// 外币金额式 and the quantity form); `widths` are the layout's column
// widths, set on the grid through `setColWidth` and on the control.
struct PrePrinted {
  Side side = Side::Customer;
  QString style;
  QList<int> widths;
  std::function<void(int col, int width)> setColWidth;
};
// The pre-printed layout of a side and book format ("数量外币式" has none: 0).
int PrePrintedLayout(Side side, const QString& style);

// Where a print goes. `output` collects a batch's books into one document
// (null: the control's own jobs); the reporter hears the driver's messages.
struct PrnTarget {
  TablePrintControl* ctl = nullptr;
  IPrintGrid* grid = nullptr;
  IPrintHeader* header = nullptr;  // the batch prints' column header
  mdlBmXmPrint::LedgerOutput* output = nullptr;
  EngineReporter* reporter = nullptr;
  // A batch says a failed book itself, naming it (the code's message is
  // part of what it says); without it the failure is said by the reporter.
  std::function<void(int code)> failed;
};

// Prints, previews or outputs `grid` under `report`. Answers the control's
// result of a print (0 when it succeeded) and 0 otherwise; failures of the
// control are said (silent codes stay silent). The caption is emptied after
// every call that reached the control or the template check's end; a
// missing template row or printer leaves it as the caller filled it.
// Database failures (DbError) reach the caller; the work tables go on every
// path.
int PrnReport(LedgerEnv& env, const PrnTarget& target, Report report, PrnAction action, PrnCaption& caption,
              const std::optional<PrePrinted>& prePrinted = std::nullopt,
              const QDate& today = QDate::currentDate());

// The print grid of one three-column book of a batch: two heading rows
// (the login year over 月 and 日, the debit, credit and balance groups over
// their figures), the figure columns the book format `style` shows, and the
// rows of `plan` read from the book's spooled cells (BatchCells) as they
// print; the pages before the plan are left out, the first printed keeps
// its number (the print's start page). The spool outlives the print.
void FillThreeColumnGrid(MemoryPrintGrid& grid, const books::PrintSpool& spool, const QString& style,
                         int year, const dept::PagePlan& plan);

// The left and right margins kept for `report` into the control (unchanged
// without a row or a kept margin), and the control's back into the row.
void MarginInit(DbConnection& conn, TablePrintControl& ctl, Report report);
void MarginSave(DbConnection& conn, const TablePrintControl& ctl, Report report);

}  // namespace partner
