// The comprehensive windows offscreen: the menu's list with its ledgers, a
// query through the conditions into the display (rows, unposted colour,
// captions), a refusal that keeps the dialog, and the deletes the list
// allows and refuses, and the display's commands and right-click menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include "ZhEngineFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/ui/rMenu.h"
#include "multicol/ZhConditions.h"
#include "multicol/ui/frmSynCond.h"
#include "multicol/ui/frmSynDis.h"
#include "multicol/ui/frmSynDl.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "support/ExportUi.h"
#include "support/PdfText.h"
#include "support/PrintWidths.h"

namespace {

class ZhWindowsTest : public ZhEngineTest {
 protected:
  void TearDown() override {
    if (frmSynDis* d = OpenSynDisplay()) delete d;
    if (frmSynDl* l = OpenSynList()) delete l;
    SetSynConditionsRunner({});
    ZwMain::SetMessageHook({});
    ZwMain::SetQuestionHook({});
    ZhEngineTest::TearDown();
  }
  void Store(const char* name) {
    SynDef d = Def();
    d.name = U(name);
    d.remark = U("费用与商品");
    SaveSynDef(conn(), d, {});
  }
  void SetUp() override {
    ZhEngineTest::SetUp();
    ZwMain::SetMessageHook([this](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
    ZwMain::SetQuestionHook([](const QString&, const QString&) { return true; });
  }
  QStringList said;
  QStringList granted;
  TaskLauncher::GateFn Gate() {
    return [this](const QString& id, int mode) {
      granted << QStringLiteral("%1%2").arg(mode == -1 ? "+" : "-", id);
      return true;
    };
  }
};

TEST_P(ZhWindowsTest, AQueryFromTheListShowsTheLedgerWithItsCaptions) {
  Vouchers();
  Store("甲综合");
  Store("乙综合");
  frmSynDl* list = ShowZHDLZ(*env, nullptr, Gate());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(granted, QStringList{QStringLiteral("+GL0316")});
  ASSERT_EQ(list->Grid()->rowCount(), 2);
  // By name: 乙 before 甲.
  EXPECT_EQ(list->Grid()->item(1, 0)->text(), U("甲综合"));
  EXPECT_EQ(list->Grid()->item(0, 1)->text(), U("费用与商品"));
  EXPECT_TRUE(list->Command(QStringLiteral("Add"))->isEnabled());

  SetSynConditionsRunner([&](frmSynCond& d) {
    d.CboMonthStart()->setCurrentIndex(2);
    d.CboMonthEnd()->setCurrentIndex(3);
    // A text without a type is refused and the dialog keeps its entries.
    d.TxtCond()->setText(QStringLiteral("01"));
    d.Confirm();
    EXPECT_EQ(d.Result().refusal, U("辅助查询条件输入有误！"));
    EXPECT_EQ(d.TxtCond()->text(), QStringLiteral("01"));
    d.TxtCond()->clear();
    d.Confirm();
    return d.result() == QDialog::Accepted;
  });
  list->Grid()->selectRow(1);
  list->RunCommand(QStringLiteral("Query"));
  frmSynDis* dis = OpenSynDisplay();
  ASSERT_NE(dis, nullptr);
  EXPECT_TRUE(dis->LastResult().IsComplete()) << dis->LastResult().message.toStdString();
  EXPECT_EQ(dis->LblHeader()->text(), U("甲综合"));
  EXPECT_FALSE(dis->CmdStop()->isVisible());
  ZhModel& m = dis->Model();
  ASSERT_EQ(m.Rows().size(), 10u);
  EXPECT_EQ(m.Text(0, 16), U("费用"));
  EXPECT_EQ(m.Text(3, 3), U("期初余额"));
  EXPECT_EQ(m.Text(3, 42), U("950.00"));
  // The unposted April line is not read unless asked for.
  EXPECT_EQ(m.Text(3 + 8, 3), U("本月合计"));
  dis->resize(1400, 500);
  dis->grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/frmSynDis.png"));

  // The ledger on show may not be deleted; another may.
  list->Grid()->selectRow(1);
  list->RunCommand(QStringLiteral("Delete"));
  EXPECT_TRUE(SynDefExists(conn(), U("甲综合")));
  EXPECT_EQ(said.last(), U("此科目正在查询，不能删除！"));
  list->Grid()->selectRow(0);
  list->RunCommand(QStringLiteral("Delete"));
  EXPECT_FALSE(SynDefExists(conn(), U("乙综合")));
  EXPECT_EQ(list->Grid()->rowCount(), 1);
  EXPECT_TRUE(granted.contains(QStringLiteral("+GL0315")));
  EXPECT_EQ(granted.last(), QStringLiteral("+GL0316"));

  // 退出 while the ledger is on show only hides the list, which keeps its
  // function for when it comes back.
  list->RunCommand(QStringLiteral("Exit"));
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(granted.last(), QStringLiteral("+GL0316"));
}

TEST_P(ZhWindowsTest, ALedgerDeletedAfterListingIsNotQueried) {
  Store("甲综合");
  frmSynDl* list = ShowZHDLZ(*env, nullptr, Gate());
  ASSERT_NE(list, nullptr);
  DeleteSynDef(conn(), U("甲综合"));
  bool asked = false;
  SetSynConditionsRunner([&](frmSynCond&) { return asked = true; });
  list->Grid()->selectRow(0);
  list->RunCommand(QStringLiteral("Query"));
  EXPECT_FALSE(asked);
  EXPECT_EQ(said, QStringList{U("该记录可能已被修改或删除！")});
  EXPECT_EQ(OpenSynDisplay(), nullptr);
}

TEST_P(ZhWindowsTest, TheDisplayDrillsByTheRowsKeysAndAStopEndsTheBusyState) {
  Vouchers();
  Store("甲综合");
  QList<LedgerWindows::VoucherKeys> opened;
  LedgerWindows::Register(LedgerWindows::kVoucher, [&](const QVariantMap& args, QObject*) {
    opened << LedgerWindows::VoucherKeysOf(args);
  });
  frmSynDis dis(*env);
  SynCondInput in;
  in.name = U("甲综合");
  in.startMonth = 3;
  in.endMonth = 4;
  in.includeUnposted = true;
  const SynCondResult c = CheckSynCond(*env, in);
  ASSERT_TRUE(c.refusal.isEmpty());
  ASSERT_TRUE(dis.Query(in.name, in, c).IsComplete());
  // The opening row opens nothing; the unposted April line its own voucher.
  dis.Grid()->setCurrentIndex(dis.Model().index(3, 3));
  EXPECT_FALSE(dis.Drill());
  dis.Grid()->setCurrentIndex(dis.Model().index(3 + 8, 3));
  EXPECT_TRUE(dis.Drill());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].iperiod, 4);
  EXPECT_EQ(opened[0].ibook, 0);
  EXPECT_EQ(opened[0].csign, QStringLiteral("记"));
  EXPECT_EQ(opened[0].inoId, 2);
  LedgerWindows::Unregister(LedgerWindows::kVoucher);

  // Stopped during the fill: the rows so far, no busy state left behind.
  dis.onProgress = [&](qint64 done) {
    if (done == 3) dis.RequestStop();
  };
  const books::BookResult stopped = dis.Query(in.name, in, c);
  EXPECT_EQ(stopped.status, books::RunStatus::Stopped);
  EXPECT_FALSE(dis.Filling());
  EXPECT_FALSE(dis.CmdStop()->isVisible());
  EXPECT_LT(dis.Model().Rows().size(), 11u);
}

// The display offers what the other ledger windows do: 设置 (the page of
// "GLDlGroup"), 打印, 预览, 输出 (the layout's output columns), 查询, 凭证,
// 帮助 and 退出 with their tips, and the same commands in the shared
// right-click menu. It had only 查询 凭证 打印 预览 退出 and no menu.
TEST_P(ZhWindowsTest, TheDisplayOffersSetupOutputHelpAndTheRightClickMenu) {
  Vouchers();
  Store("甲综合");
  frmSynDis dis(*env);
  QStringList keys, tips;
  for (QAction* a : dis.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
    if (!a->isSeparator()) {
      keys << a->objectName();
      tips << a->toolTip();
    }
  EXPECT_EQ(keys, QStringList({"Setup", "Print", "Preview", "Output", "Query", "Pz", "Help", "Exit"}));
  EXPECT_EQ(tips, QStringList({U("打印设置"), U("打印"), U("打印预览"), U("数据输出"), U("查询"),
                               U("联查凭证"), U("帮助（尚未提供）"), U("退出")}));
  EXPECT_FALSE(dis.Command(QStringLiteral("Help"))->isEnabled());

  SynCondInput in;
  in.name = U("甲综合");
  in.startMonth = 3;
  in.endMonth = 4;
  in.includeUnposted = true;
  ASSERT_TRUE(dis.Query(in.name, in, CheckSynCond(*env, in)).IsComplete());

  // 设置 asks the page of the ledger's print; 输出 writes the rows.
  struct CountingUi : ExportUi {
    int setups = 0;
    int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override {
      ++setups;
      return 1;
    }
  } ui;
  const QString folder = testpdf::ArtifactFolder(QStringLiteral("zh_output_") +
                                                 QString::fromStdString(TestEngineName({GetParam(), 0})));
  ui.exportPath = QDir(folder).filePath(QStringLiteral("ledger.csv"));
  QFile::remove(ui.exportPath);
  TablePrintControl::SetDefaultUi(&ui);
  dis.RunCommand(QStringLiteral("Setup"));
  dis.RunCommand(QStringLiteral("Output"));
  TablePrintControl::SetDefaultUi(nullptr);
  EXPECT_EQ(ui.setups, 1);
  EXPECT_TRUE(dis.isEnabled());
  QFile csv(ui.exportPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char('|')).toStdString();
  const QString out = QString::fromUtf8(csv.readAll());
  for (const char* word : {"期初余额", "费用运输费", "04,20,记-0002,*摘要", "本年累计", ",1120,"})
    EXPECT_TRUE(out.contains(QString::fromUtf8(word))) << word << "\n" << out.toStdString();

  QStringList entries;
  QString helpTip;
  bool helpEnabled = true;
  QTimer::singleShot(0, [&] {
    for (QAction* a : rMenu::RightMenu().actions())
      if (a->isVisible() && !a->isSeparator()) entries << a->text();
    helpEnabled = rMenu::Entry(QStringLiteral("rHelp"))->isEnabled();
    helpTip = rMenu::Entry(QStringLiteral("rHelp"))->toolTip();
    rMenu::RightMenu().close();
  });
  dis.PopRightMenu();
  EXPECT_EQ(entries, QStringList({U("打印设置"), U("打印"), U("打印预览"), U("数据输出"), U("查询"),
                                  U("联查凭证"), U("帮助")}));
  EXPECT_FALSE(helpEnabled);
  EXPECT_EQ(helpTip, U("帮助（尚未提供）"));
  // The menu's 联查凭证 is the toolbar's 凭证: the unposted April line.
  QList<LedgerWindows::VoucherKeys> opened;
  LedgerWindows::Register(LedgerWindows::kVoucher, [&](const QVariantMap& args, QObject*) {
    opened << LedgerWindows::VoucherKeysOf(args);
  });
  dis.Grid()->setCurrentIndex(dis.Model().index(3 + 8, 3));
  EXPECT_TRUE(rMenu::RunCommand(&dis, QStringLiteral("rDrillPZ")));
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].inoId, 2);
  dis.show();
  QCoreApplication::processEvents();
  dis.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/frmSynDis_toolbar.png"));
}

TEST_P(ZhWindowsTest, TheShownLedgerPrintsWithItsHeadingsAndDropsItsTitleTable) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Vouchers();
  Store("甲综合");
  const QString pdf = QDir(testpdf::ArtifactFolder(QStringLiteral("zh_display_") +
                                                   QString::fromStdString(TestEngineName({GetParam(), 0}))))
                          .filePath(QStringLiteral("ledger.pdf"));
  QFile::remove(pdf);
  frmSynDis dis(*env);
  SynCondInput in;
  in.name = U("甲综合");
  in.startMonth = 3;
  in.endMonth = 4;
  in.startText = U("2026.03");
  in.endText = U("2026.04");
  ASSERT_TRUE(dis.Query(in.name, in, CheckSynCond(*env, in)).IsComplete());
  const auto tables = [this] {
    return env->WorkDb().Tables().filter(QStringLiteral("SynDL"), Qt::CaseInsensitive);
  };
  const QStringList before = tables();
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  dis.RunCommand(QStringLiteral("Print"));
  qunsetenv("GL_PRINT_PDF_FILE");
  const QString text = testpdf::PdfPageTexts(pdf).join(QLatin1Char('\n'));
  ASSERT_FALSE(text.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
  for (const char* word :
       {"费用", "商品", "期初余额", "运输费", "记-0002", "本年累计", "1,120.00", "净额", "月份"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
  EXPECT_EQ(tables(), before);
  // The months printed as the large title and the ledger's name in the
  // tail: the title is the ledger's name, as the window heads it, and the
  // tail names the company, the maker and the day as the multi-column
  // batch print does.
  const QString first = text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
  EXPECT_EQ(first, U("甲综合")) << text.toStdString();
  const QString period = text.trimmed().section(QLatin1Char('\n'), 1, 1).trimmed();
  EXPECT_TRUE(period.startsWith(U("月份"))) << text.toStdString();
  for (const QString& word :
       {U("单位:"), U("制表:"), U("打印日期:") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))})
    EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
  EXPECT_EQ(testpdf::PdfTitle(pdf), U("甲综合"));
  QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                 QStringLiteral("60"), pdf, pdf.chopped(4)});
}

// With the account set's default print widths (摘要 forty characters) the
// ledger of two groups of two accounts over a year printed on two sheets
// across, 摘要 at its full width and the second group on the second sheet:
// it takes the multi-column ledger's one layout now, each page on one sheet.
TEST_P(ZhWindowsTest, WithTheDefaultWidthsEachPrintedPageIsOneSheetAcross) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Vouchers();
  using dltest::Line;
  for (int m = 5; m <= 12; ++m)
    for (int n = 1; n <= 4; ++n)
      Voucher(m, QStringLiteral("记"), 5 * n,
              {Line{QStringLiteral("660101"), 10000 * n, 0}, Line{QStringLiteral("140501"), 0, 10000 * n, 0, 1}});
  Store("甲综合");
  const DefaultPrintWidths widths(env->Options());
  const QString pdf = QDir(testpdf::ArtifactFolder(QStringLiteral("zh_sheet_fit_") +
                                                   QString::fromStdString(TestEngineName({GetParam(), 0}))))
                          .filePath(QStringLiteral("ledger.pdf"));
  frmSynDis dis(*env);
  SynCondInput in;
  in.name = U("甲综合");
  in.startMonth = 1;
  in.endMonth = 12;
  in.startText = U("2026.01");
  in.endText = U("2026.12");
  in.includeUnposted = true;
  ASSERT_TRUE(dis.Query(in.name, in, CheckSynCond(*env, in)).IsComplete());
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  dis.RunCommand(QStringLiteral("Print"));
  qunsetenv("GL_PRINT_PDF_FILE");
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_GE(pages.size(), 2) << said.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(testpdf::SheetFaults(pages, {U("摘要"), U("费用"), U("商品"), U("广告费"), U("运输费"), U("甲商品入"),
                                         U("甲商品出"), U("净额"), U("比率")}),
            QStringList{})
      << pages.first().toStdString();
  QList<int> numbers;
  for (int p = 1; p <= pages.size(); ++p) numbers << p;
  EXPECT_EQ(testpdf::PageNumbers(pages), numbers);
  testpdf::Picture(pdf);
}

// The list prints its ledgers under its headings with the day's date, its
// title table dropped afterwards, and outputs its two columns.
TEST_P(ZhWindowsTest, TheListPrintsAndOutputsItsLedgers) {
  Store("甲综合");
  Store("乙综合");
  frmSynDl* list = ShowZHDLZ(*env, nullptr, Gate());
  ASSERT_NE(list, nullptr);
  for (const char* key : {"Setup", "Print", "Preview", "OutPut"})
    EXPECT_TRUE(list->Command(QString::fromLatin1(key))->isEnabled()) << key;
  const QString folder = testpdf::ArtifactFolder(QStringLiteral("zh_list_") +
                                                 QString::fromStdString(TestEngineName({GetParam(), 0})));
  const auto tables = [this] {
    return env->WorkDb().Tables().filter(QStringLiteral("DlzSzGroup"), Qt::CaseInsensitive);
  };
  if (testpdf::HavePdfToText()) {
    const QString pdf = QDir(folder).filePath(QStringLiteral("list.pdf"));
    QFile::remove(pdf);
    qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
    list->RunCommand(QStringLiteral("Print"));
    qunsetenv("GL_PRINT_PDF_FILE");
    const QString text = testpdf::PdfPageTexts(pdf).join(QLatin1Char('\n'));
    for (const QString& word : {U("综合多栏账名称"), U("甲综合"), U("乙综合"), U("费用与商品"), U("打印日期"),
                                QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))})
      EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(tables().isEmpty());
    EXPECT_TRUE(list->isEnabled());
  }

  ExportUi ui;
  ui.exportPath = QDir(folder).filePath(QStringLiteral("list.csv"));
  QFile::remove(ui.exportPath);
  TablePrintControl::SetDefaultUi(&ui);
  list->RunCommand(QStringLiteral("OutPut"));
  TablePrintControl::SetDefaultUi(nullptr);
  QFile csv(ui.exportPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char('|')).toStdString();
  const QString out = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(out.startsWith(U("综合多栏账名称"))) << out.toStdString();
  EXPECT_TRUE(out.contains(U("备        注"))) << out.toStdString();
  EXPECT_TRUE(out.contains(U("甲综合"))) << out.toStdString();
  EXPECT_TRUE(out.contains(U("费用与商品"))) << out.toStdString();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ZhWindowsTest, kTestEngines, TestEngineName);
