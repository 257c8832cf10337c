// The period profit-and-loss definition window: every profit-and-loss leaf
// listed with its stored pair, the profit account filling or emptying the
// rows, typed sub-accounts checked, the pairs and the role stored, printed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "TransferDefFixture.h"
#include "outside/ui/EditGrid.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/frmSYJZdy.h"
#include "support/MessageRecorder.h"

using namespace TransferDef;

namespace {

class ProfitLossWindowTest : public TransferDefTest {
 protected:
  void SetUp() override {
    TransferDefTest::SetUp();
    if (IsSkipped()) return;
    set->withAccount(QStringLiteral("4103"), QStringLiteral("本年利润"), {.className = QStringLiteral("权益")})
        .withAccount(QStringLiteral("410301"), QStringLiteral("经营利润"), {})
        .withAccount(QStringLiteral("410302"), QStringLiteral("部门利润"), {.department = true});
  }
  MessageRecorder messages;
};

TEST_P(ProfitLossWindowTest, RowsTakeTheProfitAccountAndTheDefinitionIsStored) {
  SaveProfitLoss(conn(), QStringLiteral("转"), {{QStringLiteral("6001"), QStringLiteral("4001")}}, QStringLiteral("4001"));
  frmSYJZdy w(*env);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("期间损益结转设置"));
  EXPECT_EQ(w.TxtLrKm()->text(), QStringLiteral("4001"));
  EXPECT_EQ(w.CboPZLB()->currentText(), QStringLiteral("转 转账凭证"));
  // The profit-and-loss leaves in code order, with the stored pair.
  ASSERT_EQ(w.Grid()->rowCount(), 3);
  EXPECT_EQ(w.Grid()->RowTexts(0).mid(0, 6),
            (QStringList{QStringLiteral("6001"), QStringLiteral("主营业务收入"), {}, {}, QStringLiteral("4001"),
                         QStringLiteral("实收资本")}));
  EXPECT_EQ(w.Grid()->Text(1, 2), QStringLiteral("部门核算"));
  EXPECT_EQ(w.Grid()->Text(1, 4), QString());

  // A parent profit account empties the rows; each gets a leaf under it.
  w.TxtLrKm()->setText(QStringLiteral("4103"));
  EXPECT_TRUE(w.ProfitBoxLeft());
  EXPECT_EQ(w.Grid()->Text(0, 4), QString());
  EXPECT_FALSE(w.Grid()->AcceptText(0, 4, QStringLiteral("1001")));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("该科目不是本年利润科目的下级科目"));
  EXPECT_FALSE(w.Grid()->AcceptText(0, 4, QStringLiteral("4103")));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("该科目不是末级科目"));
  EXPECT_TRUE(w.Grid()->AcceptText(0, 4, QStringLiteral("经营利润")));
  EXPECT_EQ(w.Grid()->Text(0, 4), QStringLiteral("410301"));
  EXPECT_EQ(w.Grid()->Text(0, 5), QStringLiteral("经营利润"));
  // A department profit account cannot take a plain revenue account; it
  // can take a department expense account.
  EXPECT_TRUE(w.Grid()->AcceptText(0, 4, QStringLiteral("410302")));
  EXPECT_FALSE(w.Confirm());
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("损益科目 [6001] 与利润科目 [410302] 核算账类不对应"));
  EXPECT_TRUE(w.Grid()->AcceptText(0, 4, QStringLiteral("410301")));
  EXPECT_TRUE(w.Grid()->AcceptText(2, 4, QStringLiteral("410302")));
  EXPECT_TRUE(w.Confirm());

  QString sign;
  const auto pairs = ReadProfitLoss(conn(), sign);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (PlPair{QStringLiteral("6001"), QStringLiteral("410301")}));
  EXPECT_EQ(pairs[1], (PlPair{QStringLiteral("660202"), QStringLiteral("410302")}));
  EXPECT_EQ(AccountsWithRole(conn(), kProfit), QStringList{QStringLiteral("4103")});
}

TEST_P(ProfitLossWindowTest, ALeafProfitAccountFillsEveryRowAndPrints) {
  frmSYJZdy w(*env);
  w.TxtLrKm()->setText(QStringLiteral("经营利润"));
  EXPECT_TRUE(w.ProfitBoxLeft());
  for (int r = 0; r < w.Grid()->rowCount(); ++r) EXPECT_EQ(w.Grid()->Text(r, 4), QStringLiteral("410301")) << r;
  w.TxtLrKm()->setText(QStringLiteral("没有"));
  EXPECT_FALSE(w.ProfitBoxLeft());
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("科目不合法"));
  w.TxtLrKm()->setText(QStringLiteral("410301"));
  const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/transfer_profitloss_") +
                      QString::fromStdString(TestEngineName({GetParam(), 0})) + QStringLiteral(".pdf");
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toUtf8());
  w.Print(3);
  qunsetenv("GL_PRINT_PDF_FILE");
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_P(ProfitLossWindowTest, WithoutAProfitAccountNoRowTakesOneFromItsReference) {
  // No profit account in the chart yet: the box opens empty. An account
  // picked for a row (F2 in the cell) must not pass as if any account were
  // under the profit account.
  frmSYJZdy w(*env);
  ASSERT_EQ(w.TxtLrKm()->text(), QString());
  const struct {
    const char* box;
    const char* picked;
  } cases[] = {{"", "1001"}, {"", "410301"}, {"   ", "6001"}};
  for (const auto& c : cases) {
    w.TxtLrKm()->setText(QString::fromUtf8(c.box));
    EXPECT_FALSE(w.Grid()->AcceptText(0, 4, QString::fromUtf8(c.picked))) << c.picked;
    EXPECT_EQ(messages.Texts().last(), QStringLiteral("请先输入本年利润科目")) << c.picked;
    EXPECT_EQ(w.Grid()->Text(0, 4), QString()) << c.picked;
  }
  // Emptying a cell stays allowed.
  EXPECT_TRUE(w.Grid()->AcceptText(0, 4, QString()));
  EXPECT_TRUE(w.Confirm());
  QString sign;
  EXPECT_TRUE(ReadProfitLoss(conn(), sign).empty());

  // A pair stored while no account holds the profit role: its cell left as
  // it is passes, another account is refused.
  SaveProfitLoss(conn(), QStringLiteral("转"), {{QStringLiteral("6001"), QStringLiteral("4001")}}, QString());
  frmSYJZdy again(*env);
  ASSERT_EQ(again.TxtLrKm()->text(), QString());
  ASSERT_EQ(again.Grid()->Text(0, 4), QStringLiteral("4001"));
  EXPECT_TRUE(again.Grid()->AcceptText(0, 4, QStringLiteral("4001")));
  EXPECT_FALSE(again.Grid()->AcceptText(0, 4, QStringLiteral("410301")));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("请先输入本年利润科目"));
  EXPECT_TRUE(again.Confirm());
  const auto pairs = ReadProfitLoss(conn(), sign);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], (PlPair{QStringLiteral("6001"), QStringLiteral("4001")}));
}

TEST_P(ProfitLossWindowTest, AFailingSaveReportsAndKeepsTheStoredDefinition) {
  SaveProfitLoss(conn(), QStringLiteral("转"), {{QStringLiteral("6001"), QStringLiteral("4001")}}, QStringLiteral("4001"));
  frmSYJZdy w(*env);
  w.TxtLrKm()->setText(QStringLiteral("410301"));
  w.ProfitBoxLeft();
  RefuseRole(kProfit);
  EXPECT_FALSE(w.Confirm());
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("科目已被删除或修改,请重新选择科目!"));
  QString sign;
  const auto pairs = ReadProfitLoss(conn(), sign);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].profitCode, QStringLiteral("4001"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProfitLossWindowTest, kTestEngines, TestEngineName);

}  // namespace
