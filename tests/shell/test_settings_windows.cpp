// The settings windows on a real account set: options, detail rights,
// cleanup, the pre-printed format tool and book management (pictures in
// the artifacts folder).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "bookframe/TdPaper.h"
#include "bookframe/ui/frmRpt.h"
#include "bookframe/ui/frmZwTdTool.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "printctl/TablePrintControl.h"
#include "shell/ui/frmKmQX.h"
#include "shell/ui/frmZBGL.h"
#include "shell/ui/frmZBQL.h"
#include "shell/ui/frmZBXX.h"
#include "support/MessageRecorder.h"
#include "support/TestAccountSet.h"

namespace {

// Shows the window at no less than 640 by 480 and saves its image in the folder named by
// GL_ARTIFACTS. The result of the save is not checked, so a picture never decides a test. The
// window stays shown afterwards.
void Picture(QWidget& w, const QString& name) {
  w.resize(w.sizeHint().expandedTo(QSize(640, 480)));
  w.show();
  // Pending layout and paint events are handled first, so that the image shows the finished
  // window.
  QCoreApplication::processEvents();
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + name);
}

// Every test works as the supervisor on 15 March of the set's year. The log gathers messages for
// the whole test, so a test that checks them in stages clears it in between.
class SettingsWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create());
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
              QDate(set->year(), 3, 15));
  }
  // Members are destroyed in reverse order, so env goes before the set whose connection it points
  // to.
  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
  MessageRecorder log;
};

TEST_F(SettingsWindowsTest, OptionsWindowStoresWhatTheUserChanged) {
  OptionStore::Context ctx;
  ctx.isSupervisor = true;
  frmZBXX dlg(*env, ctx);
  Picture(dlg, "options_voucher_tab.png");
  dlg.SSTab1->setCurrentIndex(1);
  Picture(dlg, "options_book_tab.png");
  auto* curRed = dlg.findChild<QCheckBox*>("bCurRed");
  ASSERT_TRUE(curRed);
  // The box is flipped from whatever state it has, so the test does not depend on the default.
  const bool was = curRed->isChecked();
  curRed->setChecked(!was);
  dlg.findChild<QTableWidget*>("Grid1")->item(0, 0)->setText("100");
  // The special-edition frame shows on the tab 其他 by its service keys.
  dlg.SSTab1->setCurrentIndex(3);
  EXPECT_FALSE(dlg.SpecialFrameVisible());
  // The frame appears after Ctrl+Z followed by Ctrl+B, pressed while the fourth tab is current.
  QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&dlg, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(dlg.SpecialFrameVisible());
  Picture(dlg, "options_other_tab.png");
  ASSERT_TRUE(dlg.Command1_Click()) << log.Texts().join('\n').toStdString();
  // Read through the same env the window was given: the stored option takes effect without a new
  // login.
  EXPECT_EQ(env->Options().CurRed(), !was);
  EXPECT_EQ(env->GetOption("GL", "iMnyPrtLn"), "60");
}

TEST_F(SettingsWindowsTest, OnlyTheSupervisorOpensTheSpecialEditionFrame) {
  OptionStore::Context ctx;
  // The env is still logged in as the supervisor, so the refusal below comes from this context
  // flag alone.
  ctx.isSupervisor = false;
  frmZBXX dlg(*env, ctx);
  dlg.SSTab1->setCurrentIndex(3);
  QTest::keyClick(&dlg, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&dlg, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(dlg.SpecialFrameVisible());
}

TEST_F(SettingsWindowsTest, RightsWindowGrantsAnAccountWithItsSubordinates) {
  frmKmQX dlg(*env, {"张三", "李四"});
  frmKmQX::AccountTab& tab = dlg.Tab(0);
  tab.user->setCurrentText("李四");
  // The space after the code matters: without it the search would also match sub-accounts such as
  // 100201.
  const auto items = tab.candidates->findItems("1002 ", Qt::MatchStartsWith);
  ASSERT_FALSE(items.isEmpty());
  tab.candidates->setCurrentItem(items.first());
  dlg.GrantSelected(tab);
  QStringList granted;
  // Only the code before the first space is kept, so "1002 name" becomes "1002".
  for (int i = 0; i < tab.granted->count(); ++i) granted << tab.granted->item(i)->text().section(' ', 0, 0);
  QStringList expected;
  // The expected codes come from the account list of the env, so the test follows the test set's
  // own chart of accounts.
  for (const QString& e : env->KmComboItems(44))
    if (e.startsWith("1002")) expected << e.section(' ', 0, 0);
  ASSERT_GT(expected.size(), 1);  // the bank account has sub-accounts in the test set
  EXPECT_EQ(granted, expected);
  Picture(dlg, "rights_query_tab.png");
  // The auditor's own row is hidden; a double click marks another maker.
  dlg.Combo2->setCurrentText("张三");
  int other = -1;
  for (int r = 0; r < dlg.Grid2->rowCount(); ++r) {
    if (dlg.Grid2->item(r, 0)->text() == "张三") {
      EXPECT_TRUE(dlg.Grid2->isRowHidden(r));
    }
    if (dlg.Grid2->item(r, 0)->text() == "李四") other = r;
  }
  // other is still -1 if the maker has no row; stopping here keeps that index from reaching
  // ToggleAudit.
  ASSERT_GE(other, 0);
  dlg.ToggleAudit(other);
  EXPECT_EQ(dlg.Grid2->item(other, 1)->text(), "Y");
  // The mark is already in the database after the toggle, with no confirming button pressed.
  EXPECT_EQ(set->acc().Scalar("SELECT COUNT(*) FROM GL_mcodeauth WHERE iType = 2").toInt(), 1);
}

// Rights that cannot be read were shown as none held, with every account
// offered and every maker unmarked, and nothing said: the supervisor took
// the operator for one without rights. Now the window says so once and
// offers nothing to grant or revoke on rows it could not read.
TEST_F(SettingsWindowsTest, RightsThatCannotBeReadAreNotShownAsNoneHeld) {
  // With the table gone every read of rights fails, for the account tabs as well as for the audit
  // grid, yet one message must cover them all.
  set->acc().Execute("DROP TABLE GL_mcodeauth");
  frmKmQX dlg(*env, {"张三", "李四"});
  ASSERT_EQ(log.shown.size(), 1) << log.Texts().join('\n').toStdString();
  EXPECT_TRUE(log.shown[0].text.startsWith("权限读取失败：")) << log.shown[0].text.toStdString();
  for (int t : {0, 2}) {
    EXPECT_EQ(dlg.Tab(t).candidates->count(), 0) << t;
    EXPECT_EQ(dlg.Tab(t).granted->count(), 0) << t;
  }
  for (int r = 0; r < dlg.Grid2->rowCount(); ++r) EXPECT_TRUE(dlg.Grid2->isRowHidden(r)) << r;
}

TEST_F(SettingsWindowsTest, CleanupWindowListsWhatItsRunModeEmpties) {
  // The callback reports that no other session is at work. Opening the window only fills the list;
  // nothing is emptied here.
  frmZBQL ledger(*env, "ZW", [] { return false; });
  EXPECT_EQ(ledger.List1->count(), 5);
  Picture(ledger, "cleanup.png");
  frmZBQL cashier(*env, "XJ", [] { return false; });
  EXPECT_EQ(cashier.List1->count(), 2);
}

TEST_F(SettingsWindowsTest, FormatToolShowsTheFamilyOfTheAccountSet) {
  // The book formats must be in the account set before the tool opens, because it selects its
  // paper style from them and later compares the chosen style with them.
  ASSERT_TRUE(TdPaper::InputBookTypeTable(*env, 1));
  frmZwTdTool tool(*env, nullptr);
  EXPECT_EQ(tool.cboPaperStyle->currentText(), "岚禾7.0连续套打");
  EXPECT_EQ(tool.boxes["txtPzLeft"]->text(), "15.0");
  EXPECT_GT(tool.SupGrid->rowCount(), 0);
  EXPECT_FALSE(tool.Edit[0]->isEnabled());  // the shift is for the Y5 families only
  Picture(tool, "format_tool.png");
  tool.boxes["txtZbName"]->setText("明细账(改)");
  // While the chosen style is that of the account set, one click saves twice, first the template
  // and then the set, with a message for each.
  tool.cmdOk_Click();
  EXPECT_EQ(log.Texts(), (QStringList{"模板保存成功！", "保存到账套成功！"}));
  EXPECT_EQ(set->acc().Scalar("SELECT ctable_name FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 0"),
            "明细账(改)");

  // Another family: its template is saved, the account set is left alone.
  log.shown.clear();
  tool.cboPaperStyle->setCurrentText("上海连续套打");
  EXPECT_FALSE(tool.Edit[0]->isEnabled());
  tool.boxes["txtZbName"]->setText("上海明细账");
  tool.cmdOk_Click();
  EXPECT_EQ(log.Texts(), (QStringList{"模板保存成功！", "与账套所选纸型不一致不能保存到账套！"}));
  // The set still has the name from the first save, so the refused save wrote nothing to it.
  EXPECT_EQ(set->acc().Scalar("SELECT ctable_name FROM GL_mybooktype WHERE itable_id = 1 AND ifield_id = 0"),
            "明细账(改)");
  // The shift: all four offsets empty is refused; the Y5 family opens it.
  tool.cboPaperStyle->setCurrentText("岚禾Y5非连续套打");
  ASSERT_TRUE(tool.Edit[1]->isEnabled());
  log.shown.clear();
  tool.Command1_Click();
  EXPECT_EQ(log.Texts(), QStringList{"纸张位置不能全为空！"});
  log.shown.clear();
  tool.Edit[1]->setText("30");
  tool.Command1_Click();
  // Only one offset is filled in. The first message says that empty offsets keep the old values,
  // the second that this style is not the set's own, so the set is not written.
  EXPECT_EQ(log.Texts(),
            (QStringList{"程序对于纸张位置为空的将不改变原值！", "纸型不一致，不能保存到账套！"}));
  // The entered 30 becomes the top margin, shown with one decimal, while the left margin keeps its
  // 15.0 because its offset was empty.
  EXPECT_EQ(tool.boxes["txtPzTop"]->text(), "30.0");
  EXPECT_EQ(tool.boxes["txtPzLeft"]->text(), "15.0");
}

TEST_F(SettingsWindowsTest, BookManagementCreatesListsAndDeletesTables) {
  frmZBGL books(*env, set->supervisor().id, true, "测试公司", "主管");
  EXPECT_EQ(books.KVzbgl1->count(), 0);
  // This is a reference to the report held by the management window; the table window below edits
  // the same object.
  CustomTables::UserReport& r = books.Report();
  // The table is opened under the id -1 and gets its name only when it is saved.
  r.ReportId = -1;
  ASSERT_TRUE(r.OpenReport());
  {
    // The table window lives in its own block, so it is gone before the list is refreshed and the
    // table deleted.
    frmRpt rpt(r, "测试公司", "主管");
    rpt.Rpt->setItem(0, 0, new QTableWidgetItem("差旅费"));
    // Replaces the question for a name, so that saving does not wait for a user.
    rpt.AskName = [] { return QString("费用表"); };
    rpt.Toolbar1_ButtonClick("save");
    Picture(rpt, "custom_table.png");
    const QString pdf = qEnvironmentVariable("GL_ARTIFACTS") + "/custom_table_window.pdf";
    // A file left by an earlier run would make the existence check below pass without any
    // printing.
    QFile::remove(pdf);
    // The hook sets up the print control before printing: output goes to the file, and the setup
    // dialog, which would wait for a user, is turned off.
    rpt.PreparePrint = [&](TablePrintControl& c) {
      c.SetPdfOutput(pdf);
      c.SetbrtpUseSetupDialog(false);
    };
    rpt.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(QFile::exists(pdf));
    // The company and maker passed to the table window have been filled into the fixed texts of
    // the shared report.
    EXPECT_EQ(r.FixedTexts(), (QStringList{"", "单位名称：测试公司", "制单人：主管", "[岚禾软件]"}));
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
  }
  // The list does not follow the save by itself; it has to be read again.
  books.Refresh();
  ASSERT_EQ(books.KVzbgl1->count(), 1);
  books.Command2_Click();  // nothing chosen
  EXPECT_EQ(books.KVzbgl1->count(), 1);
  // Deletion works on the current row, so the same click that did nothing before now removes the
  // table, and the list shrinks without a call to Refresh.
  books.KVzbgl1->setCurrentRow(0);
  books.Command2_Click();
  EXPECT_EQ(books.KVzbgl1->count(), 0);
}

}  // namespace
