// The corresponding and exchange kinds in the transfer generation window:
// their lists, 确定 under their own function ids, and the vouchers the
// voucher component is handed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>

#include "TransferGenFixture.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/TransferGenKinds.h"
#include "periodend/ui/frmHDSYzxssb.h"
#include "periodend/ui/frmZZSC.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherTask.h"
#include "voucher/clsPZ.h"

namespace {

// Grants every task request, so no refusal from the login can stop a voucher on its way to the
// component.
class GrantAll : public VoucherLogin {
 public:
  bool TaskRequest(const QString&, bool, QString*) override { return true; }
};

// Drives the real generation window, with the voucher component replaced by a handler that notes
// what it receives.
class GenKinds : public TransferGenTest {
 protected:
  void SetUp() override {
    TransferGenTest::SetUp();
    if (IsSkipped()) return;
    TransferGenKinds::Install();
    // The voucher component's transfer window: what it was handed.
    clsPZ::RegisterWindow(PzMode::Transfer, [this](clsPZ&, VoucherTask& task) {
      handedTable = task.OutTableName;
      // The rows are counted inside the handler, at the moment of the handover.
      VouchTemp table(*env);
      handedRows = table.RowCount();
    });
  }
  // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
  // GoogleTest calls TearDown after a skipped SetUp as well, when nothing has been registered.
  void TearDown() override {
    clsPZ::UnregisterWindow(PzMode::Transfer);
    // Registered kinds outlive a single test, so each is replaced by an empty one.
    for (frmZZSC::Kind k : {frmZZSC::kCorresponding, frmZZSC::kExchange, frmZZSC::kCostOfSales,
                            frmZZSC::kSellingPrice})
      frmZZSC::RegisterKind(k, {});
    TransferGenTest::TearDown();
  }
  // Lets every request through and records it as id:mode, which shows the function ids and the
  // order in which they were asked for.
  frmZZSC::Gate Gate() {
    return [this](const QString& id, int mode) {
      gateCalls << id + QLatin1Char(':') + QString::number(mode);
      return true;
    };
  }
  static QString Cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }

  GrantAll login;
  MessageRecorder shown;
  QStringList gateCalls;
  QString handedTable;
  // Starts at -1 to tell a handover that did not happen from one with an empty table.
  int handedRows = -1;
};

TEST_P(GenKinds, TheCorrespondingKindGeneratesTheMarkedTransferUnderItsFunctionId) {
  set->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")})
      .withAccount(QStringLiteral("6711"), QStringLiteral("营业外支出"), {.className = QStringLiteral("损益")});
  TransferDef::CorrDef d;
  d.tranId = QStringLiteral("0001");
  d.sign = QStringLiteral("转");
  d.out.code = QStringLiteral("6603");
  d.ins.push_back({QStringLiteral("6711"), {}, {}, {}, {}, {}, {}, QStringLiteral("1")});
  TransferDef::SaveCorresponding(conn(), d);
  // Posted in March, the month of the login.
  Sum("6603", 3, "借", "10");

  frmZZSC w(*env, &login, nullptr, Gate());
  ASSERT_TRUE(w.KindOption(frmZZSC::kCorresponding)->isEnabled());
  w.ChooseKind(frmZZSC::kCorresponding);
  QTableWidget* g = w.scGrid();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->columnCount(), 25);
  EXPECT_EQ(Cell(g, 0, 2), QStringLiteral("对应结转"));  // no description: the kind name
  EXPECT_EQ(Cell(g, 0, 6), QStringLiteral("6711"));
  w.Ok();  // nothing marked
  EXPECT_EQ(shown.Texts().last(), QStringLiteral("请选择要结转的凭证"));
  w.ToggleRow(0);
  w.resize(1000, 400);
  w.show();
  // The result of the save is not checked, so the picture has no say in whether the test passes.
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/frmZZSC_corresponding.png"));
  w.Ok();
  // Each Ok asks the gate twice, with -1 and then 0. The first Ok, with nothing marked, does so
  // too, hence four entries for two calls.
  EXPECT_EQ(gateCalls, (QStringList{QStringLiteral("GL1504:-1"), QStringLiteral("GL1504:0"),
                                    QStringLiteral("GL1504:-1"), QStringLiteral("GL1504:0")}));
  EXPECT_EQ(handedTable, VouchTemp::TableName());
  // One line for 6603 and one for 6711.
  EXPECT_EQ(handedRows, 2);
}

TEST_P(GenKinds, TheExchangeKindFiltersByCurrencyAndHandsOverFromItsTrialTable) {
  set->withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")})
      .withAccount(QStringLiteral("660301"), QStringLiteral("汇兑损益"), {});
  TransferDef::SaveExchange(conn(), QStringLiteral("转"), QStringLiteral("660301"), {QStringLiteral("100202")},
                            {QStringLiteral("100202")});
  Sum("100202", 3, "借", "700", "100");

  frmZZSC w(*env, &login, nullptr, Gate());
  w.ChooseKind(frmZZSC::kExchange);
  QTableWidget* g = w.scGrid();
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(w.cboWB()->itemText(0), QStringLiteral("全部"));
  w.cboWB()->setCurrentIndex(w.cboWB()->findText(QStringLiteral("美元")));
  EXPECT_FALSE(g->isRowHidden(0));
  w.SelectAll(true);
  // Set up before Ok, because the trial table opens during that call and has to be confirmed from
  // here. A failed ASSERT leaves just this lambda, without confirming.
  auto trial = WhenShows<frmHDSYzxssb>([](frmHDSYzxssb* table) {
    ASSERT_EQ(table->Grid()->rowCount(), 1);
    table->Confirm();
  });
  w.Ok();
  EXPECT_TRUE(trial->shown);
  // One Ok, so a single pair of requests, under the exchange kind's own id.
  EXPECT_EQ(gateCalls, (QStringList{QStringLiteral("GL1508:-1"), QStringLiteral("GL1508:0")}));
  EXPECT_EQ(handedRows, 2);  // 100 x 7.1 - 700 = 10 on the account, and the entry account
}

INSTANTIATE_TEST_SUITE_P(Engines, GenKinds, kTestEngines, TestEngineName);

}  // namespace
