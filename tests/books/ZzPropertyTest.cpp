// Property across the books over a random posted year: for every account and
// month, the detail ledger's month total, the general ledger's month row and
// the balance table's row of that month agree, and the chronological
// ledger's lines of the month add up to the month's totals.
#include <QMap>
#include <random>

#include "YebFixture.h"
#include "books/BookEngine.h"
#include "books/Fseyeb.h"
#include "books/ZzMonthLedger.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace {

using Keep = basGrwl::RowsSink;

// Figures are compared through Text(), so two books agree when debit, credit, direction and
// balance all format alike at two decimals.
struct MonthFigures {
  Money debit, credit;
  QString dir;
  Money balance;
  QString Text() const {
    return QStringLiteral("%1 %2 %3 %4").arg(debit.Format(2), credit.Format(2), dir, balance.Format(2));
  }
};

}  // namespace

class ZzPropertyTest : public YebFixture {};

TEST_P(ZzPropertyTest, DetailGeneralLedgerAndBalanceTableAgreeForEveryAccountAndMonth) {
  // The seed is fixed and the draws use plain remainders, so each run and each engine gets the
  // same vouchers and a failure can be repeated. Adding or reordering a draw changes all vouchers
  // after it.
  std::mt19937 rnd(20251218u);
  const QStringList leaves = {"1001", "100201", "100202", "1122", "122101", "1403", "2202", "4001", "6001", "660201",
                              "660202"};
  // Equal openings on the debit and credit side keep the books balanced before the first voucher.
  Opening(QStringLiteral("1001"), QStringLiteral("借"), 500000);
  Opening(QStringLiteral("4001"), QStringLiteral("贷"), 500000);
  const QStringList signs = {"收", "付", "转"};
  for (int m = 1; m <= 6; ++m) {
    for (int v = 0; v < 6; ++v) {
      QList<YebLine> lines;
      qint64 total = 0;
      // Two to four debit lines, each of 100 to 900,099 fen, so no line is zero.
      const int n = 2 + static_cast<int>(rnd() % 3);
      for (int i = 0; i < n; ++i) {
        const qint64 fen = 100 + static_cast<qint64>(rnd() % 900000);
        total += fen;
        lines.append({.code = leaves[static_cast<int>(rnd() % leaves.size())], .debitFen = fen});
      }
      // One credit of the summed debits balances the voucher. Its account is drawn independently,
      // so it may repeat a debited one and move both sides of that account.
      lines.append({.code = leaves[static_cast<int>(rnd() % leaves.size())], .creditFen = total});
      Voucher(m, signs[v % 3], lines);
    }
  }
  // The general ledger below is loaded without unposted lines, so posting has to follow the last
  // voucher and precede the reads.
  PostThrough(6);

  QStringList accounts;
  auto rs = conn().OpenRecordset(QStringLiteral("SELECT ccode, bend FROM code ORDER BY ccode"));
  QMap<QString, bool> leaf;
  for (; !rs->Eof(); rs->MoveNext()) {
    accounts << rs->Text(QStringLiteral("ccode"));
    leaf.insert(accounts.last(), rs->Int(QStringLiteral("bend")) == 1);
  }

  for (int m = 1; m <= 6; ++m) {
    // The balance table of the month, every account.
    Fseyeb::Params p;
    p.iper1 = p.iper2 = QString::number(m);
    QMap<QString, MonthFigures> table;
    for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn(), p)) {
      // The table keeps closing debit and credit apart, while the ledgers show one balance with a
      // direction. Closing 300 debit and 500 credit give -200, shown as 贷 200.00; a zero
      // difference gives 平.
      const Money e = r.smm - r.smm1;
      table.insert(r.cCode, {r.smd, r.smc, e.Sign() > 0 ? QStringLiteral("借") : (e.Sign() < 0 ? QStringLiteral("贷") : QStringLiteral("平")),
                             e.Abs()});
    }
    // The chronological ledger of the month: its lines by account.
    books::BookCondition list;
    list.grouping = books::BookGrouping::List;
    list.monthFrom = list.monthTo = m;
    Keep listed;
    ASSERT_TRUE(books::RunBook(conn(), list, listed).IsComplete());
    QMap<QString, std::pair<Money, Money>> lineSums;
    for (const books::BookRow& r : listed.rows) {
      if (r.kind != books::RowKind::Line) continue;
      for (const QString& a : accounts) {
        // A prefix match credits a line to its account and to each parent: a line on 100201 counts
        // for 100201 and for 1002.
        if (!r.lineCode.startsWith(a)) continue;
        lineSums[a].first += r.debit.amount;
        lineSums[a].second += r.credit.amount;
      }
    }

    for (const QString& code : accounts) {
      Keep gl;
      ASSERT_TRUE(basGrwl::LoadSlzz(Env(), {basGrwl::SlzzKind::Account, code, {}, {}, false}, gl).IsComplete());
      MonthFigures general;
      // Stays false when the year's book has no total row for month m; the figures then keep an
      // empty direction.
      bool hasMonth = false;
      for (const books::BookRow& r : gl.rows)
        if (r.kind == books::RowKind::MonthTotal && r.period == m) {
          general = {r.debit.amount, r.credit.amount, r.dir, r.balance.amount};
          hasMonth = true;
        }
      books::BookCondition detail;
      detail.monthFrom = detail.monthTo = m;
      // An end account is read by its code range, a parent as one merged book over its
      // sub-accounts.
      if (leaf.value(code)) {
        detail.codeFrom = detail.codeTo = code;
      } else {
        detail.grouping = books::BookGrouping::Merged;
        detail.mergedAccount = code;
      }
      Keep dl;
      ASSERT_TRUE(books::RunBook(conn(), detail, dl).IsComplete());
      for (const books::BookRow& r : dl.rows) {
        if (r.kind != books::RowKind::MonthTotal || r.account != code) continue;
        const MonthFigures d{r.debit.amount, r.credit.amount, r.dir, r.balance.amount};
        EXPECT_EQ(d.Text(), general.Text()) << code.toStdString() << " month " << m << " (detail vs general)";
      }
      // Without a general ledger row there is nothing to hold the table and the journal against.
      // The detail check above has already run.
      if (!hasMonth) continue;
      EXPECT_EQ(table.value(code).Text(), general.Text()) << code.toStdString() << " month " << m
                                                          << " (balance table vs general)";
      // An account without lines this month yields zero sums, so its general ledger row must show
      // no movement.
      const auto sums = lineSums.value(code);
      EXPECT_EQ(sums.first, general.debit) << code.toStdString() << " month " << m << " (journal debit)";
      EXPECT_EQ(sums.second, general.credit) << code.toStdString() << " month " << m << " (journal credit)";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZzPropertyTest, kTestEngines, TestEngineName);
