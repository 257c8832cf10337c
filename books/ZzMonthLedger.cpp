// The three-column month book; see ZzMonthLedger.h.
#include "books/ZzMonthLedger.h"

#include <array>
#include <functional>
#include <map>

#include "books/BookEngine.h"
#include <QHash>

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

// The currency and unit a book's foreign and quantity figures are kept in:
// the book account's own. A sub-account in another currency or unit adds its
// amounts alone, as the account's balance rows and its detail ledger do.
struct Twins {
  QString currency, unit;
  bool Foreign(const QString& c) const { return !currency.isEmpty() && c.trimmed() == currency; }
  bool Quantity(const QString& u) const { return !unit.isEmpty() && u.trimmed() == unit; }
};

// Reads rows of a month read grouped by period, currency and unit (columns
// 10 and 11).
void ReadInto(DbConnection& conn, const QString& sql, const QVariantList& params, const Twins& own,
              std::array<Month, 13>& months) {
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    const int p = static_cast<int>(rs->Fields(0).toLongLong());
    if (p < 1 || p > 12) continue;
    const bool fc = own.Foreign(rs->Fields(10).toString());
    const bool qty = own.Quantity(rs->Fields(11).toString());
    auto fig = [&](int amount, int foreign, int quantity) {
      return Figures{Money::FromDb(rs->Fields(amount)), fc ? Money::FromDb(rs->Fields(foreign)) : Money(),
                     qty ? rs->Fields(quantity).toDouble() : 0.0};
    };
    Month& m = months[static_cast<size_t>(p)];
    m.opening += fig(1, 4, 7);
    m.debit += fig(2, 5, 8);
    m.credit += fig(3, 6, 9);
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

// The nine figures of a month from the balance rows: signed opening, debit
// and credit, each as amount, foreign amount and quantity (the twins count
// only on accounts that keep them).
QString PostedFigures() {
  return QStringLiteral("SUM(") + SignedOpening("mb") + QStringLiteral("), SUM(COALESCE(md, 0)), SUM(COALESCE(mc, 0)), SUM(") +
         Fgn(SignedOpening("mb_f")) + QStringLiteral("), SUM(") + Fgn(QStringLiteral("COALESCE(md_f, 0)")) +
         QStringLiteral("), SUM(") + Fgn(QStringLiteral("COALESCE(mc_f, 0)")) + QStringLiteral("), SUM(") +
         Qty(SignedOpening("nb_s")) + QStringLiteral("), SUM(") + Qty(QStringLiteral("COALESCE(nd_s, 0)")) +
         QStringLiteral("), SUM(") + Qty(QStringLiteral("COALESCE(nc_s, 0)")) + QLatin1Char(')');
}

// The same from unposted lines: no opening, the lines' debit and credit.
QString UnpostedFigures() {
  return QStringLiteral("0, SUM(COALESCE(md, 0)), SUM(COALESCE(mc, 0)), 0, SUM(") +
         Fgn(QStringLiteral("COALESCE(md_f, 0)")) + QStringLiteral("), SUM(") +
         Fgn(QStringLiteral("COALESCE(mc_f, 0)")) + QStringLiteral("), 0, SUM(") +
         Qty(QStringLiteral("COALESCE(nd_s, 0)")) + QStringLiteral("), SUM(") +
         Qty(QStringLiteral("COALESCE(nc_s, 0)")) + QLatin1Char(')');
}

// Unposted valid lines of months 1 to 12: not posted, normal or marked in error.
const char* const kUnpostedFrom =
    " FROM GL_accvouch JOIN code ON code.ccode = GL_accvouch.ccode WHERE GL_accvouch.iperiod BETWEEN 1 AND 12 AND "
    "GL_accvouch.cbook IS NULL AND (GL_accvouch.iflag IS NULL OR GL_accvouch.iflag = 2)";

using Months = std::array<Month, 13>;

// The currency and unit of the rows a month read groups by.
const char* const kTwinColumns = ", code.cexch_name, code.cmeasure";

void AddMonths(Months& into, const Months& from, bool foreign, bool quantity) {
  auto twins = [&](Figures f) {
    if (!foreign) f.foreign = Money();
    if (!quantity) f.quantity = 0;
    return f;
  };
  for (size_t p = 0; p < into.size(); ++p) {
    into[p].opening += twins(from[p].opening);
    into[p].debit += twins(from[p].debit);
    into[p].credit += twins(from[p].credit);
  }
}

// The rows of one account's book: the opening, then each month to the last
// with movements, its total and the year-to-date total. Answers false when
// the sink asked to stop.
bool EmitBook(const QString& code, const QString& name, bool hasForeign, bool hasQuantity, Months months,
              const Months& unposted, books::BookSink& sink, books::BookResult& result) {
  int last = 0;
  for (int p = 1; p <= 12; ++p) {
    Month& m = months[static_cast<size_t>(p)];
    m.debit += unposted[static_cast<size_t>(p)].debit;
    m.credit += unposted[static_cast<size_t>(p)].credit;
    if (!m.debit.IsZero() || !m.credit.IsZero()) last = p;
  }
  Figures net = months[1].opening;
  if (last == 0 && net.IsZero()) return true;
  auto give = [&](BookRow r) {
    r.account = code;
    r.accountName = name;
    r.hasForeign = hasForeign;
    r.hasQuantity = hasQuantity;
    ++result.rows;
    if (sink.Row(r)) return true;
    result.status = books::RunStatus::Stopped;
    return false;
  };
  if (!give(RowOf(RowKind::Opening, 1, books::OpeningText(1), {}, {}, net))) return false;
  Figures yearDebit, yearCredit;
  for (int p = 1; p <= last; ++p) {
    const Month& m = months[static_cast<size_t>(p)];
    yearDebit += m.debit;
    yearCredit += m.credit;
    net += m.debit;
    net += Figures{-m.credit.amount, -m.credit.foreign, -m.credit.quantity};
    if (!give(RowOf(RowKind::MonthTotal, p, books::MonthSumText(p), m.debit, m.credit, net)) ||
        !give(RowOf(RowKind::YearTotal, p, books::YearSumText(p), yearDebit, yearCredit, net)))
      return false;
  }
  return true;
}

// Months per account code of a read grouped by code and period.
std::map<QString, Months> ReadByCode(DbConnection& conn, const QString& sql) {
  std::map<QString, Months> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const int p = static_cast<int>(rs->Fields(1).toLongLong());
    if (p < 1 || p > 12) continue;
    Month& m = out[rs->Fields(0).toString()][static_cast<size_t>(p)];
    m.opening += Figures{Money::FromDb(rs->Fields(2)), Money::FromDb(rs->Fields(5)), rs->Fields(8).toDouble()};
    m.debit += Figures{Money::FromDb(rs->Fields(3)), Money::FromDb(rs->Fields(6)), rs->Fields(9).toDouble()};
    m.credit += Figures{Money::FromDb(rs->Fields(4)), Money::FromDb(rs->Fields(7)), rs->Fields(10).toDouble()};
  }
  return out;
}

// The months of `code` and its sub-accounts in a read by code; `twins`
// gives each sub-account's currency and unit.
Months Rollup(const std::map<QString, Months>& byCode, const QString& code, const Twins& own,
              const std::function<Twins(const QString&)>& twins) {
  Months out{};
  for (auto it = byCode.lower_bound(code); it != byCode.end() && it->first.startsWith(code); ++it) {
    const Twins sub = twins(it->first);
    AddMonths(out, it->second, own.Foreign(sub.currency), own.Quantity(sub.unit));
  }
  return out;
}

// A run: Begin, the body, Finish on every path; a database failure ends it
// as Failed with the database's text.
books::BookResult Guarded(books::BookSink& sink, const std::function<void(books::BookResult&)>& body) {
  books::BookResult result;
  sink.Begin();
  try {
    body(result);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    result.status = books::RunStatus::Failed;
    result.message = e.Text();
  }
  sink.Finish(result);
  return result;
}

}  // namespace

books::BookResult LoadSlzz(LedgerEnv& env, const SlzzQuery& q, books::BookSink& sink) {
  return Guarded(sink, [&](books::BookResult& result) {
    DbConnection& conn = env.Conn();
    KmInfo km;
    env.GetKmInfo(q.code, km);
    const Twins own{km.CurrencyName.trimmed(), km.Measure.trimmed()};
    const bool accountTable = q.kind == SlzzKind::Account;
    const QString bal = accountTable ? QStringLiteral("GL_accsum") : QStringLiteral("GL_accass");

    std::array<Month, 13> months{};
    // Posted: the balance rows of every month.
    {
      const Where acc = AccountCondition(bal, q.code, km.IsLeaf, accountTable);
      const Where key = KeyCondition(env, bal, q);
      const QString sql = QStringLiteral("SELECT ") + bal + QStringLiteral(".iperiod, ") + PostedFigures() +
                          QLatin1String(kTwinColumns) + QStringLiteral(" FROM ") + bal +
                          QStringLiteral(" JOIN code ON code.ccode = ") + bal + QStringLiteral(".ccode WHERE ") + bal +
                          QStringLiteral(".iperiod BETWEEN 1 AND 12") + acc.sql + key.sql + QStringLiteral(" GROUP BY ") +
                          bal + QStringLiteral(".iperiod") + QLatin1String(kTwinColumns);
      ReadInto(conn, sql, acc.params + key.params, own, months);
    }
    std::array<Month, 13> unposted{};
    if (q.includeUnposted) {
      const QString t = QStringLiteral("GL_accvouch");
      const Where acc = AccountCondition(t, q.code, km.IsLeaf, false);
      const Where key = KeyCondition(env, t, q);
      const QString sql = QStringLiteral("SELECT GL_accvouch.iperiod, ") + UnpostedFigures() +
                          QLatin1String(kTwinColumns) + QLatin1String(kUnpostedFrom) + acc.sql + key.sql +
                          QStringLiteral(" GROUP BY GL_accvouch.iperiod") + QLatin1String(kTwinColumns);
      ReadInto(conn, sql, acc.params + key.params, own, unposted);
    }

    EmitBook(q.code, km.Name, !km.CurrencyName.isEmpty(), !km.Measure.isEmpty(), months, unposted, sink, result);
  });
}

books::BookResult LoadSlzzAccounts(DbConnection& conn, const QList<QString>& codes, bool includeUnposted,
                                   books::BookSink& sink) {
  return Guarded(sink, [&](books::BookResult& result) {
    struct Account {
      QString name;
      Twins twins;
    };
    QHash<QString, Account> chart;
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, ccode_name, cexch_name, cmeasure FROM code"),
                                 dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext())
      chart.insert(rs->Text(QStringLiteral("ccode")),
                   {rs->Text(QStringLiteral("ccode_name")),
                    {rs->Text(QStringLiteral("cexch_name")).trimmed(), rs->Text(QStringLiteral("cmeasure")).trimmed()}});
    const auto twinsOf = [&chart](const QString& code) { return chart.value(code).twins; };
    // The balance rows of the end accounts, once; a parent adds up its own.
    const std::map<QString, Months> posted =
        ReadByCode(conn, QStringLiteral("SELECT GL_accsum.ccode, GL_accsum.iperiod, ") + PostedFigures() +
                             QStringLiteral(" FROM GL_accsum JOIN code ON code.ccode = GL_accsum.ccode WHERE "
                                            "code.bend = 1 AND GL_accsum.iperiod BETWEEN 1 AND 12 GROUP BY "
                                            "GL_accsum.ccode, GL_accsum.iperiod"));
    std::map<QString, Months> unposted;
    if (includeUnposted)
      unposted = ReadByCode(conn, QStringLiteral("SELECT GL_accvouch.ccode, GL_accvouch.iperiod, ") +
                                      UnpostedFigures() + QLatin1String(kUnpostedFrom) +
                                      QStringLiteral(" GROUP BY GL_accvouch.ccode, GL_accvouch.iperiod"));
    for (const QString& code : codes) {
      const Account a = chart.value(code);
      if (!EmitBook(code, a.name, !a.twins.currency.isEmpty(), !a.twins.unit.isEmpty(),
                    Rollup(posted, code, a.twins, twinsOf), Rollup(unposted, code, a.twins, twinsOf), sink, result))
        break;
    }
  });
}

}  // namespace basGrwl
