// Paper code table; see PaperTable.h.
#include "printctl/PaperTable.h"

#include <QSizeF>
#include <cmath>

#include "printctl/PrintTypes.h"

namespace PaperTable {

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
  width = static_cast<int>(std::lround(mm.width() * 10));
  height = static_cast<int>(std::lround(mm.height() * 10));
  return true;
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
