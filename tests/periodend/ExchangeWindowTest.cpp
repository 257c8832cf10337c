// The exchange gain-and-loss definition window: the candidate accounts, the
// entry account's checks, marks and role stored together.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "TransferDefFixture.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/frmHDSY.h"
#include "support/MessageRecorder.h"

using namespace TransferDef;

namespace {

// Follows the exchange gain-and-loss definition from marking accounts to the stored result, then
// reopens the window to clear it again. The fixture adds accounts that are refused, accepted or
// left out, and each test runs once per engine. Results are read from the database as well as from
// the window.
class ExchangeWindowTest : public TransferDefTest {
 protected:
  void SetUp() override {
    TransferDefTest::SetUp();
    // A skip in the base SetUp only leaves that function, so without this return the code below
    // would run on an account set that may not be ready.
    if (IsSkipped()) return;
    set->withAccount(QStringLiteral("1123"), QStringLiteral("预付美元"),
                     {.className = QStringLiteral("资产"), .currency = QStringLiteral("美元"), .customer = true})
        .withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("660301"), QStringLiteral("汇兑损益"), {});
    // With this option off, the customer account 1123 is no candidate despite its currency, which
    // leaves one row.
    env->Options().SetCtlStlCust(false);
  }
  MessageRecorder messages;
};

TEST_P(ExchangeWindowTest, CandidatesEntryChecksAndTheSaveTogether) {
  frmHDSY w(*env);
  // Customer accounts are left to the partner ledger here.
  ASSERT_EQ(w.Grid()->rowCount(), 1);
  EXPECT_EQ(w.Grid()->item(0, 0)->text(), QStringLiteral("100202"));
  EXPECT_EQ(w.Grid()->item(0, 2)->text(), QStringLiteral("美元"));
  w.ToggleRow(0);
  EXPECT_EQ(w.Grid()->item(0, 3)->text(), QStringLiteral("Y"));
  // A marked row needs an entry account, so saving is refused while the box is empty.
  EXPECT_FALSE(w.Confirm());
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("有科目进行汇兑损益计算，入账科目不能为空"));
  // One account for each rule; 6603, for example, is refused because 660301 lies below it.
  const struct {
    const char* typed;
    const char* message;
  } refusals[] = {{"9999", "入账科目非法"},
                  {"6603", "入账科目非末级"},
                  {"660201", "入账科目不能有辅助项"},
                  {"100202", "入账科目不能有外币"},
                  {"1403", "入账科目不能有数量"}};
  for (const auto& r : refusals) {
    w.Text1()->setText(QString::fromUtf8(r.typed));
    EXPECT_FALSE(w.EntryLeft()) << r.typed;
    EXPECT_EQ(messages.Texts().last().toStdString(), r.message);
  }
  // Typed by name, and stored as the code 660301.
  w.Text1()->setText(QStringLiteral("汇兑损益"));
  w.Combo1()->setCurrentIndex(2);
  EXPECT_TRUE(w.Confirm());
  EXPECT_EQ(AccountsWithRole(conn(), kExchangeEntry), QStringList{QStringLiteral("660301")});
  EXPECT_EQ(ExchangeAccounts(conn()), QStringList{QStringLiteral("100202")});
  EXPECT_EQ(ReadSingle(conn(), kExchange).sign, QStringLiteral("转"));

  // Reopened: the entry account in its box, never as a row; unmarking and
  // clearing the box leaves no role 5 and one row of the kind.
  frmHDSY again(*env);
  EXPECT_EQ(again.Text1()->text(), QStringLiteral("660301"));
  EXPECT_EQ(again.Combo1()->currentText(), QStringLiteral("转 转账凭证"));
  ASSERT_EQ(again.Grid()->rowCount(), 1);
  again.ToggleRow(0);
  again.Text1()->clear();
  EXPECT_TRUE(again.Confirm());
  EXPECT_TRUE(AccountsWithRole(conn(), kExchangeEntry).isEmpty());
  EXPECT_TRUE(ExchangeAccounts(conn()).isEmpty());
  // The definition keeps its single row even when no account is marked.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE iType = 50")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ExchangeWindowTest, kTestEngines, TestEngineName);

}  // namespace
