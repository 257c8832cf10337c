// Starting the general ledger: months offered, the chosen start stored at
// once in options, month-end flags, calendar and environment, and the
// status-bar texts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>

#include "bookframe/modFun.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "shell/GlStart.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmStart.h"
#include "shell_start_support.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

namespace {

// Takes an account set that begins in April 2025, with an empty ledger start and a first voucher
// in June, through its first start. The tests follow the months offered, the choice made in the
// start dialog and what a start leaves behind: the stored option, the month-end flags, the period
// calendar and the environment, which have to agree. The failure cases damage a table or a row
// beforehand and expect one message and no start or option half stored. Bind has to run before
// InitStatusBar, as it puts the environment into ZwMain.
class GlStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Account set from April, ledger not started, first voucher in June.
    set.withOption("GL", "dGLStartDate", "");
    AddVoucherLine(6);
    AddVoucherLine(8);
  }
  void TearDown() override { ZwMain::gLedgerEnv.reset(); }

  // Only the period varies: a single debit line without a counterpart is enough where just the
  // voucher's month matters.
  void AddVoucherLine(int period) {
    set.acc().Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,md,mc,ibook) "
        "VALUES (?,?,1,1,1,'1001',10000,0,0)",
        {period, QStringLiteral("收")});
  }

  // The reference stays valid until the next Bind or until TearDown resets the environment.
  LedgerEnv& Bind(const QString& userId) {
    ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
    ZwMain::gLedgerEnv->Init(&set.sys(), set.accConnText(), set.accId(), set.year(), userId,
                             QDate(2025, 6, 15));
    return *ZwMain::gLedgerEnv;
  }

  // Sorted by period, so position k in the list holds the flag of period k + 1.
  QList<int> Flags() {
    QList<int> out;
    auto rs = set.acc().OpenRecordset("SELECT bflag FROM gl_mend ORDER BY iperiod");
    for (; !rs->Eof(); rs->MoveNext()) out << static_cast<int>(rs->Int("bflag"));
    return out;
  }

  // A missing row reads as an empty string, just like an empty value; the failing-write test
  // relies on this for the row it deletes.
  QString Option(const QString& sys, const QString& name) {
    return set.acc()
        .Scalar("SELECT cValue FROM AccInformation WHERE cSysID=? AND cName=?", {sys, name})
        .toString();
  }

  TestAccountSet set = TestAccountSet::Create(2025, 4);
};

TEST_F(GlStartTest, MonthsRunFromTheAccountSetStartToTheFirstVoucherMonth) {
  LedgerEnv& env = Bind(set.supervisor().id);
  const QDate accStart = GlStart::AccountStartDate(set.sys(), set.accId());
  EXPECT_EQ(accStart, QDate(2025, 4, 1));
  const GlStart::MonthChoice choice = GlStart::StartMonths(env.Conn(), env.Periods(), accStart);
  // Periods are counted from 0 here, so April is 3. The first voucher month, June, is 5 and still
  // offered, which makes three months; the August voucher changes nothing.
  EXPECT_EQ(choice.beginPeriod, 3);
  EXPECT_EQ(choice.months, (QStringList{env.Periods().MonthText(3), env.Periods().MonthText(4),
                                        env.Periods().MonthText(5)}));

  set.acc().Execute("DELETE FROM GL_accvouch");
  // Without vouchers the choice runs to the year's end: indexes 3 to 11, nine months.
  EXPECT_EQ(GlStart::StartMonths(env.Conn(), env.Periods(), accStart).months.size(), 9);
}

TEST_F(GlStartTest, ChoosingTheSecondMonthStartsTheLedgerInMonthFive) {
  LedgerEnv& env = Bind(set.supervisor().id);
  frmMain main;
  main.SetStartDialogFn([](frmStart& dlg) {
    EXPECT_EQ(dlg.BeginPeriod(), 3);
    // A failed ASSERT leaves only this lambda, so the dialog would then count as closed without
    // 确定.
    ASSERT_EQ(dlg.Combo1->count(), 3);
    // Entry 1 lies one past the first offered period 3, giving index 4, which is May. The four
    // months before it, January to April, must then be closed.
    dlg.Combo1->setCurrentIndex(1);
    const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
    if (!artifacts.isEmpty() && QDir().mkpath(artifacts))
      dlg.grab().save(QDir(artifacts).filePath("frmStart.png"));
    dlg.Command1_Click();
  });
  MessageRecorder messages;
  main.InitStatusBar();

  EXPECT_TRUE(messages.shown.isEmpty()) << messages.Texts().join("|").toStdString();
  EXPECT_EQ(Option("GL", "dGLStartDate"), "2025-05-01");
  EXPECT_EQ(Flags(), (QList<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (int k = 0; k < 12; ++k) EXPECT_EQ(env.Periods().Closed(k), k < 4) << k;
  EXPECT_EQ(env.StartDate().StartDate, QDate(2025, 5, 1));
  EXPECT_EQ(env.StartDate().StartYear, 2025);
  EXPECT_EQ(env.StartDate().StartPeriod, 5);
  EXPECT_EQ(env.State().startMonth, 5);

  EXPECT_EQ(main.PanelText(1), QStringLiteral("账套：[999]测试账套"));
  EXPECT_EQ(main.PanelText(2), QStringLiteral("操作员：主管(账套主管)"));
  EXPECT_EQ(main.PanelText(3), QStringLiteral("业务日期：2025-06-15"));
  EXPECT_EQ(main.PanelText(5), QStringLiteral("[岚禾软件]"));
}

TEST_F(GlStartTest, AStartedLedgerOnlyFillsTheStatusBar) {
  // A stored start date is what marks the ledger as started, so the dialog must not appear. The
  // plain operator's panel also lacks the supervisor suffix.
  set.withOption("GL", "dGLStartDate", "2025-04-01");
  Bind(set.plain().id);
  frmMain main;
  int shown = 0;
  main.SetStartDialogFn([&](frmStart&) { ++shown; });
  main.InitStatusBar();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(main.PanelText(2), QStringLiteral("操作员：会计"));
}

TEST_F(GlStartTest, ClosingTheWindowStartsInTheFirstOfferedMonthAndSavesNoOption) {
  LedgerEnv& env = Bind(set.supervisor().id);
  const QString proofVert = Option("GL", "bProofVert");
  frmMain main;
  // Toggling guarantees a value different from the stored one, so an unchanged option afterwards
  // proves that nothing was saved.
  main.SetStartDialogFn([](frmStart& dlg) { dlg.Check9->toggle(); });  // closed without 确定
  main.InitStatusBar();
  EXPECT_EQ(Option("GL", "bProofVert"), proofVert);
  EXPECT_EQ(Option("GL", "dGLStartDate"), "2025-04-01");
  EXPECT_EQ(env.StartDate().StartPeriod, 4);
  EXPECT_EQ(Flags(), (QList<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GlStartTest, OkStoresTheChangedOptionsAndTheirProperties) {
  LedgerEnv& env = Bind(set.supervisor().id);
  const bool before = env.Options().ProofVert();
  frmStart dlg(env, QDate(2025, 4, 1));
  // The opposite of the current value, so the write is a real change whatever the account set
  // starts with.
  dlg.Check9->setChecked(!before);
  dlg.Command1_Click();
  EXPECT_EQ(Option("GL", "bProofVert"), before ? "False" : "True");
  EXPECT_EQ(env.Options().ProofVert(), !before);
  EXPECT_EQ(Option("AA", "iCtlStlCust"), "True");
  EXPECT_EQ(Option("AA", "iCtlStlProvid"), "True");
}

// The options of 确定 were stored one by one: a failing write left the ones
// before it stored (and in force) and the rest not.
TEST_F(GlStartTest, AFailingOptionWriteStoresNoneOfTheOptions) {
  // All three begin as False, so any True that was stored and not taken back would show. The row
  // deleted below forces its option to be inserted where the others are updated.
  set.withOption("GL", "bProofVert", "False");
  set.withOption("AA", "iCtlStlCust", "False");
  set.withOption("AA", "iCtlStlProvid", "False");
  set.acc().Execute("DELETE FROM AccInformation WHERE cName='bProofSndSprt'");
  LedgerEnv& env = Bind(set.supervisor().id);
  ASSERT_FALSE(env.Options().ProofVert());
  ASSERT_FALSE(env.Options().ManualProofNo());
  // The last write is the only insert: refused.
  RefuseInserts(env.Conn(), QStringLiteral("AccInformation"), QStringLiteral("磁盘已满"));
  frmStart dlg(env, QDate(2025, 4, 1));
  dlg.Check9->setChecked(true);
  dlg.Option17->setChecked(true);
  MessageRecorder messages;
  dlg.Command1_Click();
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("保存选项失败：")))
      << messages.Texts()[0].toStdString();
  EXPECT_EQ(Option("GL", "bProofVert"), "False");
  EXPECT_EQ(Option("AA", "iCtlStlCust"), "False");
  EXPECT_EQ(Option("AA", "iCtlStlProvid"), "False");
  EXPECT_EQ(Option("GL", "bProofSndSprt"), "");
  // The values in memory must stay as they were too, or the program would run by options the
  // database does not hold.
  EXPECT_FALSE(env.Options().ProofVert());
  EXPECT_FALSE(env.Options().ManualProofNo());
}

TEST_F(GlStartTest, AFailedStoreLeavesNoHalfSetStartAndSaysSo) {
  LedgerEnv& env = Bind(set.supervisor().id);
  QList<bool> closedBefore;
  for (int k = 0; k < 12; ++k) closedBefore << env.Periods().Closed(k);
  // Dropped after Bind, so the environment loads normally and only the start itself fails. The
  // start date must then be empty as well, not left behind without its month-end flags.
  set.acc().Execute("DROP TABLE GL_mend");
  frmMain main;
  main.SetStartDialogFn([](frmStart& dlg) { dlg.Command1_Click(); });
  MessageRecorder messages;
  main.InitStatusBar();
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("总账系统启用失败：")))
      << messages.Texts()[0].toStdString();
  EXPECT_EQ(Option("GL", "dGLStartDate"), "");
  // A start year of 0 means that the ledger has not been started.
  EXPECT_EQ(env.StartDate().StartYear, 0);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(env.Periods().Closed(k), closedBefore[k]) << k;
}

TEST_F(GlStartTest, AnAccountSetUnknownToTheSystemDatabaseIsReportedAndNotStarted) {
  LedgerEnv& env = Bind(set.supervisor().id);
  // Removed after Bind, so the environment already knows the account set's name and the first
  // panel can still show it, although the start is refused.
  set.sys().Execute("DELETE FROM UA_Account WHERE cAcc_Id=?", {set.accId()});
  frmMain main;
  int shown = 0;
  main.SetStartDialogFn([&](frmStart&) { ++shown; });
  MessageRecorder messages;
  main.InitStatusBar();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(messages.Texts().join("|").toStdString(), "总账系统启用失败：系统数据库中没有账套[999]");
  EXPECT_EQ(env.StartDate().StartYear, 0);
  EXPECT_EQ(main.PanelText(1), QStringLiteral("账套：[999]测试账套"));
}

}  // namespace
