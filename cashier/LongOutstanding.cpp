// Long-outstanding items of both sides over every bank account.
#include "cashier/LongOutstanding.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace LongOutstanding {

// The limit is the last date that still counts: a cut-off of 30 June with 30 days gives 31 May,
// and the queries below compare with <=, so an item of 31 May is in and one of 1 June is out.
QDate Limit(const QDate& cutOff, int days) { return cutOff.isValid() ? cutOff.addDays(-days) : QDate(); }

std::vector<BankItem> BankSide(DbConnection& conn, const QDate& limit) {
  QString sql = QStringLiteral(
      "SELECT a.ccode, b.ccode_name, a.ddate, a.csettle, a.cn_id, a.bd_c, a.mmoney FROM rp_bankrecp a "
      "JOIN code b ON a.ccode=b.ccode WHERE a.bdelete=0 AND a.ibegin>0 AND (a.iflag=0 OR a.iflag IS NULL)");
  QVariantList params;
  // Without a limit no date clause is added and open lines of any date come back; with one, a row
  // whose ddate is NULL fails the comparison and drops out.
  if (limit.isValid()) {
    sql += QStringLiteral(" AND a.ddate<=?");
    params << limit;
  }
  std::vector<BankItem> out;
  auto rs = conn.OpenRecordset(sql + QStringLiteral(" ORDER BY a.ccode, a.ddate, a.i_id"), dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    BankItem i;
    i.code = rs->Fields(0).toString();
    i.name = rs->Fields(1).toString();
    i.date = rs->Fields(2).toDate();
    i.settle = rs->Fields(3).toString();
    i.ticket = rs->Fields(4).toString();
    i.debit = rs->Fields(5).toInt() == 1;
    i.amount = Money::FromDb(rs->Fields(6));
    out.push_back(std::move(i));
  }
  return out;
}

std::vector<CompanyItem> CompanySide(DbConnection& conn, const QDate& limit) {
  QString sql = QStringLiteral(
      "SELECT a.ccode, b.ccode_name, a.dbill_date, a.dt_date, a.csettle, a.cn_id, a.md, a.mc, a.md_f, a.mc_f, "
      "b.cexch_name, a.csign, a.ino_id, a.cdigest FROM GL_accvouch a JOIN code b ON a.ccode=b.ccode "
      "WHERE a.ibook=1 AND (a.iflag IS NULL OR a.iflag=2) AND a.bdelete=0 AND a.iperiod<>20 AND b.be=1 "
      "AND (a.iflagbank=0 OR a.iflagbank IS NULL)");
  QVariantList params;
  if (limit.isValid()) {
    sql += QStringLiteral(" AND a.dbill_date<=?");
    params << limit;
  }
  std::vector<CompanyItem> out;
  auto rs = conn.OpenRecordset(
      sql + QStringLiteral(" ORDER BY a.ccode, a.dbill_date, a.isignseq, a.ino_id, a.inid, a.i_id"),
      dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    // The query spans accounts, so the currency is decided row by row: a code with a cexch_name is
    // read from md_f and mc_f (fields 8 and 9), the others from md and mc (6 and 7).
    const bool foreign = !rs->Fields(10).toString().isEmpty();
    const QVariant dv = rs->Fields(foreign ? 8 : 6), cv = rs->Fields(foreign ? 9 : 7);
    const Money debit = Money::FromDb(dv);
    // The debit column wins whenever it is not zero, negative amounts included: md -200 gives a
    // debit item of -200, while md 0 with mc 500 gives a credit item of 500.
    const QVariant amount = debit.IsZero() ? cv : dv;
    // A line without an amount on the side it stands on is no item.
    if (amount.isNull()) continue;
    CompanyItem i;
    i.code = rs->Fields(0).toString();
    i.name = rs->Fields(1).toString();
    i.billDate = rs->Fields(2).toDate();
    i.ticketDate = rs->Fields(3).toDate();
    i.settle = rs->Fields(4).toString();
    i.ticket = rs->Fields(5).toString();
    i.debit = !debit.IsZero();
    i.amount = Money::FromDb(amount);
    i.sign = rs->Fields(11).toString();
    i.voucherNo = rs->Fields(12).toInt();
    i.digest = rs->Fields(13).toString();
    out.push_back(std::move(i));
  }
  return out;
}

}  // namespace LongOutstanding
