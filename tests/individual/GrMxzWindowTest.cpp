// The individual detail-ledger windows offscreen: opened from their menu
// (the condition dialog answered) and from a drill (filled without it), the
// pickers of the title strip, 定位, the voucher and balance-table drills,
// a style change and a print read back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "../books/PdfText.h"
#include "GrMxzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "books/ui/FrozenColumns.h"
#include "books/ui/ZzSavedConds.h"
#include "individual/GrMxzConditions.h"
#include "individual/ui/frmGrFind.h"
#include "individual/ui/frmGrmxBook.h"
#include "individual/ui/frmGrmxCond.h"
#include "individual/ui/frmGrmxOpen.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ZwMainTasks.h"
#include "printctl/TablePrintControl.h"
#include "support/DetailBookTest.h"
#include "support/ModalAnswer.h"
#include "support/PrintWidths.h"
#include "support/ProgramLogin.h"
#include "support/SamePages.h"
#include "support/SavedItems.h"

namespace {

using individual::frmGrmxBook;
using individual::GrMxzBook;

class GrMxzWindowTest : public detailbook::DetailBookTest<GrMxzFixture, frmGrmxBook, GrMxzBook,
                                                          individual::RegisterIndividualDetailWindows> {
 protected:
  GrMxzWindowTest()
      : DetailBookTest(
            {GrMxzBook::ByAccount, GrMxzBook::ByDept, GrMxzBook::ByPerson, GrMxzBook::ThreeColumn}) {}
  void Year() override { PersonQuarter(); }
  static QString Shot(QWidget* w, const QString& name) {
    const QString file = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name);
    w->grab().save(file);
    return file;
  }
  static frmGrmxBook* OpenBook(GrMxzBook book, const QVariantMap& args) {
    RecordingReporter reporter;
    EXPECT_TRUE(LedgerWindows::Open(individual::TitleOf(book), args, reporter));
    return frmGrmxBook::OpenWindow(book);
  }
  // 个人明细账 of 张三 (行政部) over the quarter.
  static frmGrmxBook* ZhangsQuarter() {
    return OpenBook(GrMxzBook::ByPerson, {{QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                          {QStringLiteral("SelGrCode"), QStringLiteral("001")},
                                          {QStringLiteral("m1"), 1},
                                          {QStringLiteral("m2"), 3}});
  }
  static QString GridRow(frmGrmxBook& w, int r) {
    return detailbook::GridRow(w, r, individual::grmxz::kColumns);
  }
};

// 个人三栏明细账 from its menu: the dialog answered with a person typed
// without a department brings the person's department; another person
// chosen on the title strip runs the book anew.
TEST_P(GrMxzWindowTest, TheMenuOpensTheThreeColumnBookOverItsDialog) {
  ASSERT_TRUE(LedgerWindows::IsAvailable(QStringLiteral("个人三栏明细账")));
  ASSERT_TRUE(ZwMain::CheckTask(QStringLiteral("GL100204"), -1));
  auto answer = WhenShows<individual::frmGrmxCond>([](individual::frmGrmxCond* dlg) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("个人往来_三栏明细账"));
    EXPECT_TRUE(dlg->SelectAccount(QStringLiteral("122101")));
    dlg->txtPerson->setText(QStringLiteral("王五"));
    dlg->cboMonthStart->setCurrentIndex(1);
    dlg->cboMonthEnd->setCurrentIndex(3);
    auto refusal = WhenShows<QMessageBox>([](QMessageBox* box) {
      ADD_FAILURE() << "refused: " << box->windowTitle().toStdString() << ": " << box->text().toStdString();
      box->close();
    });
    if (dlg->Confirm())
      dlg->accept();
    else
      dlg->reject();
  });
  RecordingReporter reporter;
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("个人三栏明细账"),
                                  {{QStringLiteral("funcId"), QStringLiteral("GL100204")}}, reporter));
  EXPECT_TRUE(answer->shown);
  frmGrmxBook* w = frmGrmxBook::OpenWindow(GrMxzBook::ThreeColumn);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  EXPECT_EQ(GridRow(*w, 6), QStringLiteral("||2025.03|||||||||本年累计|||||220.00|||50.00|借|||||170.00"));
  EXPECT_EQ(w->cboBm->text(), QStringLiteral("行政部"));
  EXPECT_EQ(w->cboPerson->text(), QStringLiteral("王五"));
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblDate"))->text(),
            QStringLiteral("月份：2025.01-2025.03"));
  EXPECT_TRUE(w->Grid()->isColumnHidden(individual::grmxz::kPersonName));
  EXPECT_FALSE(w->Grid()->isColumnHidden(individual::grmxz::kDigest));
  Shot(w, QStringLiteral("gr_slmxz.png"));
  w->cboPerson->setText(QStringLiteral("张三"));
  w->Rechoose();
  ASSERT_EQ(w->Model().rowCount(), 5) << "张三's opening, two lines and January's two rows";
  EXPECT_EQ(GridRow(*w, 0),
            QStringLiteral("||||122101|备用金||01|行政部|001|张三|上年结转|||||||||借|||||500.00"));
  // A person of another department is refused and the book stays.
  auto box = WhenShows<QMessageBox>([](QMessageBox* m) { m->close(); });
  w->cboPerson->setText(QStringLiteral("李四"));
  w->Rechoose();
  EXPECT_TRUE(box->shown);
  EXPECT_EQ(w->cboPerson->text(), QStringLiteral("张三"));
  EXPECT_EQ(w->Conditions().Accepted().query.person, QStringLiteral("001"));
}

// A drill opens 个人科目明细账 filled; 定位 finds a person of a department,
// its drills hand on the voucher's keys and the book's choice, and a style
// change keeps the rows.
TEST_P(GrMxzWindowTest, ADrillOpensTheAccountBookFilledAndItsCommandsWork) {
  frmGrmxBook* w = OpenBook(GrMxzBook::ByAccount, {{QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                                   {QStringLiteral("m1"), 1},
                                                   {QStringLiteral("m2"), 3},
                                                   {QStringLiteral("Include"), false}});
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 14);
  EXPECT_EQ(GridRow(*w, 8), QStringLiteral("|||||||01|行政部|||部门小计|||||520.00|||850.00|借|||||170.00"));
  EXPECT_TRUE(w->Grid()->isColumnHidden(individual::grmxz::kCode));
  EXPECT_FALSE(w->Grid()->isColumnHidden(individual::grmxz::kPersonName));
  Shot(w, QStringLiteral("gr_kmmx.png"));

  EXPECT_TRUE(w->FindKeys(QStringLiteral("02"), QStringLiteral("002")));
  EXPECT_EQ(w->Grid()->currentIndex().row(), 9);
  auto none = WhenRefShows([](QWidget* m) {
    if (auto* b = qobject_cast<QMessageBox*>(m)) {
      EXPECT_EQ(b->text(), QStringLiteral("没有符合条件的记录！"));
    }
    m->close();
  });
  EXPECT_FALSE(w->FindKeys(QStringLiteral("02"), QStringLiteral("001")));
  EXPECT_TRUE(none->shown);
  EXPECT_EQ(w->Grid()->currentIndex().row(), 9) << "a find without a match keeps the row";

  QVariantMap voucher;
  LedgerWindows::Register(LedgerWindows::kVoucher,
                          [&voucher](const QVariantMap& args, QObject*) { voucher = args; });
  w->Grid()->setCurrentIndex(w->Model().index(2, individual::grmxz::kDigest));
  ASSERT_TRUE(w->DrillVoucher());
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(voucher);
  EXPECT_EQ(keys.iperiod, 1);
  EXPECT_EQ(keys.csign, QStringLiteral("收"));
  EXPECT_EQ(keys.inoId, 1);
  EXPECT_EQ(keys.ibook, 1);
  w->Grid()->setCurrentIndex(w->Model().index(3, individual::grmxz::kDigest));
  EXPECT_FALSE(w->DrillVoucher()) << "a subtotal has no voucher";

  QVariantMap balance;
  LedgerWindows::Register(QStringLiteral("个人往来__科目余额表"),
                          [&balance](const QVariantMap& args, QObject*) { balance = args; });
  w->DrillBalance();
  EXPECT_EQ(balance.value(QStringLiteral("SelKmCode")).toString(), QStringLiteral("122101"));
  EXPECT_EQ(balance.value(QStringLiteral("m1")).toInt(), 1);
  EXPECT_EQ(balance.value(QStringLiteral("m2")).toInt(), 3);
  EXPECT_FALSE(balance.contains(QStringLiteral("SelBmCode")));

  w->ApplyFormat(QStringLiteral("数量金额式"));
  if (w->cboStyle->currentText() == QStringLiteral("数量金额式")) {
    EXPECT_EQ(w->Model().rowCount(), 14);
    EXPECT_FALSE(w->Grid()->isColumnHidden(individual::grmxz::kDebitQty));
  }
  // The balance table not yet built says so and opens nothing.
  LedgerWindows::Unregister(QStringLiteral("个人往来__科目余额表"));
  auto notBuilt = WhenShows<QMessageBox>([](QMessageBox* m) { m->close(); });
  w->DrillBalance();
  EXPECT_TRUE(notBuilt->shown);
}

// 个人明细账 across a person's accounts: 转换 swaps the account names, 定位
// finds an account, and the book prints with its person in the header.
TEST_P(GrMxzWindowTest, ThePersonBookFindsAnAccountAndPrints) {
  frmGrmxBook* w = ZhangsQuarter();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  EXPECT_EQ(GridRow(*w, 6), QStringLiteral("|||||||||||合计|||||450.00|||800.00|借|||||150.00"));
  EXPECT_FALSE(w->Grid()->isColumnHidden(individual::grmxz::kName));
  EXPECT_TRUE(w->Grid()->isColumnHidden(individual::grmxz::kNameEngl));
  w->rCode();
  EXPECT_TRUE(w->Grid()->isColumnHidden(individual::grmxz::kName));
  EXPECT_FALSE(w->Grid()->isColumnHidden(individual::grmxz::kNameEngl));
  w->rCode();
  EXPECT_TRUE(w->FindKeys({}, {}, QStringLiteral("122102")));
  EXPECT_EQ(w->Grid()->currentIndex().row(), 4);
  Shot(w, QStringLiteral("gr_grmx.png"));

  // Landscape pages hold the amount format's columns side by side.
  samepages::SaveLandscape(*ZwMain::gLedgerEnv, QStringLiteral("GLGrMxzJe"));
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("gr_grmx.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ASSERT_TRUE(w->Print(false, &ctl));
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const QString page = pages[0].normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(page.contains(QStringLiteral("个人往来明细账"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("张三"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("出差借款"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("450.00"))) << page.toStdString();
}

// 查询 again in the same window shows what another station changed since
// the window's first query: the person's name and a posted line of the
// person.
TEST_P(GrMxzWindowTest, ASecondQueryInTheWindowShowsAnotherStationsChanges) {
  frmGrmxBook* w = ZhangsQuarter();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  ASSERT_TRUE(GridRow(*w, 0).contains(QStringLiteral("|001|张三|"))) << GridRow(*w, 0).toStdString();

  DbConnection other;
  other.Open(ZwMain::gLedgerEnv->Conn().Name());
  other.Execute(QStringLiteral("UPDATE Person SET cPersonName = '张三丰' WHERE cPersonCode = '001'"));
  other.Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                     "cbill, ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id) VALUES "
                     "(1, 3, '付', (SELECT isignseq FROM dsign WHERE csign = '付'), 90, 1, ?, 1, '制单', '审核', "
                     "'另一站点', '122101', ?, 0, 0, 0, 0, 0, '01', '001')"),
      {QDate(set_->year(), 3, 30), Money::FromFen(900)});
  other.Close();

  EXPECT_TRUE(w->Query().IsComplete());
  ASSERT_EQ(w->Model().rowCount(), 8);
  QStringList rows;
  for (int r = 0; r < 8; ++r) rows << GridRow(*w, r);
  const QString all = rows.join(QLatin1Char('\n'));
  EXPECT_TRUE(all.contains(QStringLiteral("|001|张三丰|另一站点|||||9.00"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("|张三|"))) << all.toStdString();
}

// A narrow book the window shows whole: with the account set's default
// print widths and no page set-up stored, 个人明细账 used to print as
// "第1页之1/之2（共2张）". It is one sheet across now.
TEST_P(GrMxzWindowTest, WithTheDefaultWidthsThePersonBookIsOneSheetAcross) {
  const DefaultPrintWidths widths(ZwMain::gLedgerEnv->Options());
  frmGrmxBook* w = ZhangsQuarter();
  ASSERT_NE(w, nullptr);
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("gr_grmx_default_widths.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ASSERT_TRUE(w->Print(false, &ctl));
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(testpdf::SheetFaults(
                pages, {QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("贷方"),
                        QStringLiteral("余额"), QStringLiteral("出差借款"), QStringLiteral("450.00")}),
            QStringList());
  testpdf::Picture(pdf);
}

// A drill the checks refuse opens no window and gives its function back.
TEST_P(GrMxzWindowTest, ARefusedDrillOpensNothingAndGivesItsFunctionBack) {
  auto box = WhenRefShows([](QWidget* m) {
    if (auto* b = qobject_cast<QMessageBox*>(m)) {
      EXPECT_EQ(b->text(), QStringLiteral("部门(02 财务部)下的科目(122102 差旅借款)无发生，请重新选择！"));
    }
    m->close();
  });
  RecordingReporter reporter;
  LedgerWindows::Open(QStringLiteral("个人部门明细账"),
                      {{QStringLiteral("SelKmCode"), QStringLiteral("122102")},
                       {QStringLiteral("SelBmCode"), QStringLiteral("02")}},
                      reporter);
  EXPECT_TRUE(box->shown);
  // The refused window goes once its deletion posted is handled.
  EXPECT_TRUE(QTest::qWaitFor([] { return frmGrmxBook::OpenWindow(GrMxzBook::ByDept) == nullptr; }));
  EXPECT_TRUE(ZwMain::CheckTask(QStringLiteral("GL100202"), -1)) << "the refused drill released its function";
  ZwMain::CheckTask(QStringLiteral("GL100202"), 0);
}

// 查询 cancelled changes nothing: the book, its condition and the dialog's
// boxes stay as shown; 锁定 keeps the columns up to the summary in view.
TEST_P(GrMxzWindowTest, ACancelledQueryChangesNothingAndTheLockFreezesTheSummary) {
  frmGrmxBook* w = OpenBook(GrMxzBook::ThreeColumn, {{QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                                     {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                                     {QStringLiteral("SelGrCode"), QStringLiteral("003")},
                                                     {QStringLiteral("m1"), 1},
                                                     {QStringLiteral("m2"), 3}});
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  auto answer = WhenShows<individual::frmGrmxCond>([](individual::frmGrmxCond* dlg) {
    dlg->txtPerson->setText(QStringLiteral("张三"));
    dlg->cboMonthStart->setCurrentIndex(2);
    dlg->reject();
  });
  w->AskConditions();
  EXPECT_TRUE(answer->shown);
  EXPECT_EQ(w->Model().rowCount(), 7);
  EXPECT_EQ(w->Conditions().Accepted().query.person, QStringLiteral("003"));
  EXPECT_EQ(w->Conditions().txtPerson->text(), QStringLiteral("王五"));
  EXPECT_EQ(w->Conditions().cboMonthStart->currentIndex(), 1);
  w->rLock();
  auto* frozen = w->Grid()->findChild<books::FrozenColumns*>();
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->Count(), individual::grmxz::kDigest + 1);
  w->rLock();
  EXPECT_EQ(frozen->Count(), 0);
}

// The right-click menu of each book: 定位 but the three-column book's, 锁定
// only there, 转换 where the rows name their accounts (个人明细账), and no
// 还原 in the department book's.
TEST_P(GrMxzWindowTest, EachBooksRightMenuOffersItsOwnCommands) {
  detailbook::ExpectMenus<frmGrmxBook, individual::frmGrmxCond, GrMxzBook>(
      QStringLiteral(
          "setup print preview dataout se1 search find se5 code lock restore se8 drillzz drillpz se9 help"),
      {{GrMxzBook::ByAccount, {QStringLiteral("code"), QStringLiteral("lock")}},
       {GrMxzBook::ByDept,
        {QStringLiteral("code"), QStringLiteral("lock"), QStringLiteral("restore"), QStringLiteral("se8")}},
       {GrMxzBook::ByPerson, {QStringLiteral("lock")}},
       {GrMxzBook::ThreeColumn, {QStringLiteral("find"), QStringLiteral("code")}}},
      individual::TitleOf);
}

// A saved condition keeps the account (an end account as it is, an upper
// one as a pattern over its sub-accounts), the department and the person
// by code, the months by their place in the list (0 the opening lines) and
// both boxes; picked again it gives every box back, the codes shown by
// their names.
TEST_P(GrMxzWindowTest, ASavedConditionKeepsTheBoxesAndGivesThemBack) {
  struct Case {
    GrMxzBook book;
    const char* account;
    const char* dept;  // as typed; shown after the check by name
    const char* person;
    int m1, m2;
    bool include, debitFirst;
    const char* stored;  // "number operator value" per item
    const char* deptShown;
    const char* personShown;
  };
  const Case cases[] = {
      {GrMxzBook::ByAccount, "122102", "", "", 0, 2, true, false, "1 = 122102|2 >= 0|3 <= 2|4  1|5  0", "",
       ""},
      {GrMxzBook::ByAccount, "1221", "", "", 1, 12, false, false, "1 like 1221*|2 >= 1|3 <= 12|4  0|5  0", "",
       ""},
      {GrMxzBook::ByDept, "122101", "行政部", "", 1, 1, false, true,
       "1 = 122101|2 = 01|3 >= 1|4 <= 1|5  0|6  1", "行政部", ""},
      {GrMxzBook::ByPerson, "", "", "003", 0, 12, true, true, "1 = 01|2 = 003|3 >= 0|4 <= 12|5  1|6  1",
       "行政部", "王五"},
      {GrMxzBook::ThreeColumn, "122102", "01", "张三", 3, 4, false, false,
       "1 = 122102|2 = 01|3 = 001|4 >= 3|5 <= 4|6  0|7  0", "行政部", "张三"},
  };
  // The upper account listed too: kept as a pattern over its sub-accounts.
  conn().Execute(QStringLiteral("UPDATE code SET bperson = 1 WHERE ccode = '1221'"));
  for (const Case& k : cases) {
    const QString what = individual::TitleOf(k.book);
    conn().Execute(QStringLiteral("DELETE FROM GL_UserCond"));
    individual::frmGrmxCond dlg(*ZwMain::gLedgerEnv, k.book);
    if (dlg.cbokm) {
      ASSERT_TRUE(dlg.SelectAccount(QString::fromUtf8(k.account))) << what.toStdString();
    }
    if (dlg.txtDept) dlg.txtDept->setText(QString::fromUtf8(k.dept));
    if (dlg.txtPerson) dlg.txtPerson->setText(QString::fromUtf8(k.person));
    dlg.cboMonthStart->setCurrentIndex(k.m1);
    dlg.cboMonthEnd->setCurrentIndex(k.m2);
    dlg.chkInclude->setChecked(k.include);
    dlg.Check1->setChecked(k.debitFirst);
    saveditems::AddUnrefused(*dlg.Saved);
    ASSERT_EQ(dlg.Saved->Names(), QStringList{QStringLiteral("条件1")}) << what.toStdString();
    EXPECT_EQ(saveditems::Text(*ZwMain::gLedgerEnv, individual::frmGrmxCond::SavedKeyOf(k.book)),
              QString::fromUtf8(k.stored))
        << what.toStdString();

    if (dlg.cbokm) dlg.cbokm->setCurrentIndex(0);
    if (dlg.txtDept) dlg.txtDept->clear();
    if (dlg.txtPerson) dlg.txtPerson->clear();
    dlg.cboMonthStart->setCurrentIndex(6);
    dlg.cboMonthEnd->setCurrentIndex(7);
    dlg.chkInclude->setChecked(!k.include);
    dlg.Check1->setChecked(!k.debitFirst);
    ASSERT_TRUE(dlg.Saved->Pick(QStringLiteral("条件1")));
    if (dlg.cbokm) {
      EXPECT_EQ(individual::CodeOfAccountText(dlg.cbokm->currentText()), QString::fromUtf8(k.account))
          << what.toStdString();
    }
    if (dlg.txtDept) {
      EXPECT_EQ(dlg.txtDept->text(), QString::fromUtf8(k.deptShown)) << what.toStdString();
    }
    if (dlg.txtPerson) {
      EXPECT_EQ(dlg.txtPerson->text(), QString::fromUtf8(k.personShown)) << what.toStdString();
    }
    EXPECT_EQ(dlg.cboMonthStart->currentIndex(), k.m1) << what.toStdString();
    EXPECT_EQ(dlg.cboMonthEnd->currentIndex(), k.m2) << what.toStdString();
    EXPECT_EQ(dlg.chkInclude->isChecked(), k.include) << what.toStdString();
    EXPECT_EQ(dlg.Check1->isChecked(), k.debitFirst) << what.toStdString();
    dlg.show();
    Shot(&dlg, QStringLiteral("gr_cond_%1.png").arg(static_cast<int>(k.book)));
  }
}

// 确认 refused: the message (caption 提示信息), the focus back in the box the
// check names (the department box of 部门明细账 is txtBM) with its text
// left as typed and not selected.
TEST_P(GrMxzWindowTest, ARefusalPutsTheFocusInItsBoxAndLeavesTheText) {
  struct Case {
    GrMxzBook book;
    const char* dept;
    const char* person;
    int m1, m2;
    const char* message;
    const char* focus;
  };
  const Case cases[] = {
      {GrMxzBook::ByPerson, "财务部", "张三", 1, 3, "个人不属于该部门！", "txtDept"},
      {GrMxzBook::ThreeColumn, "财务部", "张三", 1, 3, "个人不属于该部门！", "txtPerson"},
      {GrMxzBook::ThreeColumn, "", "九九", 1, 3, "个人非法！", "txtDept"},
      {GrMxzBook::ThreeColumn, "行政部", "张三", 3, 1, "起始月份不能大于终止月份！", "cboMonthStart"},
      {GrMxzBook::ByDept, " ", "", 1, 3, "部门不能为空！", "txtBM"},
  };
  for (const Case& k : cases) {
    individual::frmGrmxCond dlg(*ZwMain::gLedgerEnv, k.book);
    dlg.show();
    if (dlg.cbokm) {
      ASSERT_TRUE(dlg.SelectAccount(QStringLiteral("122101")));
    }
    dlg.txtDept->setText(QString::fromUtf8(k.dept));
    if (dlg.txtPerson) dlg.txtPerson->setText(QString::fromUtf8(k.person));
    dlg.cboMonthStart->setCurrentIndex(k.m1);
    dlg.cboMonthEnd->setCurrentIndex(k.m2);
    QString said, caption;
    auto box = WhenRefShows([&](QWidget* m) {
      if (auto* b = qobject_cast<QMessageBox*>(m)) {
        said = b->text();
        caption = b->windowTitle();
      }
      m->close();
    });
    EXPECT_FALSE(dlg.Confirm()) << k.message;
    EXPECT_EQ(said, QString::fromUtf8(k.message));
    EXPECT_EQ(caption, QStringLiteral("提示信息")) << k.message;
    QWidget* focus = dlg.focusWidget();
    ASSERT_NE(focus, nullptr) << k.message;
    EXPECT_EQ(focus->objectName(), QString::fromUtf8(k.focus)) << k.message;
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
      EXPECT_TRUE(edit->selectedText().isEmpty()) << k.message;
    }
    EXPECT_EQ(dlg.txtDept->text(), QString::fromUtf8(k.dept)) << k.message;
  }
}

// A saved account the account box no longer lists leaves its last entry
// chosen.
TEST_P(GrMxzWindowTest, ASavedAccountNoLongerListedLeavesTheLastEntry) {
  individual::GrMxzSaved gone;
  gone.accountOp = QStringLiteral("like");
  gone.account = QStringLiteral("9999*");
  ZwMain::gLedgerEnv->SaveCond(QStringLiteral("GMK"), QStringLiteral("条件1"),
                               individual::GrMxzItems(GrMxzBook::ByAccount, gone));
  individual::frmGrmxCond dlg(*ZwMain::gLedgerEnv, GrMxzBook::ByAccount);
  ASSERT_GT(dlg.cbokm->count(), 1);
  dlg.cbokm->setCurrentIndex(0);
  ASSERT_TRUE(dlg.Saved->Pick(QStringLiteral("条件1")));
  EXPECT_EQ(dlg.cbokm->currentIndex(), dlg.cbokm->count() - 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrMxzWindowTest, kTestEngines, TestEngineName);

}  // namespace
