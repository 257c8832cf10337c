// Start-up of a ledger program: login through the portal fields or the
// prompt, binding, the failures that end the start, re-login and shutdown,
// single instance and the date-format check.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainStart.h"
#include "shell/ui/frmBG2000.h"
#include "shell/ui/frmMain.h"
#include "shell_start_support.h"
#include "support/TestAccountSet.h"

namespace {

// A child window that refuses to close while `refuse` is set.
class StubbornWindow : public QWidget {
 public:
  // Set by default; OpenChild overwrites it before the window is shown, and a test may change it
  // while the window is open.
  bool refuse = true;

 protected:
  // An ignored close event makes QWidget::close() return false. The MDI sub-window around this
  // widget closes its inner widget first, so the refusal keeps the sub-window open as well.
  void closeEvent(QCloseEvent* e) override {
    if (refuse)
      e->ignore();
    else
      e->accept();
  }
};

// Gives each test a fresh account set, a scripted login prompt, a message recorder and a main
// window. Members are destroyed in reverse order, so the window goes first, while the prompt it
// was given by address and the account set still exist.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build names are static and other tests in the file set different ones, so each test sets
    // its own before it starts.
    ZwMain::SetBuild("ZW", "GL", QStringLiteral("总账"));
    main.SetPrompt(&prompt);
    set.withGrant(set.plain().id, "GL0201");  // a right of the ledger, so that the plain operator may log in
  }
  // The environment and the login are globals that outlive the fixture. They are released here,
  // environment first, before the destructors of the members take the window and the account set
  // away.
  void TearDown() override {
    ZwMain::gLedgerEnv.reset();
    ZwMain::gLoginSession.reset();
  }

  // The business date is 10 March of the set's year, which is why a dialog login to the 2025 set
  // shows 2025-03-10 in the status bar.
  LoginAnswer Answer(const TestAccountSet::Operator& who, const QString& password) {
    return {who.id, password, set.accId(), set.year(), QDate(set.year(), 3, 10)};
  }

  TestAccountSet set = TestAccountSet::Create();
  ScriptedPrompt prompt;
  MessageRecorder messages;
  frmMain main;
};

// One command line, the six fields the login must receive from it, and whether the dialog has to
// be asked because the line was not accepted.
struct PortalCase {
  const char* commandLine;
  QStringList fields;
  bool promptAsked;
};

TEST_F(StartupTest, PortalFieldsOrTheDialogReachTheLogin) {
  const QStringList none(6, QString());
  // Five tabs between the braces make six fields, and an empty field keeps its place:
  // "a\t\tc\t\t\tf" gives a, empty, c, empty, empty, f. A line that breaks the pattern gives no
  // partial result; all six fields arrive empty and the prompt is asked.
  const QList<PortalCase> cases{
      {"glmain -L{a\tb\tc\td\te\tf}", {"a", "b", "c", "d", "e", "f"}, false},
      {"glmain -L{a\t\tc\t\t\tf}", {"a", "", "c", "", "", "f"}, false},
      {"glmain -L{a\tb\tc\td\te}", none, true},     // four tabs
      {"glmain -L{a\tb\tc\td\te\tf", none, true},   // no closing brace
      {"glmain -l{a\tb\tc\td\te\tf}", none, true},  // marker in lower case
  };
  for (const PortalCase& c : cases) {
    frmMain window;
    window.SetPrompt(&prompt);
    QStringList seen;
    // Sits between the window and the session: it notes the fields as parsed, then passes them on
    // unchanged to the real login, so that what follows a failed login still runs.
    window.SetLoginFn([&](LoginSession& s, const QString& sub, const frmMain::PortalFields& f) {
      seen = QStringList(f.begin(), f.end());
      int result = 0;
      s.Login(sub, f[0], f[1], f[2], f[3], f[4], f[5], result);
      return result;
    });
    // The prompt is shared by all cases and its count adds up, so it is zeroed to judge each
    // command line alone.
    prompt.asked = 0;
    window.Load(QString::fromUtf8(c.commandLine));
    EXPECT_EQ(seen, c.fields) << c.commandLine;
    EXPECT_EQ(prompt.asked > 0, c.promptAsked) << c.commandLine;
    EXPECT_TRUE(ZwMain::gLoginFailed) << c.commandLine;
  }
}

// No answer is scripted, which the prompt treats as a cancelled dialog. A cancel is not an error:
// the start fails with the flag set, but without a message and without showing the window.
TEST_F(StartupTest, CancelledLoginEndsQuietlyAndLogsOff) {
  EXPECT_FALSE(ZwMain::StartMainWindow(main, "glmain"));
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_TRUE(ZwMain::gLoginFailed);
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.Texts().join("|").toStdString();
  EXPECT_FALSE(main.isVisible());
}

TEST_F(StartupTest, WrongPasswordShowsTheLoginTextOnceAndFails) {
  // The second answer would succeed. That the start still fails after one question shows that a
  // wrong password is not retried here, unlike in Relogin.
  prompt.answers = {Answer(set.supervisor(), "not-the-password"),
                    Answer(set.supervisor(), set.supervisor().password)};
  EXPECT_FALSE(ZwMain::StartMainWindow(main, "glmain"));
  EXPECT_EQ(prompt.asked, 1);  // no second attempt at start-up
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("口令不对(103)。"));
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("提示信息"));
  EXPECT_EQ(messages.shown[0].icon, QMessageBox::Critical);
  // The session object outlives the failed start, so it can be asked for its state; it just holds
  // no login.
  EXPECT_FALSE(ZwMain::gLoginSession->IsLoggedIn());
}

TEST_F(StartupTest, LoginObjectThatCannotBeMadeEndsTheStart) {
  // The factory throws in place of returning a session. Load has to catch this itself and turn it
  // into the failure flag and one message; an exception that escaped would end the test.
  main.SetSessionFactory(
      []() -> std::unique_ptr<LoginSession> { throw std::runtime_error("not installed"); });
  main.Load("glmain");
  EXPECT_TRUE(ZwMain::gLoginFailed);
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("系统注册失败,请稍后再试。")});
}

TEST_F(StartupTest, IndustryMismatchEndsTheStartWithItsMessage) {
  // Gives one account a category that does not exist. The password is right, so the start gets
  // past the login and fails only on comparing the categories with the set.
  set.acc().Execute("UPDATE code SET cclass=? WHERE ccode='1001'", {QStringLiteral("不存在的类别")});
  prompt.answers = {Answer(set.supervisor(), set.supervisor().password)};
  EXPECT_FALSE(ZwMain::StartMainWindow(main, "glmain"));
  EXPECT_EQ(messages.Texts(),
            QStringList{QStringLiteral("此账套的行业性质与科目设置中的科目分类不符,请调整")});
}

TEST_F(StartupTest, DialogLoginBindsTheAccountSetAndFillsTheStatusBar) {
  prompt.answers = {Answer(set.supervisor(), set.supervisor().password)};
  ASSERT_TRUE(ZwMain::StartMainWindow(main, "glmain"));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.Texts().join("|").toStdString();
  EXPECT_FALSE(ZwMain::gLoginFailed);
  ASSERT_TRUE(ZwMain::gLedgerEnv && ZwMain::gLedgerEnv->IsBound());
  EXPECT_EQ(main.windowTitle(), QStringLiteral("总账V1.0"));
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.PanelText(1), QStringLiteral("账套：[999]测试账套"));
  // The supervisor's name carries a suffix in brackets; the plain operator's panel in the portal
  // test shows the name alone.
  EXPECT_EQ(main.PanelText(2), QStringLiteral("操作员：主管(账套主管)"));
  EXPECT_EQ(main.PanelText(3), QStringLiteral("业务日期：2025-03-10"));
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  if (!artifacts.isEmpty() && QDir().mkpath(artifacts)) {
    main.resize(960, 640);
    main.grab().save(QDir(artifacts).filePath("glmain-after-login.png"));
  }
  // The paper-size rows of this release are in place after the load.
  EXPECT_EQ(set.acc()
                .Scalar("SELECT cValue FROM AccInformation WHERE cSysID='GL' AND cName='cY5SelfDefineSize'")
                .toString(),
            "3830,2930");
}

TEST_F(StartupTest, PortalTokenLogsInWithoutTheDialog) {
  // The fields are operator, token, account set, year, date and an empty sixth, since the last tab
  // is followed at once by the brace. The year is a number and needs its own arg() call, which
  // fills the one place left, %4.
  const QString line = QStringLiteral("glmain -L{%1\t%2\t%3\t%4\t2025-02-03\t}")
                           .arg(set.plain().id, set.portalToken(set.plain().id), set.accId())
                           .arg(set.year());
  ASSERT_TRUE(ZwMain::StartMainWindow(main, line)) << messages.Texts().join("|").toStdString();
  EXPECT_EQ(prompt.asked, 0);
  EXPECT_EQ(main.PanelText(2), QStringLiteral("操作员：会计"));
  // The date differs from the 10 March of the dialog answers, so the panel shows that the portal's
  // date was used.
  EXPECT_EQ(main.PanelText(3), QStringLiteral("业务日期：2025-02-03"));
}

TEST_F(StartupTest, LoadReadsThePaperFamilyAndTheSpecialReportOption) {
  // The cast compares the ids as numbers. With these rows gone before the load, the sizes of 3720
  // by 2540 expected below must hold for a set that starts without them.
  set.acc().Execute("DELETE FROM AccInformation WHERE cSysID='GL' AND CAST(cID AS INTEGER) IN (93,94,95)");
  // The form name is turned into a number, here 6, and the option text "2.0" must be read as the
  // whole number 2.
  set.withOption("GL", "sTDBM", QStringLiteral("岚禾Y5非连续套打")).withOption("GL", "iZBMsg", "2.0");
  prompt.answers = {Answer(set.supervisor(), set.supervisor().password)};
  main.Load("glmain");
  ASSERT_FALSE(ZwMain::gLoginFailed);
  const ProgramState& state = ZwMain::gLedgerEnv->State();
  EXPECT_EQ(state.tdFormat, 6);
  EXPECT_EQ(state.selfDef2Height, 3720);
  EXPECT_EQ(state.selfDef2Width, 2540);
  EXPECT_EQ(ZwMain::gZBMsg, 2);

  set.acc().Execute("DELETE FROM AccInformation WHERE cName='iZBMsg'");
  set.withOption("GL", "sTDBM", QStringLiteral("岚禾6.0连续套打"));
  // With the row deleted the option falls back to 0 and does not keep the 2 from the earlier load.
  main.LoadZBMsg();
  EXPECT_EQ(ZwMain::gZBMsg, 0);
  // The form name was changed after the load, so getting 7 here, not the 6 held in the state,
  // shows that the account set is read again.
  EXPECT_EQ(ZwMain::GetTdFormat(*ZwMain::gLedgerEnv), 7);
}

// The SQLite file's change counter (header bytes 24..27), with every commit
// checkpointed into the file first.
QByteArray ChangeCounter(TestAccountSet& set) {
  set.acc().Scalar("PRAGMA wal_checkpoint(TRUNCATE)");
  QFile f(set.accountDbPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Reads the first 28 bytes and drops 24, which leaves the four counter bytes as eight hex
  // digits.
  return f.read(28).mid(24).toHex();
}

// The first start brings the set up to this release; the next one, of the
// same program on the same set, only reads it.
TEST_F(StartupTest, ASecondStartOfTheSameAccountSetWritesNothingToIt) {
  prompt.answers = {Answer(set.supervisor(), set.supervisor().password)};
  ASSERT_TRUE(ZwMain::StartMainWindow(main, "glmain"));
  // The window, environment and login of the first start go away before the readings are taken.
  // What closing may write is then not counted against the second start, which has to open
  // everything anew.
  main.close();
  ZwMain::gLedgerEnv.reset();
  ZwMain::gLoginSession.reset();
  const QByteArray counter = ChangeCounter(set);
  // SQLite changes this value for a connection only when another connection commits. Read through
  // the test's own connection, it therefore reveals a commit made by the program; both readings
  // must come from the same connection.
  const qint64 version = set.acc().Scalar("PRAGMA data_version").toLongLong();

  frmMain again;
  again.SetPrompt(&prompt);
  prompt.answers = {Answer(set.supervisor(), set.supervisor().password)};
  ASSERT_TRUE(ZwMain::StartMainWindow(again, "glmain")) << messages.Texts().join("|").toStdString();
  EXPECT_EQ(again.PanelText(1), QStringLiteral("账套：[999]测试账套"));
  EXPECT_EQ(set.acc().Scalar("PRAGMA data_version").toLongLong(), version);  // nothing committed
  EXPECT_EQ(ChangeCounter(set).toStdString(), counter.toStdString());
  again.close();
}

// Begins each test with the supervisor logged in. A failed assertion in SetUp keeps the test body
// from running, so the tests may use the environment without checking it first.
class LoggedInTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    prompt.answers = {Answer(set.supervisor(), set.supervisor().password)};
    ASSERT_TRUE(ZwMain::StartMainWindow(main, "glmain"));
    // Forgets the question of the first login, so that the tests count only those asked by
    // Relogin.
    prompt.asked = 0;
  }
  // The MDI area takes ownership of the widget. The returned pointer serves to change the refusal
  // later and must not be deleted by the caller.
  StubbornWindow* OpenChild(bool refuse) {
    auto* w = new StubbornWindow;
    w->refuse = refuse;
    main.MdiArea()->addSubWindow(w)->show();
    return w;
  }
};

TEST_F(LoggedInTest, ReloginAsksAgainAfterAWrongPasswordAndReplacesTheEnvironment) {
  OpenChild(false);
  // Kept only to compare addresses; the object may be gone after the re-login, so it must not be
  // dereferenced.
  const LedgerEnv* before = ZwMain::gLedgerEnv.get();
  prompt.answers = {Answer(set.plain(), "wrong"), Answer(set.plain(), set.plain().password)};
  main.Relogin();
  // Both answers are used: after the message about the wrong password the dialog comes again, and
  // the second answer logs in.
  EXPECT_EQ(prompt.asked, 2);
  EXPECT_EQ(messages.Texts().join("|").toStdString(), "口令不对(103)。");
  // Only the desktop stays behind.
  ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(main.MdiArea()->subWindowList()[0]->widget(), static_cast<QWidget*>(main.Desktop()));
  EXPECT_NE(ZwMain::gLedgerEnv.get(), before);
  EXPECT_EQ(ZwMain::gLedgerEnv->User().UserName, QStringLiteral("会计"));
  EXPECT_EQ(main.PanelText(2), QStringLiteral("操作员：会计"));
}

// A re-login whose account set then failed to open kept the previous
// environment: the supervisor's flag and account set stayed in use while the
// login object already named the new operator and had given back the old
// login's tasks.
TEST_F(LoggedInTest, AReloginWhoseAccountSetFailsToOpenLeavesNothingOfThePreviousLogin) {
  // Makes sure that the flag was set before, as its absence afterwards would otherwise prove
  // nothing.
  ASSERT_TRUE(ZwMain::gLedgerEnv->User().IsMaster);
  // The table is needed to open the account set but not for the password check. The login thus
  // succeeds for the new operator and only the opening fails, which is the point between the two
  // where old state could remain.
  set.acc().Execute("DROP TABLE AccInformation");
  prompt.answers = {Answer(set.plain(), set.plain().password)};
  main.Relogin();
  EXPECT_EQ(prompt.asked, 1);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("打开账套失败：")))
      << messages.shown[0].text.toStdString();
  EXPECT_EQ(ZwMain::gLoginSession->UserId(), set.plain().id);
  ASSERT_TRUE(ZwMain::gLedgerEnv);
  // An environment object is still there, but it is bound to no account set: it has no
  // supervisor's flag, and asking for its connection throws.
  EXPECT_FALSE(ZwMain::gLedgerEnv->IsBound());
  EXPECT_FALSE(ZwMain::gLedgerEnv->User().IsMaster);
  EXPECT_THROW(ZwMain::gLedgerEnv->Conn(), DbError);
}

// Without its picture the desktop's top band is drawn in its colour across
// the whole desktop; a re-login put it back to its first width, so that the
// band stopped part of the way across a wide window.
TEST_F(LoggedInTest, TheDesktopsTopBandStillSpansTheDesktopAfterARelogin) {
  main.resize(1280, 800);
  main.show();
  QLabel* top = main.Desktop()->findChild<QLabel*>(QStringLiteral("imgDesktopTop"));
  ASSERT_TRUE(top);
  ASSERT_TRUE(top->pixmap().isNull()) << "the test program has no desktop pictures";
  // The new size reaches the desktop through events, so the test waits until it is wider than 1000
  // before it compares the band with it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.Desktop()->width() > 1000; }));
  EXPECT_EQ(top->width(), main.Desktop()->width());
  prompt.answers = {Answer(set.plain(), set.plain().password)};
  main.Relogin();
  EXPECT_EQ(ZwMain::gLedgerEnv->User().UserName, QStringLiteral("会计"));
  // Compared directly after Relogin with no wait in the test, so the band must already have its
  // full width when Relogin returns.
  EXPECT_EQ(top->width(), main.Desktop()->width());
}

TEST_F(LoggedInTest, CancelledReloginKeepsTheAccountSetButClosesTheWindows) {
  OpenChild(false);
  const LedgerEnv* before = ZwMain::gLedgerEnv.get();
  // The one scripted answer was used by the start in SetUp, so this question counts as cancelled.
  // The child windows are closed before it is asked, which is why they are gone although the old
  // environment stays in use.
  main.Relogin();
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_TRUE(messages.shown.isEmpty());
  // Only the desktop stays behind.
  ASSERT_EQ(main.MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(main.MdiArea()->subWindowList()[0]->widget(), static_cast<QWidget*>(main.Desktop()));
  EXPECT_EQ(ZwMain::gLedgerEnv.get(), before);
  EXPECT_EQ(main.PanelText(2), QStringLiteral("操作员：主管(账套主管)"));
}

TEST_F(LoggedInTest, AWindowThatRefusesToCloseStopsReloginAndShutdown) {
  StubbornWindow* child = OpenChild(true);
  // The windows are closed first, and one refusal stops the re-login before the dialog, hence no
  // question asked.
  main.Relogin();
  EXPECT_EQ(prompt.asked, 0);
  EXPECT_FALSE(main.close());
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(ZwMain::gLedgerEnv);

  child->refuse = false;
  // The same window now gives way. An accepted close also releases the environment and the login,
  // whereas the refused one above left the environment in place.
  EXPECT_TRUE(main.close());
  EXPECT_FALSE(ZwMain::gLedgerEnv);
  EXPECT_FALSE(ZwMain::gLoginSession);
}

TEST(SingleInstance, ASecondCopyIsRefusedWithItsMessage) {
  QTemporaryDir dir;
  ZwMain::SetBuild("XJ", "CS", QStringLiteral("现金管理"));
  MessageRecorder messages;
  // Two QLockFile objects on one path exclude each other even within a process, so the second
  // stands for a second copy of the program. The first has to stay in scope, because its
  // destructor gives the lock back.
  QLockFile first(dir.filePath("glcash.lock"));
  ASSERT_TRUE(ZwMain::AcquireSingleInstance(first));
  QLockFile second(dir.filePath("glcash.lock"));
  EXPECT_FALSE(ZwMain::AcquireSingleInstance(second));
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("您的计算机上已经运行了现金管理系统"));
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("系统提示"));
  // Another program has a lock of its own.
  QLockFile other(dir.filePath("glmain.lock"));
  EXPECT_TRUE(ZwMain::AcquireSingleInstance(other));
  EXPECT_NE(ZwMain::InstanceLockPath("glcash"), ZwMain::InstanceLockPath("glmain"));
}

TEST(SingleInstance, OneProgramRunsOnTwoDataFoldersButOnceOnEach) {
  QTemporaryDir a, b;
  ZwMain::SetBuild("ZW", "GL", QStringLiteral("总账"));
  MessageRecorder messages;
  // The lock's path depends on the program and on the data folder, so the same program gets
  // different locks for a and b.
  const QString lockA = ZwMain::InstanceLockPath("glmain", a.path());
  const QString lockB = ZwMain::InstanceLockPath("glmain", b.path());
  EXPECT_NE(lockA, lockB);
  EXPECT_EQ(ZwMain::InstanceLockPath("glmain", a.path() + "/"), lockA);  // the same folder however written
  EXPECT_FALSE(lockA.startsWith(a.path()));                              // nothing written into the folder
  QLockFile onA(lockA), onB(lockB), againOnA(lockA);
  ASSERT_TRUE(ZwMain::AcquireSingleInstance(onA));
  EXPECT_TRUE(ZwMain::AcquireSingleInstance(onB));
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_FALSE(ZwMain::AcquireSingleInstance(againOnA));
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("您的计算机上已经运行了总账系统"));
}

TEST(EmptyDataFolder, StartSaysHowToMakeAnAccountSetAndCreatesNothing) {
  QTemporaryDir root;
  const QByteArray saved = qgetenv("GL_DATA_DIR");
  ZwMain::SetBuild("ZW", "GL", QStringLiteral("总账"));
  // Covers a folder that does not exist and one that exists but is empty; both must give the same
  // message, each with its own path.
  for (const QString& folder : {root.filePath("absent"), root.path()}) {
    SCOPED_TRACE(folder.toStdString());
    qputenv("GL_DATA_DIR", folder.toUtf8());
    // Made anew for each folder, so that exactly one message is counted per start.
    MessageRecorder messages;
    EXPECT_EQ(ZwMain::Main("glmain", {"glmain"}), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("数据目录“%1”中还没有账套，总账系统无法启动。")
                                                      .arg(QDir::toNativeSeparators(folder))));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("gladmin --data")));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("系统提示"));
  }
  EXPECT_FALSE(QFileInfo::exists(root.filePath("absent")));
  // Hidden entries are included, so that a dot file left behind by the start would be noticed as
  // well.
  EXPECT_TRUE(QDir(root.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  qputenv("GL_DATA_DIR", saved);
}

// The check takes the format as text, so both outcomes can be tested whatever the system's locale:
// a dash passes silently, a slash is refused with one message.
TEST(DateSeparator, AFormatWithoutDashIsRefusedWithItsMessage) {
  ZwMain::SetBuild("ZW", "GL", QStringLiteral("总账"));
  MessageRecorder messages;
  EXPECT_TRUE(ZwMain::CheckDateSeparator("yyyy-MM-dd"));
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_FALSE(ZwMain::CheckDateSeparator("yyyy/MM/dd"));
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("请将系统的日期分割符设置为'-',再重新进入总账系统。"));
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("提示信息"));
}

}  // namespace
