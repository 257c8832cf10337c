/*
 * Reads the two sides of one account's bank reconciliation into a common Row shape and tests table
 * rows against a typed condition. Both loaders build their SQL from the line conditions in
 * YhPubMod plus a restriction on the clearing mark, so they see the reconciliation's own line set.
 * Passes does not take a Row: it works on the texts of the cells, so the caller formats the rows
 * first. ConditionOf turns the filter dialog's values into the condition that Passes reads. No
 * state is kept between calls.
 */
#include "cashier/AdjustQuery.h"

#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace AdjustQuery {

namespace {

// Accepts a real date or a text starting with an ISO date: "2024-03-05 00:00:00" is cut to ten
// characters and read as 5 March 2024. Null gives an invalid QDate.
QDate DateOf(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// A line never marked may hold NULL instead of 0, so Open asks for both. Matched needs no such
// test, because NULL <> 0 is not true in SQL. The column name goes into the SQL as text and must
// come from the code, not from input.
QString MarkWhere(Adjust::MarkScope scope, const QString& col) {
  if (scope == Adjust::MarkScope::Open) return QStringLiteral(" AND (%1 = 0 OR %1 IS NULL)").arg(col);
  if (scope == Adjust::MarkScope::Matched) return QStringLiteral(" AND %1 <> 0").arg(col);
  return {};
}

// A typed amount as a number; false when it is none.
bool AmountOf(const QString& text, Money& out) {
  bool ok = false;
  out = Money::Parse(text.trimmed(), &ok);
  // The blank test makes an empty cell count as no amount, whatever Parse reports for it.
  return ok && !text.trimmed().isEmpty();
}

}  // namespace

std::vector<Row> StatementRows(LedgerEnv& env, const QString& code, Adjust::MarkScope scope) {
  std::vector<Row> out;
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT ddate, csettle, cn_id, bd_c, mmoney, iflag FROM rp_bankrecp "
                                                    "WHERE ") +
                                         YhPubMod::StatementLineCondition() + MarkWhere(scope, QStringLiteral("iflag")) +
                                         QStringLiteral(" ORDER BY ddate, i_id"),
                                     dbOpenForwardOnly, {code});
  for (; !rs->Eof(); rs->MoveNext()) {
    Row r;
    r.date = DateOf(rs->Fields(QStringLiteral("ddate")));
    r.settle = rs->Text(QStringLiteral("csettle"));
    r.ticket = rs->Text(QStringLiteral("cn_id"));
    // The table keeps one amount and a side flag; the amount goes to the column the flag names and
    // the other keeps its default.
    r.debitSide = rs->Int(QStringLiteral("bd_c")) == 1;
    (r.debitSide ? r.debit : r.credit) = Money::FromDb(rs->Fields(QStringLiteral("mmoney")));
    r.mark = YhPubMod::MarkText(rs->Fields(QStringLiteral("iflag")));
    out.push_back(r);
  }
  return out;
}

std::vector<Row> JournalRows(LedgerEnv& env, const QString& code, Adjust::MarkScope scope) {
  std::vector<Row> out;
  const bool foreign = !YhPubMod::GetKmExch(env, code).isEmpty();
  // MarkWhere adds no placeholders, so the values of JournalLineParams still line up with those in
  // JournalLineCondition.
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT dbill_date, dt_date, csettle, cn_id, md, mc, md_f, mc_f, iflagbank, csign, ino_id, cdigest "
                     "FROM GL_accvouch WHERE ") +
          YhPubMod::JournalLineCondition() + MarkWhere(scope, QStringLiteral("iflagbank")) +
          QStringLiteral(" ORDER BY dbill_date, isignseq, ino_id, inid, i_id"),
      dbOpenForwardOnly, YhPubMod::JournalLineParams(code, YhPubMod::GetDzStartDate(env, code)));
  for (; !rs->Eof(); rs->MoveNext()) {
    Row r;
    r.date = DateOf(rs->Fields(QStringLiteral("dbill_date")));
    r.ticketDate = DateOf(rs->Fields(QStringLiteral("dt_date")));
    r.settle = rs->Text(QStringLiteral("csettle"));
    r.ticket = rs->Text(QStringLiteral("cn_id"));
    r.debit = Money::FromDb(rs->Fields(foreign ? QStringLiteral("md_f") : QStringLiteral("md")));
    r.credit = Money::FromDb(rs->Fields(foreign ? QStringLiteral("mc_f") : QStringLiteral("mc")));
    r.mark = YhPubMod::MarkText(rs->Fields(QStringLiteral("iflagbank")));
    // The voucher stays empty only when type and number are both null; with either one set the
    // dash is written too.
    const bool noVoucher = rs->IsNull(QStringLiteral("csign")) && rs->IsNull(QStringLiteral("ino_id"));
    if (!noVoucher) r.voucher = rs->Text(QStringLiteral("csign")) + QLatin1Char('-') + rs->Text(QStringLiteral("ino_id"));
    r.digest = rs->Text(QStringLiteral("cdigest"));
    out.push_back(r);
  }
  return out;
}

bool Passes(const Condition& c, const QString& date, const QString& settle, const QString& ticket,
            const QString& debit, const QString& credit, bool find) {
  // Comparing texts gives date order only because year, month and day have fixed widths:
  // "2024.02.10" sorts before "2024.03.01". Both ends are inclusive.
  if (!c.from.trimmed().isEmpty() && date < c.from.trimmed()) return false;
  if (!c.to.trimmed().isEmpty() && date > c.to.trimmed()) return false;
  if (!c.settle.trimmed().isEmpty() && settle != c.settle.trimmed()) return false;
  if (!c.ticket.trimmed().isEmpty() && ticket != c.ticket.trimmed()) return false;
  Money wanted;
  const bool hasAmount = AmountOf(c.amount, wanted);
  const auto fits = [&](const QString& cell) {
    Money m;
    if (!AmountOf(cell, m)) return false;
    // With 100 wanted, the filter takes only a cell of 100, while find also takes 250. A cell
    // without a number has already failed.
    return find ? m >= wanted : m == wanted;
  };
  if (c.side == 1 || c.side == 2) {
    const QString& cell = c.side == 1 ? debit : credit;
    return hasAmount ? fits(cell) : !cell.trimmed().isEmpty();
  }
  if (hasAmount) return fits(debit) || fits(credit);
  return true;
}

Condition ConditionOf(const BankMatch::FilterValues& v) {
  // The values follow the field order of Condition. value(0) yields an empty text for an empty
  // list, which Passes treats as no restriction.
  return {v.startDate, v.endDate, v.settleCodes.value(0), v.ticket, v.side, v.amount};
}

}  // namespace AdjustQuery
