// The two-line column header; see BandHeader.h.
#include "voucher/ui/BandHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

BandHeader::BandHeader(QList<Band> bands, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), bands_(std::move(bands)) {
  setSectionsClickable(false);
}

QSize BandHeader::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  s.setHeight(s.height() * 2);
  return s;
}

void BandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  // The column's own caption takes the lower line.
  QRect lower = rect;
  lower.setTop(rect.top() + rect.height() / 2);
  QHeaderView::paintSection(painter, lower, logicalIndex);
}

void BandHeader::paintEvent(QPaintEvent* e) {
  QHeaderView::paintEvent(e);
  QPainter p(viewport());
  const int half = viewport()->height() / 2;
  for (const Band& b : bands_) {
    if (b.first < 0 || b.last >= count() || b.last < b.first) continue;
    const int left = sectionViewportPosition(b.first);
    const int right = sectionViewportPosition(b.last) + sectionSize(b.last);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(left, 0, right - left, half);
    opt.section = b.first;
    opt.text = b.caption;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &opt, &p, this);
  }
}
