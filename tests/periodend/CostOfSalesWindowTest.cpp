// The cost-of-sales definition window: boxes resolved and compared, the
// subtrees checked, roles and rule stored, reopened; clearing all three
// removes the definition.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "TransferDefFixture.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/frmXSJZdy.h"
#include "support/MessageRecorder.h"

using namespace TransferDef;

namespace {

class CostOfSalesWindowTest : public TransferDefTest {
 protected:
  void SetUp() override {
    TransferDefTest::SetUp();
    // A skip in the base SetUp returns only from that function, so the derived one has to stop by
    // itself before it uses the account set.
    if (IsSkipped()) return;
    set->withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"),
                     {.className = QStringLiteral("资产"), .measure = QStringLiteral("件")})
        .withAccount(QStringLiteral("6401"), QStringLiteral("主营业务成本"), {.className = QStringLiteral("损益")});
    // Stock and revenue accounts are given a unit of measure, while 1001 is left without one for
    // the last refusal below.
    set->acc().Execute(QStringLiteral("UPDATE code SET cmeasure = '件' WHERE ccode = '6001'"));
  }
  // Only fills the boxes; names and codes are resolved when Confirm runs.
  void Type(frmXSJZdy& w, const char* stock, const char* revenue, const char* cost) {
    w.Box(0)->setText(QString::fromUtf8(stock));
    w.Box(1)->setText(QString::fromUtf8(revenue));
    w.Box(2)->setText(QString::fromUtf8(cost));
  }
  MessageRecorder messages;
};

TEST_P(CostOfSalesWindowTest, BoxesAreCheckedThenRolesAndRuleStoredTogether) {
  frmXSJZdy w(*env);
  // Each row differs from the valid trio 1405, 6001, 6401 in one box, so its message can only come
  // from that box. An account is valid here by code or by name.
  const struct {
    const char* boxes[3];
    const char* message;
  } refusals[] = {
      {{"", "6001", "6401"}, "库存商品科目不能为空"},
      {{"9999", "6001", "6401"}, "库存商品科目不合法"},
      {{"1405", "", "6401"}, "商品销售收入科目不能为空"},
      {{"1405", "没有的科目", "6401"}, "商品销售收入科目不合法"},
      {{"1405", "6001", ""}, "商品销售成本科目不能为空"},
      {{"1405", "6001", "9999"}, "商品销售成本科目不合法"},
      {{"1405", "6001", "1405"}, "库存商品科目与商品销售成本科目不能相同"},
      {{"1405", "1405", "6401"}, "库存商品科目与商品销售收入科目不能相同"},
      {{"1405", "6001", "6001"}, "商品销售收入科目与商品销售成本科目不能相同"},
      {{"1001", "6001", "6401"}, "库存商品科目(1001)必须定义数量核算"},
  };
  for (const auto& r : refusals) {
    Type(w, r.boxes[0], r.boxes[1], r.boxes[2]);
    EXPECT_FALSE(w.Confirm());
    EXPECT_EQ(messages.Texts().last().toStdString(), r.message);
    EXPECT_EQ(messages.shown.last().caption, QStringLiteral("提示信息"));
  }
  // Names are accepted with spaces around them and stored as codes: " 库存商品 " becomes 1405.
  Type(w, " 库存商品 ", "主营业务收入", "6401");
  w.Option2()->setChecked(true);
  w.Check1()->setChecked(true);
  w.CboSign()->setCurrentIndex(2);
  EXPECT_TRUE(w.Confirm());
  EXPECT_EQ(AccountsWithRole(conn(), kStock), QStringList{QStringLiteral("1405")});
  EXPECT_EQ(AccountsWithRole(conn(), kRevenue), QStringList{QStringLiteral("6001")});
  // The definition reuses general fields: text holds the rule chosen by the option button, digest
  // holds the check box as 是, and sign keeps just the first part of "转 转账凭证".
  const SingleDef def = ReadSingle(conn(), kCostOfSales);
  EXPECT_EQ(def.text, QStringLiteral("库存"));
  EXPECT_EQ(def.digest, QStringLiteral("是"));
  EXPECT_EQ(def.sign, QStringLiteral("转"));

  // A second window has to load everything from the database, which shows that the stored values
  // lead back to the same controls.
  frmXSJZdy again(*env);
  EXPECT_EQ(again.Box(0)->text(), QStringLiteral("1405"));
  EXPECT_TRUE(again.Option2()->isChecked());
  EXPECT_TRUE(again.Check1()->isChecked());
  EXPECT_EQ(again.CboSign()->currentText(), QStringLiteral("转 转账凭证"));
  // Clearing every box removes the definition and the roles.
  Type(again, "", "", "");
  // One empty box was refused above, but three empty boxes are accepted and mean removal.
  EXPECT_TRUE(again.Confirm());
  EXPECT_FALSE(ReadSingle(conn(), kCostOfSales).exists);
  EXPECT_TRUE(AccountsWithRole(conn(), kStock).isEmpty());
  EXPECT_TRUE(AccountsWithRole(conn(), kCost).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CostOfSalesWindowTest, kTestEngines, TestEngineName);

}  // namespace
