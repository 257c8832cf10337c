// The balance table as the table print control reads it: its rows under the
// layout of a book format (hidden columns width 0, hidden and filtered rows
// height 0) and the two-level header of the layout. The rows are read in
// place, never copied into a print grid.
#pragma once

#include <QFont>
#include <vector>

#include "books/PrePrinted.h"
#include "books/Yeb.h"
#include "books/YebLayout.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"

class LedgerEnv;
class QWidget;

class YebPrintGrid : public IPrintGrid {
 public:
  YebPrintGrid(const std::vector<YebRow>& rows, const std::vector<bool>& hidden, const YebLayout::Layout& layout,
               const QFont& font, int rowHeight)
      : rows_(rows), hidden_(hidden), layout_(layout), font_(font), rowHeight_(rowHeight) {}
  int Rows() const override { return static_cast<int>(rows_.size()); }
  int Cols() const override { return YebCol::kCount; }
  int ColWidth(int col) const override { return layout_.columns[static_cast<size_t>(col)].width; }
  int RowHeight(int row) const override;
  QString TextMatrix(int row, int col) const override {
    return rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
  }
  int ColAlignment(int col) const override { return layout_.columns[static_cast<size_t>(col)].alignment; }
  int FixedCols() const override { return layout_.fixedColumns; }
  int FixedRows() const override { return 0; }
  QFont Font() const override { return font_; }

 private:
  const std::vector<YebRow>& rows_;
  const std::vector<bool>& hidden_;
  const YebLayout::Layout& layout_;
  QFont font_;
  int rowHeight_;
};

class YebPrintHeader : public IPrintHeader {
 public:
  YebPrintHeader(const YebLayout::Layout& layout, const QFont& font) : layout_(layout), font_(font) {}
  int ColCount() const override { return YebCol::kCount; }
  int GroupCount() const override { return static_cast<int>(layout_.groups.size()); }
  void GroupRange(int g, int& first, int& last) const override;
  QString ColText(int col) const override { return layout_.columns[static_cast<size_t>(col)].caption; }
  QString GroupText(int g) const override { return layout_.groups.value(g).caption; }
  QFont Font() const override { return font_; }
  int HeightPixels() const override { return 40; }

 private:
  const YebLayout::Layout& layout_;
  QFont font_;
};

namespace YebPrint {

// Drops a work table of the local work database when the print that read it
// is over, whichever way it ends.
class WorkTableGuard {
 public:
  WorkTableGuard(LedgerEnv& env, const QString& table) : env_(env), table_(table) {}
  ~WorkTableGuard();
  WorkTableGuard(const WorkTableGuard&) = delete;
  WorkTableGuard& operator=(const WorkTableGuard&) = delete;

 private:
  LedgerEnv& env_;
  QString table_;
};

// The texts of the title and tail: title (with "（不完整）" when the table
// was not loaded to its end), month range, unit, currency, maker, date.
struct Titles {
  QString title;
  QString months;
  bool incomplete = false;
};

// Prints (mode 1) or previews (mode 2) under the stored page set-up of the
// format ("GLYeb" + the format's suffix); an empty `pdf` asks the printer,
// a file name prints into that PDF. Answers the print control's code (0
// done); failures are shown as the print messages say.
int Print(LedgerEnv& env, int mode, YebPrintGrid& grid, YebPrintHeader& header, const QString& format,
          const Titles& titles, QWidget* parent, const QString& pdf = {});

// Prints (mode 1) or previews (mode 2) the rows `grid` shows on the
// pre-printed paper of `layout`, the blanks of the paper filled with
// `titles`; answers the print control's code.
int PrintPrePrinted(LedgerEnv& env, int mode, const std::vector<YebRow>& rows, const YebPrintGrid& grid,
                    const books::preprinted::Layout& layout, const QStringList& titles, QWidget* parent,
                    const QString& pdf = {});

// Page set-up of the format, stored for the operator.
void Setup(LedgerEnv& env, const QString& format);

}  // namespace YebPrint
