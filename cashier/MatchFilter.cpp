// The cashier's display filter.
#include "cashier/MatchFilter.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Money.h"

namespace BankMatch {

// Comparing integer units makes the layout of the text irrelevant: "1,234.50" and "1234.5" are
// equal.
qint64 AmountUnits(const QString& text) {
  bool ok = false;
  const Money m = Money::Parse(text.trimmed(), &ok);
  return ok ? m.Units() : 0;
}

bool Passes(const FilterValues& f, const FilterRow& row) {
  if (!f.active) return true;
  // Text order equals date order because year, month and day have fixed widths: "2024.09.30" sorts
  // before "2024.10.01". A row without a date fails a start bound but passes an end bound.
  if (!f.startDate.isEmpty() && row.date < f.startDate) return false;
  if (!f.endDate.isEmpty() && row.date > f.endDate) return false;
  // With only `noSettle` set the code list is empty, so every row that has a style fails.
  if (f.noSettle || !f.settleCodes.isEmpty()) {
    const QString style = row.settle.trimmed();
    if (style.isEmpty()) {
      if (!f.noSettle) return false;
    } else if (!f.settleCodes.contains(style, Qt::CaseInsensitive)) {
      return false;
    }
  }
  if (!f.ticket.isEmpty() && QString::compare(row.ticket.trimmed(), f.ticket.trimmed(), Qt::CaseInsensitive) != 0)
    return false;
  if (f.side == 1 && row.side != QStringLiteral("借")) return false;
  if (f.side == 2 && row.side != QStringLiteral("贷")) return false;
  if (!f.amount.trimmed().isEmpty() && AmountUnits(row.amount) != AmountUnits(f.amount)) return false;
  return true;
}

FilterValues Counterparts(const FilterRow& line, bool onTicketColumn, bool debitDirection) {
  FilterValues f;
  f.active = true;
  if (onTicketColumn) {
    f.ticket = line.ticket.trimmed();
    return f;
  }
  // True when side and direction agree: 借 with debit or 贷 with credit gives side 1, while 贷 with
  // debit gives side 2.
  const bool faces = (line.side == QStringLiteral("借")) == debitDirection;
  f.side = faces ? 1 : 2;
  f.amount = line.amount;
  return f;
}

QList<QPair<QString, QString>> SettleStyles(DbConnection& conn) {
  QList<QPair<QString, QString>> out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cSSCode, cSSName FROM SettleStyle WHERE bSSEnd=1 ORDER BY cSSCode"),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out.append({rs->Fields(0).toString(), rs->Fields(1).toString()});
  return out;
}

}  // namespace BankMatch
