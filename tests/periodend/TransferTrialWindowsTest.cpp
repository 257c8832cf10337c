// The trial and overview tables of the exchange, cost-of-sales and
// selling-price generators: what they show, which columns they hide, and
// their 确定, which leaves the voucher in the station's work table for the
// hand-over or says that nothing was made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "TransferGenFixture.h"
#include "books/PdfText.h"
#include "outside/ArchiveWriter.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/TransferGenKinds.h"
#include "periodend/ui/frmHDSYzxssb.h"
#include "periodend/ui/frmSJXSCBJZss.h"
#include "periodend/ui/frmXSJZdy1.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

using namespace TransferGen;

namespace {

class TrialWindows : public TransferGenTest {
 protected:
  // Records the voucher the table holds when it is handed over.
  TransferTrial::HandOver Recorder(const QString& business) {
    return [this, business](VouchTemp& table) {
      handedOver = table.Voucher(business, QStringLiteral("0001"));
      ++handOvers;
    };
  }
  static void Snap(QWidget& w, const QString& name) {
    w.show();
    QApplication::processEvents();
    w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
  // The cost-of-sales definition: stock 1405, revenue 6051, cost 6401.
  void CostDefinition(const QString& text = {}, const QString& digest = {}) {
    TransferDef::SingleDef d;
    d.sign = QStringLiteral("转");
    d.text = text;
    d.digest = digest;
    TransferDef::SaveSingle(conn(), TransferDef::kCostOfSales, d, {},
                            {{TransferDef::kStock, QStringLiteral("1405")},
                             {TransferDef::kRevenue, QStringLiteral("6051")},
                             {TransferDef::kCost, QStringLiteral("6401")}});
  }
  static QString Cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }

  QList<GeneratedLine> handedOver;
  int handOvers = 0;
  MessageRecorder messages;
  RecordingReporter reporter;
};

TEST_P(TrialWindows, TheExchangeTrialTableShowsEachBalanceAndHandsOverItsVoucher) {
  set->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")})
      .withAccount(QStringLiteral("660301"), QStringLiteral("汇兑损益"), {})
      .withAccount(QStringLiteral("1123"), QStringLiteral("预付美元"),
                   {.className = QStringLiteral("资产"), .currency = QStringLiteral("美元"), .customer = true});
  env->Options().SetCtlStlCust(true);
  TransferDef::SaveExchange(conn(), QStringLiteral("转"), QStringLiteral("660301"),
                            {QStringLiteral("100202"), QStringLiteral("1123")},
                            {QStringLiteral("100202"), QStringLiteral("1123")});
  Sum("100202", 2, "借", "700", "100");
  Ass("1123", 2, {.cus = "001"}, "借", "71", "10");
  const ExchList list = ExchangeList(*env);
  std::vector<ExchTrialRow> rows = ExchangeTrial(*env, reporter, 2, list, list.rows);
  ASSERT_EQ(rows.size(), 2u);

  frmHDSYzxssb w(*env, list.entryCode, rows, Recorder(QStringLiteral("汇兑损益")));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("汇兑损益试算表"));
  EXPECT_EQ(w.SignLabel()->text(), QStringLiteral("转账凭证"));
  EXPECT_EQ(w.EntryLabel()->text(), QStringLiteral("660301 汇兑损益"));
  QTableWidget* g = w.Grid();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ((QStringList{Cell(g, 0, 0), Cell(g, 0, 5), Cell(g, 0, 6), Cell(g, 0, 7), Cell(g, 0, 8), Cell(g, 0, 9)}),
            (QStringList{QStringLiteral("100202"), QStringLiteral("100.00"), QStringLiteral("700.00"),
                         QStringLiteral("7.100000"), QStringLiteral("710.00"), QStringLiteral("10.00")}));
  EXPECT_EQ(Cell(g, 1, 2), QStringLiteral("客户往来"));
  EXPECT_EQ(Cell(g, 1, 4), QStringLiteral("北京宏远商贸有限公司"));
  EXPECT_EQ(g->item(1, 0)->background().color(), QColor(128, 255, 255));
  EXPECT_NE(g->item(0, 0)->background().color(), QColor(128, 255, 255));
  Snap(w, QStringLiteral("transfer_exchange_trial"));
  // The ninth caption is whole on its two lines (it showed one cut line,
  // "…本币余额④=①'").
  {
    QHeaderView* h = g->horizontalHeader();
    const QString caption = g->horizontalHeaderItem(8)->text();
    EXPECT_EQ(caption, QStringLiteral("调整后本币余额④=①*(/)③"));
    const QRect needed = h->fontMetrics().boundingRect(QRect(0, 0, h->sectionSize(8) - 8, 1000),
                                                       Qt::AlignCenter | Qt::TextWordWrap, caption);
    EXPECT_LE(needed.height(), h->height());
    EXPECT_LE(needed.width(), h->sectionSize(8));
    EXPECT_TRUE(h->defaultAlignment() & Qt::Alignment(Qt::TextWordWrap));
  }

  EXPECT_TRUE(w.Confirm());
  EXPECT_EQ(handOvers, 1);
  ASSERT_EQ(handedOver.size(), 2);
  EXPECT_EQ(handedOver[0].ccode, QStringLiteral("100202"));
  EXPECT_EQ(handedOver[0].md, Money::FromYuan(10));
  EXPECT_EQ(handedOver[1].ccode, QStringLiteral("660301"));
  EXPECT_EQ(handedOver[1].mc, Money::FromYuan(10));
  EXPECT_EQ(w.result(), QDialog::Accepted);

  // Only zero differences: nothing is handed over and the table stays.
  for (ExchTrialRow& r : rows) r.diff = Money();
  frmHDSYzxssb none(*env, list.entryCode, rows, Recorder(QStringLiteral("汇兑损益")));
  EXPECT_FALSE(none.Confirm());
  EXPECT_EQ(handOvers, 1);
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("没有生成汇兑损益转账凭证"));
}

TEST_P(TrialWindows, TheCostOverviewMarksRowsNotCarriedAndHandsOverTheRest) {
  GoodsAccounts();
  CostDefinition(QStringLiteral("库存"), QStringLiteral("否"));
  Sum("605101", 2, "贷", "50");
  Moves("605101", 2, "0", "50", 0, 2);
  Sum("140501", 2, "借", "30", "0", 10);
  Ass("605102", 2, {.dept = "01"}, "贷", "0", "0", 0, "10", 2);
  Ass("140502", 2, {.dept = "01"}, "借", "0", "0", 0);  // no stock left: not carried
  const std::optional<CostOverview> ov = CostOfSalesRun(*env, reporter, 2, 2, CostOfSalesList(*env));
  ASSERT_TRUE(ov.has_value());

  frmXSJZdy1 w(*env, *ov, CostDigest(QStringLiteral("2025.02"), QStringLiteral("2025.02"), true),
               Recorder(QStringLiteral("销售成本")));
  QTableWidget* g = w.Grid();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->columnCount(), 22);
  EXPECT_FALSE(g->isColumnHidden(3));  // a department leaf was carried
  EXPECT_TRUE(g->isColumnHidden(5));
  EXPECT_TRUE(g->isColumnHidden(13));  // no foreign stock
  EXPECT_EQ((QStringList{Cell(g, 0, 7), Cell(g, 0, 9), Cell(g, 0, 11), Cell(g, 0, 12), Cell(g, 0, 15)}),
            (QStringList{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("3.00"),
                         QStringLiteral("6.00")}));
  EXPECT_EQ(Cell(g, 1, 21), QStringLiteral("不转"));
  EXPECT_EQ(g->item(1, 1)->background().color(), frmXSJZdy1::NotCarriedColour());
  Snap(w, QStringLiteral("transfer_cost_overview"));

  EXPECT_TRUE(w.Confirm());
  ASSERT_EQ(handedOver.size(), 2);
  EXPECT_EQ(handedOver[0].ccode, QStringLiteral("140501"));
  EXPECT_EQ(handedOver[0].mc, Money::FromYuan(6));
  EXPECT_EQ(handedOver[0].nc_s, 2.0);
  EXPECT_EQ(handedOver[1].ccode, QStringLiteral("640101"));
  EXPECT_EQ(handedOver[1].md, Money::FromYuan(6));
  EXPECT_EQ(handedOver[1].cdigest, QStringLiteral("2025.02销售成本结转"));
}

// The overview is wider than an upright page. With the account set's
// default print widths it prints one sheet across, turned; under widths of
// the user's own it goes on across sheets, and its first seven columns (the
// cost account's code and name, unit, department and project) print again
// on every page across, so a page of figures still says which goods it is
// about.
TEST_P(TrialWindows, TheCostOverviewRepeatsItsGoodsColumnsOnEveryPageAcross) {
  if (!bookstest::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  GoodsAccounts();
  CostDefinition();
  Sum("605101", 2, "贷", "50");
  Moves("605101", 2, "0", "50", 0, 2);
  Sum("140501", 2, "借", "30", "0", 10);
  const std::optional<CostOverview> ov = CostOfSalesRun(*env, reporter, 2, 2, CostOfSalesList(*env));
  ASSERT_TRUE(ov.has_value());
  frmXSJZdy1 w(*env, *ov, CostDigest(QStringLiteral("2025.02"), QStringLiteral("2025.02"), true),
               Recorder(QStringLiteral("销售成本")));
  const AccOptions defaults = env->Options();
  const QString dir = bookstest::ArtifactFolder(QStringLiteral("cost_overview"));
  for (const bool own : {false, true}) {
    SCOPED_TRACE(own ? "own widths" : "default widths");
    // Amounts of 20 digits are wider than a new account set's 16.
    if (own) env->Options().SetMnyDgt(20);
    const QString pdf = dir + (own ? QStringLiteral("/overview_own.pdf") : QStringLiteral("/overview.pdf"));
    qputenv("GL_PRINT_PDF_FILE", pdf.toUtf8());
    w.Print(3);
    qunsetenv("GL_PRINT_PDF_FILE");
    env->Options() = defaults;

    const QStringList pages = bookstest::PdfPageTexts(pdf);
    if (own)
      ASSERT_GE(pages.size(), 2);
    else
      ASSERT_EQ(pages.size(), 1);
    for (const QString& page : pages) {
      EXPECT_TRUE(page.contains(QStringLiteral("640101"))) << page.toStdString();
      EXPECT_TRUE(page.contains(QStringLiteral("甲成本"))) << page.toStdString();
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("是否结转")));
  }
}

TEST_P(TrialWindows, TheSellingPriceTrialTableShowsItsHeadingsAndDetailsOnDemand) {
  GoodsAccounts();
  set->withAccount(QStringLiteral("1407"), QStringLiteral("商品进销差价"), {.className = QStringLiteral("资产")})
      .withAccount(QStringLiteral("140701"), QStringLiteral("甲差价"), {})
      .withAccount(QStringLiteral("140702"), QStringLiteral("乙差价"), {.department = true});
  TransferDef::SingleDef d;
  d.sign = QStringLiteral("转");
  d.formulaF = QStringLiteral("计划价法");
  d.text = QStringLiteral("个别差异率");
  d.digest = QStringLiteral("月末调整成本");
  d.formula = QStringLiteral("差异科目期末余额+");
  d.formulaS = QStringLiteral("库存科目期末余额+");
  TransferDef::SaveSingle(conn(), TransferDef::kSellingPrice, d, {},
                          {{TransferDef::kStock, QStringLiteral("1405")},
                           {TransferDef::kCost, QStringLiteral("6401")},
                           {TransferDef::kDifference, QStringLiteral("1407")}});
  Sum("140701", 2, "借", "5");
  Sum("140501", 2, "借", "50");
  Sum("640101", 2, "借", "400");  // rate 0.1: difference 40
  const std::optional<SellPriceRun> run = SellPriceRunFor(*env, reporter, 2, 2);
  ASSERT_TRUE(run.has_value()) << reporter.LastText().toStdString();

  frmSJXSCBJZss w(*env, *run, QStringLiteral("2025.02计划价法销售成本结转"), Recorder(QStringLiteral("计划价法销售成本")));
  EXPECT_EQ(w.Heading(0), QStringLiteral("(转)转账凭证"));
  EXPECT_EQ(w.Heading(2), QString());  // no revenue account under planned price
  EXPECT_EQ(w.Heading(7), QStringLiteral("(差异科目期末余额)/(库存科目期末余额)"));
  QTableWidget* g = w.Grid();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->horizontalHeaderItem(10)->text(), QStringLiteral("成本余额"));
  EXPECT_TRUE(g->isColumnHidden(3));   // the department leaf made no row
  EXPECT_TRUE(g->isColumnHidden(7));   // quantities only under the selling price
  EXPECT_TRUE(g->isColumnHidden(12));  // cost only when carried
  EXPECT_EQ((QStringList{Cell(g, 0, 9), Cell(g, 0, 10), Cell(g, 0, 11)}),
            (QStringList{QStringLiteral("10"), QStringLiteral("400.00"), QStringLiteral("40.00")}));
  EXPECT_EQ(g->horizontalHeaderItem(16)->text(), QStringLiteral("期末余额"));

  Snap(w, QStringLiteral("transfer_selling_price_trial"));

  // 显示 shows the details except the empty second items; 隐藏 hides them.
  QList<bool> before;
  for (int c = 0; c < g->columnCount(); ++c) before << g->isColumnHidden(c);
  w.ToggleDetails();
  EXPECT_EQ(w.ShowButton()->text(), QStringLiteral("隐藏"));
  EXPECT_FALSE(g->isColumnHidden(13));
  EXPECT_FALSE(g->isColumnHidden(21));
  EXPECT_TRUE(g->isColumnHidden(17));
  EXPECT_TRUE(g->isColumnHidden(22));
  EXPECT_TRUE(g->isColumnHidden(20));
  Snap(w, QStringLiteral("transfer_selling_price_trial_details"));
  w.ToggleDetails();
  EXPECT_EQ(w.ShowButton()->text(), QStringLiteral("显示"));
  QList<bool> after;
  for (int c = 0; c < g->columnCount(); ++c) after << g->isColumnHidden(c);
  EXPECT_EQ(after, before);

  EXPECT_TRUE(w.Confirm());
  ASSERT_EQ(handedOver.size(), 2);
  EXPECT_EQ(handedOver[0].ccode, QStringLiteral("140701"));
  EXPECT_EQ(handedOver[0].md, Money::FromYuan(40));
  EXPECT_EQ(handedOver[1].ccode, QStringLiteral("640101"));
  EXPECT_EQ(handedOver[1].mc, Money::FromYuan(40));
}

// The generation window runs a kind through its engine, then its table
// modally; the table's 确定 hands the voucher over, a refusal opens none.
TEST_P(TrialWindows, AKindsRunShowsItsTableAndItsConfirmationHandsOver) {
  GoodsAccounts();
  CostDefinition();
  Sum("605101", 1, "贷", "50");
  Moves("605101", 1, "0", "50", 0, 2);
  Sum("140501", 2, "借", "30", "0", 10);
  auto shown = WhenShows<frmXSJZdy1>([](frmXSJZdy1* table) {
    table->Confirm();
  });
  TransferGenKinds::RunCostOfSales(*env, nullptr, 1, 2, QStringLiteral("2025.01"), QStringLiteral("2025.02"),
                                   Recorder(QStringLiteral("销售成本")));
  EXPECT_TRUE(shown->shown);
  ASSERT_EQ(handedOver.size(), 2);
  EXPECT_EQ(handedOver[1].cdigest, QStringLiteral("2025.01至2025.02销售成本结转"));
  EXPECT_EQ(handedOver[1].md, Money::FromYuan(6));

  // The end month before the start: refused before any table.
  TransferGenKinds::RunSellPrice(*env, nullptr, 2, 1, QStringLiteral("2025.02"), QStringLiteral("2025.01"),
                                 Recorder(QStringLiteral("售价法销售成本")));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("结束月份不能早于开始月份"));
  EXPECT_EQ(handOvers, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TrialWindows, kTestEngines, TestEngineName);

}  // namespace
