// Cell rectangles of the voucher bill; see PZBillLayout.h.
#include "voucher/ui/PZBillLayout.h"

// Places the bill's parts as fixed rectangles in design units, so painting and mouse hits share
// one set of numbers. ColumnSpan gives a column's x range for the current currency mode, Cell cuts
// it to one entry line, and HitCell searches those same cells. An unknown column yields an empty
// rectangle.
QRectF PZBillLayout::HeadCell(int col) const {
  switch (col) {
    case 0:
      return {20, 62, 44, 24};  // type word, "字" follows
    case 1:
      return {96, 62, 64, 24};  // number, "号" follows
    case 2:
      return {356, 62, 104, 24};  // date
    case 3:
      return {664, 62, 44, 24};  // attachments, "张" follows
    case 4:
      return {540, 42, 80, 16};  // free text 1
    case 5:
      return {670, 42, 80, 16};  // free text 2
    default:
      return {};
  }
}

QRectF PZBillLayout::ColumnSpan(int col) const {
  const double top = kGridTop;
  const double h = kTotalsBottom - kGridTop;
  // Both modes put the amount columns at 420 and 585; the currency column takes its 120 units from
  // the first two.
  if (hasCurrency_) {
    switch (col) {
      case 0:
        return {10, top, 150, h};
      case 1:
        return {160, top, 140, h};
      case 2:
      case 3:
        return {300, top, 120, h};
      case 4:
        return {420, top, 165, h};
      case 5:
        return {585, top, 165, h};
      default:
        return {};
    }
  }
  switch (col) {
    case 0:
      return {10, top, 190, h};
    case 1:
      return {200, top, 220, h};
    case 4:
      return {420, top, 165, h};
    case 5:
      return {585, top, 165, h};
    default:
      return {};
  }
}

QRectF PZBillLayout::LineRect(int line) const {
  return {10, kLinesTop + line * kLineHeight, 740, kLineHeight};
}

QRectF PZBillLayout::Cell(int line, int col) const {
  const QRectF span = ColumnSpan(col);
  if (span.isNull() || line < 0 || line >= kLines) return {};
  const double top = kLinesTop + line * kLineHeight;
  if (col == 2) return {span.left(), top, span.width(), kLineHeight / 2};
  if (col == 3) return {span.left(), top + kLineHeight / 2, span.width(), kLineHeight / 2};
  return {span.left(), top, span.width(), kLineHeight};
}

QRectF PZBillLayout::TotalsCaption() const {
  const QRectF row = TotalsRow();
  return {row.left(), row.top(), ColumnSpan(4).left() - row.left(), row.height()};
}

QRectF PZBillLayout::AuxField(int i) const {
  const QRectF area = AuxArea();
  const double w = area.width() / 6;
  // Field 7 is row 1, column 1.
  const int r = i / 6;
  const int c = i % 6;
  return {area.left() + c * w, area.top() + 4 + r * 26, w, 24};
}

bool PZBillLayout::HitCell(const QPointF& p, int& line, int& col) const {
  // Stops at 3, so the free texts are not hit.
  for (int c = 0; c <= 3; ++c) {
    if (HeadCell(c).contains(p)) {
      line = -1;
      col = c;
      return true;
    }
  }
  for (int l = 0; l < kLines; ++l) {
    for (int c = 0; c <= 5; ++c) {
      // A point on a shared edge goes to the earlier cell.
      if (Cell(l, c).contains(p)) {
        line = l;
        col = c;
        return true;
      }
    }
  }
  return false;
}
