// Draws the voucher bill in design units: the familiar voucher form with its
// title, header, digit-ruled amount columns, upper-case total, auxiliary
// area and signatures.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include "outside/Money.h"
#include "voucher/ui/PZBillLayout.h"

class PZBill;
class QPainter;

class PZBillPainter {
 public:
  PZBillPainter(const PZBill& bill, const PZBillLayout& layout) : bill_(bill), lay_(layout) {}
  void Paint(QPainter& p) const;

  static QFont BodyFont();
  // Caption of an auxiliary field (10 follows PartnerIsCus).
  static QString AuxCaption(int i, bool partnerIsCus);
  // The stamp's word, "" for none.
  static QString StampText(int stamp);

 private:
  void paintTitle(QPainter& p) const;
  void paintHead(QPainter& p) const;
  void paintGridFrame(QPainter& p) const;
  void paintLines(QPainter& p) const;
  void paintTotals(QPainter& p) const;
  void paintAux(QPainter& p) const;
  void paintSignatures(QPainter& p) const;
  void paintStamp(QPainter& p) const;
  // One amount right-aligned into the eleven digit slots of a column.
  void paintDigits(QPainter& p, const QRectF& cell, Money amount, const QColor& ink) const;

  const PZBill& bill_;
  PZBillLayout lay_;
};
