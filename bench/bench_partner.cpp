// The customer books on a year of 1,000,000 voucher lines, a fifth of them
// on the customer account over 10,000 customers (12,500 of them one
// customer's), with their auxiliary balance rows: 客户科目余额表 against the raw
// GROUP BY (account, customer) of the same figures on GL_accass with the
// account's and the customer's names it shows and its rule of foreign
// amounts and quantities (in alternate rounds), and that
// customer's 客户明细账 against the raw indexed scan of its lines, in the same
// run, and its 客户三栏式余额 of a parent account against the raw grouped reads
// of its balance rows and unposted lines; with the plans of the statements
// and the memory the books add.
// Prints one line a script can read per book: BENCH name= value= unit=
// baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "BenchAccountSet.h"
#include "BenchKeyed.h"
#include "BenchRows.h"
#include "books/YebAux.h"
#include "books/ZzMonthLedger.h"
#include "outside/LedgerEnv.h"
#include "partner/PartnerBalance.h"
#include "partner/PartnerDetail.h"
#include "partner/PartnerThreeColumn.h"

namespace {

constexpr int kCustomers = 10000;
constexpr int kLines = 1000000;
constexpr int kCustomerLines = kLines / 5;
constexpr int kOneCustomerLines = 12500;
const QByteArray kOne = "00001";

QByteArray Customer(int i) { return QByteArray::number(i).rightJustified(5, '0'); }

void FillChart(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  bench::Exec(db,
              "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('1122', '应收账款', "
              "'资产', 1, 1, 1)");
  bench::Exec(
      db,
      "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES ('1001', '库存现金', '资产', 1, 1)");
  bench::Exec(db,
              "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES ('6001', '主营业务收入', "
              "'损益', 1, 1)");
  {
    bench::RowWriter customer(db, "INSERT INTO Customer (cCusCode, cCusName, cCusAbbName) VALUES (?, ?, ?)");
    for (int c = 1; c <= kCustomers; ++c) {
      const QByteArray code = Customer(c);
      customer.Row(code, "客户" + code, "客" + code);
    }
  }
  bench::Exec(db, "COMMIT");
}

// Posted lines: the customer account's (12,500 of customer 00001, the rest
// spread over the others) and the other accounts' without a partner; then
// the balance rows of every (customer, month) summed from them, the
// balances carried month to month.
void FillYear(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  {
    bench::RowWriter line(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
        "cdigest, ccode, md, mc, ccus_id, cbook) VALUES (1, ?, '转', 3, ?, ?, ?, '摘要', ?, ?, ?, "
        "?, '主管')");
    bench::Lcg rnd{13579u};
    auto next = [&rnd] { return static_cast<qint64>(rnd() % 1000000); };
    for (int i = 0; i < kLines; ++i) {
      const int period = 1 + i % 12;
      const bool customerLine = i % 5 == 0;
      const int k = i / 5;
      QByteArray code = "6001", cus;
      if (customerLine) {
        code = "1122";
        cus = k < kOneCustomerLines ? kOne : Customer(2 + k % (kCustomers - 1));
      } else if (i % 5 == 1) {
        code = "1001";
      }
      const qint64 amount = (1 + next()) * 100;
      const bool debit = next() % 2 == 0;
      const QByteArray date = "2025-" + bench::Code(period, 2) + '-' + bench::Code(1 + (i / 12) % 28, 2);
      line.Row(period, 1 + i / 24, 1 + i % 24, date, code, debit ? amount : qint64{0},
               debit ? qint64{0} : amount, cus.isEmpty() ? QByteArray() : cus);
    }
  }
  // The balance rows of the customers, month by month.
  bench::WriteCustomerBalances(db, "1122");
  bench::Exec(db, "COMMIT");
}

// Statements run on `file` through sqlite3 in one transaction.
void InTransaction(const QString& file, std::initializer_list<const char*> statements) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  bench::Exec(db, "BEGIN");
  for (const char* sql : statements) bench::Exec(db, sql);
  bench::Exec(db, "COMMIT");
  sqlite3_close(db);
}

const char* const kFigures =
    "SUM(CASE WHEN iperiod = 1 THEN (CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END) ELSE 0 END), "
    "SUM(md), SUM(mc), SUM(md), SUM(mc), "
    "SUM(CASE WHEN iperiod = 12 THEN (CASE WHEN cendd_c = '贷' THEN -me ELSE me END) ELSE 0 END), "
    "CASE WHEN TRIM(COALESCE(MAX(code.cexch_name), '')) = '' THEN 0 ELSE SUM(CASE WHEN iperiod = 1 THEN "
    "(CASE WHEN cbegind_c = '贷' THEN -mb_f ELSE mb_f END) ELSE 0 END) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cexch_name), '')) = '' THEN 0 ELSE SUM(md_f) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cexch_name), '')) = '' THEN 0 ELSE SUM(mc_f) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cexch_name), '')) = '' THEN 0 ELSE SUM(md_f) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cexch_name), '')) = '' THEN 0 ELSE SUM(mc_f) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cexch_name), '')) = '' THEN 0 ELSE SUM(CASE WHEN iperiod = 12 THEN "
    "(CASE WHEN cendd_c = '贷' THEN -me_f ELSE me_f END) ELSE 0 END) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cmeasure), '')) = '' THEN 0 ELSE SUM(CASE WHEN iperiod = 1 THEN "
    "(CASE WHEN cbegind_c = '贷' THEN -nb_s ELSE nb_s END) ELSE 0 END) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cmeasure), '')) = '' THEN 0 ELSE SUM(nd_s) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cmeasure), '')) = '' THEN 0 ELSE SUM(nc_s) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cmeasure), '')) = '' THEN 0 ELSE SUM(nd_s) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cmeasure), '')) = '' THEN 0 ELSE SUM(nc_s) END, "
    "CASE WHEN TRIM(COALESCE(MAX(code.cmeasure), '')) = '' THEN 0 ELSE SUM(CASE WHEN iperiod = 12 THEN "
    "(CASE WHEN cendd_c = '贷' THEN -ne_s ELSE ne_s END) ELSE 0 END) END";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // An account set made as the program makes it, for the books that run
  // through a logged-in ledger environment.
  bench::LoginBench session(QStringLiteral("903"), QStringLiteral("往来账簿"), 2025);
  const bench::LoginSet& set = session.set;
  const QString& file = set.file;
  DbConnection conn;
  conn.Open(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  FillChart(db);
  bench::AddChartExtra(conn);
  FillYear(db);
  sqlite3_close(db);
  std::printf("lines %lld (customer account %d, customer %s %d), balance rows %lld\n",
              conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toLongLong(), kCustomerLines,
              kOne.constData(), kOneCustomerLines,
              conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass")).toLongLong());

  // 客户科目余额表 over the year.
  partner::PartnerQuery q;
  q.code = 1;
  q.first = partner::Item::Account;
  q.second = partner::Item::Partner;
  q.m1 = 1;
  q.m2 = 12;
  const basGrwl::AuxQuery aux = partner::BalanceQuery(q, {});
  const basGrwl::AuxStatement s = basGrwl::PostedStatement(conn, aux);
  bench::PrintPlan(conn, "客户科目余额表", s.text, s.params);
  {
    // The stage's own statement through raw sqlite3, to tell the read from
    // the rows made of it (its values are plain numbers).
    QString inlined = s.text;
    for (const QVariant& v : s.params) inlined.replace(inlined.indexOf(QLatin1Char('?')), 1, v.toString());
    qint64 n = 0;
    std::printf("the stage's statement alone: %.1f ms\n", bench::RawGroupBy(file, inlined.toUtf8(), &n));
  }
  size_t rows = 0;
  const bench::PhasePeak peak;
  rows = basGrwl::LoadYeb(conn, aux).size();
  const long growthKb = peak.GrowthKb();
  // The same unit of work: both names of the account and the customer's,
  // the customer accounts of the chart, and the foreign amounts and
  // quantities only of an account in a currency or unit (asked once a group:
  // each holds one account).
  const bench::Alternated a = bench::AlternateGroupBy(
      file,
      QByteArray(
          "SELECT a.ccode, MAX(code.ccode_name), MAX(code.ccode_engl), a.ccus_id, MAX(cu.cCusAbbName), ") +
          kFigures +
          " FROM GL_accass a JOIN code ON code.ccode = a.ccode LEFT JOIN Customer cu ON cu.cCusCode = "
          "a.ccus_id "
          "WHERE iperiod >= 1 AND iperiod <= 12 AND ccus_id IS NOT NULL AND code.bcus = 1 GROUP BY a.ccode, "
          "a.ccus_id",
      bench::Samples(5), [&] { rows = basGrwl::LoadYeb(conn, aux).size(); });
  const qint64 rawRows = a.floorRows;
  std::printf("balance table rows %zu (customers, subtotal, total), raw groups %lld\n", rows,
              static_cast<long long>(rawRows));
  bench::PrintSpreadLine("partner_customer_balance", a.spread);
  bench::PrintMemoryLine("partner_customer_balance_memory", growthKb);

  // 客户明细账 of customer 00001.
  partner::PartnerQuery d;
  d.code = 22;
  d.first = partner::Item::Partner;
  d.second = partner::Item::Account;
  d.partner = QString::fromLatin1(kOne);
  d.m1 = 1;
  d.m2 = 12;
  bench::PrintPlans(conn, "客户明细账", partner::DetailCondition(d));
  const bench::Measured m =
      bench::RunBest([&](books::BookSink& sink) { return partner::RunDetail(conn, d, sink); });
  qint64 scanned = 0;
  const double scan = bench::RawScan(
      file,
      QStringLiteral("WHERE ccode = '1122' AND ccus_id = '00001' AND ibook = 1 ORDER BY iperiod, dbill_date"),
      &scanned);
  bench::Report("partner_customer_detail", "客户明细账", m, scan, scanned);
  {
    // Without an account no balance index leads with the customer: the
    // openings' read walks every customer's balance rows. Its share of the
    // book, measured through the program's own reads.
    books::sql::Where w;
    const QString openings = books::sql::OpeningsSelect(partner::DetailCondition(d), w);
    double best = 1e30;
    qint64 ledgers = 0;
    for (int round = 0; round < 5; ++round) {
      QElapsedTimer t;
      t.start();
      auto rs = conn.OpenRecordset(openings, dbOpenForwardOnly, w.params);
      for (ledgers = 0; !rs->Eof(); rs->MoveNext()) ++ledgers;
      best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    std::printf("客户明细账's openings read alone: %.1f ms (%lld ledgers), %.0f%% of the book's %.1f ms\n",
                best, static_cast<long long>(ledgers), 100.0 * best / m.ms, m.ms);
  }

  // That customer's 客户明细账 of 应收账款 once it also has ten times its
  // lines on another customer account (预收账款): the book reads the asked
  // account's lines of the customer, not every line of the customer.
  partner::PartnerQuery one = d;
  one.account = QStringLiteral("1122");
  InTransaction(
      file, {"INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('2203', '预收账款', "
             "'负债', 1, 1, 1)",
             "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 124999) "
             "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
             "ccode, md, mc, ccus_id, cbook) SELECT 1, 1 + i % 12, '收', 1, 1 + i / 24, 1 + i % 24, "
             "'2025-' || substr('0' || (1 + i % 12), -2) || '-' || substr('0' || (1 + (i / 12) % 28), -2), "
             "'预收', '2203', 0, 100 + i, '00001', '主管' FROM n"});
  std::printf(
      "customer %s: %lld lines on 2203 beside its %d on 1122\n", kOne.constData(),
      conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = '2203'")).toLongLong(),
      kOneCustomerLines);
  bench::PrintPlans(conn, "客户明细账 of 1122 (customer busy on 2203)", partner::DetailCondition(one));
  {
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    const QByteArray sql =
        QByteArray(bench::kLineColumns) +
        "WHERE ccode = '1122' AND ccus_id = '00001' AND ibook = 1 ORDER BY iperiod, dbill_date";
    bench::PrintRawPlan(raw, sql);
    qint64 busyScanned = 0;
    double busyScan = 0;
    const bench::Measured b =
        bench::RunAlternated([&](books::BookSink& sink) { return partner::RunDetail(conn, one, sink); },
                             [&] { return bench::RawScanRun(raw, sql, &busyScanned); }, &busyScan);
    sqlite3_close(raw);
    bench::Report("partner_customer_detail_busy_customer", "客户明细账 of 1122 (customer busy on 2203)", b,
                  busyScan, busyScanned);
    if (b.lines != kOneCustomerLines) return 1;
  }

  // That customer's three-column book (unposted lines included) of a parent
  // account, 预付账款 with two sub-accounts: 12,000 of its lines there (one
  // in six not yet posted) beside 24,000 of other customers, and its
  // 137,500 lines on 应收账款 and 预收账款.
  InTransaction(
      file,
      {"INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES ('1123', '预付账款', '资产', "
       "1, 0, "
       "1), ('112301', '预付货款', '资产', 2, 1, 1), ('112302', '预付工程款', '资产', 2, 1, 1)",
       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 35999) "
       "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, ccode, "
       "md, "
       "mc, ccus_id, cbook) SELECT CASE WHEN (i / 72) % 6 = 5 THEN 0 ELSE 1 END, 1 + i % 12, '付', 2, 1 + i "
       "/ 24, "
       "1 + i % 24, '2025-' || substr('0' || (1 + i % 12), -2) || '-' || substr('0' || (1 + (i / 12) % 28), "
       "-2), "
       "'预付', CASE WHEN (i / 12) % 2 = 0 THEN '112301' ELSE '112302' END, 100 + i % 977, 0, "
       "CASE WHEN (i / 24) % 3 = 0 THEN '00001' ELSE substr('0000' || (2 + i % 9999), -5) END, "
       "CASE WHEN (i / 72) % 6 = 5 THEN NULL ELSE '主管' END FROM n",
       "INSERT INTO GL_accass (ccode, ccus_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) SELECT ccode, "
       "ccus_id, iperiod, '平', 0, SUM(md), SUM(mc), '平', 0 FROM GL_accvouch WHERE ccode >= '1123' AND "
       "ccode < "
       "'1124' AND ibook = 1 GROUP BY ccode, ccus_id, iperiod"});
  {
    LedgerEnv& env = session.LogIn(QDate(2025, 12, 31));
    basGrwl::SlzzKeysQuery three{
        basGrwl::SlzzKind::Customer, QStringLiteral("1123"), {{QString::fromLatin1(kOne), {}}}, true};
    const basGrwl::SlzzStatements st = basGrwl::SlzzKeysStatements(env, three);
    bench::PrintPlan(conn, "客户三栏式余额 of 1123 (balances)", st.posted, st.params);
    bench::PrintPlan(conn, "客户三栏式余额 of 1123 (unposted lines)", st.unposted, st.params);
    // The same unit of work: the customer's balance rows and unposted lines
    // of the sub-accounts, grouped by month with the accounts' currency and
    // unit.
    const QByteArray moved =
        "SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s), code.cexch_name, code.cmeasure FROM ";
    const QByteArray postedSql =
        "SELECT t.ccus_id, t.iperiod, SUM(CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END), " + moved +
        "GL_accass t JOIN code ON code.ccode = t.ccode WHERE t.ccode IN ('112301', '112302') AND t.ccus_id = "
        "'00001' AND t.iperiod BETWEEN 1 AND 12 GROUP BY t.ccus_id, t.iperiod, code.cexch_name, "
        "code.cmeasure";
    const QByteArray unpostedSql = "SELECT t.ccus_id, t.iperiod, 0, " + moved +
                                   "GL_accvouch t JOIN code ON code.ccode = t.ccode WHERE t.ccode IN "
                                   "('112301', '112302') AND t.ccus_id = "
                                   "'00001' AND t.iperiod BETWEEN 1 AND 12 AND t.cbook IS NULL AND (t.iflag "
                                   "IS NULL OR t.iflag = 2) GROUP "
                                   "BY t.ccus_id, t.iperiod, code.cexch_name, code.cmeasure";
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    bench::PrintRawPlan(raw, postedSql);
    bench::PrintRawPlan(raw, unpostedSql);
    qint64 groups = 0, unpostedGroups = 0;
    double floor = 0;
    // Several rounds of each a sample, so that one disturbed round moves
    // the figure less.
    constexpr int kRounds = 5;
    const bench::Measured t = bench::RunAlternated(
        [&](books::BookSink& sink) {
          books::BookResult r;
          for (int i = 0; i < kRounds; ++i)
            r = partner::RunThreeColumnBooks(env, partner::Side::Customer, three.code,
                                             {QString::fromLatin1(kOne)}, true, sink);
          return r;
        },
        [&] {
          double ms = 0;
          for (int i = 0; i < kRounds; ++i)
            ms += bench::RawGroupByRun(raw, postedSql, &groups) +
                  bench::RawGroupByRun(raw, unpostedSql, &unpostedGroups);
          return ms;
        },
        &floor);
    sqlite3_close(raw);
    std::printf(
        "customer %s on 1123: %lld lines, %lld not yet posted; %d rounds a sample\n", kOne.constData(),
        conn.Scalar(
                QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode LIKE '1123%' AND ccus_id = ?"),
                {QString::fromLatin1(kOne)})
            .toLongLong(),
        conn.Scalar(
                QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode LIKE '1123%' AND ccus_id = ? "
                               "AND cbook IS NULL"),
                {QString::fromLatin1(kOne)})
            .toLongLong(),
        kRounds);
    bench::Report("partner_customer_three_column_parent", "客户三栏式余额 of 1123", t, floor,
                  groups + unpostedGroups);
    if (t.rows / kRounds != 25) return 1;
  }
  return rows == static_cast<size_t>(kCustomers) + 2 && m.lines == kOneCustomerLines ? 0 : 1;
}
