// Printing the journals and the daily reports through the table print
// control: a job over any print grid (the journal's rows, a window's
// table), and a print grid over a window's table read cell by cell
// (hidden columns and rows left out), its column captions the header.
#pragma once

#include <QStringList>
#include <optional>

#include "bookframe/basPrnUse.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"

class LedgerEnv;
class QTableWidget;
class TablePrintDocument;
class QWidget;

namespace books {

class RbbPrintGrid : public IPrintGrid, public IPrintHeader {
 public:
  // numeric(col): the column is right-aligned.
  RbbPrintGrid(const QTableWidget& table, QList<bool> numeric);

  int Rows() const override;
  int Cols() const override;
  int ColWidth(int col) const override;
  int RowHeight(int row) const override;
  QString TextMatrix(int row, int col) const override;
  int ColAlignment(int col) const override { return numeric_.value(col) ? 7 : 1; }
  int FixedCols() const override { return 0; }
  int FixedRows() const override { return 0; }
  QFont Font() const override;

  int ColCount() const override { return Cols(); }
  int GroupCount() const override { return 0; }
  void GroupRange(int, int& first, int& last) const override { first = last = -1; }
  QString ColText(int col) const override;
  QString GroupText(int) const override { return {}; }
  int HeightPixels() const override { return 40; }

 private:
  const QTableWidget& table_;
  QList<bool> numeric_;
};

struct PrintJob {
  QString format;           // print format ("GLRjzJe", "GLRbb", "GLRbd"): paper and margins
  QStringList titles;       // the title work table's texts (dropped after the job)
  QString tableBase = QStringLiteral("Rjzprn");  // base name of the job's work tables
  int repeatEnd = 0;        // columns up to this one repeat on every page across
  int startPage = 1;        // number of the first page
  int bodyRows = 0;         // body rows a page holds (0: as the paper allows)
  bool setupDialog = true;  // printing asks the printer first
  QString pdf;              // print into this file without asking (the record of a print)
  // A batch's one document: a print adds its pages to it (previews ignore it).
  TablePrintDocument* document = nullptr;
  // Pre-printed paper: the layout (GL_mybooktype) and its tail table's texts.
  std::optional<int> prePrintedLayout;
  QStringList tailTitles;
  // Width and flex-grid alignment (1 left, 4 centre, 7 right) of each
  // column on pre-printed paper.
  QList<QPair<int, int>> fitColumns;
  int prePrintedFontSize = 0;  // 宋体 of this size on the paper; 0 = the layout's usual
  // Plain paper takes a book page one sheet across (basPrnUse::FitBookPage)
  // unless the widths are the user's own: the account set's print widths,
  // or these.
  bool ownWidths = false;
  // The caller says a failure itself (a batch, naming the ledger).
  bool quietFailure = false;
};
// Prints (or previews) `grid` under the stored page set-up of the job's
// format; answers the print control's code, shown as the print messages say.
int PrintGrid(LedgerEnv& env, bool preview, IPrintGrid& grid, IPrintHeader* header, const PrintJob& job,
              QWidget* parent);
// The same for a window's table; an empty table prints nothing (-1).
int PrintTable(LedgerEnv& env, bool preview, const QTableWidget& table, const QList<bool>& numeric,
               const QString& format, const QStringList& titles, QWidget* parent, const QString& pdf = {});
// Data output of `grid`: one field per column with its name, type (10
// text, 7 double, 5 currency) and size; the print control asks where to.
void DataOutGrid(IPrintGrid& grid, const QStringList& names, const QList<int>& types,
                 const QList<int>& sizes);
// Page set-up of `format`, stored for the operator.
void SetupTable(LedgerEnv& env, const QString& format);

}  // namespace books
