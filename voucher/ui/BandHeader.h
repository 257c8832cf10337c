// A column header of two lines: group captions over runs of columns on the
// upper line, each column's own caption on the lower one, as the asset
// window heads its building and equipment columns.
#pragma once

#include <QHeaderView>
#include <QList>
#include <QString>

class BandHeader : public QHeaderView {
  Q_OBJECT
 public:
  struct Band {
    int first;  // logical columns first..last
    int last;
    QString caption;
  };
  BandHeader(QList<Band> bands, QWidget* parent = nullptr);

  const QList<Band>& Bands() const { return bands_; }
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QList<Band> bands_;
};
