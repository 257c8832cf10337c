// Latest balance of an entry: two reads for the stored balance, one for the
// stored lines a changed voucher replaces, and the entries on screen.
#include "voucher/PzBalance.h"

#include "outside/CodeRules.h"
#include "outside/AuxKeyWhere.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"

namespace {

// Key conditions of a balance or line table and their values.
void KeyWhere(const EntryKeys& k, QString& sql, QVariantList& params) {
  // Conditions and values grow together. A caller must have its own placeholders and values in
  // place before this call, as binding goes by position.
  sql += AuxKeyWhere({k.dept, k.person, k.cus, k.sup, k.itemClass, k.item}, params);
}

// Sums of the year's opening (period 1, debit-positive), the movement before
// the period, in the period, over a table whose rows carry iperiod.
QString MovementSelect(bool opening) {
  // SUM over no rows is null; the COALESCE turns it into 0, so an account without rows reads as
  // zero movement.
  auto sumIf = [](const QString& cond, const char* col) {
    return QStringLiteral("COALESCE(SUM(CASE WHEN ") + cond + QStringLiteral(" THEN ") + QLatin1String(col) +
           QStringLiteral(" ELSE 0 END), 0)");
  };
  QString s = QStringLiteral("SELECT ");
  for (const char* col : {"mb", "mb_f", "nb_s"}) {
    // Without an opening, three zeros hold the places, so movement() finds each figure at the same
    // column number in both forms.
    s += opening
             ? QStringLiteral("COALESCE(SUM(CASE WHEN iperiod = 1 THEN ") +
                   CodeRules::SignedSql(QStringLiteral("cbegind_c"), QLatin1String(col)) +
                   QStringLiteral(" ELSE 0 END), 0), ")
             : QStringLiteral("0, ");
  }
  const char* cols[] = {"md", "mc", "md_f", "mc_f", "nd_s", "nc_s"};
  // Six sums before the period and six in it make twelve placeholders, which the caller must bind
  // ahead of the WHERE values.
  for (const char* col : cols) s += sumIf(QStringLiteral("iperiod < ?"), col) + QStringLiteral(", ");
  for (const char* col : cols) s += sumIf(QStringLiteral("iperiod = ?"), col) + QStringLiteral(", ");
  s.chop(2);
  return s;
}

}  // namespace

// Each amount goes into the period's figure and into the year's sum; the opening is untouched.
// Negative arguments take a movement out again, as Latest does with replaced lines.
void PzBalance::Figures::AddMovement(Money d, Money c, Money dFc, Money cFc, double dQty, double cQty) {
  debit += d;
  credit += c;
  debitFc += dFc;
  creditFc += cFc;
  debitQty += dQty;
  creditQty += cQty;
  sumDebit += d;
  sumCredit += c;
  sumDebitFc += dFc;
  sumCreditFc += cFc;
  sumDebitQty += dQty;
  sumCreditQty += cQty;
}

void PzBalance::Figures::Add(const Figures& o) {
  begin += o.begin;
  beginFc += o.beginFc;
  beginQty += o.beginQty;
  // This call adds the period's part to the year's sums too, so just the rest follows. With
  // o.debit 30 and o.sumDebit 100, 30 is added here and 70 below.
  AddMovement(o.debit, o.credit, o.debitFc, o.creditFc, o.debitQty, o.creditQty);
  // Movements before the period count in the year's sums only.
  sumDebit += o.sumDebit - o.debit;
  sumCredit += o.sumCredit - o.credit;
  sumDebitFc += o.sumDebitFc - o.debitFc;
  sumCreditFc += o.sumCreditFc - o.creditFc;
  sumDebitQty += o.sumDebitQty - o.debitQty;
  sumCreditQty += o.sumCreditQty - o.creditQty;
}

PzBalance::YeInfo PzBalance::Figures::ToYe() const {
  YeInfo y;
  // The sign of the amount picks the direction for all three figures. An amount of -500 with -80
  // foreign shows as 贷 500 and 80. Foreign amount and quantity are not made absolute: under a
  // debit or zero amount a negative quantity stays negative.
  auto side = [](Money amount, Money fc, double qty, QString& dir, Money& outAmt, Money& outFc,
                 double& outQty) {
    dir = amount.Sign() > 0   ? QStringLiteral("借")
          : amount.Sign() < 0 ? QStringLiteral("贷")
                              : QStringLiteral("平");
    const bool credit = amount.Sign() < 0;
    outAmt = amount.Abs();
    outFc = credit ? -fc : fc;
    outQty = credit ? -qty : qty;
  };
  side(begin, beginFc, beginQty, y.BeginDir, y.BeginAmt, y.BeginFc, y.BeginQty);
  // The end is worked out signed and only then given a direction: begin 100, debit 30 and credit
  // 150 make -20, shown as 贷 20.
  side(begin + debit - credit, beginFc + debitFc - creditFc, beginQty + debitQty - creditQty, y.EndDir,
       y.EndAmt, y.EndFc, y.EndQty);
  y.DebitAmt = debit;
  y.CreditAmt = credit;
  y.DebitFc = debitFc;
  y.CreditFc = creditFc;
  y.DebitQty = debitQty;
  y.CreditQty = creditQty;
  y.SumDebitAmt = sumDebit;
  y.SumCreditAmt = sumCredit;
  y.SumDebitFc = sumDebitFc;
  y.SumCreditFc = sumCreditFc;
  y.SumDebitQty = sumDebitQty;
  y.SumCreditQty = sumCreditQty;
  return y;
}

PzBalance::PzBalance(VoucherEnv& env, DbConnection& conn) : env_(env), conn_(conn) {}

PzBalance::Figures PzBalance::movement(const QString& sql, const QVariantList& params) {
  auto rs = conn_.OpenRecordset(sql, dbOpenSnapshot, params);
  Figures f;
  if (rs->Eof()) return f;
  auto m = [&rs](int i) { return Money::FromDb(rs->Fields(i)); };
  auto q = [&rs](int i) { return rs->Fields(i).toDouble(); };
  // Columns: opening (3), before the period (6), in the period (6).
  f.begin = m(0) + m(3) - m(4);
  // Columns 3 to 8 run md, mc, md_f, mc_f, nd_s, nc_s, so foreign amounts sit at 5 and 6. Opening
  // 1000 with earlier debits of 200 and credits of 50 begins the period at 1150.
  f.beginFc = m(1) + m(5) - m(6);
  f.beginQty = q(2) + q(7) - q(8);
  f.AddMovement(m(9), m(10), m(11), m(12), q(13), q(14));
  // AddMovement has already put the period into the year's sums; the earlier periods are added
  // here. The opening balance is no movement and stays out of them.
  f.sumDebit += m(3);
  f.sumCredit += m(4);
  f.sumDebitFc += m(5);
  f.sumCreditFc += m(6);
  f.sumDebitQty += q(7);
  f.sumCreditQty += q(8);
  return f;
}

PzBalance::Figures PzBalance::Stored(const QString& code, int period, const EntryKeys& keys) {
  QString where;
  QVariantList keyParams;
  KeyWhere(keys, where, keyParams);
  // One value for each of the twelve placeholders in the select list. They stand before the WHERE
  // clause in the text, so they come first in the parameters as well.
  const QVariantList head{period, period, period, period, period, period,
                          period, period, period, period, period, period};
  // Posted figures live in the balance tables: the account's own row when
  // nothing narrows it, else the auxiliary rows of the keys.
  const QString table = where.isEmpty() ? QStringLiteral("GL_accsum") : QStringLiteral("GL_accass");
  Figures f = movement(MovementSelect(true) + QStringLiteral(" FROM ") + table +
                           QStringLiteral(" WHERE ccode = ? AND iperiod BETWEEN 1 AND ?") + where,
                       head + QVariantList{code, period} + keyParams);
  // The balance tables hold what is posted, so ibook must be 0 or null here, or posted lines would
  // count twice. The opening was taken by the first read and is left out of this one.
  f.Add(movement(MovementSelect(false) +
                     QStringLiteral(" FROM GL_accvouch WHERE ccode = ? AND iperiod BETWEEN 1 AND ? AND "
                                    "COALESCE(ibook, 0) = 0 AND (iflag IS NULL OR iflag = 2)") +
                     where,
                 head + QVariantList{code, period} + keyParams));
  return f;
}

PzBalance::Result PzBalance::Latest(const Voucher& v, int current, EditMode editState) {
  Result r;
  const VoucherEntry& e = v.entries.at(current);
  VoucherAccount km;
  env_.GetKmInfo(e.ccode, km);
  const EntryKeys keys = EntryKeys::ForBalance(env_, km, e);
  // A refusal ends the work before any balance is read; the result then carries just the reason.
  if (keys.Refused()) {
    r.refusal = keys.refusal;
    return r;
  }
  const int period = v.head.iperiod;
  // With noStored the total starts at zero, and the entries on screen can still be added to it
  // below.
  Figures total = keys.noStored ? Figures() : Stored(e.ccode, period, keys);

  if (editState == EditMode::Changed) {
    // The changed voucher's stored lines are in the stored balance already.
    QString where;
    QVariantList params{period, v.head.isignseq, v.head.ino_id, e.ccode};
    KeyWhere(keys, where, params);
    auto rs = conn_.OpenRecordset(
        QStringLiteral(
            "SELECT COALESCE(SUM(md), 0), COALESCE(SUM(mc), 0), COALESCE(SUM(md_f), 0), "
            "COALESCE(SUM(mc_f), 0), COALESCE(SUM(nd_s), 0), COALESCE(SUM(nc_s), 0) FROM GL_accvouch "
            "WHERE iperiod = ? AND isignseq = ? AND ino_id = ? AND ccode = ? AND "
            "(iflag IS NULL OR iflag = 2)") +
            where,
        dbOpenSnapshot, params);
    // The select has sums and no grouping, so one row comes back even when no line matches, and no
    // Eof test is needed. A stored debit of 300 changed to 450 on screen enters as -300 and then
    // +450, a net 150.
    total.AddMovement(-Money::FromDb(rs->Fields(0)), -Money::FromDb(rs->Fields(1)),
                      -Money::FromDb(rs->Fields(2)), -Money::FromDb(rs->Fields(3)), -rs->Fields(4).toDouble(),
                      -rs->Fields(5).toDouble());
  }
  if (editState == EditMode::New || editState == EditMode::Changed) {
    for (const VoucherEntry& o : v.entries) {
      // The current entry gets no special treatment: it passes the same test as its neighbours, so
      // it is counted in this loop and must not be added elsewhere.
      if (o.ccode != e.ccode || !keys.Matches(o)) continue;
      total.AddMovement(o.md, o.mc, o.md_f, o.mc_f, o.nd_s, o.nc_s);
    }
  }

  r.account = km.Name + QStringLiteral("(") + e.ccode + QStringLiteral(")");
  r.aux = keys.label;
  r.period = period;
  r.measure = km.Measure;
  r.currency = km.CurrencyName;
  r.ye = total.ToYe();
  return r;
}
