// Book formats and the balance's direction.
#include "books/BookRow.h"

namespace books {

// Amount leaves the switch for the shared return, so a value outside the enum also reads as 金额式.
QString BookFormatText(BookFormat format) {
  switch (format) {
    case BookFormat::QuantityAmount:
      return QStringLiteral("数量金额式");
    case BookFormat::ForeignAmount:
      return QStringLiteral("外币金额式");
    case BookFormat::QuantityForeign:
      return QStringLiteral("数量外币式");
    case BookFormat::Amount:
      break;
  }
  return QStringLiteral("金额式");
}

// Comparing with BookFormatText keeps reading and writing in step. Amount is left out of the loop
// because it is the fallback, and blanks around the text are ignored.
BookFormat BookFormatOf(const QString& text) {
  for (BookFormat f : {BookFormat::QuantityAmount, BookFormat::ForeignAmount, BookFormat::QuantityForeign})
    if (text.trimmed() == BookFormatText(f)) return f;
  return BookFormat::Amount;
}

QString BookFormatSuffix(BookFormat format) {
  switch (format) {
    case BookFormat::QuantityAmount:
      return QStringLiteral("Sl");
    case BookFormat::ForeignAmount:
      return QStringLiteral("Wb");
    case BookFormat::QuantityForeign:
      return QStringLiteral("SlWb");
    case BookFormat::Amount:
      break;
  }
  return QStringLiteral("Je");
}

bool ShowsQuantity(BookFormat format) {
  return format == BookFormat::QuantityAmount || format == BookFormat::QuantityForeign;
}

bool ShowsForeign(BookFormat format) {
  return format == BookFormat::ForeignAmount || format == BookFormat::QuantityForeign;
}

// The list is never empty and follows the enum's order; both flags together give all four formats.
QList<BookFormat> SupportedFormats(bool hasQuantity, bool hasForeign) {
  QList<BookFormat> out{BookFormat::Amount};
  if (hasQuantity) out << BookFormat::QuantityAmount;
  if (hasForeign) out << BookFormat::ForeignAmount;
  if (hasQuantity && hasForeign) out << BookFormat::QuantityForeign;
  return out;
}

QString SignedBalance::Dir() const {
  if (net.amount.Sign() > 0) return QStringLiteral("借");
  if (net.amount.Sign() < 0) return QStringLiteral("贷");
  return QStringLiteral("平");
}

// The three figures change sign together: a net amount of -100 with quantity 5 becomes 100 and -5
// on the "贷" side. With a zero amount the net is returned as it is, so any foreign or quantity
// remainder keeps its debit-positive sign.
Figures SignedBalance::OnSide() const {
  if (net.amount.Sign() >= 0) return net;
  return Figures{-net.amount, -net.foreign, -net.quantity};
}

}  // namespace books
