// Drawing of the voucher bill; see PZBillPainter.h.
#include "voucher/ui/PZBillPainter.h"

#include <QPainter>
#include <QPainterPath>

#include "voucher/AmountText.h"
#include "voucher/ui/PZBill.h"

namespace {
// Draws the whole bill through the caller's painter, taking rectangles from the layout and texts,
// amounts and colours from the bill at that moment. Paint lays the paper first, then runs the
// parts in turn and ends with the stamp. The parts choose pen and font as they go and, apart from
// the stamp, leave them changed, so a new part must set its own. Text widths are measured with the
// painter's current font, which therefore has to be set before measuring.
const QColor kInk(0x22, 0x22, 0x22);
const QColor kRule(0x9a, 0x4a, 0x3a);   // the form's printed lines
const QColor kFaint(0xd8, 0xc0, 0xb8);  // digit rules
const QColor kRed(0xc0, 0x20, 0x20);
const QColor kPaper(0xfd, 0xfc, 0xf4);
// Eleven slots of 15 fill the 165 units of an amount column; slot width, digit count and column
// width have to change together.
constexpr double kSlot = 15;  // width of one digit slot

// Sizes are in pixels, not points, so text scales with the rectangles under the painter's
// transform.
QFont font(int px, bool bold = false) {
  QFont f = PZBillPainter::BodyFont();
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

QRectF padded(const QRectF& r, double dx = 4) { return r.adjusted(dx, 1, -dx, -1); }
}  // namespace

QFont PZBillPainter::BodyFont() {
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  // The list gives Qt fallbacks, in this order, when the first family is not installed.
  f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans Mono CJK SC"),
                 QStringLiteral("Noto Serif CJK SC")});
  f.setPixelSize(13);
  return f;
}

QString PZBillPainter::AuxCaption(int i, bool partnerIsCus) {
  static const char* const captions[] = {"结算方式", "票号", "数量", "单位", "日期", "单价",
                                         "币种",     "项目", "部门", "个人", "",     "业务员"};
  // Handled before the table, whose entry 10 is empty because that caption depends on the partner
  // flag.
  if (i == 10) return partnerIsCus ? QStringLiteral("客户") : QStringLiteral("供应商");
  return (i >= 0 && i < 12) ? QString::fromUtf8(captions[i]) : QString();
}

QString PZBillPainter::StampText(int stamp) {
  switch (stamp) {
    case 1:
    case 3:
      return QStringLiteral("有错");
    case 2:
      return QStringLiteral("作废");
    case 4:
      return QStringLiteral("已生成");
    default:
      return {};
  }
}

void PZBillPainter::Paint(QPainter& p) const {
  p.fillRect(QRectF(0, 0, PZBillLayout::kWidth, PZBillLayout::kHeight), kPaper);
  paintTitle(p);
  paintHead(p);
  paintGridFrame(p);
  paintLines(p);
  paintTotals(p);
  paintAux(p);
  paintSignatures(p);
  // Last, because its translucent ink has to lie over the entry lines.
  paintStamp(p);
}

void PZBillPainter::paintTitle(QPainter& p) const {
  p.setPen(kRule);
  p.setFont(font(22, true));
  const QRectF title = lay_.Title();
  p.drawText(title, Qt::AlignCenter, bill_.HeadText(0));
  // The double rule follows the text with 12 units to spare on each side: a title 100 wide gets a
  // rule of 124, from x 318 to 442.
  const double w = p.fontMetrics().horizontalAdvance(bill_.HeadText(0)) + 24;
  const double x = title.center().x() - w / 2;
  p.drawLine(QPointF(x, title.bottom() + 1), QPointF(x + w, title.bottom() + 1));
  p.drawLine(QPointF(x, title.bottom() + 4), QPointF(x + w, title.bottom() + 4));

  QStringList info;
  if (!bill_.InfoText(0).isEmpty()) info << QStringLiteral("来源：") + bill_.InfoText(0);
  // A pair is shown as soon as one of its halves has text; a part with nothing to show leaves no
  // caption behind.
  if (!bill_.InfoText(2).isEmpty() || !bill_.InfoText(3).isEmpty())
    info << QStringLiteral("业务：") + bill_.InfoText(2) + QLatin1Char(' ') + bill_.InfoText(3);
  if (!bill_.InfoText(4).isEmpty()) info << QStringLiteral("单据日期：") + bill_.InfoText(4);
  if (!bill_.InfoText(5).isEmpty() || !bill_.InfoText(6).isEmpty())
    info << QStringLiteral("单据：") + bill_.InfoText(5) + QLatin1Char(' ') + bill_.InfoText(6);
  if (!info.isEmpty()) {
    p.setPen(kInk);
    p.setFont(font(11));
    p.drawText(lay_.InfoLine(), Qt::AlignLeft | Qt::AlignVCenter, info.join(QStringLiteral("  ")));
  }
}

void PZBillPainter::paintHead(QPainter& p) const {
  p.setFont(font(13));
  // The fixed 62 and 24 repeat the top and height of the header cells in the layout, which keeps
  // captions and values on one line.
  auto label = [&](double x, double w, const QString& text) {
    p.setPen(kRule);
    p.drawText(QRectF(x, 62, w, 24), Qt::AlignCenter, text);
  };
  // Two numberings meet here: `col` picks the rectangle, `headIndex` the text. They differ because
  // text 0 is the title and text 3 the sub-voucher. The underline is drawn even when the text is
  // empty.
  auto cell = [&](int col, int headIndex, Qt::Alignment align) {
    const QRectF r = lay_.HeadCell(col);
    p.setPen(QPen(kRule, 0.8));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.setPen(kInk);
    p.drawText(padded(r, 2), align | Qt::AlignVCenter, bill_.HeadText(headIndex));
  };
  cell(PZBill::HeadType, 1, Qt::AlignCenter);
  label(64, 16, QStringLiteral("字"));
  label(80, 16, QStringLiteral("第"));
  cell(PZBill::HeadNumber, 2, Qt::AlignCenter);
  label(160, 16, QStringLiteral("号"));
  if (!bill_.HeadText(3).isEmpty()) {
    p.setPen(kInk);
    p.drawText(lay_.SubVoucher(), Qt::AlignLeft | Qt::AlignVCenter, bill_.HeadText(3));
  }
  label(286, 70, QStringLiteral("制单日期："));
  cell(PZBill::HeadDate, 4, Qt::AlignCenter);
  label(594, 70, QStringLiteral("附单据数："));
  cell(PZBill::HeadAttachments, 5, Qt::AlignCenter);
  label(708, 16, QStringLiteral("张"));
  if (bill_.FreeTextsShown()) {
    // The smaller font suits cells only 16 high; nothing after this in the header needs the 13
    // pixel font again.
    p.setFont(font(11));
    cell(PZBill::HeadText1, 6, Qt::AlignLeft);
    cell(PZBill::HeadText2, 7, Qt::AlignLeft);
  }
}

void PZBillPainter::paintGridFrame(QPainter& p) const {
  const QRectF grid = lay_.Grid();
  const double headBottom = lay_.GridHeadBottom();
  // Splits the 40 unit heading band: amount titles above, unit characters below.
  const double headMid = grid.top() + 20;
  const QRectF totals = lay_.TotalsRow();

  // Digit rules of the amount columns, the yuan/jiao rule in red.
  for (int col : {PZBill::ColDebit, PZBill::ColCredit}) {
    const QRectF span = lay_.ColumnSpan(col);
    // Only the ten inner rules; the column's edges are drawn further down. Rule 9 of the debit
    // column stands at 420 + 9 * 15 = 555, between slots 8 and 9.
    for (int i = 1; i < PZBillLayout::kDigits; ++i) {
      const double x = span.left() + i * kSlot;
      p.setPen(QPen(i == 9 ? kRed : kFaint, i == 9 ? 0.9 : 0.6));
      p.drawLine(QPointF(x, headMid), QPointF(x, grid.bottom()));
    }
    p.setPen(QPen(kRule, 0.8));
    p.drawLine(QPointF(span.left(), headMid), QPointF(span.right(), headMid));
    p.setFont(font(10));
    static const char* const units[] = {"亿", "千", "百", "十", "万", "千", "百", "十", "元", "角", "分"};
    for (int i = 0; i < PZBillLayout::kDigits; ++i) {
      p.drawText(QRectF(span.left() + i * kSlot, headMid, kSlot, 20), Qt::AlignCenter,
                 QString::fromUtf8(units[i]));
    }
  }

  p.setPen(QPen(kRule, 0.8));
  for (int l = 1; l <= PZBillLayout::kLines; ++l) {
    const double y = lay_.LineRect(l - 1).top();
    p.drawLine(QPointF(grid.left(), y), QPointF(grid.right(), y));
  }
  p.drawLine(QPointF(grid.left(), totals.top()), QPointF(grid.right(), totals.top()));
  // Columns 2 and 3 share one span, so 3 is left out. Without currency 2 has to go too: its empty
  // span would put a rule at x 0.
  const QList<int> cols = lay_.HasCurrency() ? QList<int>{0, 1, 2, 4, 5} : QList<int>{0, 1, 4, 5};
  for (int c : cols) {
    const QRectF span = lay_.ColumnSpan(c);
    if (c != 0) {
      // Only the amount columns run on through the totals row; the other rules stop above it to
      // leave the caption its full width.
      const double bottom = c == PZBill::ColDebit || c == PZBill::ColCredit ? grid.bottom() : totals.top();
      p.drawLine(QPointF(span.left(), grid.top()), QPointF(span.left(), bottom));
    }
  }
  if (lay_.HasCurrency()) {
    const QRectF span = lay_.ColumnSpan(PZBill::ColForeign);
    p.setPen(QPen(kFaint, 0.6, Qt::DashLine));
    for (int l = 0; l < PZBillLayout::kLines; ++l) {
      // The top of the rate cell is the middle of the line: 132 + 22 = 154 for the first one.
      const double y = lay_.Cell(l, PZBill::ColRate).top();
      p.drawLine(QPointF(span.left(), y), QPointF(span.right(), y));
    }
  }

  p.setPen(kRule);
  p.setFont(font(14, true));
  p.drawText(QRectF(lay_.ColumnSpan(0).left(), grid.top(), lay_.ColumnSpan(0).width(), 40), Qt::AlignCenter,
             QStringLiteral("摘  要"));
  p.drawText(QRectF(lay_.ColumnSpan(1).left(), grid.top(), lay_.ColumnSpan(1).width(), 40), Qt::AlignCenter,
             QStringLiteral("科 目 名 称"));
  if (lay_.HasCurrency()) {
    const QRectF span = lay_.ColumnSpan(PZBill::ColForeign);
    p.drawText(QRectF(span.left(), grid.top(), span.width(), 40), Qt::AlignCenter,
               QStringLiteral("外币 / 汇率"));
  }
  p.drawText(QRectF(lay_.ColumnSpan(4).left(), grid.top(), 165, 20), Qt::AlignCenter,
             QStringLiteral("借方金额"));
  p.drawText(QRectF(lay_.ColumnSpan(5).left(), grid.top(), 165, 20), Qt::AlignCenter,
             QStringLiteral("贷方金额"));
  p.setPen(QPen(kRule, 0.8));
  p.drawLine(QPointF(grid.left(), headBottom), QPointF(grid.right(), headBottom));
  // The heavier frame comes last so that it covers the ends of the thinner rules.
  p.setPen(QPen(kRule, 1.6));
  p.drawRect(grid);
}

void PZBillPainter::paintDigits(QPainter& p, const QRectF& cell, Money amount, const QColor& ink) const {
  // Zero leaves the cell blank, in the entry lines and in the totals alike.
  if (amount.IsZero()) return;
  // The slots hold digits only, so sign and point are dropped: 1234.50 becomes 123450.
  QString digits = amount.Abs().Format(2);
  digits.remove(QLatin1Char('.'));
  p.setPen(amount.Sign() < 0 ? kRed : ink);  // red ink: a negative amount
  p.setFont(font(14));
  // 999999999.99 is the largest amount that fits the slots. A longer one is written as ordinary
  // right-aligned text, from the signed amount.
  if (digits.size() > PZBillLayout::kDigits) {
    p.drawText(padded(cell), Qt::AlignRight | Qt::AlignVCenter, amount.Format(2));
    return;
  }
  // Six digits start at slot 11 - 6 = 5, which puts the last two in slots 9 and 10, right of the
  // red rule.
  const int first = PZBillLayout::kDigits - static_cast<int>(digits.size());
  for (int i = 0; i < digits.size(); ++i) {
    const QRectF slot(cell.left() + (first + i) * kSlot, cell.top(), kSlot, cell.height());
    p.drawText(slot, Qt::AlignCenter, QString(digits.at(i)));
  }
}

void PZBillPainter::paintLines(QPainter& p) const {
  for (int l = 0; l < PZBillLayout::kLines; ++l) {
    // `row` serves only the end test and the current-row mark; texts, amounts and colours are
    // asked for by the visible line `l`.
    const int row = bill_.TopRow() + l;
    if (row > bill_.Rows()) break;
    // An invalid colour means the line has none of its own and is drawn in normal ink.
    const QColor colour = [&] {
      QColor c = bill_.lineColors_[l];
      return c.isValid() ? c : kInk;
    }();
    // A small triangle in the margin left of the grid, which starts at x 10; it is not drawn while
    // the bill is in its header.
    if (!bill_.inHead_ && row == bill_.Row()) {
      QPainterPath mark;
      const QRectF r = lay_.LineRect(l);
      mark.moveTo(1, r.center().y() - 5);
      mark.lineTo(8, r.center().y());
      mark.lineTo(1, r.center().y() + 5);
      p.fillPath(mark, kRule);
    }
    p.setPen(colour);
    p.setFont(font(13));
    p.drawText(padded(lay_.Cell(l, PZBill::ColDigest)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               bill_.DigestText(l));
    p.drawText(padded(lay_.Cell(l, PZBill::ColAccount)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               bill_.AccountText(l));
    // Needs both the currency column and a line that shows currency. Code and caption stand at the
    // left of their halves, the values at the right.
    if (lay_.HasCurrency() && bill_.CurrencyLineShown(l)) {
      p.setFont(font(11));
      const QRectF fc = padded(lay_.Cell(l, PZBill::ColForeign));
      const QRectF rc = padded(lay_.Cell(l, PZBill::ColRate));
      p.setPen(kRule);
      p.drawText(fc, Qt::AlignLeft | Qt::AlignVCenter, bill_.CurrencyText(l));
      p.drawText(rc, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("汇率"));
      p.setPen(colour);
      p.drawText(fc, Qt::AlignRight | Qt::AlignVCenter, bill_.ForeignAmount(l).Format(2, true, true));
      p.drawText(rc, Qt::AlignRight | Qt::AlignVCenter, bill_.RateText(l).trimmed());
    }
    // The line's colour is passed on, but a negative amount still turns red.
    paintDigits(p, lay_.Cell(l, PZBill::ColDebit), bill_.DebitAmount(l), colour);
    paintDigits(p, lay_.Cell(l, PZBill::ColCredit), bill_.CreditAmount(l), colour);
  }
}

void PZBillPainter::paintStamp(QPainter& p) const {
  const QString stamp = StampText(bill_.Stamp());
  if (stamp.isEmpty()) return;
  p.save();
  const QRectF s = lay_.Stamp();
  // With the origin at the stamp's centre the rotation turns it in place, and the box is given
  // relative to that point. Without the restore, the shift and tilt would stay on the caller's
  // painter.
  p.translate(s.center());
  p.rotate(-12);
  QColor ink = kRed;
  ink.setAlpha(170);  // the lines stay readable under it
  p.setPen(QPen(ink, 3));
  p.setFont(font(34, true));
  const QRectF box(-s.width() / 2, -s.height() / 2, s.width(), s.height());
  p.drawRoundedRect(box, 8, 8);
  p.drawText(box, Qt::AlignCenter, stamp);
  p.restore();
}

void PZBillPainter::paintTotals(QPainter& p) const {
  const QRectF row = lay_.TotalsRow();
  const Money debit = bill_.DebitTotal();
  const Money credit = bill_.CreditTotal();
  QString caption = QStringLiteral("合计：");
  // The amount in words appears only when both sides agree and are not zero; debit 500 against
  // credit 300 shows the bare caption and the two figures.
  if (debit == credit && !debit.IsZero()) caption += ChineseUpperAmount(debit);
  p.setPen(kRule);
  p.setFont(font(13, true));
  p.drawText(padded(lay_.TotalsCaption(), 8), Qt::AlignLeft | Qt::AlignVCenter, caption);
  // Same left edge and width as the column but the row's own height, so the totals fall into the
  // same digit slots as the entries.
  paintDigits(p, QRectF(lay_.ColumnSpan(4).left(), row.top(), 165, row.height()), debit, kInk);
  paintDigits(p, QRectF(lay_.ColumnSpan(5).left(), row.top(), 165, row.height()), credit, kInk);
}

void PZBillPainter::paintAux(QPainter& p) const {
  const QRectF area = lay_.AuxArea();
  p.setPen(QPen(kRule, 0.8));
  p.drawRect(area);
  for (int i = 0; i < PZBill::kAuxFields; ++i) {
    const QRectF f = lay_.AuxField(i);
    p.setPen(kRule);
    p.setFont(font(11));
    const QString caption = AuxCaption(i, bill_.PartnerIsCus()) + QStringLiteral("：");
    const double cw = p.fontMetrics().horizontalAdvance(caption);
    p.drawText(QRectF(f.left() + 4, f.top(), cw, f.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
    // The value gets what the caption leaves, less 4 units at each end. Picture and button then
    // take their room from its right edge, in that order.
    QRectF value(f.left() + 4 + cw, f.top(), f.width() - cw - 8, f.height());
    const QPixmap pic = bill_.AuxPicture(i);
    if (!pic.isNull()) {
      const QRectF pr(value.right() - 16, value.center().y() - 8, 16, 16);
      p.drawPixmap(pr, pic, QRectF(pic.rect()));
      // 16 for the picture and 2 of gap.
      value.setRight(pr.left() - 2);
    }
    if (bill_.AuxButton(i) == 99) {
      p.drawText(QRectF(value.right() - 12, value.top(), 12, value.height()), Qt::AlignCenter,
                 QStringLiteral("…"));
      value.setRight(value.right() - 12);
    }
    // Has to follow the picture and button, since the text is shortened to the remaining width,
    // measured in the font set here.
    p.setPen(kInk);
    p.setFont(font(12));
    p.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(bill_.AuxText(i), Qt::ElideRight, static_cast<int>(value.width())));
  }
  QStringList defines;
  for (int n = 1; n <= 10; ++n) {
    // Texts come in pairs, caption then value: n = 1 uses 0 and 1, n = 10 uses 18 and 19. One
    // visible half is enough to show both.
    if (bill_.DefineVisible(2 * n - 2) || bill_.DefineVisible(2 * n - 1))
      defines << bill_.DefineText(2 * n - 2) + QStringLiteral("：") + bill_.DefineText(2 * n - 1);
  }
  if (!defines.isEmpty()) {
    p.setFont(font(11));
    p.drawText(lay_.DefineRow(), Qt::AlignLeft | Qt::AlignVCenter, defines.join(QStringLiteral("   ")));
  }
}

void PZBillPainter::paintSignatures(QPainter& p) const {
  static const char* const captions[] = {"记账：", "审核：", "出纳：", "制单："};
  p.setFont(font(13));
  for (int i = 0; i < 4; ++i) {
    const QRectF r = lay_.Signature(i);
    p.setPen(kRule);
    const QString caption = QString::fromUtf8(captions[i]);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.setPen(kInk);
    const double cw = p.fontMetrics().horizontalAdvance(caption);
    // The names are header texts 8 to 11, in caption order, each starting where its measured
    // caption ends.
    p.drawText(r.adjusted(cw, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, bill_.HeadText(8 + i));
  }
}
