// The small shared windows: password prompt, input box, accounting calendar,
// wait box and window look-ups, row seek, calculator shortcut.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "bookframe/ui/frmQuickSeekRow.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainPass.h"
#include "outside/ui/ZwMainUi.h"
#include "outside/ui/frmInpt.h"
#include "outside/ui/frmKJYL.h"
#include "outside/ui/frmPass.h"
#include "test_dialogs_modal.h"
#include "test_lookups_env.h"

namespace {

// Drives the shared windows as a user would, with simulated clicks and key presses, then reads
// their public widgets and result flags. Where messages matter, a process-wide hook diverts them
// into a log, so a refusal can be checked by its text without a box blocking the run. Windows that
// run modally are answered by a watch, which has to be set before the call that opens them. Cases
// that need accounts, periods or operators take env and set from the ShellEnvTest fixture; the
// others build their windows directly.
std::string S(const QString& s) { return s.toStdString(); }

// Records the message boxes instead of showing them.
class MessageLog {
 public:
  // The hook keeps a raw pointer to this object, so a log must stay at one address while
  // installed. Declared before the dialogs in a test, it is destroyed after them and can still
  // take their last messages.
  MessageLog() {
    ZwMain::SetMessageHook([this](QMessageBox::Icon icon, const QString& text, const QString& caption) {
      texts << text;
      icons << icon;
      captions << caption;
    });
  }
  // Drops the captured pointer before the lists go away; left installed, a message in a later test
  // would write into a dead object.
  ~MessageLog() { ZwMain::SetMessageHook({}); }
  // The three lists grow together, one entry for each message, so the same index in each describes
  // the same box.
  QStringList texts;
  QList<QMessageBox::Icon> icons;
  QStringList captions;
};

// One call is one complete attempt: setText replaces what an earlier attempt left in the box, so
// entries do not run together.
void Enter(frmPass& dlg, const QString& typed) {
  dlg.Text1->setText(typed);
  QTest::mouseClick(dlg.Command1, Qt::LeftButton);
}

TEST(PasswordPrompt, ThirdWrongEntryRefusesTheFunction) {
  MessageLog log;
  frmPass dlg([](const QString& typed) { return typed == QLatin1String("Secret-1"); });
  dlg.show();
  Enter(dlg, QStringLiteral("wrong"));
  Enter(dlg, QStringLiteral("secret-1"));  // case counts
  EXPECT_TRUE(dlg.isVisible());            // a third attempt is still allowed
  Enter(dlg, QStringLiteral("again"));
  // The third failure closes the prompt by itself. IsPass stays false, which is how a caller tells
  // this from a success.
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_FALSE(dlg.IsPass);
  // The third failure gives the refusal text in place of the retry text, so three failures make
  // three messages, not four.
  EXPECT_EQ(log.texts,
            (QStringList{QStringLiteral("您的密码输错了,请重输。"), QStringLiteral("您的密码输错了,请重输。"),
                         QStringLiteral("您的密码已错误三次,拒绝功能执行!")}));
  EXPECT_EQ(log.icons.last(), QMessageBox::Critical);
  EXPECT_EQ(S(log.captions.last()), "提示信息");
}

TEST(PasswordPrompt, RightPasswordOnTheThirdTryAndCancelWithoutMessage) {
  MessageLog log;
  frmPass ok([](const QString& typed) { return typed == QLatin1String("pw"); });
  ok.show();
  Enter(ok, QStringLiteral("x"));
  Enter(ok, QStringLiteral("y"));
  Enter(ok, QStringLiteral("pw"));
  EXPECT_TRUE(ok.IsPass);
  // Only the two failures speak; success on the last allowed try adds nothing to the log.
  EXPECT_EQ(log.texts.size(), 2);

  frmPass cancelled([](const QString&) { return false; });
  cancelled.show();
  Enter(cancelled, QStringLiteral("x"));
  Enter(cancelled, QStringLiteral("y"));
  QTest::mouseClick(cancelled.Command2, Qt::LeftButton);
  EXPECT_FALSE(cancelled.IsPass);
  // The log serves both prompts: 2 texts from the first and 2 from this one make 4. Failures are
  // counted per dialog, otherwise the entries here would already have met the refusal.
  EXPECT_EQ(log.texts.size(), 4);  // no message for 取消

  frmPass noVerifier(nullptr);  // without a check nothing matches
  noVerifier.show();
  // The empty entry is tried because a missing check must not work like an empty password.
  Enter(noVerifier, QString());
  EXPECT_FALSE(noVerifier.IsPass);
}

using SessionPasswordTest = ShellEnvTest;

TEST_F(SessionPasswordTest, TheLoginObjectChecksTheStoredHashExactly) {
  LoginSession session;
  int result = 0;
  const QString user = set->supervisor().id;
  session.Login(QStringLiteral("GL"), user, set->portalToken(user), set->accId(),
                QString::number(set->year()), QStringLiteral("%1-03-15").arg(set->year()), QString(), result);
  // Login reports through its last argument, and -1 is success. After a failed login the password
  // checks below would mean nothing, so the test stops here and prints the session's own error
  // text.
  ASSERT_EQ(result, -1) << S(session.ErrDescription());
  // The verifier follows the live session: this same callable accepts the password now and refuses
  // it after Logoff, without being made again.
  const auto verify = ZwMain::SessionPasswordVerifier(session);
  const QString own = set->supervisor().password;
  EXPECT_TRUE(verify(own));
  // Flips the case of the password: one without small letters is lowered, any other is raised.
  // This needs a password with at least one letter, since digits alone would come out unchanged
  // and match.
  EXPECT_FALSE(verify(own.toUpper() == own ? own.toLower() : own.toUpper()));
  EXPECT_FALSE(verify(set->plain().password));  // another operator's password
  session.Logoff();
  EXPECT_FALSE(verify(own));  // nobody logged in: nothing matches

  MessageLog log;
  // Must be in place before AskPassword, which does not return until the prompt closes. Holding
  // the result in a local keeps the watch alive for that call.
  auto watch = WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<frmPass*>(w);
    ASSERT_NE(dlg, nullptr);
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
  });
  EXPECT_FALSE(ZwMain::AskPassword(nullptr, verify));
}

TEST(InputBox, ConfirmAndGiveUp) {
  // The give-up flag lives in the process environment's state.
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
  // A reference into the global environment, so it shows later changes of the flag without being
  // fetched again; it is dead after the reset at the end.
  const ProgramState& state = ZwMain::gLedgerEnv->State();
  frmInpt confirm;
  confirm.setWindowTitle(QStringLiteral("另存为"));
  confirm.Label1->setText(QStringLiteral("名称："));
  confirm.Text1->setMaxLength(4);
  confirm.show();
  // The length limit acts on typed keys: six are sent and the box keeps the first four, "abcd".
  QTest::keyClicks(confirm.Text1, QStringLiteral("abcdef"));
  QTest::mouseClick(confirm.Command1, Qt::LeftButton);
  EXPECT_TRUE(confirm.Succeeded);
  EXPECT_EQ(S(confirm.Text1->text()), "abcd");
  EXPECT_FALSE(state.inputCancel);

  frmInpt giveUp;
  giveUp.show();
  QTest::mouseClick(giveUp.Command2, Qt::LeftButton);
  EXPECT_FALSE(giveUp.Succeeded);
  // The outcome is kept twice, on the dialog and in the shared state, and the two have to agree:
  // confirming leaves this flag false, giving up sets it.
  EXPECT_TRUE(state.inputCancel);
  ZwMain::gLedgerEnv.reset();
}

using CalendarWindowTest = ShellEnvTest;

TEST_F(CalendarWindowTest, TwelvePeriodsWithTheirFirstAndLastDays) {
  frmKJYL dlg(env.get());
  EXPECT_EQ(S(dlg.windowTitle()), "会计日历");
  ASSERT_EQ(dlg.MsGrid1->rowCount(), 12);
  ASSERT_EQ(dlg.MsGrid1->columnCount(), 3);
  EXPECT_EQ(S(dlg.MsGrid1->horizontalHeaderItem(1)->text()), "开始日期");
  const QString y = QString::number(set->year());
  EXPECT_EQ(S(dlg.MsGrid1->item(0, 0)->text()), "01");
  EXPECT_EQ(S(dlg.MsGrid1->item(0, 1)->text()), S(y + QStringLiteral(".01.01")));
  // Row 1 is period 02 and column 2 its last day. The end of February is 28 or 29 depending on the
  // year, so the expected text comes from the environment's periods and not from a literal.
  EXPECT_EQ(S(dlg.MsGrid1->item(1, 2)->text()), S(env->DateToStr(env->Periods().PeriodDate(1, 1))));
  EXPECT_EQ(S(dlg.MsGrid1->item(11, 0)->text()), "12");
  EXPECT_EQ(S(dlg.MsGrid1->item(11, 2)->text()), S(y + QStringLiteral(".12.31")));
  // The cursor starts on the first period's start date, not on the period number in column 0.
  EXPECT_EQ(dlg.MsGrid1->currentRow(), 0);
  EXPECT_EQ(dlg.MsGrid1->currentColumn(), 1);
}

TEST(WaitBox, OneBoxForTwoCallsAndTheMainWindowLockedMeanwhile) {
  QMainWindow main;
  main.show();
  PubMod1::ShowWait(QStringLiteral("正在调入[选项],请稍候..."));
  // No HideWait stands between the two calls: the second must reuse the box and replace its text,
  // and a single HideWait must then undo both.
  PubMod1::ShowWait(QStringLiteral("正在调入[会计科目],请稍候..."));
  QWidget* box = PubMod1::WaitBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(S(box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text()), "正在调入[会计科目],请稍候...");
  EXPECT_FALSE(main.isEnabled());
  int boxes = 0;
  // Adds each comparison as 0 or 1. topLevelWidgets() lists hidden windows too, so a second box
  // that was created but never shown would also be counted.
  for (QWidget* w : QApplication::topLevelWidgets()) boxes += w->objectName() == QLatin1String("frmMessage");
  EXPECT_EQ(boxes, 1);
  PubMod1::HideWait();
  // The pointer is still read after HideWait, so hiding must not delete the box.
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(main.isEnabled());
  // Qt keeps override cursors on a stack and returns null here only when it is empty, so two
  // ShowWait calls must not leave a cursor behind after one HideWait.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WindowLookups, FormIsOpenAndShowFormByTag) {
  QWidget hidden;
  hidden.setWindowTitle(QStringLiteral("账簿"));
  QWidget other;
  other.setWindowTitle(QStringLiteral("Balance Sheet"));
  other.show();
  // This window was never shown; existing with the right caption is enough to count as open.
  EXPECT_TRUE(PubMod1::FormIsOpen(QStringLiteral("账簿")));
  // Captions match without regard to case but as a whole, so the one with "2" added below finds
  // nothing.
  EXPECT_TRUE(PubMod1::FormIsOpen(QStringLiteral("BALANCE sheet")));
  EXPECT_FALSE(PubMod1::FormIsOpen(QStringLiteral("账簿2")));

  QDialog tagged;
  tagged.setProperty("Tag", QStringLiteral("GL0305"));
  auto watch = WhenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  EXPECT_TRUE(PubMod1::ShowFormByTag(QStringLiteral("GL0305")));
  // Tags, unlike captions, are compared with their case: "gl0305" does not find "GL0305".
  EXPECT_FALSE(PubMod1::ShowFormByTag(QStringLiteral("gl0305")));
}

// A launcher's window found by its caption: one in a frame behind another
// comes to the front; a hidden window of its own (a condition window kept
// for its book) is not shown by it.
TEST(WindowLookups, FrontFormBringsAFrameNotAHiddenWindow) {
  QMainWindow main;
  auto* area = new QMdiArea(&main);
  main.setCentralWidget(area);
  main.show();
  const auto framed = [area](const QString& title) {
    auto* w = new QLabel(title);
    w->setWindowTitle(title);
    // The area wraps the label in a frame and takes ownership, so neither needs a delete. The
    // frame, not the label, is what the area lists and activates.
    QMdiSubWindow* frame = area->addSubWindow(w);
    frame->showMaximized();
    return frame;
  };
  QMdiSubWindow* ledger = framed(QStringLiteral("部门科目总账"));
  // This caption is contained in the first one, so the two frames can only be told apart reliably
  // by the whole caption.
  QMdiSubWindow* other = framed(QStringLiteral("总账"));
  // Makes sure the wanted frame starts out behind, or the checks after FrontForm would pass
  // without it doing anything.
  ASSERT_EQ(area->activeSubWindow(), other);
  EXPECT_TRUE(PubMod1::FrontForm(QStringLiteral("部门科目总账")));
  EXPECT_EQ(area->activeSubWindow(), ledger);
  // StackingOrder runs from bottom to top, so last() is the uppermost frame. Both frames are
  // maximized, and one that was active but lower in the stack would stay covered.
  EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), ledger);

  QDialog waiting;
  waiting.setWindowTitle(QStringLiteral("部门收支分析条件"));
  // The same hidden dialog is open for FormIsOpen and not found by FrontForm, so a true from the
  // first does not promise that the second will succeed.
  EXPECT_TRUE(PubMod1::FormIsOpen(QStringLiteral("部门收支分析条件")));
  EXPECT_FALSE(PubMod1::FrontForm(QStringLiteral("部门收支分析条件")));
  EXPECT_TRUE(waiting.isHidden());
  EXPECT_FALSE(PubMod1::FrontForm(QStringLiteral("无此窗口")));
}

using RowSeekWindowTest = ShellEnvTest;

// A ledger grid: key codes in column 1, a heading row first.
std::unique_ptr<QTableWidget> LedgerGrid(const QStringList& codes) {
  auto grid = std::make_unique<QTableWidget>(codes.size(), 2);
  // The table takes ownership of the items. Column 0 gets none, so item(r, 0) is null there.
  for (int r = 0; r < codes.size(); ++r) grid->setItem(r, 1, new QTableWidgetItem(codes[r]));
  grid->resize(300, 200);
  return grid;
}

TEST_F(RowSeekWindowTest, TypedNameFindsTheFirstVisibleRowOfItsCode) {
  auto grid = LedgerGrid({QStringLiteral("科目"), QStringLiteral("1001"), QStringLiteral("1122"),
                          QStringLiteral("1122"), QStringLiteral("1122")});
  grid->setRowHidden(2, true);
  grid->show();
  MessageLog log;
  frmQuickSeekRow dlg(env.get());
  // The dialog takes a plain pointer, so the grid is declared first and outlives it. iType chooses
  // what a typed text is looked up in: 1 finds accounts here, 2 finds departments in the next
  // test.
  dlg.Kvgrd = grid.get();
  dlg.iType = 1;
  dlg.iLine = 1;
  dlg.show();
  EXPECT_EQ(S(dlg.Label1->text()), "科目");
  dlg.Edit1->setFocus();
  QTest::keyClicks(dlg.Edit1, QStringLiteral("1122"));
  // Return resolves the entry: the box changes from the code to the account's name, while
  // FoundCode keeps "1122" for the comparison with the grid.
  QTest::keyClick(dlg.Edit1, Qt::Key_Return);
  EXPECT_EQ(S(dlg.Edit1->text()), "应收账款");
  EXPECT_EQ(S(dlg.FoundCode()), "1122");
  dlg.Search();
  EXPECT_TRUE(log.texts.isEmpty());
  EXPECT_EQ(grid->currentRow(), 3);  // row 2 is hidden
  // A hit closes the dialog as accepted; a miss, as in the next test, leaves it open for another
  // try.
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(RowSeekWindowTest, UnknownTextOrCodeNotInTheGridIsReported) {
  auto grid = LedgerGrid({QStringLiteral("1001"), QStringLiteral("1122")});
  MessageLog log;
  frmQuickSeekRow dlg(env.get());
  dlg.Kvgrd = grid.get();
  dlg.iType = 2;
  dlg.iLine = 1;
  dlg.show();
  dlg.Edit1->setText(QStringLiteral("没有的部门"));
  // setText sends no Return key, so the lookup is started by hand.
  dlg.CheckEdit();
  EXPECT_EQ(S(dlg.Edit1->text()), "没有的部门");  // the typed text stays
  dlg.Search();
  dlg.Edit1->setText(QStringLiteral("行政部"));
  dlg.CheckEdit();
  EXPECT_EQ(S(dlg.FoundCode()), "01");
  // 行政部 is a known department, but its code 01 is neither 1001 nor 1122. A resolved name that is
  // missing from the grid therefore ends in the same message as an unknown one.
  dlg.Search();
  EXPECT_EQ(log.texts, (QStringList{QStringLiteral("没有找到该记录！"), QStringLiteral("没有找到该记录！")}));
  EXPECT_TRUE(dlg.isVisible());
  // After a miss the whole text is selected, so the next key typed replaces it.
  EXPECT_EQ(dlg.Edit1->selectedText(), dlg.Edit1->text());
}

TEST(PadShortcuts, F9OpensTheCalculatorFromAnyWindow) {
  QMainWindow main;
  ZwMain::InstallPadShortcuts(&main);
  main.show();
  QWidget child;
  child.show();
  // The child has no parent and the shortcuts were installed on main alone, so F9 must work across
  // the application. Shortcuts depend on the active window, which is therefore set by hand and not
  // left to the window system.
  QApplication::setActiveWindow(&child);
  QString seen;
  auto watch = WhenModalShows([&seen](QWidget* w) {
    seen = w->windowTitle();
    // Closing the calculator ends its modal loop; until then keyClick below would not return.
    w->close();
  });
  QTest::keyClick(&child, Qt::Key_F9);
  EXPECT_EQ(S(seen), "计算器");
}

}  // namespace

namespace {

// Pictures of the small windows for a reviewer (GL_ARTIFACTS).
TEST_F(CalendarWindowTest, PicturesOfTheSmallWindowsForReview) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS");
  // GTEST_SKIP leaves the test at once, so without the variable no folder or picture is made.
  if (dir.isEmpty()) GTEST_SKIP() << "GL_ARTIFACTS not set";
  QDir().mkpath(dir);
  frmKJYL calendar(env.get());
  // The prompt has no verifier and the row seek below no grid: both are only drawn, never
  // submitted or searched.
  frmPass pass(nullptr);
  frmQuickSeekRow seek(env.get());
  seek.iType = 2;
  frmInpt input;
  input.setWindowTitle(QStringLiteral("输入"));
  input.Label1->setText(QStringLiteral("请输入名称："));
  const std::pair<QWidget*, const char*> windows[] = {{&calendar, "shell_frmKJYL.png"},
                                                      {&pass, "shell_frmPass.png"},
                                                      {&seek, "shell_frmQuickSeekRow.png"},
                                                      {&input, "shell_frmInpt.png"}};
  for (const auto& [w, file] : windows) {
    w->show();
    const QString path = dir + QLatin1Char('/') + QLatin1String(file);
    EXPECT_TRUE(w->grab().save(path)) << file;
    EXPECT_TRUE(QFile::exists(path));
  }
}

}  // namespace
