// Geometry of the voucher bill in design units (760 x 480): where the title,
// the header cells, the five entry lines, the totals, the auxiliary area and
// the signatures sit. The widget scales it to its size; painting, the cell
// editor and mouse hits all ask this one place.
#pragma once

#include <QRectF>

class PZBillLayout {
 public:
  static constexpr double kWidth = 760;
  static constexpr double kHeight = 480;
  static constexpr int kLines = 5;
  static constexpr int kDigits = 11;  // 亿千百十万千百十元角分

  explicit PZBillLayout(bool hasCurrency = false) : hasCurrency_(hasCurrency) {}
  bool HasCurrency() const { return hasCurrency_; }

  QRectF Title() const { return {180, 6, 400, 34}; }
  // The stamp is set across the entry lines, as a rubber stamp would be.
  QRectF Stamp() const { return {280, 186, 200, 64}; }
  QRectF InfoLine() const { return {10, 42, 480, 16}; }
  // Header cells by the bill's header column: 0 type, 1 number, 2 date,
  // 3 attachments, 4 and 5 the free texts.
  QRectF HeadCell(int col) const;
  QRectF SubVoucher() const { return {178, 62, 70, 24}; }

  QRectF Grid() const { return {10, kGridTop, 740, kTotalsBottom - kGridTop}; }
  double GridHeadBottom() const { return kGridTop + 40; }
  // Column spans across the grid (header, lines and totals).
  QRectF ColumnSpan(int col) const;
  // One entry cell of a visible line; the foreign amount (2) and the rate (3)
  // share the currency column, one above the other.
  QRectF Cell(int line, int col) const;
  QRectF LineRect(int line) const;
  QRectF TotalsRow() const { return {10, kLinesTop + kLines * kLineHeight, 740, kTotalsHeight}; }
  QRectF TotalsCaption() const;
  QRectF AuxArea() const { return {10, kTotalsBottom + 4, 740, 58}; }
  // Auxiliary fields 0..11 in two rows of six.
  QRectF AuxField(int i) const;
  QRectF DefineRow() const { return {10, kTotalsBottom + 62, 740, 14}; }
  QRectF Signature(int i) const { return {10 + i * 185.0, 456, 185, 20}; }  // 记账 审核 出纳 制单

  // Which cell a design point falls in: line -1 for the header; false for
  // none.
  bool HitCell(const QPointF& p, int& line, int& col) const;

 private:
  static constexpr double kGridTop = 92;
  static constexpr double kLinesTop = kGridTop + 40;
  static constexpr double kLineHeight = 44;
  static constexpr double kTotalsHeight = 30;
  static constexpr double kTotalsBottom = kLinesTop + kLines * kLineHeight + kTotalsHeight;

  bool hasCurrency_;
};
