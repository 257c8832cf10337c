// Property of the multi-column computation over a random posted year: every
// column's month total equals its accounts' movements in the balance tables
// (the debits for a debit amount column, debit less credit for a balance
// column), and the last cumulative row's balance the accounts' closing.
#include <random>

#include "DlEngineFixture.h"
#include "outside/DbRecordset.h"

namespace {

using namespace basDLZ;

// The expected figures come from the posted balances by separate SQL, so the ledger's rows are
// checked against what the posting engine summed and not against their own source.
class DlEnginePropertyTest : public dltest::DlTest {
 protected:
  // The movement of `column`'s end accounts in `period` from GL_accsum.
  Money Moved(const QString& column, int period, bool balance) {
    // The range from the code to the code followed by U+FFFF takes in the account and those
    // beneath it, and bend = 1 keeps the end accounts alone: 660103 gives 66010301 plus 66010302,
    // without its own total on top.
    auto rs = conn().OpenRecordset(
        QStringLiteral(
            "SELECT SUM(s.md), SUM(s.mc) FROM GL_accsum s JOIN code k ON k.ccode = s.ccode WHERE k.bend = 1 "
            "AND s.iperiod = ? AND s.ccode >= ? AND s.ccode < ?"),
        dbOpenForwardOnly, {period, column, column + QChar(0xffff)});
    const Money debit = Money::FromDb(rs->Fields(0)), credit = Money::FromDb(rs->Fields(1));
    return balance ? debit - credit : debit;
  }
  // The signed closing of 6601's end accounts in `period`.
  Money Closing(int period) {
    Money out;
    auto rs = conn().OpenRecordset(
        QStringLiteral(
            "SELECT s.cendd_c, s.me FROM GL_accsum s JOIN code k ON k.ccode = s.ccode WHERE k.bend = 1 AND "
            "s.iperiod = ? AND s.ccode >= '6601' AND s.ccode < '6602'"),
        dbOpenForwardOnly, {period});
    for (; !rs->Eof(); rs->MoveNext()) {
      const Money me = Money::FromDb(rs->Fields(1));
      // me holds the size and cendd_c the side, so a credit balance is made negative before it is
      // added; a plain SUM would mix the two.
      out += rs->Fields(0).toString() == QStringLiteral("贷") ? -me : me;
    }
    return out;
  }
};

TEST_P(DlEnginePropertyTest, EveryColumnsMonthTotalEqualsItsAccountsMovements) {
  // A fixed seed gives the same vouchers in each run, so a failure can be repeated.
  std::mt19937 rnd(20261219u);
  // 660103 has sub-accounts, so lines go on its two ends and its column has to gather them.
  const QStringList leaves = {"660101", "660102", "66010301", "66010302"};
  // With an opening of 1,234.00 the closing is more than the sum of the movements.
  Opening(QStringLiteral("660102"), QStringLiteral("借"), 123400);
  constexpr int kMonths = 5;
  for (int m = 1; m <= kMonths; ++m) {
    for (int v = 0; v < 6; ++v) {
      QList<dltest::Line> lines;
      qint64 net = 0;
      const int n = 1 + static_cast<int>(rnd() % 3);
      for (int i = 0; i < n; ++i) {
        const qint64 fen = 100 + static_cast<qint64>(rnd() % 90000);
        const bool debit = rnd() % 4 != 0;
        net += debit ? fen : -fen;
        dltest::Line l{.code = leaves[static_cast<int>(rnd() % leaves.size())]};
        (debit ? l.debitFen : l.creditFen) = fen;
        // Neighbours of one entry join: some lines share their summary.
        l.digest = rnd() % 2 ? QStringLiteral("同") : QStringLiteral("摘要%1").arg(i);
        lines << l;
      }
      // The 1001 line balances the voucher: debits of 500 and credits of 200 leave a net of 300,
      // credited here. With a net of 0 both its sides are 0.
      lines << dltest::Line{.code = "1001", .debitFen = net < 0 ? -net : 0, .creditFen = net > 0 ? net : 0};
      Voucher(m, QStringLiteral("记"), 1 + static_cast<int>(rnd() % 27), lines);
    }
  }
  PostThrough(kMonths);

  for (const bool balance : {false, true}) {
    const QString name = balance ? QStringLiteral("余额分析") : QStringLiteral("金额分析");
    Define(name, QStringLiteral("6601"), false, true, true,
           {{.code = "660101", .name = "广告费", .single = !balance},
            {.code = "660102", .name = "运输费", .single = !balance},
            {.code = "660103", .name = "展览费", .single = !balance}});
    DlLedger ledger(conn());
    ASSERT_TRUE(ledger.InitDlCols(DlMode::General, QStringLiteral("6601"), true, name));
    for (const int first : {1, 3}) {
      DlQuery q;
      q.startMonth = first;
      q.endMonth = kMonths;
      Run(ledger, q);
      int months = 0;
      Money lastBalance;
      for (int r = 0; r < ledger.Rows().Size(); ++r) {
        const books::BookRow row = ledger.Rows().At(r);
        // Each cumulative row overwrites the one before, so the last month's balance is left after
        // the loop.
        if (row.kind == books::RowKind::YearTotal)
          lastBalance = row.dir == QStringLiteral("贷") ? -row.balance.amount : row.balance.amount;
        if (row.kind != books::RowKind::MonthTotal) continue;
        ++months;
        for (const DlColumn& c : ledger.Columns().Cols()) {
          // A column without a cell in this row compares as zero, which must then be its accounts'
          // movement.
          Money shown;
          for (const DlCell& cell : ledger.Rows().Cells(r))
            if (cell.col == c.AmtCol) shown = cell.amount;
          EXPECT_EQ(shown, Moved(c.Code, row.period, balance))
              << c.Code.toStdString() << " month " << row.period << (balance ? " balance" : " amount");
        }
      }
      // Five month rows from month 1, three from month 3. Without this count a run that made no
      // month rows would pass the loop unnoticed.
      EXPECT_EQ(months, kMonths - first + 1);
      EXPECT_EQ(lastBalance, Closing(kMonths)) << name.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DlEnginePropertyTest, kTestEngines, TestEngineName);

}  // namespace
