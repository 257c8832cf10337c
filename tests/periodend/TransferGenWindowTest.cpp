// The transfer generation window: kinds and their captions, months, marks,
// and 确定 taking the kind's function id, running the generator, handing the
// vouchers over and releasing the id on every path.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include "GenerationFixture.h"
#include "periodend/ui/frmZZSC.h"
#include "support/MessageRecorder.h"
#include "voucher/VoucherLogin.h"
#include "voucher/clsPZ.h"

namespace {

// Answers yes to each task request and leaves the message pointer untouched, so a refusal in these
// tests can come only from the gate passed to the window.
class GrantAll : public VoucherLogin {
 public:
  bool TaskRequest(const QString&, bool, QString*) override { return true; }
};

// Stands in for the voucher window: the callback registered for PzMode::Transfer records what Ok
// hands over, and the gate records each request for a function id. A test then compares gateCalls,
// handedOver and the recorded messages to see how far a run got.
class TransferGenWindow : public GenerationTest {
 protected:
  void SetUp() override {
    GenerationTest::SetUp();
    if (IsSkipped()) return;
    // The second argument of Def is the side: true gives a debit line, false a credit line. 0002
    // therefore debits 4001 and credits 1001, which the first test reads back as 1200.00 on both
    // sides.
    Define("0001", {Def("4001", true, "10"), Def("1001", false, "CE()")});
    Define("0002", {Def("4001", true, "QM(1001,月)"), Def("1001", false, "CE()")});
    // The registration belongs to clsPZ and not to the fixture, and the lambda captures this.
    // TearDown has to remove it, or a later hand-over would call into a destroyed fixture.
    clsPZ::RegisterWindow(PzMode::Transfer, [this](clsPZ&, VoucherTask& task) {
      handedOver << task.OutTableName;
      // Counted during the hand-over itself, so the figure is what the voucher window would find
      // in the work table at that moment.
      shownVouchers = table->VoucherCount();
    });
  }
  void TearDown() override {
    clsPZ::UnregisterWindow(PzMode::Transfer);
    GenerationTest::TearDown();
  }
  // Each call is logged as "id:mode", where -1 takes the id and 0 releases it. The grant value is
  // returned for both modes, but only the answer to -1 decides whether the run goes on.
  frmZZSC::Gate Gate(bool grant = true) {
    return [this, grant](const QString& id, int mode) {
      gateCalls << id + QLatin1Char(':') + QString::number(mode);
      return grant;
    };
  }
  // A cell without an item reads as an empty string, so comparing with QString() accepts both a
  // missing and a blank cell.
  static QString Cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }

  GrantAll login;
  MessageRecorder shown;
  QStringList gateCalls, handedOver;
  // Stays -1 until a hand-over happens, which keeps "never called" apart from "called with no
  // vouchers".
  int shownVouchers = -1;
};

TEST_P(TransferGenWindow, TheCustomKindListsItsTransfersAndGeneratesTheMarkedOnesUnderItsFunctionId) {
  frmZZSC w(*env, &login, nullptr, Gate());
  w.Ok();  // no kind chosen yet: nothing happens
  EXPECT_TRUE(gateCalls.isEmpty());
  // No kind is registered for this option here; the test that registers one finds it enabled.
  EXPECT_FALSE(w.KindOption(frmZZSC::kCorresponding)->isEnabled());

  w.ChooseKind(frmZZSC::kCustom);
  QTableWidget* g = w.scGrid();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(Cell(g, 0, 0), QStringLiteral("0001"));
  EXPECT_EQ(Cell(g, 1, 2), QStringLiteral("记 记账凭证"));
  EXPECT_TRUE(w.Option2()->isChecked());
  EXPECT_TRUE(w.KindOption(frmZZSC::kCustom)->isChecked());
  EXPECT_EQ(w.Combo1()->count(), 12);
  EXPECT_EQ(w.Month(), 3);  // the login month
  EXPECT_TRUE(w.cmdOk()->isEnabled());

  w.ToggleRow(1);
  EXPECT_EQ(Cell(g, 1, 3), QStringLiteral("Y"));
  EXPECT_EQ(g->item(1, 1)->background().color(), QColor(192, 255, 192));
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/frmZZSC_custom.png"));
  w.Ok();
  // The id is taken once before the run and released once after it, in that order.
  EXPECT_EQ(gateCalls, (QStringList{QStringLiteral("GL1502:-1"), QStringLiteral("GL1502:0")}));
  EXPECT_EQ(handedOver, QStringList{VouchTemp::TableName()});
  EXPECT_EQ(shownVouchers, 1);
  EXPECT_EQ(Lines(QStringLiteral("自定义转账"), QStringLiteral("0002")),
            (QStringList{QStringLiteral("4001 d 1200.00"), QStringLiteral("1001 c 1200.00")}));
  EXPECT_TRUE(w.labActive()->text().isEmpty());

  // Nothing marked: the generator says so and the id is still released.
  w.SelectAll(false);
  // Cleared so that the next comparison covers the second Ok alone.
  gateCalls.clear();
  w.Ok();
  EXPECT_EQ(gateCalls, (QStringList{QStringLiteral("GL1502:-1"), QStringLiteral("GL1502:0")}));
  EXPECT_EQ(shown.Texts().last(), QStringLiteral("请选择要结转的凭证"));
}

TEST_P(TransferGenWindow, TheProfitAndLossFilterLeavesOnlyShownRowsMarkedAndCarriesThem) {
  set->withAccount(QStringLiteral("4103"), QStringLiteral("本年利润"),
                   {.className = QStringLiteral("权益"), .direction = QStringLiteral("贷")});
  TransferDef::SaveProfitLoss(conn(), QStringLiteral("记"),
                              {{QStringLiteral("6001"), QStringLiteral("4103")},
                               {QStringLiteral("660201"), QStringLiteral("4103")}},
                              QStringLiteral("4103"));
  frmZZSC w(*env, &login, nullptr, Gate());
  w.ChooseKind(frmZZSC::kProfitLoss);
  QTableWidget* g = w.scGrid();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->horizontalHeaderItem(7)->text(), QStringLiteral("利润科目编码"));
  EXPECT_EQ(Cell(g, 0, 6), QStringLiteral("否"));
  // SelectAll works on the rows the filter shows. With 收入 chosen only 6001 is visible and gets its
  // mark; going back to index 0 shows 660201 again, still unmarked.
  w.cboWB()->setCurrentIndex(1);  // 收入: the credit-direction accounts
  w.SelectAll(true);
  w.cboWB()->setCurrentIndex(0);
  EXPECT_FALSE(g->isRowHidden(1));
  EXPECT_EQ(Cell(g, 0, 11), QStringLiteral("Y"));
  EXPECT_EQ(Cell(g, 1, 11), QString());
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/frmZZSC_profitloss.png"));
  w.Ok();
  EXPECT_EQ(gateCalls, (QStringList{QStringLiteral("GL1510:-1"), QStringLiteral("GL1510:0")}));
  EXPECT_EQ(handedOver, QStringList{VouchTemp::TableName()});
  // Only the marked pair is carried: 6001 is debited with 7000.00 and 4103 credited with the same.
  // 660201 adds no line.
  EXPECT_EQ(Lines(QStringLiteral("期间损益"), QStringLiteral("0001")),
            (QStringList{QStringLiteral("4103 c 7000.00"), QStringLiteral("6001 d 7000.00")}));
}

TEST_P(TransferGenWindow, ChangingTheKindKeepsNoMarks) {
  frmZZSC w(*env, &login, nullptr, Gate());
  w.ChooseKind(frmZZSC::kCustom);
  w.SelectAll(true);
  // Index 5 is month 6 in a list starting at 1. Choosing a kind again must bring back the login
  // month, 3, as well as drop the marks.
  w.Combo1()->setCurrentIndex(5);
  w.ChooseKind(frmZZSC::kProfitLoss);
  EXPECT_FALSE(w.cmdOk()->isEnabled());  // no pairs stored
  w.ChooseKind(frmZZSC::kCustom);
  EXPECT_TRUE(w.MarkedRows().isEmpty());
  EXPECT_EQ(w.Month(), 3);
}

TEST_P(TransferGenWindow, SpaceMarksTheCurrentRowAndASettingsButtonShowsTheChangedDefinitions) {
  frmZZSC w(*env, &login, nullptr, Gate());
  w.ChooseKind(frmZZSC::kCustom);
  // Space acts on the current row, so one has to be set first. Column 1 is not the mark column,
  // which shows that the key works from another cell of the row.
  w.scGrid()->setCurrentCell(0, 1);
  QTest::keyClick(w.scGrid(), Qt::Key_Space);
  EXPECT_EQ(w.MarkedRows(), QList<int>{0});
  QTest::keyClick(w.scGrid(), Qt::Key_Space);
  EXPECT_TRUE(w.MarkedRows().isEmpty());
  // A transfer defined meanwhile: the settings button runs the list again
  // (its window is refused here, there being no login object).
  Define("0003", {Def("4001", true, "1"), Def("1001", false, "CE()")});
  const QList<QToolButton*> buttons = w.findChildren<QToolButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  buttons.first()->click();
  EXPECT_EQ(w.scGrid()->rowCount(), 3);
}

TEST_P(TransferGenWindow, ACorrespondingVoucherIsMarkedAndClearedAsAWhole) {
  // A kind installed from outside: two vouchers of two and one lines.
  frmZZSC::RegisterKind(frmZZSC::kCorresponding,
                        {[](frmZZSC& w) {
                           w.SetupGrid({QStringLiteral("编号"), QStringLiteral("科目"), QStringLiteral("是否结转")},
                                       {800, 1300, 900}, 2);
                           w.FillMonths(QStringLiteral("结转月份"), false);
                           w.AddRow({QStringLiteral("0001"), QStringLiteral("6602")});
                           w.AddRow({QStringLiteral("0001"), QStringLiteral("5101")});
                           w.AddRow({QStringLiteral("0002"), QStringLiteral("6602")});
                           w.FinishList();
                         },
                         [](frmZZSC&) {}});
  // The kind registry outlives the window, so the kind is removed in a destructor, which also runs
  // when an ASSERT leaves the test early. Declared before w, it is destroyed after it.
  struct Uninstall {
    ~Uninstall() { frmZZSC::RegisterKind(frmZZSC::kCorresponding, {}); }
  } uninstall;
  frmZZSC w(*env, &login, nullptr, Gate());
  ASSERT_TRUE(w.KindOption(frmZZSC::kCorresponding)->isEnabled());
  w.ChooseKind(frmZZSC::kCorresponding);
  // Rows 0 and 1 share the number 0001, so toggling either one changes both, while row 2 (0002)
  // stays as it was.
  w.ToggleRow(1);
  EXPECT_EQ(w.MarkedRows(), (QList<int>{0, 1}));
  w.ToggleRow(0);
  EXPECT_TRUE(w.MarkedRows().isEmpty());
  // The generator of this kind is empty, yet the id is still taken and released around it.
  w.Ok();
  EXPECT_EQ(gateCalls, (QStringList{QStringLiteral("GL1504:-1"), QStringLiteral("GL1504:0")}));
}

TEST_P(TransferGenWindow, ARefusedFunctionIdRunsNothing) {
  frmZZSC w(*env, &login, nullptr, Gate(false));
  w.ChooseKind(frmZZSC::kCustom);
  w.SelectAll(true);
  w.Ok();
  // There is no "GL1502:0" here: an id that was not granted is not released either.
  EXPECT_EQ(gateCalls, QStringList{QStringLiteral("GL1502:-1")});
  EXPECT_TRUE(handedOver.isEmpty());
}

TEST_P(TransferGenWindow, TheIndustryRenamesOrWithholdsKinds) {
  struct Case {
    int industry;
    const char* corresponding;
    const char* profitLoss;
    bool costsOffered;
  };
  const Case cases[] = {{1, "对应结转", "期间损益结转", true},
                        {19, "自动分摊管理费用", "自动结转收支", true},
                        {27, "基金结余结转", "结转基金结余", false}};
  for (const Case& c : cases) {
    // Set before the window is built, since each case checks the captions of a newly constructed
    // window.
    env->Options().SetIndustryType(c.industry);
    frmZZSC w(*env, &login, nullptr, Gate());
    EXPECT_EQ(w.KindOption(frmZZSC::kCorresponding)->text(), QString::fromUtf8(c.corresponding)) << c.industry;
    EXPECT_EQ(w.KindOption(frmZZSC::kProfitLoss)->text(), QString::fromUtf8(c.profitLoss)) << c.industry;
    if (!c.costsOffered) {
      EXPECT_FALSE(w.KindOption(frmZZSC::kCostOfSales)->isEnabled());
      EXPECT_FALSE(w.KindOption(frmZZSC::kExchange)->isEnabled());
    }
  }
}

TEST_P(TransferGenWindow, TheMonthsStartAtTheLedgersStartMonthInItsFirstYear) {
  env->StartDate().StartPeriod = 5;
  env->StartDate().StartYear = env->LoginDate().Year;
  frmZZSC w(*env, &login, nullptr, Gate());
  w.ChooseKind(frmZZSC::kCustom);
  EXPECT_EQ(w.FirstPeriod(), 5);
  // Months 5 to 12 make eight entries, so an index in the list is no longer the month less one.
  EXPECT_EQ(w.Combo1()->count(), 8);
  EXPECT_EQ(w.Combo1()->itemText(0), QStringLiteral("5"));
  EXPECT_EQ(w.Month(), 5);  // the login month lies before it
  // FirstPeriod follows the start date at the time of the call: with the start a year before the
  // login year, the same window answers 1.
  env->StartDate().StartYear = env->LoginDate().Year - 1;
  EXPECT_EQ(w.FirstPeriod(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TransferGenWindow, ::testing::Values(TestEngine::Sqlite), TestEngineName);

}  // namespace
