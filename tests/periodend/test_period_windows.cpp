// The reconciliation window, its error list and the closing wizard on a
// posted month: what each shows and stores.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <QKeyEvent>
#include <QtTest/QTest>

#include "ReconFixture.h"
#include "support/MessageRecorder.h"
#include "posting/ui/frmDZErrMsg.h"
#include "periodend/ui/frmJZGuide.h"
#include "periodend/ui/frmSSPH.h"

namespace {

// Renders the widget to an image in the directory named by GL_ARTIFACTS. The result of save() is
// not checked, so a picture that can't be written does not fail the test.
void Snap(QWidget& w, const QString& name) {
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name);
}

// A table cell that was never given an item returns null from item(), which reads here as empty
// text. Comparing with QString() thus covers both unset and blank cells.
QString Cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }

using PeriodWindowTest = ReconTest;

TEST_P(PeriodWindowTest, ReconcilingMarkedMonthsRecordsTheirResultsAndListsTheDifferences) {
  AddMonth(1);
  Post(1);
  // The supplier's auxiliary rows lost: a credit account, shown positive.
  conn().Execute(QStringLiteral("DELETE FROM GL_accass WHERE ccode = '2202' AND iperiod = 1"));
  frmSSPH w(Env());
  EXPECT_FALSE(w.Button(QStringLiteral("compare"))->isEnabled());
  // ToggleMark takes the month number, while the grid counts rows from 0: month 1 is row 0 and
  // month 2 is row 1.
  w.ToggleMark(1);
  w.ToggleMark(2);
  w.ToggleMark(2);  // twice: unmarked again
  EXPECT_EQ(w.MarkedCount(), 1);
  // Must hold before going on, because triggering a disabled action does nothing and the checks
  // after it would fail for the wrong reason.
  ASSERT_TRUE(w.Button(QStringLiteral("compare"))->isEnabled());
  w.Button(QStringLiteral("compare"))->trigger();
  EXPECT_EQ(Cell(w.Grid(), 0, 1), Env().LoginDate().LoginDate.toString(QStringLiteral("yyyy.MM.dd")));
  EXPECT_EQ(Cell(w.Grid(), 0, 2), QStringLiteral("错误"));
  // Month 2 was unmarked again, so the run must leave its result blank.
  EXPECT_EQ(Cell(w.Grid(), 1, 2), QString());
  EXPECT_TRUE(w.Button(QStringLiteral("display"))->isEnabled());
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT bpri_check FROM GL_mend WHERE iperiod = 1")).toInt(), 0);
  Snap(w, QStringLiteral("frmSSPH.png"));

  // The list gets only the environment and no pointer to w, so the differences reach it through
  // what the run stored.
  frmDZErrMsg list(Env());
  ASSERT_EQ(list.Grid()->rowCount(), 2);
  EXPECT_EQ(Cell(list.Grid(), 0, 0), QStringLiteral("总账--供应商往来账"));
  // Column 5 holds the ledger's 800 yuan, stored as 8000000 units, and column 6 the 0 left after
  // the auxiliary rows were deleted.
  EXPECT_EQ(Cell(list.Grid(), 0, 5), QStringLiteral("800"));
  EXPECT_EQ(Cell(list.Grid(), 0, 6), QStringLiteral("0"));
  EXPECT_EQ(Cell(list.Grid(), 1, 4), QStringLiteral("天津钢材供应公司"));
  Snap(list, QStringLiteral("frmDZErrMsg.png"));

  // Mended, the month reconciles and the list empties.
  conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, csup_id, iperiod, cbegind_c, mb, mc, cendd_c, me) "
                                "VALUES ('2202', '001', 1, '平', 0, 8000000, '贷', 8000000)"));
  // Month 1 is not marked again: its mark outlives a run, so the same button repeats the check.
  w.Button(QStringLiteral("compare"))->trigger();
  EXPECT_EQ(Cell(w.Grid(), 0, 2), QStringLiteral("正确"));
  EXPECT_FALSE(w.Button(QStringLiteral("display"))->isEnabled());
}

TEST_P(PeriodWindowTest, AFailingRunRestoresTheWindowAndSaysWhy) {
  AddMonth(1);
  Post(1);
  MessageRecorder said;
  frmSSPH w(Env());
  // The run fails on the missing table after it has started, so the window has to come back from
  // its running state by itself.
  conn().Execute(QStringLiteral("DROP TABLE gl_merror"));
  w.ToggleMark(1);
  w.Button(QStringLiteral("compare"))->trigger();
  EXPECT_FALSE(w.Running());
  EXPECT_TRUE(w.Button(QStringLiteral("compare"))->isEnabled());
  EXPECT_TRUE(w.Grid()->isEnabled());
  ASSERT_EQ(said.shown.size(), 1);
  // Only the start of the message is compared; the reason that follows is left open.
  EXPECT_TRUE(said.shown[0].text.startsWith(QStringLiteral("对账失败：")));
}

TEST_P(PeriodWindowTest, CtrlHShowsAndHidesTheUndoOfPostingInTheMainMenu) {
  MessageRecorder said;
  QWidget main;
  auto* undo = new QAction(QStringLiteral("恢复记账前状态(&U)"), &main);
  // frmSSPH is given no pointer to this menu, so the action has to be found by its object name.
  undo->setObjectName(QStringLiteral("barHFJZ"));
  undo->setVisible(false);
  main.show();
  frmSSPH w(Env());
  // Only a release is sent, with no press before it: the shortcut acts when the key comes up.
  QTest::keyRelease(&w, Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(undo->isVisible());
  QTest::keyRelease(&w, Qt::Key_H, Qt::ControlModifier);
  EXPECT_FALSE(undo->isVisible());
  EXPECT_EQ(said.Texts(), (QStringList{QStringLiteral("恢复记账前状态功能已被激活。"),
                                       QStringLiteral("恢复记账前状态功能已被隐藏。")}));
}

TEST_P(PeriodWindowTest, TheWizardClosesTheFirstOpenMonthAndTheSupervisorReopensIt) {
  AddMonth(1);
  Post(1);
  QString typed;
  {
    frmJZGuide wizard(Env(), nullptr, [&](const QString& t) { return t == set_->supervisor().password; });
    EXPECT_EQ(wizard.ChosenMonth(), 1);
    EXPECT_EQ(Cell(wizard.MonthGrid(), 0, 0), QStringLiteral(">>"));
    EXPECT_EQ(wizard.PageText(0)->text(), QStringLiteral("2025年01月"));
    // The step list (it was missing): the current step stands out.
    const auto steps = [&wizard] {
      // Puts brackets around each bold caption, so one string comparison checks the captions,
      // their order and that exactly one of them stands out.
      QStringList out;
      for (int i = 0; i < frmJZGuide::kSteps; ++i)
        out << (wizard.StepCaption(i)->font().bold() ? QStringLiteral("[%1]") : QStringLiteral("%1"))
                   .arg(wizard.StepCaption(i)->text());
      return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(steps(), QStringLiteral("[开始结账] 核对账簿 月度工作报告 完成结账"));
    Snap(wizard, QStringLiteral("frmJZGuide_month.png"));
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 1);
    wizard.Next();  // 对账: the work check
    EXPECT_EQ(wizard.StepState(0)->text(), QStringLiteral("Y"));
    EXPECT_TRUE(wizard.Report().passed);
    // A clean check has no error list to show.
    EXPECT_FALSE(wizard.ErrorsButton()->isEnabled());
    // The check took a Next of its own, so the report page is reached by the third Next, not the
    // second.
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 2);
    EXPECT_EQ(steps(), QStringLiteral("开始结账 核对账簿 [月度工作报告] 完成结账"));
    EXPECT_GT(wizard.ReportGrid()->rowCount(), 5);
    Snap(wizard, QStringLiteral("frmJZGuide_report.png"));
    wizard.Next();
    ASSERT_EQ(wizard.Page(), 3);
    EXPECT_TRUE(wizard.PageText(3)->text().contains(QStringLiteral("可以结账")));
    EXPECT_TRUE(wizard.FinishButton()->isEnabled());
    wizard.Finish();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
  }
  // Read from the database, since the dialog's Accepted result alone does not prove that the month
  // was stored as closed.
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT bflag FROM GL_mend WHERE iperiod = 1")).toInt(), 1);

  frmJZGuide again(Env(), nullptr, [&](const QString& t) { return t == set_->supervisor().password; });
  EXPECT_EQ(again.ChosenMonth(), 2);
  // The new wizard proposes month 2, the first open one; the undo applies to the last closed
  // month, so month 1 is chosen by hand.
  again.ChooseMonth(1);
  // Answers in place of a password prompt. What it returns goes to the check passed to the
  // constructor, and `cancelled` is set to false so that the undo goes on.
  again.AskPassword = [&](bool* cancelled) {
    *cancelled = false;
    return set_->supervisor().password;
  };
  again.UndoClose();
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT bflag FROM GL_mend WHERE iperiod = 1")).toInt(), 0);
  // The undo also refreshes the grid: the marker is back on month 1 and its closed column is
  // blank.
  EXPECT_EQ(Cell(again.MonthGrid(), 0, 0), QStringLiteral(">>"));
  EXPECT_EQ(Cell(again.MonthGrid(), 0, 2), QString());
}

TEST_P(PeriodWindowTest, AMonthWithAnUnpostedVoucherEndsOnTheRefusalPage) {
  AddMonth(1);
  Post(1);
  // Added after Post(), so this voucher stays unposted and the work check must fail.
  AddVoucher(1, QStringLiteral("付"), {{.code = QStringLiteral("660202"), .md = 10, .dept = QStringLiteral("02")},
                                       {.code = QStringLiteral("1001"), .mc = 10}});
  // No undo is tried here, so the password check is left empty.
  frmJZGuide wizard(Env(), nullptr, {});
  wizard.Next();
  wizard.Next();
  wizard.Next();
  wizard.Next();
  // The same four steps that end on page 3 for a passed check end on page 4 for a failed one.
  ASSERT_EQ(wizard.Page(), 4);
  EXPECT_EQ(wizard.PageText(4)->text(), QStringLiteral("2025年01月未通过工作检查，不可以结账！"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PeriodWindowTest, kTestEngines, TestEngineName);

}  // namespace
