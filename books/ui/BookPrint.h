// Printing a book through the table print control: the model's rows are
// the body, read cell by cell as the control lays out each page (no copy of
// the book as text), the column set's captions and groups the header, the
// stored page set-up of the book's print format the paper and margins.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "books/DetailPrint.h"
#include "books/PrintSpool.h"
#include "books/ui/BookModel.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"

class LedgerEnv;
class QWidget;

namespace books {

class BookPrintGrid : public IPrintGrid, public IPrintHeader {
 public:
  // columns: the model's columns printed, in order; widths in twips.
  // hidden (optional) tells the rows left out of the print (a filter's).
  BookPrintGrid(const BookModel& model, QList<int> columns, QList<int> widths,
                std::function<bool(int row)> hidden = {});
  // A spooled book: cell i of a spooled row is printed column i. A count
  // of -1 prints the spool from `first` to its end.
  BookPrintGrid(const PrintSpool& spool, QList<PrintedColumn> columns, int first = 0, int count = -1);

  int Rows() const override { return rows_(); }
  int Cols() const override { return static_cast<int>(columns_.size()); }
  int ColWidth(int col) const override { return columns_.value(col).width; }
  int RowHeight(int row) const override { return hidden_ && hidden_(row) ? 0 : 300; }
  QString TextMatrix(int row, int col) const override { return cell_(row, col); }
  int ColAlignment(int col) const override { return columns_.value(col).numeric ? 7 : 1; }
  int FixedCols() const override { return 0; }
  int FixedRows() const override { return 0; }
  QFont Font() const override;

  int ColCount() const override { return Cols(); }
  int GroupCount() const override { return static_cast<int>(groups_.size()); }
  void GroupRange(int g, int& first, int& last) const override;
  QString ColText(int col) const override { return columns_.value(col).caption; }
  QString GroupText(int g) const override;
  int HeightPixels() const override { return twoLines_ ? 40 : 20; }

 private:
  void MakeGroups();
  struct Group {
    int first, last;
    QString text;
  };
  QList<PrintedColumn> columns_;
  std::function<int()> rows_;
  std::function<QString(int row, int col)> cell_;
  QList<Group> groups_;
  bool twoLines_ = false;  // some columns stand under a group caption
  std::function<bool(int)> hidden_;
};

enum class PrintMode { Print, Preview };

// The one-row title work table of a print in the local work database,
// dropped again when the print is over, on every path.
class TitleTable {
 public:
  TitleTable(LedgerEnv& env, const QString& base, const QStringList& texts);
  ~TitleTable();
  TitleTable(const TitleTable&) = delete;
  TitleTable& operator=(const TitleTable&) = delete;
  const QString& Name() const { return name_; }

 private:
  LedgerEnv& env_;
  QString name_;
};

// The print format of a book: book code + format suffix ("GLMxzJe", "GLXsJe").
QString PrintFormatName(const QString& bookCode, BookFormat format);

// The title work table's texts of a book printed on plain paper: its
// heading (the title, then up to three texts: an account, the range, the
// currency), blanks up to four, then its foot: the unit and the maker on the
// left, the print date on the right.
QStringList WithFoot(LedgerEnv& env, QStringList heading);

// Prints or previews the model's rows. A model whose run did not finish is
// not printed as a book: the user is told and nothing is printed. title
// fills the title work table. Answers the print control's code (-1 refused).
int PrintBook(LedgerEnv& env, PrintMode mode, const BookModel& model, const QList<int>& columns,
              const QList<int>& widths, const QString& formatName, const QStringList& titleTexts, int repeatEnd,
              QWidget* parent, const std::function<bool(int row)>& hidden = {});

}  // namespace books
