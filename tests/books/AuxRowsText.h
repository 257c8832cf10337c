// The rows of the auxiliary balance stage as text for golden comparisons:
// kind (L line, S subtotal, T total), key cells, label, then the amounts'
// opening, months' debit and credit and closing, and the closing foreign
// amount.
#pragma once

#include <QStringList>
#include <vector>

#include "books/YebAux.h"

namespace bookstest {

inline QStringList AuxRowsText(const std::vector<basGrwl::AuxBalanceRow>& rows) {
  using basGrwl::AuxRowKind;
  QStringList out;
  for (const auto& r : rows) {
    const char* kind = r.kind == AuxRowKind::Line ? "L" : (r.kind == AuxRowKind::Subtotal ? "S" : "T");
    out << QStringLiteral("%1 %2|%3|%4 %5 %6 %7 f%8")
               .arg(QLatin1String(kind), r.keys.join(QLatin1Char('/')), r.label, r.amount.opening.Format(2),
                    r.amount.debit.Format(2), r.amount.credit.Format(2), r.amount.closing.Format(2),
                    r.foreign.closing.Format(2));
  }
  return out;
}

}  // namespace bookstest
