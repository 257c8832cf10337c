// The balance table over the largest year the voucher store lets in: twelve
// months each as full as a month can be (three lines a side at the line
// limit and 0.03), posted. Its sums over the balance tables, the subtotals and the
// total stay exact on both engines.
#include "YebFixture.h"
#include "books/Yeb.h"
#include "books/YebLayout.h"
#include "outside/AmountLimits.h"
#include "outside/EngineReporter.h"

namespace {

class FullYearBalanceTest : public YebFixture {
 protected:
  void SetUp() override {
    loginMonth_ = 12;
    YebFixture::SetUp();
  }
};
INSTANTIATE_TEST_SUITE_P(Engines, FullYearBalanceTest, kTestEngines, TestEngineName);

TEST_P(FullYearBalanceTest, TwelveFullMonthsGiveExactRowsAndTotals) {
  const qint64 lineFen = AmountLimits::kLineMaxUnits / 100;
  const qint64 restFen = AmountLimits::kMonthMaxUnits / 100 - 3 * lineFen;
  ASSERT_EQ(restFen, 3);
  for (int month = 1; month <= 12; ++month) {
    QList<YebLine> voucher;
    for (const qint64 fen : {lineFen, lineFen, lineFen, restFen}) {
      voucher << YebLine{.code = QStringLiteral("100201"), .debitFen = fen};
      voucher << YebLine{.code = QStringLiteral("4001"), .creditFen = fen};
    }
    Voucher(month, QStringLiteral("转"), voucher);
  }
  PostThrough(12);

  Yeb yeb(Env());
  yeb.StartPeriod = 1;
  yeb.EndPeriod = 12;
  yeb.GradeCond1 = 1;
  yeb.GradeCond2 = 2;
  yeb.EndCode = QStringLiteral("我");
  RecordingReporter reporter;
  std::vector<YebRow> rows;
  ASSERT_EQ(yeb.NewYeToGrid(
                GetYEBNum(), [&](YebRow&& row) { rows.push_back(std::move(row)); }, reporter),
            Yeb::Result::Complete)
      << reporter.LastText().toStdString();
  const YebLayout::Layout layout = YebLayout::YeHeaderInit({.format = QStringLiteral("金额式")});
  QStringList shown;
  for (const YebRow& r : rows) {
    if (r.Code().trimmed().isEmpty()) continue;
    QStringList cells;
    for (int c : layout.VisibleColumns()) cells << r.cells[static_cast<size_t>(c)];
    shown << cells.join(QLatin1Char('|'));
  }
  // A year of both sides: 360 000 000 000 000.00 each, twelve times the month's limit.
  const QString year = Money::FromUnits(AmountLimits::kMonthMaxUnits * 12).Format(2, true);
  EXPECT_EQ(year, QStringLiteral("360,000,000,000,000.00"));
  // Opening, the months chosen, the year to date and the closing, debit
  // then credit: nothing before the year, its whole on each side after it.
  const QStringList expected = {
      QStringLiteral("1002|银行存款|||%1||%1||%1|").arg(year),
      QStringLiteral("100201|工商银行|||%1||%1||%1|").arg(year),
      QStringLiteral("资产小计||||%1||%1||%1|").arg(year),
      QStringLiteral("4001|实收资本||||%1||%1||%1").arg(year),
      QStringLiteral("权益小计|||||%1||%1||%1").arg(year),
      QStringLiteral("合计||||%1|%1|%1|%1|%1|%1").arg(year),
  };
  EXPECT_EQ(shown, expected);
}

}  // namespace
