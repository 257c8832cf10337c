// The page view of the preview: one page on a grey desk at the chosen zoom,
// drawn by the same page code as printing.
#pragma once

#include <QAbstractScrollArea>

class TablePrintControl;

class CPreviewArea : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CPreviewArea(TablePrintControl& ctl, QWidget* parent = nullptr);
  int Zoom() const { return zoom_; }
  void SetZoom(int index);
  int Page() const;
  void SetPage(int page);
  // Page size at 100% in screen pixels.
  QSizeF PageSize100() const;
  QRectF PageRect() const { return pageRect_; }

 signals:
  void zoomChanged(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void scrollContentsBy(int, int) override { viewport()->update(); }

 private:
  void ApplyZoom();
  TablePrintControl& ctl_;
  int zoom_ = 0;
  double scale_ = 0.5;
  QRectF pageRect_;
  QPointF anchorOffset_;
  QPointF anchorRel_;
};
