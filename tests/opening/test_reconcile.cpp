// The opening reconciliation window over the reconciliation engine: a
// consistent set, a planted difference and its list, a stop, and the way in
// from the opening balance window.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "OpeningFixture.h"
#include "opening/QcDetail.h"
#include "opening/ui/frmQCDZ.h"
#include "opening/ui/frmQc.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/Recon.h"
#include "posting/ui/frmDZErrMsg.h"
#include "support/ModalAnswer.h"

namespace {

// Runs the opening reconciliation through its window and directly through its engine. The window
// tests start from a set with stored openings, run Start, and read the outcome from the step
// labels, the buttons and the error list. They share the message hook, which gathers texts in said
// instead of showing boxes, so it is set before a window is used and taken off before the fixture
// goes. The agreement tests at the end use a fixture of their own, store openings through the grid
// and detail calls, and ask the engine whether they agree.
class OpeningReconcile : public OpeningTest {
 protected:
  // The hook comes first so that a message raised while the set is filled is caught too. The
  // openings put 500 on an account of the debit side and 500 on one of the credit side.
  void SetUp() override {
    OpeningTest::SetUp();
    ZwMain::SetMessageHook([this](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
    Build();
    Save(QStringLiteral("50010101"), Qc::RowKind::Amount, 500);
    Save(QStringLiteral("400101"), Qc::RowKind::Amount, 500);
  }
  // The hook holds a pointer to this fixture, so it is removed before anything is torn down.
  void TearDown() override {
    ZwMain::SetMessageHook({});
    OpeningTest::TearDown();
  }
  // Blank texts are kept, so the list has one entry for each step label whether or not the step
  // ran.
  static QStringList States(const frmQCDZ& w) {
    QStringList out;
    for (const QLabel* l : w.lblDZstate) out << l->text();
    return out;
  }
  static void Snap(QWidget& w, const QString& name) {
    w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name);
  }
  QStringList said;
};

}  // namespace

TEST_P(OpeningReconcile, AConsistentSetPassesAndAPlantedDifferenceIsListed) {
  frmQCDZ w(env());
  EXPECT_FALSE(w.Command1->isEnabled());
  // The customer and supplier steps follow the account set's options, so their labels are compared
  // with these and not with a fixed value.
  EXPECT_EQ(w.lblDZstep[2]->isEnabled(), env().Options().CtlStlCust());
  EXPECT_EQ(w.lblDZstep[5]->isEnabled(), env().Options().CtlStlProvid());
  w.Start();
  EXPECT_EQ(w.Label1->text(), QStringLiteral("期初对账完毕！"));
  EXPECT_EQ(w.lblDZstate[0]->text(), QStringLiteral("Y"));
  EXPECT_FALSE(States(w).contains(QStringLiteral("X"))) << States(w).join(QLatin1Char(',')).toStdString();
  // Command1 opens the error list and is enabled only after a run that found something.
  EXPECT_FALSE(w.Command1->isEnabled());
  EXPECT_TRUE(w.Command3->isEnabled());
  EXPECT_TRUE(w.Command4->isEnabled());
  EXPECT_TRUE(w.Command2->isHidden());

  // The parent no longer agrees with its sub-accounts.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET mb = mb + 10000, me = me + 10000 WHERE ccode = '500101'"));
  w.Start();
  // The update above added 10000 units, one yuan, to 500101 in all its periods: 501 now stands
  // against 500 in its sub-account and in its parent 5001.
  EXPECT_EQ(w.lblDZstate[0]->text(), QStringLiteral("X"));
  // A run that finds differences still counts as finished; only a stopped run gets the other text.
  EXPECT_EQ(w.Label1->text(), QStringLiteral("期初对账完毕！"));
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_TRUE(w.Command3->isEnabled());
  EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
  w.show();
  Snap(w, QStringLiteral("frmQCDZ.png"));

  // 显示对账错误 opens the list of the run's rows.
  QString opened;
  // Starts at -1 so that a list that never opened differs from one that opened empty.
  int rows = -1;
  QStringList first;
  // Set up before the click, because the list is read and closed while the click is still being
  // handled. Closing it in the handler lets the click return.
  auto modal = WhenShows<frmDZErrMsg>([&](frmDZErrMsg* list) {
    opened = list->windowTitle();
    rows = list->Grid()->rowCount();
    // A cell without an item gives an empty text, so the positions checked below stay in step with
    // the columns.
    for (int c = 0; c < 8 && rows > 0; ++c) first << (list->Grid()->item(0, c) ? list->Grid()->item(0, c)->text() : QString());
    Snap(*list, QStringLiteral("frmDZErrMsg_opening.png"));
    list->close();
  });
  w.Command1->click();
  EXPECT_EQ(opened, QStringLiteral("对账错误信息表"));
  ASSERT_GE(rows, 1);
  EXPECT_EQ(first.value(1), QStringLiteral("期初对账"));
  EXPECT_EQ(first.value(2), QStringLiteral("5001"));  // its sub-accounts add up to more
  EXPECT_EQ(first.value(7), QStringLiteral("金额余额不平"));

  // Mended, the next run passes again and the list has nothing to show.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET mb = mb - 10000, me = me - 10000 WHERE ccode = '500101'"));
  w.Start();
  EXPECT_EQ(w.lblDZstate[0]->text(), QStringLiteral("Y"));
  EXPECT_FALSE(w.Command1->isEnabled());
  // A fresh list window finds no rows, so the clean run has replaced the earlier run's findings.
  EXPECT_EQ(frmDZErrMsg(env()).Grid()->rowCount(), 0);
}

TEST_P(OpeningReconcile, ClosingDuringARunStopsItAndKeepsTheWindow) {
  frmQCDZ w(env());
  w.show();
  // The close arrives at the run's first look at pending events.
  QTimer::singleShot(0, &w, [&w] { w.close(); });
  w.Start();
  EXPECT_EQ(w.Label1->text(), QStringLiteral("期初对账中断！"));
  // All six steps stay blank: the stop came before the first of them had a result.
  EXPECT_EQ(States(w), QStringList(6, QString()));
  // The close is taken as a request to stop the run, and the window stays open for another.
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.Command4->isEnabled());
  // The next run is not stopped by the earlier request.
  w.Start();
  EXPECT_EQ(w.Label1->text(), QStringLiteral("期初对账完毕！"));
}

TEST_P(OpeningReconcile, TheOpeningBalanceWindowOpensItInBrowseModeToo) {
  // A voucher in period 5 is enough to bar changes to the openings, so the window comes up in
  // browse mode although it is asked for with true.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, ibook, csign, ino_id, inid, ccode, md, mc) VALUES "
                                "(5, 1, '转', 1, 1, '1001', 0, 0)"));
  frmQc balances(env(), true);
  ASSERT_FALSE(balances.ViewAmend);
  ASSERT_TRUE(balances.actCheck->isEnabled());
  QString opened;
  // The timer has to be set before the trigger, which does not return while the modal window is
  // open. It fires inside that window's event loop, notes the name and closes it. If no modal
  // window came up, opened stays empty and the check below fails.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    opened = modal->objectName();
    modal->close();
  });
  balances.actCheck->trigger();
  EXPECT_EQ(opened, QStringLiteral("frmQCDZ"));
}

namespace {
// Derives from OpeningTest directly, as the test builds a set of its own for each start month and
// must not find openings already stored.
class OpeningAgreement : public OpeningTest {};
}  // namespace

TEST_P(OpeningAgreement, OpeningsEnteredThroughEveryWindowPassTheOpeningReconciliation) {
  // Whatever the start month, what the grid and the detail windows store
  // must agree with itself: parents with their sub-accounts, accounts with
  // their auxiliary rows and these with the opening lines.
  for (int start : {1, 4}) {
    SCOPED_TRACE(start);
    Build(start);
    // Turns on the customer step, whose result is checked by itself at the end.
    env().Options().SetCtlStlCust(true);
    Save(QStringLiteral("50010101"), Qc::RowKind::Amount, 500, 300, 100);
    Save(QStringLiteral("50010102"), Qc::RowKind::Amount, -60, 0, 20);
    Save(QStringLiteral("400101"), Qc::RowKind::Amount, 1000, 50, 400);
    // One account with amount, foreign and quantity figures, each given as opening, accumulated
    // debit and accumulated credit.
    Save(QStringLiteral("140501"), Qc::RowKind::Amount, 7100, 710, 0);
    Save(QStringLiteral("140501"), Qc::RowKind::Foreign, 1000, 100, 0);
    Save(QStringLiteral("140501"), Qc::RowKind::Quantity, 50, 5, 0);
    Qc::WLRow line;
    line.DocDate = QDate(TestAccountSet::kYear - 1, 12, 31);
    line.Digest = QStringLiteral("期初");
    line.Code1 = QStringLiteral("01");
    line.Code2 = QStringLiteral("001");
    line.Amount = Yuan(200);
    const Qc::DetailAccount person = Qc::ReadDetailAccount(env(), QStringLiteral("122101"), QStringLiteral("A"));
    Qc::SaveLine(env(), layout(), person, {}, line, false, false);
    line.IsDebit = false;
    line.Amount = Yuan(30);
    // The stored line is empty again, so the reused object is added as a second line and does not
    // change the first.
    Qc::SaveLine(env(), layout(), person, {}, line, false, false);
    Qc::WLRow customer;
    customer.DocDate = line.DocDate;
    customer.Digest = line.Digest;
    customer.Code2 = QStringLiteral("002");
    customer.Amount = Yuan(90);
    Qc::SaveLine(env(), layout(), Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U")), {},
                 customer, false, false);
    Qc::BmxmRow dept;
    dept.DeptCode = QStringLiteral("02");
    dept.Amount = Yuan(80);
    Qc::SaveAuxRow(env(), layout(), Qc::ReadDetailAccount(env(), QStringLiteral("660201"), QStringLiteral("C")), {},
                   dept, false, false);

    {
      // The run drops its work tables when it goes: before the set it ran on.
      RecordingReporter reporter;
      mduDUIZ::Recon recon(env(), reporter, mduDUIZ::Caller::Opening);
      // The run is begun before its steps are called; the errors are read from the same object
      // afterwards.
      recon.BeginRun();
      const mduDUIZ::QcDzResult result = recon.RunQcDz();
      QStringList found;
      for (const mduDUIZ::ErrRow& e : recon.Errors())
        found << e.checkType + QLatin1Char(' ') + e.code + QLatin1Char(' ') + e.msg;
      // The openings need not balance debit against credit here, 1000 on 4001 being the only
      // credit account used. What must hold is agreement between grades, auxiliary rows and lines.
      EXPECT_TRUE(result.ok) << found.join(QLatin1Char('\n')).toStdString();
      // Checked apart from ok, so that a customer step that was skipped does not pass for one that
      // succeeded.
      EXPECT_EQ(result.steps[2], mduDUIZ::StepState::Passed);
    }
    // Clears the set before the next start month is built. The framework calls TearDown once more
    // after the test, so it must bear being called twice.
    TearDown();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpeningAgreement, kTestEngines, TestEngineName);

INSTANTIATE_TEST_SUITE_P(Engines, OpeningReconcile, kTestEngines, TestEngineName);
