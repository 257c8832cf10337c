// The project detail-ledger windows offscreen: opened from their menu (the
// condition dialog answered) and from drills (filled without it), their
// voucher and general-ledger drills, 锁定 and 转换, and a print read back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "../books/PdfText.h"
#include "XmMxzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ui/ZzSavedConds.h"
#include "dept/DeptDetailConditions.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ZwMainTasks.h"
#include "printctl/TablePrintControl.h"
#include "project/XmFilter.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/frmXmMxzBook.h"
#include "project/ui/frmXmMxzCon.h"
#include "project/ui/frmXmMxzOpen.h"
#include "support/DetailBookTest.h"
#include "support/EmptyAccounts.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/ProgramLogin.h"
#include "support/SavedItems.h"
#include "support/TestPaths.h"

namespace {

using project::frmXmMxzBook;
using project::XmMxzBook;

class XmMxzWindowTest : public detailbook::DetailBookTest<XmMxzFixture, frmXmMxzBook, XmMxzBook,
                                                          project::RegisterProjectDetailWindows> {
 protected:
  XmMxzWindowTest()
      : DetailBookTest(
            {XmMxzBook::ByProject, XmMxzBook::ByAccount, XmMxzBook::ThreeColumn, XmMxzBook::Category}) {}
  void Year() override { ProjectYear(); }
  static QString Artifact(const QString& name) { return gridtext::Artifact(name); }
  static void Shot(QWidget* w, const QString& name) { w->grab().save(Artifact(name)); }
  static frmXmMxzBook* OpenBook(const char* launcher, const QVariantMap& args, XmMxzBook book) {
    return detailbook::OpenBook<frmXmMxzBook>(launcher, args, book);
  }
  static project::frmXmMxzCon* ConditionDialog(QWidget* w) {
    return detailbook::ConditionDialog<project::frmXmMxzCon>(w);
  }
  static QString GridRow(frmXmMxzBook& w, int r) {
    return detailbook::GridRow(w, r, project::xmmxz::kColumns);
  }
};

// The menu items of the four books are offered once the windows are
// registered; 项目明细账 opens over its answered dialog, the unposted line
// light green, and another project chosen in the window runs anew.
TEST_P(XmMxzWindowTest, TheMenuOpensTheProjectBookOverItsDialog) {
  for (const char* bar : {"barXMKMMXZ", "barXMXMMXZ", "barXMSLMXZ", "barXMFLMXZ"}) {
    const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QLatin1String(bar));
    ASSERT_NE(l, nullptr) << bar;
    EXPECT_TRUE(LedgerWindows::IsAvailable(l->Name())) << bar;
  }
  ASSERT_TRUE(ZwMain::CheckTask(QStringLiteral("IM120402"), -1));
  auto answer = WhenRefShows([](QWidget* w) {
    project::frmXmMxzCon* dlg = ConditionDialog(w);
    if (!dlg) return;
    dlg->txtXm->setText(QStringLiteral("办公楼"));
    dlg->CboMonth1->setCurrentIndex(dlg->CboMonth1->findData(1));
    dlg->CboMonth2->setCurrentIndex(dlg->CboMonth2->findData(3));
    dlg->chkInclude->setChecked(true);
    auto refusal = WhenShows<QMessageBox>([](QMessageBox* box) {
      ADD_FAILURE() << "refused: " << box->windowTitle().toStdString() << ": " << box->text().toStdString();
      box->close();
    });
    if (dlg->Confirm()) dlg->accept();
    else dlg->reject();
  });
  RecordingReporter reporter;
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("项目明细账"), {{QStringLiteral("funcId"), QStringLiteral("IM120402")}},
                                  reporter));
  EXPECT_TRUE(answer->shown);
  frmXmMxzBook* w = frmXmMxzBook::OpenWindow(XmMxzBook::ByProject);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 15);
  EXPECT_EQ(GridRow(*w, 8),
            QStringLiteral("3|03|28|付-0001|160401|建筑工程||||001|办公楼|*未记账|*未记账|||||10.00||||借|||||1,250.00"));
  EXPECT_EQ(w->Model().data(w->Model().index(8, project::xmmxz::kDigest), Qt::BackgroundRole).value<QColor>(),
            QColor(192, 255, 192));
  EXPECT_EQ(GridRow(*w, 14), QStringLiteral("|||||||||||合计|合计|||||550.00|||100.00|借|||||1,450.00"));
  EXPECT_EQ(w->RefGridXm->text(), QStringLiteral("办公楼"));
  EXPECT_TRUE(w->Grid()->isColumnHidden(project::xmmxz::kItemName)) << "one project: its columns are hidden";
  EXPECT_FALSE(w->Grid()->isColumnHidden(project::xmmxz::kName));
  Shot(w, QStringLiteral("project_xmmxz.png"));
  // 转换: the English names take the account names' place, and back.
  w->SwitchNames();
  EXPECT_TRUE(w->Grid()->isColumnHidden(project::xmmxz::kName));
  EXPECT_FALSE(w->Grid()->isColumnHidden(project::xmmxz::kNameEngl));
  w->SwitchNames();
  EXPECT_FALSE(w->Grid()->isColumnHidden(project::xmmxz::kName));
  // Another project in the window: the same months and accounts.
  w->RefGridXm->setText(QStringLiteral("002"));
  w->Rechoose();
  ASSERT_EQ(w->Model().rowCount(), 5);
  EXPECT_EQ(GridRow(*w, 0), QStringLiteral("||||160401|建筑工程||||002|仓库|上年结转||||||||||贷|||||50.00"));
  EXPECT_EQ(w->RefGridXm->text(), QStringLiteral("仓库"));
}

// A drill opens 项目科目明细账 filled, in the format it asks; its voucher
// drill keeps the row's keys and its 总账 hands on the conditions.
TEST_P(XmMxzWindowTest, ADrillOpensTheAccountBookAndItsDrillsHandOnTheirKeys) {
  frmXmMxzBook* w = OpenBook("项目科目明细账",
                             {{QStringLiteral("XmClassCode"), QStringLiteral("01")},
                              {QStringLiteral("SelKmCode"), QStringLiteral("160401")},
                              {QStringLiteral("m1"), 1},
                              {QStringLiteral("m2"), 3},
                              {QStringLiteral("Include"), true},
                              {QStringLiteral("bookFormat"), QStringLiteral("金额式")}},
                             XmMxzBook::ByAccount);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 22);
  EXPECT_EQ(GridRow(*w, 15), QStringLiteral("||||||||||科目合计|上年结转||||||||||借|||||950.00"));
  EXPECT_TRUE(w->Grid()->isColumnHidden(project::xmmxz::kName)) << "by account the account columns are hidden";
  EXPECT_FALSE(w->Grid()->isColumnHidden(project::xmmxz::kItemName));
  Shot(w, QStringLiteral("project_xmkmmxz.png"));

  QVariantMap voucher;
  LedgerWindows::Register(LedgerWindows::kVoucher, [&voucher](const QVariantMap& args, QObject*) { voucher = args; });
  w->Grid()->setCurrentIndex(w->Model().index(8, project::xmmxz::kDigest));
  ASSERT_TRUE(w->DrillVoucher());
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(voucher);
  EXPECT_EQ(keys.funcId, QStringLiteral("GL0205"));
  EXPECT_EQ(keys.iperiod, 3);
  EXPECT_EQ(keys.csign, QStringLiteral("付"));
  EXPECT_EQ(keys.inoId, 1);
  EXPECT_EQ(keys.ibook, 0) << "the unposted line tells the voucher so";
  w->Grid()->setCurrentIndex(w->Model().index(2, project::xmmxz::kDigest));
  QString said;
  auto box = WhenRefShows([&said](QWidget* m) {
    if (auto* b = qobject_cast<QMessageBox*>(m)) said = b->text();
    m->close();
  });
  EXPECT_FALSE(w->DrillVoucher()) << "a month total has no voucher";
  EXPECT_EQ(said, QStringLiteral("请把光标定位到有发生的行."));

  QVariantMap general;
  LedgerWindows::Register(QStringLiteral("项目科目总账"), [&general](const QVariantMap& args, QObject*) { general = args; });
  w->DrillGeneral();
  EXPECT_EQ(general.value(QStringLiteral("SelKmCode")).toString(), QStringLiteral("160401"));
  EXPECT_EQ(general.value(QStringLiteral("XmClassCode")).toString(), QStringLiteral("01"));
  EXPECT_EQ(general.value(QStringLiteral("m2")).toInt(), 3);
  EXPECT_TRUE(general.value(QStringLiteral("Include")).toBool());
  EXPECT_EQ(general.value(QStringLiteral("bookFormat")).toString(), QStringLiteral("金额式"));
}

// 定位 of 项目科目明细账 seeks a project row of the book's class by the
// project's name, that of 项目明细账 an account row by its code: the grid
// moves to the first row of the key.
TEST_P(XmMxzWindowTest, FindMovesToTheFirstRowOfTheNamedKey) {
  struct Case {
    const char* launcher;
    QVariantMap args;
    XmMxzBook book;
    int column;
    const char* caption;
    const char* typed;  // the name or code typed into the seek box
  };
  const Case cases[] = {
      {"项目科目明细账",
       {{QStringLiteral("XmClassCode"), QStringLiteral("01")},
        {QStringLiteral("SelKmCode"), QStringLiteral("160401")},
        {QStringLiteral("m1"), 1},
        {QStringLiteral("m2"), 3}},
       XmMxzBook::ByAccount,
       project::xmmxz::kItemCode,
       "项目",
       "仓库"},
      {"项目明细账",
       {{QStringLiteral("XmClassCode"), QStringLiteral("01")},
        {QStringLiteral("SelXmCode"), QStringLiteral("001")},
        {QStringLiteral("m1"), 1},
        {QStringLiteral("m2"), 3}},
       XmMxzBook::ByProject,
       project::xmmxz::kCode,
       "科目",
       nullptr},
  };
  for (const Case& k : cases) {
    frmXmMxzBook* w = OpenBook(k.launcher, k.args, k.book);
    ASSERT_NE(w, nullptr) << k.launcher;
    // The key sought: the named one, or that of the last keyed row.
    QString code;
    for (int r = 0; r < w->Model().rowCount(); ++r)
      if (!w->Model().Cell(r, k.column).isEmpty()) code = w->Model().Cell(r, k.column);
    if (k.typed) code = QStringLiteral("002");
    int first = 0;
    while (first < w->Model().rowCount() && w->Model().Cell(first, k.column) != code) ++first;
    ASSERT_LT(first, w->Model().rowCount()) << k.launcher;
    ASSERT_GT(first, 0) << k.launcher << ": the seek must move";
    w->Grid()->setCurrentIndex(w->Model().index(0, project::xmmxz::kDigest));
    const QString caption = detailbook::SeekWith(*w, k.typed ? QString::fromUtf8(k.typed) : code);
    EXPECT_EQ(caption, QString::fromUtf8(k.caption)) << k.launcher;
    EXPECT_EQ(w->Grid()->currentIndex().row(), first) << k.launcher << " seeking " << code.toStdString();
    w->close();
  }
}

// A drill from the project general ledger by account hands over its
// filter's projects: the book shows them alone, and its own 总账 hands them
// back.
TEST_P(XmMxzWindowTest, ADrillsProjectFilterLimitsTheAccountBook) {
  frmXmMxzBook* w = OpenBook("项目科目明细账",
                             {{QStringLiteral("XmClassCode"), QStringLiteral("01")},
                              {QStringLiteral("SelKmCode"), QStringLiteral("160401")},
                              {QStringLiteral("XmDispStr"), QStringList{QStringLiteral("002")}},
                              {QStringLiteral("m1"), 1},
                              {QStringLiteral("m2"), 3}},
                             XmMxzBook::ByAccount);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  EXPECT_EQ(GridRow(*w, 0), QStringLiteral("||||160401|建筑工程||||002|仓库|上年结转||||||||||贷|||||50.00"));
  EXPECT_EQ(GridRow(*w, 4), QStringLiteral("||||||||||科目合计|上年结转||||||||||贷|||||50.00"));
  QVariantMap general;
  LedgerWindows::Register(QStringLiteral("项目科目总账"), [&general](const QVariantMap& args, QObject*) { general = args; });
  w->DrillGeneral();
  EXPECT_EQ(general.value(QStringLiteral("XmDispStr")).toStringList(), QStringList{QStringLiteral("002")});
}

// The filter rows of 项目科目明细账条件 narrow the book to the projects they
// pass; a saved condition keeps them after the boxes' entries.
TEST_P(XmMxzWindowTest, TheFilterRowsOfTheAccountBookNarrowItsProjects) {
  ASSERT_TRUE(ZwMain::CheckTask(QStringLiteral("IM120401"), -1));
  auto answer = WhenRefShows([](QWidget* w) {
    project::frmXmMxzCon* dlg = ConditionDialog(w);
    if (!dlg) return;
    ASSERT_NE(dlg->XmCombos1, nullptr);
    ASSERT_TRUE(dlg->SelectAccount(QStringLiteral("160401")));
    dlg->CboMonth1->setCurrentIndex(dlg->CboMonth1->findData(1));
    dlg->CboMonth2->setCurrentIndex(dlg->CboMonth2->findData(3));
    QString said;
    auto refusal = WhenRefShows([&said](QWidget* box) {
      if (auto* b = qobject_cast<QMessageBox*>(box)) said = b->text();
      box->close();
    });
    dlg->XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("无此项目")});
    EXPECT_FALSE(dlg->Confirm());
    EXPECT_EQ(said, QStringLiteral("没有所选项目!"));
    dlg->XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("仓库")});
    Shot(dlg, QStringLiteral("project_xmkmmxzcon_filter.png"));
    if (dlg->Confirm()) dlg->accept();
    else dlg->reject();
  });
  RecordingReporter reporter;
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("项目科目明细账"),
                                  {{QStringLiteral("funcId"), QStringLiteral("IM120401")}}, reporter));
  EXPECT_TRUE(answer->shown);
  frmXmMxzBook* w = frmXmMxzBook::OpenWindow(XmMxzBook::ByAccount);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  EXPECT_EQ(GridRow(*w, 0), QStringLiteral("||||160401|建筑工程||||002|仓库|上年结转||||||||||贷|||||50.00"));
  EXPECT_EQ(GridRow(*w, 4), QStringLiteral("||||||||||科目合计|上年结转||||||||||贷|||||50.00"));

  project::frmXmMxzCon d(*ZwMain::gLedgerEnv, XmMxzBook::ByAccount);
  d.XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("仓库")});
  d.XmCombos1->SetRow(1, {QStringLiteral("citemcode"), XmFilter::Op::BeginsWith, QStringLiteral("00"),
                          XmFilter::Join::Or});
  const QList<CondItem> items = d.ConditionItems();
  ASSERT_EQ(items.size(), 7);
  EXPECT_EQ(items[5].ObjectNum, 6);
  d.XmCombos1->Clear();
  d.ApplyItems(items);
  ASSERT_EQ(d.XmCombos1->Rows().size(), 2u);
  EXPECT_EQ(d.XmCombos1->Rows()[1], (XmFilter::Row{QStringLiteral("citemcode"), XmFilter::Op::BeginsWith,
                                                   QStringLiteral("00"), XmFilter::Join::Or}));
}

// A saved condition of each book keeps the class, the account (or the
// chosen accounts of 项目明细账), the project, department or category by
// code, the month texts and the include box; picked again it gives every
// box back, the codes shown by their names.
TEST_P(XmMxzWindowTest, ASavedConditionKeepsTheBoxesAndGivesThemBack) {
  struct Case {
    XmMxzBook book;
    const char* account;  // 项目明细账: the one account left chosen
    const char* typed;    // in the project or category box
    const char* dept;
    const char* stored;  // "number operator value" per item
    const char* shown;
    const char* deptShown;
  };
  const Case cases[] = {
      {XmMxzBook::ByProject, "160402 安装工程", "仓库", "01",
       "1 = 01|2 = 002|3 Like 01|4 >= 2025.02|5 <= 2025.04|6  1|7 RIGHT 160402 安装工程", "仓库", "行政部"},
      {XmMxzBook::ThreeColumn, "160402", "001", "",
       "1 = 01|2 like 160402|3 = 001|4 >= 2025.02|5 <= 2025.04|6  1", "办公楼", ""},
      {XmMxzBook::Category, "160402", "设备安装", "",
       "1 = 01|2 like 160402|3 = 02|4 >= 2025.02|5 <= 2025.04|6  0", "设备安装", ""},
  };
  for (const Case& k : cases) {
    const std::string what = project::TitleOf(k.book).toStdString();
    conn().Execute(QStringLiteral("DELETE FROM GL_UserCond"));
    project::frmXmMxzCon dlg(*ZwMain::gLedgerEnv, k.book);
    if (dlg.CboKm) {
      ASSERT_TRUE(dlg.SelectAccount(QString::fromUtf8(k.account))) << what;
    }
    if (dlg.CtlSelList1) {
      dlg.CtlSelList1->UnchooseAll();
      ASSERT_TRUE(dlg.CtlSelList1->Choose(QString::fromUtf8(k.account))) << what;
    }
    QLineEdit* box = dlg.txtXm ? dlg.txtXm : dlg.txtXmFL;
    box->setText(QString::fromUtf8(k.typed));
    if (dlg.txtBm) dlg.txtBm->setText(QString::fromUtf8(k.dept));
    dlg.CboMonth1->setCurrentIndex(dlg.CboMonth1->findData(2));
    dlg.CboMonth2->setCurrentIndex(dlg.CboMonth2->findData(4));
    dlg.chkInclude->setChecked(k.book != XmMxzBook::Category);
    saveditems::AddUnrefused(*dlg.Saved);
    ASSERT_EQ(dlg.Saved->Names(), QStringList{QStringLiteral("条件1")}) << what;
    EXPECT_EQ(saveditems::Text(*ZwMain::gLedgerEnv, project::SavedKeyOf(k.book)), QString::fromUtf8(k.stored))
        << what;

    if (dlg.CboKm) dlg.CboKm->setCurrentIndex(0);
    if (dlg.CtlSelList1) dlg.CtlSelList1->ChooseAll();
    box->clear();
    if (dlg.txtBm) dlg.txtBm->clear();
    dlg.CboMonth1->setCurrentIndex(0);
    dlg.CboMonth2->setCurrentIndex(0);
    dlg.chkInclude->setChecked(k.book == XmMxzBook::Category);
    ASSERT_TRUE(dlg.Saved->Pick(QStringLiteral("条件1")));
    if (dlg.CboKm) {
      EXPECT_EQ(dept::CodeOfAccountText(dlg.CboKm->currentText()), QString::fromUtf8(k.account)) << what;
    }
    if (dlg.CtlSelList1) {
      EXPECT_EQ(dlg.CtlSelList1->SelItems(), QStringList{QString::fromUtf8(k.account)}) << what;
    }
    EXPECT_EQ(box->text(), QString::fromUtf8(k.shown)) << what;
    if (dlg.txtBm) {
      EXPECT_EQ(dlg.txtBm->text(), QString::fromUtf8(k.deptShown)) << what;
    }
    EXPECT_EQ(dlg.CboMonth1->currentData().toInt(), 2) << what;
    EXPECT_EQ(dlg.CboMonth2->currentData().toInt(), 4) << what;
    EXPECT_EQ(dlg.chkInclude->isChecked(), k.book != XmMxzBook::Category) << what;
    dlg.show();
    Shot(&dlg, QStringLiteral("project_cond_%1.png").arg(static_cast<int>(k.book)));
  }
}

// 项目明细账's condition dialog over 100,000 end accounts of the class: it
// opens with every one of them chosen, a saved choice and a drill's
// accounts come back, each in the time of its read of the chart and a
// little more. Its account list tested each item against the chosen ones:
// the dialog took 50 s to open, and a saved choice came back an item at a
// time, each sorting the chosen again.
TEST_P(XmMxzWindowTest, TheConditionDialogOverAHundredThousandAccountsOpensAtOnce) {
  AddKeptEndAccounts(conn(), 100000, QStringLiteral("8801"), QStringLiteral("bitem"), QStringLiteral("01"));
  // The dialog's read of the chart, timed on its own.
  QElapsedTimer clock;
  clock.start();
  QStringList all;
  auto rs = conn().OpenRecordset(QStringLiteral("SELECT ccode, ccode_name FROM code WHERE bitem = 1 AND "
                                                "cass_item = '01' AND bend = 1 ORDER BY ccode"),
                                 dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) all << rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString();
  const qint64 readMs = clock.restart();
  ASSERT_EQ(all.size(), 100002);
  // A bound a busy machine keeps beyond the read: the list takes
  // milliseconds.
  const qint64 bound = readMs + 3000;

  project::frmXmMxzCon dlg(*ZwMain::gLedgerEnv, XmMxzBook::ByProject);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_LT(clock.restart(), bound) << "opened";
  ASSERT_NE(dlg.CtlSelList1, nullptr);
  EXPECT_EQ(dlg.CtlSelList1->ListCount(), all.size());
  EXPECT_EQ(dlg.CtlSelList1->SelItems(), all);
  EXPECT_EQ(dlg.CtlSelList1->OfferedItems(), QStringList());

  // A saved choice of every other account.
  QStringList half, rest;
  for (int i = 0; i < all.size(); ++i) (i % 2 == 0 ? half : rest) << all[i];
  dlg.CtlSelList1->UnchooseAll();
  dlg.CtlSelList1->ChooseItems(half);
  const QList<CondItem> saved = dlg.ConditionItems();
  dlg.CtlSelList1->ChooseAll();
  clock.restart();
  dlg.ApplyItems(saved);
  QApplication::processEvents();
  EXPECT_LT(clock.restart(), bound) << "a saved choice";
  EXPECT_EQ(dlg.CtlSelList1->SelItems(), half);
  EXPECT_EQ(dlg.CtlSelList1->OfferedItems(), rest);

  // A drill's accounts, by code.
  QStringList codes;
  for (const QString& e : rest) codes << dept::CodeOfAccountText(e);
  clock.restart();
  dlg.SetFrom({{QStringLiteral("SelKmStr"), codes}});
  QApplication::processEvents();
  EXPECT_LT(clock.restart(), bound) << "a drill's accounts";
  EXPECT_EQ(dlg.CtlSelList1->SelItems(), rest);
}

// A saved account the account box no longer lists leaves the entry chosen
// as it was.
TEST_P(XmMxzWindowTest, ASavedAccountNoLongerListedLeavesTheEntryAsItWas) {
  project::XmMxzSaved gone;
  gone.itemClass = QStringLiteral("01");
  gone.account = QStringLiteral("9999");
  ZwMain::gLedgerEnv->SaveCond(project::SavedKeyOf(XmMxzBook::ThreeColumn), QStringLiteral("条件1"),
                               project::XmMxzItems(XmMxzBook::ThreeColumn, gone));
  project::frmXmMxzCon dlg(*ZwMain::gLedgerEnv, XmMxzBook::ThreeColumn);
  ASSERT_GT(dlg.CboKm->count(), 1);
  dlg.CboKm->setCurrentIndex(1);
  ASSERT_TRUE(dlg.Saved->Pick(QStringLiteral("条件1")));
  EXPECT_EQ(dlg.CboKm->currentIndex(), 1);
}

// 项目三栏明细账 of the quantity account: 锁定 twice leaves 11 fixed
// columns; the window prints into a PDF with its project and figures.
TEST_P(XmMxzWindowTest, TheThreeColumnBookLocksAndPrints) {
  frmXmMxzBook* w = OpenBook("项目三栏明细账",
                             {{QStringLiteral("XmClassCode"), QStringLiteral("01")},
                              {QStringLiteral("SelKmCode"), QStringLiteral("160402")},
                              {QStringLiteral("SelXmCode"), QStringLiteral("001")},
                              {QStringLiteral("m1"), 1},
                              {QStringLiteral("m2"), 3},
                              {QStringLiteral("bookFormat"), QStringLiteral("数量金额式")}},
                             XmMxzBook::ThreeColumn);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 3);
  EXPECT_EQ(w->cboStyle->currentText(), QStringLiteral("数量金额式"));
  EXPECT_FALSE(w->Grid()->isColumnHidden(project::xmmxz::kDebitQty));
  EXPECT_EQ(w->Model().Layout().frozenCols, 11);
  w->Lock();
  EXPECT_EQ(w->Model().Layout().frozenCols, 12);
  w->Lock();
  EXPECT_EQ(w->Model().Layout().frozenCols, 11);
  Shot(w, QStringLiteral("project_xmslmxz.png"));
  const QString pdf = Artifact(QStringLiteral("project_xmslmxz.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ASSERT_TRUE(w->Print(false, &ctl));
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const auto shows = [&pages](const QString& text) {
    return pages[0].contains(text.normalized(QString::NormalizationForm_KC));
  };
  EXPECT_TRUE(shows(QStringLiteral("电梯"))) << pages[0].toStdString();
  EXPECT_TRUE(shows(QStringLiteral("200.00"))) << pages[0].toStdString();
}

// 项目分类明细账 from a drill: the category's projects and 合计; a drill
// the checks refuse says why and leaves no window.
TEST_P(XmMxzWindowTest, TheCategoryBookAndARefusedDrill) {
  frmXmMxzBook* w = OpenBook("项目分类明细账",
                             {{QStringLiteral("XmClassCode"), QStringLiteral("01")},
                              {QStringLiteral("SelKmCode"), QStringLiteral("160402")},
                              {QStringLiteral("SelFLCode"), QStringLiteral("02")},
                              {QStringLiteral("m1"), 1},
                              {QStringLiteral("m2"), 3}},
                             XmMxzBook::Category);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 2);
  EXPECT_EQ(GridRow(*w, 0), QStringLiteral("||||160402|安装工程||||003|生产线|上年结转||||||||||借|1.00|500.00|||500.00"));
  EXPECT_EQ(w->Conditions().txtXmFL->text(), QStringLiteral("设备安装"));
  Shot(w, QStringLiteral("project_xmflmxz.png"));

  QString said;
  auto box = WhenRefShows([&said](QWidget* m) {
    if (auto* b = qobject_cast<QMessageBox*>(m)) said = b->text();
    m->close();
  });
  RecordingReporter reporter;
  LedgerWindows::Open(QStringLiteral("项目三栏明细账"),
                      {{QStringLiteral("XmClassCode"), QStringLiteral("01")},
                       {QStringLiteral("SelKmCode"), QStringLiteral("160402")},
                       {QStringLiteral("SelXmCode"), QStringLiteral("002")}},
                      reporter);
  EXPECT_EQ(said, QStringLiteral("所选科目,项目没有发生!"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmXmMxzBook::OpenWindow(XmMxzBook::ThreeColumn), nullptr);
}

// The right-click menu of each book: 定位 but the three-column book's, 锁定
// only there, 转换 where the rows name their accounts (项目明细账).
TEST_P(XmMxzWindowTest, EachBooksRightMenuOffersItsOwnCommands) {
  detailbook::ExpectMenus<frmXmMxzBook, project::frmXmMxzCon, XmMxzBook>(
      QStringLiteral(
          "setup print preview dataout se1 search find se5 code lock restore se8 drillpz drillzz se9 help"),
      {{XmMxzBook::ByProject, {QStringLiteral("lock")}},
       {XmMxzBook::ByAccount, {QStringLiteral("code"), QStringLiteral("lock")}},
       {XmMxzBook::ThreeColumn, {QStringLiteral("find"), QStringLiteral("code")}},
       {XmMxzBook::Category, {QStringLiteral("code"), QStringLiteral("lock")}}},
      project::TitleOf);
}

INSTANTIATE_TEST_SUITE_P(Engines, XmMxzWindowTest, kTestEngines, TestEngineName);

}  // namespace
