// The three-column month grid (general ledger, its batch print and the
// department, individual and project three-column ledgers): fifteen
// columns, their two header rows, default or saved widths per book format,
// which columns a format hides and which the operator may resize, and the
// cells of a book row. Pure data; windows and prints lay it out alike.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace books {
struct BookRow;
}

namespace ZzLayout {

inline constexpr int kCols = 15;
// Column indexes.
inline constexpr int kMonth = 0, kDay = 1, kVoucher = 2, kDigest = 3, kDebitQty = 4, kDebitFgn = 5, kDebitAmt = 6,
                     kCreditQty = 7, kCreditFgn = 8, kCreditAmt = 9, kDir = 10, kBalQty = 11, kBalFgn = 12,
                     kBalAmt = 13, kMonthKey = 14;

struct Column {
  QString top;     // header row 0
  QString bottom;  // header row 1
  int width = 0;   // twips; 0 hides
  int alignment = 0;  // 0 left, 1 right, 2 centred
};

struct Layout {
  std::array<Column, kCols> columns;
  QString yearTitle;  // "2025年" over month and day
  bool Visible(int c) const { return columns[static_cast<size_t>(c)].width > 0; }
  QList<int> VisibleColumns() const;
};

// The default width of column `c` in twips.
int DefaultWidth(int c);

// The grid of a book format: saved widths (15 entries) when given, used as
// they are, including the columns they hide; otherwise the defaults with the
// columns of quantity and foreign currency the format does not show hidden.
Layout InitSlGrid(const QString& format, int loginYear, const QList<qint16>* saved = nullptr);

// Whether the operator may resize column `c` in `format`.
bool Resizable(const QString& format, int c);

// The fifteen cells of a row of the month book: month (two digits), digest
// (the row's text), debit, credit, direction and balance with quantities in
// `quanDecimals` places, and the month key of the hidden last column.
QStringList Cells(const books::BookRow& row, int quanDecimals);

// The data kinds of the columns for data output: 10 text, 7 quantity, 5 money.
QList<int> DataKinds();

}  // namespace ZzLayout
