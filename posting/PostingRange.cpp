// Range grammar of the posting wizard; see PostingRange.h.
#include "posting/PostingRange.h"

#include <QStringList>

namespace jiz {

int RangeNumber(const QString& piece) {
  int i = 0;
  while (i < piece.size() && piece.at(i).isDigit() && piece.at(i).unicode() < 128) ++i;
  // No leading digit means no number: an empty side such as the one after the dash in "12-" gives
  // 0, which ParseRange takes as an open end.
  if (i == 0) return 0;
  if (i < piece.size() && piece.at(i) != QLatin1Char(' ') && piece.at(i) != QLatin1Char('.')) return 0;
  // Long runs of digits are out of range whatever their value.
  if (i > 5) return -1;
  // At most five digits are left here, so toInt cannot overflow; 32767 is returned as it is and
  // 32768 gives -1.
  const int n = piece.left(i).toInt();
  return n > kMaxVoucherNo ? -1 : n;
}

std::optional<QList<RangePiece>> ParseRange(const QString& text) {
  QList<RangePiece> out;
  // "1-5,8,12-" becomes {1,5}, {8,8} and {12,0}.
  for (const QString& piece : text.trimmed().split(QLatin1Char(','))) {
    const int dash = piece.indexOf(QLatin1Char('-'));
    if (dash < 0) {
      const int n = RangeNumber(piece);
      // One number above the limit refuses the whole text, while a piece without a number is only
      // skipped.
      if (n < 0) return std::nullopt;
      if (n > 0) out.append({n, n});
      continue;
    }
    const int from = RangeNumber(piece.left(dash));
    const int to = RangeNumber(piece.mid(dash + 1));
    if (from < 0 || to < 0) return std::nullopt;
    // A lone "-" bounds nothing. Kept as {0,0}, it would be read by RangeCondition as the single
    // number 0.
    if (from == 0 && to == 0) continue;
    out.append({from, to});
  }
  if (out.isEmpty()) return std::nullopt;
  return out;
}

QString RangeCondition(const QList<TypeRange>& ranges, const QString& alias, QVariantList& params) {
  if (ranges.isEmpty()) return QStringLiteral("1=1");
  const QString seq = alias + QStringLiteral(".isignseq");
  const QString no = alias + QStringLiteral(".ino_id");
  QStringList types;
  for (const TypeRange& r : ranges) {
    QStringList pieces;
    QVariantList values;
    for (const RangePiece& p : r.pieces) {
      if (p.from == p.to) {
        pieces << no + QStringLiteral(" = ?");
        values << p.from;
      } else if (p.from == 0) {
        pieces << no + QStringLiteral(" <= ?");
        values << p.to;
      } else if (p.to == 0) {
        pieces << no + QStringLiteral(" >= ?");
        values << p.from;
      } else {
        pieces << no + QStringLiteral(" BETWEEN ? AND ?");
        values << p.from << p.to;
      }
    }
    // A type listed without pieces posts nothing of that type.
    if (pieces.isEmpty()) pieces << QStringLiteral("1=0");
    types << QStringLiteral("(") + seq + QStringLiteral(" = ? AND (") + pieces.join(QStringLiteral(" OR ")) +
                 QStringLiteral("))");
    // The type number goes in before its voucher numbers, in the order of the placeholders: type 2
    // with 1-5 and 12- binds 2, 1, 5, 12.
    params << r.signSeq << values;
  }
  return QStringLiteral("(") + types.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

}  // namespace jiz
