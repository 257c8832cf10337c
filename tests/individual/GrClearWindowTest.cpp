// The clearing window opened by a drill: its rows, the tick by hand, the
// automatic clearing from the window, the balance check; and the refusals
// of its condition dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "GrClearFixture.h"
#include "bookframe/LedgerWindows.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlCond.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "individual/ui/frmGrQlOpen.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "support/ClearingWalk.h"
#include "support/ExportUi.h"
#include "support/GridText.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

// The screenshot path and the grid's shown rows of the department window tests.
using gridtext::Artifact;
QString Shown(const ReVivo* g) { return QString::fromStdString(gridtext::Shown(g)); }

// Opens the clearing window through the LedgerWindows registry, the way a drill from another book
// does, and keeps hold of it so that TearDown can remove it whichever way the test ended.
class GrClearWindowTest : public GrClearFixture {
 protected:
  // Returns null when no visible clearing window is found afterwards, so callers assert on the
  // result before using it. The month goes in as m2, the last month of the lines to show.
  frmGRWLLQ* OpenDrill(const QString& code = QStringLiteral("122101"), int month = 12) {
    individual::RegisterIndividualClearingWindows([this] { return &Env(); }, {});
    RecordingReporter reporter;
    // EXPECT and not ASSERT, because an ASSERT cannot leave a function that returns a value. Open
    // answers true even when the window's first load fails; the null return is what tells that
    // case.
    EXPECT_TRUE(LedgerWindows::Open(QStringLiteral("个人往来清理"),
                                    {{QStringLiteral("SelKmCode"), code},
                                     {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                     {QStringLiteral("SelGrCode"), QStringLiteral("001")},
                                     {QStringLiteral("m2"), month}},
                                    reporter));
    // Open hands back no window, so it is looked up among the top-level widgets. A window that has
    // closed but is not yet deleted is still in that list, hence the isHidden test.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmGRWLLQ*>(w); f && !f->isHidden()) return window_ = f;
    return nullptr;
  }
  // The window goes first, while the environment it works on still stands. The registered opener
  // captures this fixture, so it must leave the registry before the fixture is gone.
  void TearDown() override {
    if (window_) delete window_.data();
    LedgerWindows::Unregister(QStringLiteral("个人往来清理"));
    GrClearFixture::TearDown();
  }
  // Turns null by itself when the window is destroyed, so TearDown does not delete twice and a
  // test can check that the window is really gone.
  QPointer<frmGRWLLQ> window_;
};

TEST_P(GrClearWindowTest, ADrillOpensThePersonsLinesWithTotalsAndTicksByHand) {
  // Amounts are in fen: 150000 shows as 1,500.00. The third line carries a clearing mark already
  // and the fourth belongs to another person, so two lines and their total remain to be shown.
  Line({.period = 1, .day = 5, .debitFen = 150000, .bill = "J1", .digest = "出差借款"});
  Line({.period = 2, .day = 6, .creditFen = 100000, .digest = "报销"});
  Line({.period = 2, .day = 9, .creditFen = 50000, .digest = "还款", .mark = 2});
  Line({.period = 3, .creditFen = 1, .person = "002"});
  frmGRWLLQ* w = OpenDrill();
  ASSERT_NE(w, nullptr);
  // Cleared lines are hidden unless asked for: the third line is not shown.
  EXPECT_EQ(Shown(w->Grid()), QStringLiteral("2025.01.05|付-0001|出差借款_J1|1,500.00||\n"
                                             "2025.02.06|付-0001|报销||1,000.00|\n"
                                             "||合计|1,500.00|1,000.00|"));
  EXPECT_EQ(w->PersonPicker()->currentText(), QStringLiteral("张三"));
  // A width of 0 hides the column but keeps it in the grid, so the column constants go on naming
  // the same columns.
  EXPECT_EQ(w->Grid()->ColWidth(frmGRWLLQ::kDebitF), 0);

  // Rows 0 and 1 are headings and row 2 is the loan, so row 3 is the credit of 1,000.00.
  w->TickRow(3);
  EXPECT_EQ(w->Grid()->TextMatrix(3, frmGRWLLQ::kMark), QStringLiteral("Y"));
  EXPECT_EQ(w->Grid()->CellBackColor(3, 1), QColor(0, 255, 255));
  // The tick is in the database as soon as TickRow returns, with no separate save. Taking it off
  // further down puts NULL back, not 0.
  EXPECT_EQ(
      conn().Scalar(QStringLiteral("SELECT iflagperson FROM GL_accvouch WHERE cdigest = '报销'")).toInt(),
      14);

  {
    // Ticked: only the credit of 1,000.00.
    auto watch = WhenRefShows([](QWidget* dlg) { dlg->close(); });
    // Unequal sums open a dialog, which the watch set up beforehand closes; equal sums give a
    // plain message instead. The hidden cleared credit of 500.00 is not counted, or the credit
    // would be 1,500.00.
    const GrClear::CheckSums sums = w->CheckBalance();
    EXPECT_TRUE(watch->shown);
    EXPECT_EQ(sums.credit, Money::FromYuan(1000));
    EXPECT_EQ(sums.debit, Money());
  }
  w->show();
  w->resize(1000, 400);
  QApplication::processEvents();
  w->grab().save(Artifact(QStringLiteral("individual_clearing.png")));

  w->TickRow(3);  // and off again
  EXPECT_EQ(w->Grid()->TextMatrix(3, frmGRWLLQ::kMark), QString());
  EXPECT_TRUE(
      conn().Scalar(QStringLiteral("SELECT iflagperson FROM GL_accvouch WHERE cdigest = '报销'")).isNull());
  {
    // With the tick gone both sums are zero, and zero against zero counts as balanced.
    MessageRecorder messages;
    w->CheckBalance();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("往来两清检查平衡")});
  }
}

// The window keeps its condition dialog whatever happens to the window it
// was opened from: the opener going first leaves the window whole.
TEST_P(GrClearWindowTest, TheOpenerGoingFirstLeavesTheWindowItsDialog) {
  Line({.period = 1, .day = 5, .debitFen = 150000, .digest = "出差借款"});
  individual::RegisterIndividualClearingWindows([this] { return &Env(); }, {});
  // A plain pointer, since the test itself deletes the opener while the window is still open.
  // OpenDrill is not used here because it passes no opener.
  auto* owner = new QWidget;
  RecordingReporter reporter;
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("个人往来清理"),
                                  {{QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                   {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                   {QStringLiteral("SelGrCode"), QStringLiteral("001")}},
                                  reporter, owner));
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmGRWLLQ*>(w); f && !f->isHidden()) window_ = f;
  ASSERT_TRUE(window_);
  delete owner;
  ASSERT_TRUE(window_);
  // Found as a child of the window, the dialog lives as long as the window does and not as long as
  // the opener.
  EXPECT_NE(window_->findChild<frmGRWLLQTJ*>(), nullptr);
  delete window_.data();
}

TEST_P(GrClearWindowTest, AutomaticClearingFromTheWindowReloadsItsLines) {
  // The debit of 100.00 equals the credits of 60.00 and 40.00, so the three lines clear together.
  // Month 6 for the drill takes in the last of them, in period 4.
  Line({.period = 1, .debitFen = 10000});
  Line({.period = 2, .creditFen = 6000});
  Line({.period = 4, .creditFen = 4000});
  frmGRWLLQ* w = OpenDrill(QStringLiteral("122101"), 6);
  ASSERT_NE(w, nullptr);
  // Set up before rAutoCheck, because the result dialog is answered while that call is still
  // running.
  auto watch = WhenShows<frmZDGDResult>([](frmZDGDResult* dlg) {
    auto* result = dlg;
    EXPECT_EQ(result->MSGrid1->rowCount(), 1);
    EXPECT_EQ(result->MSGrid1->item(0, 0)->text(), QStringLiteral("122101(备用金)"));
    EXPECT_EQ(result->MSGrid1->item(0, 2)->text(), QStringLiteral("张三"));
    EXPECT_EQ(result->MSGrid1->item(0, 5)->text(), QStringLiteral("3"));
    result->grab().save(Artifact(QStringLiteral("individual_clearing_result.png")));
    dlg->close();
  });
  w->rAutoCheck();
  // Without this check a dialog that never came up would pass unnoticed, as the expectations
  // inside the callback would simply not run.
  EXPECT_TRUE(watch->shown);
  // The cleared lines leave the list of open lines: no line and no total row.
  EXPECT_EQ(w->Grid()->Rows(), 2);
  // Automatic clearing writes 4 where a tick by hand writes 14, so the count takes in lines
  // cleared by this run alone.
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflagperson = 4")).toInt(),
            3);
}

TEST_P(GrClearWindowTest, TheVoucherDrillTakesTheRowsOwnKeysAndNothingFromTheTotalOrAnOpeningLine) {
  Line({.period = 0, .debitFen = 100, .digest = "年初"});
  Line({.period = 2, .day = 3, .creditFen = 100, .sign = "收"});
  Line({.period = 2, .day = 4, .creditFen = 100, .sign = "收"});
  QList<QVariantMap> opened;
  // Stands in for the voucher window and just records the arguments each drill passes.
  LedgerWindows::Register(LedgerWindows::kVoucher,
                          [&opened](const QVariantMap& args, QObject*) { opened << args; });
  frmGRWLLQ* w = OpenDrill();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Grid()->Rows(), 6);  // three lines and the total
  // Row 2 is the opening line of period 0, row 4 the second 收 voucher and row 5 the total. Of the
  // three drills, the one from row 4 is expected to open something.
  for (int row : {2, 4, 5}) {
    w->Grid()->SetRow(row);
    w->rDrillPZ();
  }
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
  ASSERT_EQ(opened.size(), 1);
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(opened[0]);
  EXPECT_EQ(keys.csign, QStringLiteral("收"));
  // The two 收 vouchers differ in number, so 2 shows that the keys came from the chosen row and not
  // from the first voucher of that sign.
  EXPECT_EQ(keys.inoId, 2);
  EXPECT_EQ(keys.iperiod, 2);
  EXPECT_EQ(keys.ibook, 1);
}

TEST_P(GrClearWindowTest, AFirstLoadThatFailsIsShownAndLeavesNoWindow) {
  Line({.debitFen = 100});
  // Renaming the column the clearing marks are read from makes the window's first query fail while
  // the rest of the set stays usable.
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME COLUMN iflagperson TO iflagperson_gone"));
  MessageRecorder messages;
  EXPECT_EQ(OpenDrill(), nullptr);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("读取两清数据失败")))
      << messages.shown[0].text.toStdString();
  QApplication::processEvents();  // the closed window goes
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<frmGRWLLQ*>(w), nullptr);
}

TEST_P(GrClearWindowTest, TheConditionRefusesWhatNamesNoOneAndFillsThePersonsDepartment) {
  struct Case {
    const char* dept;
    const char* person;
    const char* message;  // "" accepted
  };
  // Department 99 is refused before the person is looked at, and 02 is refused because 001 belongs
  // to 01. Codes and names are both accepted, and a person alone is enough: the department is then
  // filled in.
  const std::vector<Case> cases = {
      {"99", "001", "部门非法！"}, {"", "", "个人不能为空！"}, {"02", "001", "个人不属于该部门！"},
      {"", "999", "个人非法！"},   {"", "张三", ""},           {"行政部", "001", ""},
  };
  for (const Case& c : cases) {
    frmGRWLLQTJ dlg(Env());
    dlg.txtBm->setText(QString::fromUtf8(c.dept));
    dlg.txtPerson->setText(QString::fromUtf8(c.person));
    MessageRecorder messages;
    const bool ok = dlg.Check();
    const QString expected = QString::fromUtf8(c.message);
    EXPECT_EQ(ok, expected.isEmpty()) << c.dept << "/" << c.person;
    EXPECT_EQ(messages.Texts(), expected.isEmpty() ? QStringList() : QStringList{expected})
        << c.dept << "/" << c.person;
    if (ok) {
      EXPECT_EQ(dlg.Chosen().dept, QStringLiteral("01"));
      EXPECT_EQ(dlg.Chosen().person, QStringLiteral("001"));
      // An accepted entry is rewritten as the department's name, whether the box held a name or
      // nothing, while Chosen gives the codes.
      EXPECT_EQ(dlg.txtBm->text(), QStringLiteral("行政部"));
      EXPECT_EQ(dlg.Chosen().month, 12);
    }
  }
}

// A refusal puts the focus on the box at fault with its text selected, so
// that the next key typed replaces it.
TEST_P(GrClearWindowTest, ARefusedConditionSelectsTheBoxAtFault) {
  struct Case {
    const char* dept;
    const char* person;
    const char* box;
  };
  // With both boxes empty the focus goes to the person, since the department may be left out.
  const std::vector<Case> cases = {
      {"99", "001", "txtBm"}, {"", "", "txtPerson"}, {"02", "001", "txtPerson"}, {"", "999", "txtPerson"}};
  for (const Case& c : cases) {
    frmGRWLLQTJ dlg(Env());
    dlg.txtBm->setText(QString::fromUtf8(c.dept));
    dlg.txtPerson->setText(QString::fromUtf8(c.person));
    // Shown and active before Check runs, so that the focus moves as it would for a user.
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    MessageRecorder messages;
    EXPECT_FALSE(dlg.Check());
    auto* focus = qobject_cast<QLineEdit*>(dlg.focusWidget());
    ASSERT_NE(focus, nullptr) << c.box;
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.box));
    EXPECT_EQ(focus->selectedText(), focus->text()) << c.box;
  }
}

// Every command of the toolbar as a user gives it, each dialog answered as
// a user would: 查询, 勾对 and 返回, 检查, 取消 back to the first month with
// its question, 预览, 退出.
TEST_P(GrClearWindowTest, EveryToolbarCommandDoesItsPartFromTheButton) {
  Line({.period = 1, .debitFen = 10000, .digest = "借款"});
  Line({.period = 2, .creditFen = 6000, .digest = "报销"});
  Line({.period = 4, .creditFen = 4000, .digest = "还款"});
  frmGRWLLQ* w = OpenDrill();
  ASSERT_NE(w, nullptr);

  {  // 查询: the cleared lines are asked for too.
    EXPECT_TRUE(PressAnswered(w, "search", [](QWidget* dlg) {
      auto* cond = qobject_cast<frmGRWLLQTJ*>(dlg);
      ASSERT_NE(cond, nullptr);
      // Needed by the steps after this one: nothing is cleared yet, but once 勾对 has run the lines
      // would otherwise leave the list and row 2 would have no mark to read.
      cond->chkLQ->setChecked(true);
      EXPECT_TRUE(ClickButton(dlg, QStringLiteral("确认")));
    }));
    EXPECT_EQ(w->Grid()->Rows(), 2 + 3 + 1);
  }
  {  // 勾对, and 返回 of its result.
    EXPECT_TRUE(PressAnswered(w, "auto", [](QWidget* dlg) {
      ASSERT_NE(qobject_cast<frmZDGDResult*>(dlg), nullptr);
      EXPECT_TRUE(ClickButton(dlg, QStringLiteral("返回")));
    }));
    EXPECT_EQ(AutoCleared(conn()), 3);
    EXPECT_EQ(w->Grid()->TextMatrix(2, frmGRWLLQ::kMark), QStringLiteral("○"));
  }
  {  // 检查: the ticked debits and credits agree.
    MessageRecorder messages;
    ToolOf(w, "check")->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("往来两清检查平衡")});
  }
  {  // 取消 back to the first month, the question answered 是.
    QStringList asked;
    // The comma expression notes the question and then answers true, which stands for 是.
    ZwMain::SetQuestionHook([&asked](const QString& text, const QString&) { return asked << text, true; });
    EXPECT_TRUE(PressAnswered(w, "unauto", [](QWidget* dlg) {
      ASSERT_NE(qobject_cast<frmGrUnGD*>(dlg), nullptr);
      EXPECT_TRUE(ClickButton(dlg, QStringLiteral("确定")));
    }));
    // The hook outlives this block and refers to the local list, so it is reset before the ASSERT
    // below can leave the test.
    ZwMain::SetQuestionHook({});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("将取消所有个人往来科目"))) << asked[0].toStdString();
    EXPECT_EQ(AutoCleared(conn()), 0);
    EXPECT_EQ(w->Grid()->TextMatrix(2, frmGRWLLQ::kMark), QString());
  }
  {  // 设置: the page setup of the clearing list's print, stored for its format.
    // Plays a user who changes the left margin and confirms; returning 1 accepts the page setup.
    struct SetupUi : ExportUi {
      int setups = 0;
      int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet& margins) override {
        ++setups;
        margins.left = 1230;
        return 1;
      }
    } ui;
    w->RTPrn1().SetUi(&ui);
    ToolOf(w, "setup")->trigger();
    w->RTPrn1().SetUi(nullptr);
    EXPECT_EQ(ui.setups, 1);
    const QStringList stored = Env().GetPrnSet(QStringLiteral("GLGrGd"));
    ASSERT_GE(stored.size(), 3) << stored.join(QLatin1Char('|')).toStdString();
    // The dialog's margins are in tenths of a millimetre and the stored ones in millimetres: 1230
    // becomes 123.
    EXPECT_EQ(stored[2], QStringLiteral("123")) << "the left margin, in millimetres";
  }
  // 预览 shows the list on one page.
  ExpectOnePagePreview(w, w->RTPrn1(), "preview",
                       Artifact(QStringLiteral("individual_clearing_walk_preview.png")));
  // 退出 closes the window.
  ToolOf(w, "exit")->trigger();
  // A deferred delete waits for the event loop to take control again, which does not happen inside
  // a test body, so it is delivered by hand before window_ is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window_);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrClearWindowTest, kTestEngines, TestEngineName);
