// Paper code table; see PaperTable.h.
#include "printctl/PaperTable.h"

#include <QSizeF>
#include <cmath>
#include <utility>

#include "printctl/PrintTypes.h"

namespace PaperTable {

// Translates between the control's paper codes and Qt page sizes. PageSizeOf is the base: SizeOf
// and NameOf both go through it, so a code it cannot map gives false there and an empty name here.
// They pass no custom size, so the self-defined code fails in both.
QPageSize PageSizeOf(int code, int selfWidth, int selfHeight) {
  if (code == PAPER_SELF_DEFINED) {
    if (selfWidth <= 0 || selfHeight <= 0) return QPageSize();
    return QPageSize(QSizeF(selfWidth / 10.0, selfHeight / 10.0), QPageSize::Millimeter,
                     QStringLiteral("[自定义]%1x%2(0.100mm)").arg(selfWidth).arg(selfHeight),
                     QPageSize::ExactMatch);
  }
  if (code < 1 || code > 68) return QPageSize();
  const QPageSize::PageSizeId id = QPageSize::id(code);
  if (id == QPageSize::Custom) return QPageSize();
  return QPageSize(id);
}

bool SizeOf(int code, int& width, int& height) {
  const QPageSize ps = PageSizeOf(code);
  if (!ps.isValid()) return false;
  const QSizeF mm = ps.size(QPageSize::Millimeter);
  // Rounded, since a cast alone would cut a product just under a whole number. A4 (code 9) gives
  // 2100 by 2970, and code 55, the same sheet turned, gives 2970 by 2100.
  width = static_cast<int>(std::lround(mm.width() * 10));
  height = static_cast<int>(std::lround(mm.height() * 10));
  if (IsTransverse(code)) std::swap(width, height);
  return true;
}

bool IsTransverse(int code) {
  switch (code) {
    case 54:  // LETTER_TRANSVERSE
    case 55:  // A4_TRANSVERSE
    case 56:  // LETTER_EXTRA_TRANSVERSE
    case 61:  // A5_TRANSVERSE
    case 62:  // B5_TRANSVERSE
    case 67:  // A3_TRANSVERSE
    case 68:  // A3_EXTRA_TRANSVERSE
      return true;
    default:
      return false;
  }
}

QString NameOf(int code) {
  const QPageSize ps = PageSizeOf(code);
  return ps.isValid() ? ps.name() : QString();
}

int CodeOf(const QPageSize& size) {
  const int w = size.windowsId();
  return (w >= 1 && w <= 68) ? w : PAPER_SELF_DEFINED;
}

}  // namespace PaperTable
