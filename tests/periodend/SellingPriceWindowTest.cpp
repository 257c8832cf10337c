// The selling-price (planned-price) definition window: accounts by method,
// the difference-rate formula, roles and row stored together and read back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "TransferDefFixture.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/frmSJXSJZdy.h"
#include "support/MessageRecorder.h"

using namespace TransferDef;

namespace {

// Covers the selling-price definition from its formula helpers up to the stored result. The
// formula test runs without an engine, the box test calls the check directly, and the last test
// drives the window and reads the definition and account roles back from the store. SetUp adds the
// stock, difference and cost accounts that those boxes name, and the recorder keeps the messages
// shown so that a refusal can be compared. The window test is one sequence: each new window opens
// on what the previous one stored.
class SellingPriceWindowTest : public TransferDefTest {
 protected:
  void SetUp() override {
    TransferDefTest::SetUp();
    if (IsSkipped()) return;
    set->withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"),
                     {.className = QStringLiteral("资产"), .measure = QStringLiteral("件")})
        .withAccount(QStringLiteral("1407"), QStringLiteral("商品进销差价"), {.className = QStringLiteral("资产")})
        .withAccount(QStringLiteral("6401"), QStringLiteral("主营业务成本"), {.className = QStringLiteral("损益")});
    // 6001 is already in the base chart, so its unit is set by an update, while 1405 is created
    // with one.
    set->acc().Execute(QStringLiteral("UPDATE code SET cmeasure = '件' WHERE ccode = '6001'"));
  }
  MessageRecorder messages;
};

TEST(DifferenceFormula, SidesSplitAndItemsChecked) {
  const struct {
    const char* side;
    const char* first;
    const char* op;
    const char* second;
  } sides[] = {{"差异科目期初余额+差异科目本期净额", "差异科目期初余额", "+", "差异科目本期净额"},
               {"差异科目期末余额-差异科目本期借方", "差异科目期末余额", "-", "差异科目本期借方"},
               {"差异科目期末余额+", "差异科目期末余额", "+", ""},
               {"库存科目期初余额", "库存科目期初余额", "+", ""}};
  // A side without an operator comes back with "+" and an empty second item, just like one that
  // ends in "+". After splitting, the two forms cannot be told apart.
  for (const auto& s : sides) {
    QString first, op, second;
    SplitSide(QString::fromUtf8(s.side), first, op, second);
    EXPECT_EQ(first.toStdString(), s.first);
    EXPECT_EQ(op.toStdString(), s.op);
    EXPECT_EQ(second.toStdString(), s.second);
  }
  // The four items are the left and right of the difference side, then of the stock side. An empty
  // right item is allowed, as the first side of the next call shows; an empty left one, or the
  // same item twice, is refused.
  EXPECT_EQ(CheckDifferenceFormula({{}, {}, QStringLiteral("库存科目期初余额"), {}}),
            QStringLiteral("差异率计算公式定义错误，运算符左边的选项不能为空"));
  EXPECT_EQ(CheckDifferenceFormula({QStringLiteral("差异科目期初余额"), {}, QStringLiteral("库存科目期初余额"),
                                    QStringLiteral("库存科目期初余额")}),
            QStringLiteral("差异率计算公式定义错误，运算符两边的选项不能相同"));
}

// Each account box is checked in turn, empty before unknown; under the
// planned-price method the revenue box is not looked at.
TEST_P(SellingPriceWindowTest, EachAccountBoxIsRefusedEmptyOrUnknownWithItsOwnWord) {
  // The boxes run stock, revenue, cost, difference, and focus is the index of the refused one. In
  // the last case the unknown revenue 9999 is passed over, so the empty difference box is the
  // first to be reported.
  const struct {
    const char* boxes[4];
    bool salePrice;
    const char* message;
    int focus;
  } cases[] = {
      {{"", "6001", "6401", "1407"}, true, "库存商品科目不能为空", 0},
      {{"9999", "6001", "6401", "1407"}, true, "库存商品科目不合法", 0},
      {{"1405", "", "6401", "1407"}, true, "商品销售收入科目不能为空", 1},
      {{"1405", "9999", "6401", "1407"}, true, "商品销售收入科目不合法", 1},
      {{"1405", "6001", "", "1407"}, true, "商品销售成本科目不能为空", 2},
      {{"1405", "6001", "没有的科目", "1407"}, true, "商品销售成本科目不合法", 2},
      {{"1405", "6001", "6401", ""}, true, "差异科目不能为空", 3},
      {{"1405", "6001", "6401", "9999"}, true, "差异科目不合法", 3},
      {{"1405", "9999", "6401", ""}, false, "差异科目不能为空", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    QStringList boxes;
    for (const char* b : c.boxes) boxes << QString::fromUtf8(b);
    // Starts at -1, so a check that leaves it unset cannot pass for box 0.
    int focus = -1;
    EXPECT_EQ(CheckSellingPriceBoxes(*env, c.salePrice, boxes, focus), QString::fromUtf8(c.message));
    EXPECT_EQ(focus, c.focus);
  }
}

TEST_P(SellingPriceWindowTest, AccountsByMethodFormulaAndRolesAreStoredTogether) {
  frmSJXSJZdy w(*env);
  w.Box(0)->setText(QStringLiteral("1405"));
  // Repeats the stock account to bring up the rule that no two of the four may be equal.
  w.Box(1)->setText(QStringLiteral("1405"));
  w.Box(2)->setText(QStringLiteral("6401"));
  w.Box(3)->setText(QStringLiteral("商品进销差价"));
  EXPECT_FALSE(w.Confirm());
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("库存商品科目，商品销售收入科目，商品销售成本科目，差异科目两两不能相同"));
  w.Box(1)->setText(QStringLiteral("6001"));
  // The operator is stored even without a second item, so the stock side becomes "库存科目期初余额-" and
  // reopens with "-" and an empty item.
  w.Item(3)->setCurrentIndex(0);  // an empty second item
  w.Operator(1)->setCurrentIndex(1);
  w.OptGB()->setChecked(true);
  w.CboSign()->setCurrentIndex(2);
  EXPECT_TRUE(w.Confirm());
  const SingleDef def = ReadSingle(conn(), kSellingPrice);
  EXPECT_EQ(def.formulaF, QStringLiteral("售价法"));
  EXPECT_EQ(def.text, QStringLiteral("个别差异率"));
  EXPECT_EQ(def.digest, QStringLiteral("月末结转成本"));
  EXPECT_EQ(def.formula, QStringLiteral("差异科目期初余额+差异科目本期净额"));
  EXPECT_EQ(def.formulaS, QStringLiteral("库存科目期初余额-"));
  EXPECT_EQ(def.sign, QStringLiteral("转"));
  // The difference box was filled with a name, but the role lands on its account, 1407.
  EXPECT_EQ(AccountsWithRole(conn(), kDifference), QStringList{QStringLiteral("1407")});
  EXPECT_EQ(AccountsWithRole(conn(), kRevenue), QStringList{QStringLiteral("6001")});

  // The planned price leaves the revenue alone and adjusts the cost.
  frmSJXSJZdy again(*env);
  EXPECT_EQ(again.Item(3)->currentText(), QString());
  EXPECT_EQ(again.Operator(1)->currentText(), QStringLiteral("-"));
  again.OptJHJ()->setChecked(true);
  // Choosing the planned price also selects this option, without a separate click.
  EXPECT_TRUE(again.OptTZCB()->isChecked());
  // Under the planned price this text is neither checked nor stored, so 6001 keeps the revenue
  // role.
  again.Box(1)->setText(QStringLiteral("不是科目"));
  EXPECT_TRUE(again.Confirm());
  EXPECT_EQ(ReadSingle(conn(), kSellingPrice).formulaF, QStringLiteral("计划价法"));
  EXPECT_EQ(AccountsWithRole(conn(), kRevenue), QStringList{QStringLiteral("6001")});

  // Emptying every box removes the definition and the roles.
  frmSJXSJZdy third(*env);
  // Clearing all four boxes is accepted as a removal, whereas a single empty box is refused.
  for (int i = 0; i < 4; ++i) third.Box(i)->clear();
  EXPECT_TRUE(third.Confirm());
  EXPECT_FALSE(ReadSingle(conn(), kSellingPrice).exists);
  EXPECT_TRUE(AccountsWithRole(conn(), kDifference).isEmpty());
  EXPECT_TRUE(AccountsWithRole(conn(), kStock).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, SellingPriceWindowTest, kTestEngines, TestEngineName);

}  // namespace
