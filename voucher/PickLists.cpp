// Rows of the pickers; see PickLists.h.
#include "voucher/PickLists.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"

namespace PickLists {

namespace {
// Builds the texts the pickers show and gets the answer back out of a chosen one. Items puts this
// gap between code and name and Answer cuts at its first occurrence, so the two must keep using
// the same gap. Months and CalendarRows walk the twelve periods by an index from 0, which stands
// for period index + 1.
const QString kGap = QStringLiteral("  ");

QString DateText(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}
}  // namespace

QStringList Items(DbConnection& conn, int kind) {
  QStringList items;
  if (kind == VoucherTypes) {
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT csign, ctext FROM dsign ORDER BY isignseq"),
                                 dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext())
      items << rs->Text(QStringLiteral("csign")) + kGap + rs->Text(QStringLiteral("ctext"));
  } else if (kind == SettleStyles) {
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT cSSCode, cSSName, bssflag FROM SettleStyle ORDER BY cSSCode"),
        dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
      QString item = rs->Text(QStringLiteral("cSSCode")) + kGap + rs->Text(QStringLiteral("cSSName"));
      // Column 2 is bssflag, counted from 0; a null reads as 0 and adds no mark.
      if (rs->Fields(2).toInt() != 0) item += QStringLiteral(" Y");
      items << item;
    }
  }
  return items;
}

QString Answer(const QString& item) {
  // "202  转账支票 Y" is cut at position 3 and answers "202"; the mark at the end plays no part.
  const qsizetype gap = item.indexOf(kGap);
  return gap < 0 ? item : item.left(gap);
}

QStringList Months(const VoucherEnv& env) {
  QStringList months;
  for (int i = 0; i < 12; ++i) {
    // A period belongs to the month of its last day (it may begin late in
    // the month before).
    const QDate last = env.PeriodDate(i, 1);
    // A period without a valid last day shows its bare number, so the item's position still gives
    // the period.
    months << (last.isValid() ? last.toString(QStringLiteral("yyyy.MM")) : QString::number(i + 1));
  }
  return months;
}

QList<std::array<QString, 3>> CalendarRows(const VoucherEnv& env) {
  QList<std::array<QString, 3>> rows;
  for (int i = 0; i < 12; ++i) {
    // Period 3 is shown as "03". An invalid date leaves its cell empty but the row stays, so there
    // are twelve rows in every case.
    rows.append({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), DateText(env.PeriodDate(i, 0)),
                 DateText(env.PeriodDate(i, 1))});
  }
  return rows;
}

}  // namespace PickLists
