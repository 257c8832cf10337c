// The three-column month book; see ZzMonthLedger.h.
#include "books/ZzMonthLedger.h"

#include <array>

#include "books/BookEngine.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace basGrwl {

namespace {

using books::BookRow;
using books::Figures;
using books::RowKind;

struct Month {
  Figures opening;  // signed, debit positive (posted: of the month's balance rows)
  Figures debit, credit;
  bool any = false;
};

// The condition on the balance or line table `t` and its values.
struct Where {
  QString sql;
  QVariantList params;
};

Where AccountCondition(const QString& t, const QString& code, bool leaf, bool endRowsOnly) {
  if (leaf) return {QStringLiteral(" AND ") + t + QStringLiteral(".ccode = ?"), {code}};
  // The account with its sub-accounts, by prefix (no pattern characters).
  Where w{QStringLiteral(" AND substr(") + t + QStringLiteral(".ccode, 1, ?) = ?"),
          {static_cast<int>(code.size()), code}};
  if (endRowsOnly) w.sql += QStringLiteral(" AND code.bend = 1");
  return w;
}

Where KeyCondition(LedgerEnv& env, const QString& t, const SlzzQuery& q) {
  switch (q.kind) {
    case SlzzKind::Department: {
      BmInfo dept;
      env.GetBmInfo(q.key1, dept);
      Where w;
      if (!dept.IsEnd) {
        w.sql = QStringLiteral(" AND substr(") + t + QStringLiteral(".cdept_id, 1, ?) = ?");
        w.params = {static_cast<int>(q.key1.size()), q.key1};
      } else {
        w.sql = QStringLiteral(" AND ") + t + QStringLiteral(".cdept_id = ?");
        w.params = {q.key1};
      }
      w.sql += QStringLiteral(" AND ") + t + QStringLiteral(".cperson_id IS NULL");
      return w;
    }
    case SlzzKind::Person:
      return {QStringLiteral(" AND ") + t + QStringLiteral(".cdept_id = ? AND ") + t +
                  QStringLiteral(".cperson_id = ?"),
              {q.key1, q.key2}};
    case SlzzKind::Project:
      return {QStringLiteral(" AND ") + t + QStringLiteral(".citem_class = ? AND ") + t +
                  QStringLiteral(".citem_id = ?"),
              {q.key1, q.key2}};
    case SlzzKind::Account:
      break;
  }
  return {};
}

// Foreign and quantity figures count only on accounts that keep them.
const char* const kFgn = "(CASE WHEN code.cexch_name IS NULL OR code.cexch_name = '' THEN 0 ELSE %1 END)";
const char* const kQty = "(CASE WHEN code.cmeasure IS NULL OR code.cmeasure = '' THEN 0 ELSE %1 END)";

QString Fgn(const QString& e) { return QString::fromLatin1(kFgn).arg(e); }
QString Qty(const QString& e) { return QString::fromLatin1(kQty).arg(e); }

QString SignedOpening(const char* col) {
  return QStringLiteral("(CASE WHEN cbegind_c = '贷' THEN -COALESCE(%1, 0) ELSE COALESCE(%1, 0) END)")
      .arg(QLatin1String(col));
}

void ReadInto(DbConnection& conn, const QString& sql, const QVariantList& params, std::array<Month, 13>& months) {
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    const int p = static_cast<int>(rs->Fields(0).toLongLong());
    if (p < 1 || p > 12) continue;
    Month& m = months[static_cast<size_t>(p)];
    m.opening += Figures{Money::FromDb(rs->Fields(1)), Money::FromDb(rs->Fields(4)), rs->Fields(7).toDouble()};
    m.debit += Figures{Money::FromDb(rs->Fields(2)), Money::FromDb(rs->Fields(5)), rs->Fields(8).toDouble()};
    m.credit += Figures{Money::FromDb(rs->Fields(3)), Money::FromDb(rs->Fields(6)), rs->Fields(9).toDouble()};
  }
}

BookRow RowOf(RowKind kind, int period, const QString& label, const Figures& debit, const Figures& credit,
              const Figures& net) {
  BookRow r;
  r.kind = kind;
  r.period = period;
  r.label = label;
  r.debit = debit;
  r.credit = credit;
  const books::SignedBalance b{net};
  r.dir = b.Dir();
  r.balance = b.OnSide();
  return r;
}

}  // namespace

books::BookResult LoadSlzz(LedgerEnv& env, const SlzzQuery& q, books::BookSink& sink) {
  books::BookResult result;
  sink.Begin();
  try {
    DbConnection& conn = env.Conn();
    KmInfo km;
    env.GetKmInfo(q.code, km);
    const bool accountTable = q.kind == SlzzKind::Account;
    const QString bal = accountTable ? QStringLiteral("GL_accsum") : QStringLiteral("GL_accass");

    std::array<Month, 13> months{};
    // Posted: the balance rows of every month.
    {
      const Where acc = AccountCondition(bal, q.code, km.IsLeaf, accountTable);
      const Where key = KeyCondition(env, bal, q);
      const QString sql =
          QStringLiteral("SELECT ") + bal + QStringLiteral(".iperiod, SUM(") + SignedOpening("mb") +
          QStringLiteral("), SUM(COALESCE(md, 0)), SUM(COALESCE(mc, 0)), SUM(") + Fgn(SignedOpening("mb_f")) +
          QStringLiteral("), SUM(") + Fgn(QStringLiteral("COALESCE(md_f, 0)")) + QStringLiteral("), SUM(") +
          Fgn(QStringLiteral("COALESCE(mc_f, 0)")) + QStringLiteral("), SUM(") + Qty(SignedOpening("nb_s")) +
          QStringLiteral("), SUM(") + Qty(QStringLiteral("COALESCE(nd_s, 0)")) + QStringLiteral("), SUM(") +
          Qty(QStringLiteral("COALESCE(nc_s, 0)")) + QStringLiteral(") FROM ") + bal +
          QStringLiteral(" JOIN code ON code.ccode = ") + bal + QStringLiteral(".ccode WHERE ") + bal +
          QStringLiteral(".iperiod BETWEEN 1 AND 12") + acc.sql + key.sql + QStringLiteral(" GROUP BY ") + bal +
          QStringLiteral(".iperiod");
      ReadInto(conn, sql, acc.params + key.params, months);
    }
    std::array<Month, 13> unposted{};
    if (q.includeUnposted) {
      const QString t = QStringLiteral("GL_accvouch");
      const Where acc = AccountCondition(t, q.code, km.IsLeaf, false);
      const Where key = KeyCondition(env, t, q);
      const QString sql =
          QStringLiteral("SELECT GL_accvouch.iperiod, 0, SUM(COALESCE(md, 0)), SUM(COALESCE(mc, 0)), 0, SUM(") +
          Fgn(QStringLiteral("COALESCE(md_f, 0)")) + QStringLiteral("), SUM(") +
          Fgn(QStringLiteral("COALESCE(mc_f, 0)")) + QStringLiteral("), 0, SUM(") +
          Qty(QStringLiteral("COALESCE(nd_s, 0)")) + QStringLiteral("), SUM(") +
          Qty(QStringLiteral("COALESCE(nc_s, 0)")) +
          QStringLiteral(") FROM GL_accvouch JOIN code ON code.ccode = GL_accvouch.ccode WHERE GL_accvouch.iperiod "
                         "BETWEEN 1 AND 12 AND GL_accvouch.cbook IS NULL AND (GL_accvouch.iflag IS NULL OR "
                         "GL_accvouch.iflag = 2)") +
          acc.sql + key.sql + QStringLiteral(" GROUP BY GL_accvouch.iperiod");
      ReadInto(conn, sql, acc.params + key.params, unposted);
    }

    int last = 0;
    for (int p = 1; p <= 12; ++p) {
      Month& m = months[static_cast<size_t>(p)];
      m.debit += unposted[static_cast<size_t>(p)].debit;
      m.credit += unposted[static_cast<size_t>(p)].credit;
      if (!m.debit.IsZero() || !m.credit.IsZero()) last = p;
    }
    Figures net = months[1].opening;
    if (last == 0 && net.IsZero()) {
      sink.Finish(result);
      return result;
    }
    auto give = [&](BookRow r) {
      r.account = q.code;
      r.accountName = km.Name;
      r.hasForeign = !km.CurrencyName.isEmpty();
      r.hasQuantity = !km.Measure.isEmpty();
      ++result.rows;
      if (sink.Row(r)) return true;
      result.status = books::RunStatus::Stopped;
      return false;
    };
    bool going = give(RowOf(RowKind::Opening, 1, books::OpeningText(1), {}, {}, net));
    Figures yearDebit, yearCredit;
    for (int p = 1; going && p <= last; ++p) {
      const Month& m = months[static_cast<size_t>(p)];
      yearDebit += m.debit;
      yearCredit += m.credit;
      net += m.debit;
      net += Figures{-m.credit.amount, -m.credit.foreign, -m.credit.quantity};
      going = give(RowOf(RowKind::MonthTotal, p, books::MonthSumText(p), m.debit, m.credit, net)) &&
              give(RowOf(RowKind::YearTotal, p, books::YearSumText(p), yearDebit, yearCredit, net));
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    result.status = books::RunStatus::Failed;
    result.message = e.Text();
  }
  sink.Finish(result);
  return result;
}

}  // namespace basGrwl
