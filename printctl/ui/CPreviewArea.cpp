// Preview page view; see CPreviewArea.h.
#include "printctl/ui/CPreviewArea.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "printctl/PreviewZoom.h"
#include "printctl/PrintJob.h"
#include "printctl/TablePrintControl.h"

// Shows the current page of the control's job at one of a fixed set of zooms and lets clicks
// choose the zoom. SetZoom and a resize both go through ApplyZoom, which places the page rectangle
// and sets the scroll bars; painting and clicks then shift that rectangle by the scroll values.
// The page number is kept in the job, so this view and its window read the same one.
CPreviewArea::CPreviewArea(TablePrintControl& ctl, QWidget* parent) : QAbstractScrollArea(parent), ctl_(ctl) {
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setSingleStep(50);
  verticalScrollBar()->setSingleStep(50);
}

int CPreviewArea::Page() const { return ctl_.Job() ? ctl_.Job()->currentPage : 0; }

// For 5 pages a request for page 5 becomes 4. The inner max keeps the upper bound at 0 for a job
// with no pages, as clamp needs its bounds in order.
void CPreviewArea::SetPage(int page) {
  if (PrintJob* j = ctl_.Job()) {
    j->currentPage = std::clamp(page, 0, std::max(0, j->PageCount() - 1));
    viewport()->update();
  }
}

// Width and height are tenths of a millimetre: 2100 is 210 mm, about 794 pixels at 96 dpi.
QSizeF CPreviewArea::PageSize100() const {
  const PageSettings& p = ctl_.Page();
  return QSizeF(p.width / 10.0 * logicalDpiX() / 25.4, p.height / 10.0 * logicalDpiY() / 25.4);
}

void CPreviewArea::SetZoom(int index) {
  if (index < 0 || index >= PreviewZoom::kSteps) return;
  zoom_ = index;
  ApplyZoom();
  emit zoomChanged(index);
}

void CPreviewArea::ApplyZoom() {
  const QSizeF page = PageSize100();
  const QSizeF client = viewport()->size();
  if (page.isEmpty() || client.isEmpty()) return;
  if (zoom_ == 0) {
    // The tighter side sets the scale: a view of 800 by 600 is wider in shape than a page of 794
    // by 1123, so the scale is 600 / 1123, about 0.53.
    if (client.width() / client.height() > page.width() / page.height()) {
      scale_ = client.height() / page.height();
    } else {
      scale_ = client.width() / page.width();
    }
    const QSizeF s = page * scale_;
    pageRect_ = QRectF(QPointF((client.width() - s.width()) / 2, (client.height() - s.height()) / 2), s);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
  } else {
    scale_ = PreviewZoom::Scale(zoom_);
    pageRect_ = QRectF(QPointF(0, 0), page * scale_);
    const QSizeF s = pageRect_.size();
    // Ranges come before values because a scroll bar clamps its value to its range. With a page
    // 794 wide in a view 600 wide, a click at the page's middle and 300 pixels into the view gives
    // 397 - 300 = 97.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(s.width() - client.width())));
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(s.height() - client.height())));
    horizontalScrollBar()->setPageStep(static_cast<int>(client.width()));
    verticalScrollBar()->setPageStep(static_cast<int>(client.height()));
    // The clicked point stays under the mouse.
    horizontalScrollBar()->setValue(static_cast<int>(s.width() * anchorRel_.x() - anchorOffset_.x()));
    verticalScrollBar()->setValue(static_cast<int>(s.height() * anchorRel_.y() - anchorOffset_.y()));
  }
  viewport()->update();
}

void CPreviewArea::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  ApplyZoom();
}

void CPreviewArea::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), palette().dark());
  const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const QRectF page = pageRect_.translated(-scroll);
  p.fillRect(page, QColor(192, 192, 192));
  p.setPen(Qt::white);
  p.drawLine(page.topLeft(), page.topRight());
  p.drawLine(page.topLeft(), page.bottomLeft());
  p.setPen(QColor(128, 128, 128));
  p.drawLine(page.topRight(), page.bottomRight());
  p.drawLine(page.bottomLeft(), page.bottomRight());
  PrintJob* j = ctl_.Job();
  if (!j || j->pagePixels.isEmpty()) return;
  // One factor takes printer pixels to view pixels on both axes; the empty check above keeps it
  // from dividing by zero.
  const double k = page.width() / j->pagePixels.width();
  const QRectF printable(page.left() + j->printable.left() * k, page.top() + j->printable.top() * k,
                         j->printable.width() * k, j->printable.height() * k);
  p.fillRect(printable, Qt::white);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The move comes before the scaling because the corner is in view pixels; from here on
  // DrawPage's printer pixels start at the printable area's corner.
  p.translate(printable.topLeft());
  p.scale(k, k);
  ctl_.DrawPage(p, j->currentPage);
}

void CPreviewArea::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const QRectF page = pageRect_.translated(-scroll);
  if (!page.contains(e->position())) return;
  if (e->button() == Qt::RightButton) {
    static const char* const kTexts[] = {"整页", "25%", "50%", "75%", "100%", "150%", "200%", "400%"};
    QMenu menu(this);
    for (int i = 0; i < PreviewZoom::kSteps; ++i) {
      QAction* a = menu.addAction(QString::fromUtf8(kTexts[i]));
      a->setCheckable(true);
      a->setChecked(i == zoom_);
      a->setData(i);
    }
    if (QAction* a = menu.exec(e->globalPosition().toPoint())) SetZoom(a->data().toInt());
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  // Up to 75% a click goes to 100% around the clicked point, kept as a share of the page because
  // the page's pixel size is about to change; from 100% up it returns to the whole page.
  if (zoom_ <= 3) {
    anchorRel_ = QPointF((e->position().x() - page.left()) / page.width(),
                         (e->position().y() - page.top()) / page.height());
    anchorOffset_ = e->position();  // the point stays at this place of the view
    SetZoom(4);
  } else {
    anchorOffset_ = anchorRel_ = QPointF();
    SetZoom(0);
  }
}
