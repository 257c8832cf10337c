// Running totals of each month's voucher lines; see MonthTotals.h.
#include "voucher/MonthTotals.h"

#include <QStringList>
#include <algorithm>

#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherLimits.h"

namespace {

const char* const kColumns[4] = {"md", "mc", "md_f", "mc_f"};

// "COALESCE(SUM(ABS(md)), 0), ..." as integers on both engines.
QString SideSums(const DbConnection& conn) {
  QStringList out;
  for (const char* c : kColumns)
    out << QStringLiteral("COALESCE(") + conn.MoneySum(QStringLiteral("ABS(%1)").arg(QLatin1String(c))) +
               QStringLiteral(", 0)");
  return out.join(QStringLiteral(", "));
}

MonthTotals::Sides ReadSides(DbRecordset& rs) {
  MonthTotals::Sides s;
  for (int i = 0; i < 4; ++i) s.units[i] = Money::FromDb(rs.Fields(i)).Units();
  return s;
}

// The month's row as stored, or nothing.
bool StoredRow(DbConnection& conn, int period, MonthTotals::Sides& out) {
  auto rs =
      conn.OpenRecordset(QStringLiteral("SELECT md, mc, md_f, mc_f FROM GL_vouchtotal WHERE iperiod = ?"),
                         dbOpenForwardOnly, {period});
  if (rs->Eof()) return false;
  out = ReadSides(*rs);
  return true;
}

// A month's first row: its lines as this transaction sees them, with the
// lines it deleted (`removed`) counted back, so that the row stands for the
// month before this save, which Take then moves. A station that makes the
// row at the same moment wins; this one's insert then does nothing.
void CreateRow(DbConnection& conn, int period, const MonthTotals::Sides& removed) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ") + SideSums(conn) +
          QStringLiteral(" FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND iperiod = ?"),
      dbOpenForwardOnly, {period});
  const MonthTotals::Sides now = ReadSides(*rs);
  rs.reset();
  QVariantList params{period};
  for (int i = 0; i < 4; ++i) params << QVariant::fromValue<qint64>(now.units[i] + removed.units[i]);
  conn.Execute(
      QStringLiteral("INSERT INTO GL_vouchtotal (iperiod, md, mc, md_f, mc_f) VALUES (?, ?, ?, ?, ?) "
                     "ON CONFLICT (iperiod) DO NOTHING"),
      params);
}

[[noreturn]] void Refuse(int period, int side) {
  throw DbError(VoucherLimits::kMonthFullNumber,
                QStringLiteral("%1月的凭证%2合计将超过一个月可记录的%3，本凭证未保存")
                    .arg(period)
                    .arg(VoucherLimits::SideName(side), AmountLimits::MonthLimitText()));
}

}  // namespace

namespace MonthTotals {

void Sides::Add(const StoredAmounts& a) {
  constexpr std::int64_t kFull = AmountLimits::kMonthMaxUnits + 1;
  const Money* m[4] = {&a.md, &a.mc, &a.md_f, &a.mc_f};
  for (int i = 0; i < 4; ++i) {
    const std::int64_t add = AmountLimits::FitsLine(*m[i]) ? m[i]->Abs().Units() : kFull;
    units[i] = std::min(units[i] + add, kFull);
  }
}

bool Sides::IsZero() const {
  return std::all_of(units.begin(), units.end(), [](std::int64_t u) { return u == 0; });
}

Sides OfVoucher(DbConnection& conn, int ibook, int period, int isignseq, int ino_id) {
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ") + SideSums(conn) +
                                   QStringLiteral(" FROM GL_accvouch WHERE ibook = ? AND iperiod = ? AND "
                                                  "isignseq = ? AND ino_id = ?"),
                               dbOpenForwardOnly, {ibook, period, isignseq, ino_id});
  return ReadSides(*rs);
}

void Take(DbConnection& conn, int period, const Sides& added, const Sides& removed) {
  if (period < 1 || period > 12) return;
  Sides delta;
  for (int i = 0; i < 4; ++i) delta.units[i] = added.units[i] - removed.units[i];
  if (delta.IsZero()) return;
  // One statement moves the row only when every side stays within the
  // limit: the check and the change cannot be split by another station.
  QStringList set;
  QVariantList params;
  for (int i = 0; i < 4; ++i) {
    set << QStringLiteral("%1 = %1 + ?").arg(QLatin1String(kColumns[i]));
    params << QVariant::fromValue<qint64>(delta.units[i]);
  }
  params << period;
  // A side that shrinks is never refused.
  QString sql = QStringLiteral("UPDATE GL_vouchtotal SET ") + set.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE iperiod = ?");
  for (int i = 0; i < 4; ++i) {
    if (delta.units[i] <= 0) continue;
    sql += QStringLiteral(" AND %1 + ? <= ?").arg(QLatin1String(kColumns[i]));
    params << QVariant::fromValue<qint64>(delta.units[i])
           << QVariant::fromValue<qint64>(AmountLimits::kMonthMaxUnits);
  }
  // No row moved: the month has no row yet (made from its lines, then the
  // update again), or a side would pass the limit. A row rebuilt by the
  // upgrade between the update and the read is found on the next turn.
  for (int turn = 0; turn < 3; ++turn) {
    if (conn.Execute(sql, params) > 0) return;
    Sides stored;
    if (!StoredRow(conn, period, stored)) {
      CreateRow(conn, period, removed);
      continue;
    }
    for (int i = 0; i < 4; ++i)
      if (delta.units[i] > 0 && stored.units[i] + delta.units[i] > AmountLimits::kMonthMaxUnits)
        Refuse(period, i);
  }
  Refuse(period, 0);
}

void Release(DbConnection& conn, int period, const Sides& removed) {
  if (period < 1 || period > 12 || removed.IsZero()) return;
  conn.Execute(
      QStringLiteral("UPDATE GL_vouchtotal SET md = md - ?, mc = mc - ?, md_f = md_f - ?, "
                     "mc_f = mc_f - ? WHERE iperiod = ?"),
      {QVariant::fromValue<qint64>(removed.units[0]), QVariant::fromValue<qint64>(removed.units[1]),
       QVariant::fromValue<qint64>(removed.units[2]), QVariant::fromValue<qint64>(removed.units[3]), period});
}

void Rebuild(DbConnection& conn) {
  conn.Execute(QStringLiteral("DELETE FROM GL_vouchtotal"));
  conn.Execute(QStringLiteral("INSERT INTO GL_vouchtotal (iperiod, md, mc, md_f, mc_f) SELECT iperiod, ") +
               SideSums(conn) +
               QStringLiteral(" FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 GROUP BY iperiod"));
}

}  // namespace MonthTotals
