// The multi-column display window over a posted month: the ledger filled
// and drilled to the voucher of its row (a voucher without type too), the
// captions switched between codes and names, a stopped fill and a close
// during a fill, a ledger deleted after listing, the shown grid printed,
// the unposted lines' colour, the greyed help saying why (also in the
// right-click menus), and the way from the list to the display and back.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "DlEngineFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/ui/rMenu.h"
#include "books/ExportTo.h"
#include "books/PdfText.h"
#include "multicol/DlzStore.h"
#include "multicol/ui/DlzModel.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmdlz.h"
#include "multicol/ui/frmdlzcx.h"
#include "multicol/ui/frmdlzcxcond.h"
#include "outside/LedgerEnv.h"
#include "support/MessageRecorder.h"

namespace {

using dltest::DefColumn;
using dltest::Line;

class DlzDisplayTest : public dltest::DlTest {
 protected:
  void SetUp() override {
    DlTest::SetUp();
    env = std::make_unique<LedgerEnv>();
    env->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
              QDate(set_->year(), 1, 31));
    // January: an advertising voucher, a transport line of a voucher
    // without a type, posted; a second transport line left unposted.
    Voucher(1, QStringLiteral("记"), 10,
            {{.code = "660101", .debitFen = 20000, .digest = "广告"}, {.code = "1001", .creditFen = 20000}});
    Voucher(1, QString(), 12,
            {{.code = "660102", .debitFen = 5000, .digest = "运费"}, {.code = "1001", .creditFen = 5000}});
    PostThrough(1);
    Voucher(1, QStringLiteral("记"), 20,
            {{.code = "660102", .debitFen = 1000, .digest = "未记账"}, {.code = "1001", .creditFen = 1000}});
    Define(QStringLiteral("销售费用多栏账"), QStringLiteral("6601"), false, true, true,
           {{.code = "660101", .name = "广告"}, {.code = "660102", .name = "运输"}});
    LedgerWindows::Register(LedgerWindows::kVoucher, [this](const QVariantMap& args, QObject*) {
      opened << LedgerWindows::VoucherKeysOf(args);
    });
  }
  void TearDown() override {
    LedgerWindows::Unregister(LedgerWindows::kVoucher);
    env.reset();
    DlTest::TearDown();
  }
  static DlzConditions January(bool unposted = false) {
    return {QStringLiteral("销售费用多栏账"), 1, 1, unposted, QStringLiteral("月份：2025.01-2025.01")};
  }
  // The grid row whose voucher column reads `voucher`, -1 when none.
  static int RowOf(const frmdlzcx& w, const QString& voucher) {
    for (int r = DlzModel::kHeadingRows; r < w.Model().rowCount(); ++r)
      if (w.Model().Text(r, 2) == voucher) return r;
    return -1;
  }
  static void Drill(frmdlzcx& w, int row) {
    w.Grid()->setCurrentIndex(w.Model().index(row, 3));
    w.RunCommand(QStringLiteral("Pz"));
  }
  // Heading row 1 over the first column's amount.
  static QString FirstCaption(const frmdlzcx& w) {
    return w.Model().Text(1, w.Ledger().Columns().Cols().front().AmtCol);
  }

  std::unique_ptr<LedgerEnv> env;
  MessageRecorder messages;
  QList<LedgerWindows::VoucherKeys> opened;
};

TEST_P(DlzDisplayTest, TheLedgerFillsAndDrillsToTheVoucherOfItsRow) {
  frmdlzcx w(*env);
  w.show();
  const books::BookResult r = w.Query(January(true));
  ASSERT_TRUE(r.IsComplete()) << r.message.toStdString();
  EXPECT_FALSE(w.Filling());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("多栏账查询"));
  EXPECT_EQ(w.LblMonth()->text(), QStringLiteral("月份：2025.01-2025.01"));
  EXPECT_EQ(w.CboDlz()->currentText(), QStringLiteral("销售费用多栏账"));
  EXPECT_EQ(w.Model().Text(0, 4), QStringLiteral("借方"));
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/frmdlzcx.png"));
  // The heading rows stay in place while the rows scroll under them.
  EXPECT_TRUE(w.Grid()->isRowHidden(0));
  EXPECT_TRUE(w.Grid()->isRowHidden(1));
  w.resize(w.width(), 300);
  w.Grid()->scrollToBottom();
  QCoreApplication::processEvents();
  w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QStringLiteral("/frmdlzcx_scrolled.png"));

  // Headings and total rows open nothing.
  int total = -1;
  for (int r = DlzModel::kHeadingRows; r < w.Model().rowCount(); ++r)
    if (w.Model().Text(r, 3) == QStringLiteral("本月合计")) total = r;
  ASSERT_GE(total, 0);
  for (int row : {0, 1, total}) Drill(w, row);
  EXPECT_TRUE(opened.isEmpty());

  const int posted = RowOf(w, QStringLiteral("记-0001"));
  ASSERT_GE(posted, 0);
  Drill(w, posted);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].ibook, 1);
  EXPECT_EQ(opened[0].iperiod, 1);
  EXPECT_EQ(opened[0].csign, QStringLiteral("记"));
  EXPECT_EQ(opened[0].inoId, 1);
  // A voucher without a type: the number alone, no type.
  const int untyped = RowOf(w, QStringLiteral("0001"));
  ASSERT_GE(untyped, 0);
  Drill(w, untyped);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1].csign, QString());
  EXPECT_EQ(opened[1].inoId, 1);
  // The unposted line opens as unposted.
  const int unposted = RowOf(w, QStringLiteral("记-0002"));
  ASSERT_GE(unposted, 0);
  EXPECT_TRUE(w.Model().Text(unposted, 3).startsWith(QLatin1Char('*')));
  Drill(w, unposted);
  ASSERT_EQ(opened.size(), 3);
  EXPECT_EQ(opened[2].ibook, 0);
  EXPECT_EQ(opened[2].inoId, 2);
}

TEST_P(DlzDisplayTest, ChangeSwitchesTheCaptionsBetweenCodesAndNames) {
  frmdlzcx w(*env);
  ASSERT_TRUE(w.Query(January()).IsComplete());
  EXPECT_EQ(FirstCaption(w), QStringLiteral("广告"));
  const QStringList expected{QStringLiteral("660101"), QStringLiteral("广告"), QStringLiteral("660101")};
  for (const QString& caption : expected) {
    w.RunCommand(QStringLiteral("Change"));
    EXPECT_EQ(FirstCaption(w), caption);
    EXPECT_EQ(w.Model().Text(1, 0), QStringLiteral("月"));
  }
}

TEST_P(DlzDisplayTest, AStoppedFillEndsTheBusyStateAndTheLedgerSaysItIsIncomplete) {
  frmdlzcx w(*env);
  w.show();
  bool closeTried = false;
  w.onProgress = [&](qint64) {
    EXPECT_TRUE(w.Filling());
    EXPECT_FALSE(w.CboDlz()->isEnabled());
    // A close while filling stops the fill and keeps the window.
    closeTried = true;
    EXPECT_FALSE(w.close());
  };
  const books::BookResult r = w.Query(January());
  EXPECT_TRUE(closeTried);
  EXPECT_FALSE(r.IsComplete());
  EXPECT_FALSE(w.Filling());
  EXPECT_TRUE(w.CboDlz()->isEnabled());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.LblInfo()->text().contains(QStringLiteral("不完整"))) << w.LblInfo()->text().toStdString();
  // An incomplete ledger is not printed.
  w.RunCommand(QStringLiteral("Print"));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("账簿未查询完整，不能打印！"));
  // The next close closes.
  w.onProgress = {};
  EXPECT_TRUE(w.close());
}

TEST_P(DlzDisplayTest, AFailedFillEndsTheBusyStateAndSaysWhy) {
  frmdlzcx w(*env);
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME TO GL_accvouch_x"));
  const books::BookResult r = w.Query(January());
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch_x RENAME TO GL_accvouch"));
  EXPECT_EQ(r.status, books::RunStatus::Failed);
  EXPECT_FALSE(w.Filling());
  EXPECT_TRUE(w.CboDlz()->isEnabled());
  EXPECT_FALSE(w.CmdStop()->isVisible());
  EXPECT_TRUE(w.LblInfo()->text().contains(QStringLiteral("不完整")));
  ASSERT_FALSE(messages.shown.isEmpty());
  EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("查询失败")))
      << messages.shown.last().text.toStdString();
  // The window works again once the database does.
  EXPECT_TRUE(w.Query(January()).IsComplete());
}

TEST_P(DlzDisplayTest, ARequeryAndAnotherLedgerRefillAndTwoWindowsKeepTheirOwnRows) {
  Define(QStringLiteral("广告多栏账"), QStringLiteral("6601"), false, true, true,
         {{.code = "660101", .name = "广告"}});
  frmdlzcx w(*env);
  ASSERT_TRUE(w.Query(January()).IsComplete());
  const int rows = w.Model().rowCount();
  // Cancelled: nothing changes.
  w.runConditions = [](frmdlzcxcond&) { return false; };
  w.RunCommand(QStringLiteral("Query"));
  EXPECT_EQ(w.Model().rowCount(), rows);
  // Confirmed with unposted vouchers: the unposted line joins the ledger.
  w.runConditions = [](frmdlzcxcond& dlg) {
    EXPECT_EQ(dlg.CboDlz()->currentText(), QStringLiteral("销售费用多栏账"));
    dlg.ChkInclude()->setChecked(true);
    return true;
  };
  w.RunCommand(QStringLiteral("Query"));
  EXPECT_TRUE(w.Conditions().includeUnposted);
  EXPECT_EQ(w.Model().rowCount(), rows + 1);

  // Another ledger chosen in the window, for the same months.
  const int other = w.CboDlz()->findText(QStringLiteral("广告多栏账"));
  ASSERT_GE(other, 0);
  w.CboDlz()->setCurrentIndex(other);
  emit w.CboDlz()->activated(other);
  EXPECT_EQ(w.CurrentDlz(), QStringLiteral("广告多栏账"));
  EXPECT_TRUE(w.Conditions().includeUnposted);
  EXPECT_EQ(w.Ledger().Columns().Cols().size(), 1u);

  // A second window shows its own ledger; each drills into its own rows.
  frmdlzcx second(*env);
  ASSERT_TRUE(second.Query(January()).IsComplete());
  EXPECT_EQ(second.Ledger().Columns().Cols().size(), 2u);
  const int untyped = RowOf(second, QStringLiteral("0001"));
  ASSERT_GE(untyped, 0);
  Drill(second, untyped);
  const int posted = RowOf(w, QStringLiteral("记-0001"));
  ASSERT_GE(posted, 0);
  Drill(w, posted);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].csign, QString());
  EXPECT_EQ(opened[1].csign, QStringLiteral("记"));
}

TEST_P(DlzDisplayTest, ALedgerDeletedAfterListingIsSaidToBeGone) {
  frmdlzcx w(*env);
  DlzStore::Delete(conn(), QStringLiteral("销售费用多栏账"));
  const books::BookResult r = w.Query(January());
  EXPECT_FALSE(r.IsComplete());
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("该记录可能已被修改或删除！")});
  EXPECT_EQ(w.CurrentDlz(), QString());
}

TEST_P(DlzDisplayTest, TheShownLedgerPrintsWithItsHeadings) {
  if (!bookstest::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString pdf = QDir(bookstest::ArtifactFolder(QStringLiteral("dlz_display_") +
                                                     QString::fromStdString(TestEngineName({GetParam(), 0}))))
                          .filePath(QStringLiteral("ledger.pdf"));
  QFile::remove(pdf);
  frmdlzcx w(*env);
  ASSERT_TRUE(w.Query(January()).IsComplete());
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  w.RunCommand(QStringLiteral("Print"));
  qunsetenv("GL_PRINT_PDF_FILE");
  // The columns may run over two pages side by side.
  const QString text = bookstest::PdfPageTexts(pdf).join(QLatin1Char('\n'));
  ASSERT_FALSE(text.isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
  for (const char* word : {"凭证号数", "摘要", "广告", "运输", "记-0001", "200.00", "50.00", "本月合计"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

// The data output takes the layout's output columns: every shown column
// under its heading, the hidden ones left out.
TEST_P(DlzDisplayTest, TheOutputWritesTheLayoutsColumnsUnderTheirNames) {
  const QString csv = QDir(bookstest::ArtifactFolder(QStringLiteral("dlz_output_") +
                                                     QString::fromStdString(TestEngineName({GetParam(), 0}))))
                          .filePath(QStringLiteral("ledger.csv"));
  QFile::remove(csv);
  bookstest::ExportTo ui(csv);
  TablePrintControl::SetDefaultUi(&ui);
  frmdlzcx w(*env);
  ASSERT_TRUE(w.Query(January()).IsComplete());
  w.RunCommand(QStringLiteral("Output"));
  TablePrintControl::SetDefaultUi(nullptr);
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char('|')).toStdString();
  const QString text = QString::fromUtf8(f.readAll());
  for (const char* word : {"凭证号数", "摘要", "借方", "余额", "广告", "运输", "记-0001", "本月合计"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

// An unposted line is marked in the light green every ledger uses.
TEST_P(DlzDisplayTest, AnUnpostedLineShowsTheLedgersLightGreen) {
  frmdlzcx w(*env);
  ASSERT_TRUE(w.Query(January(true)).IsComplete());
  const int unposted = RowOf(w, QStringLiteral("记-0002"));
  const int posted = RowOf(w, QStringLiteral("记-0001"));
  ASSERT_GE(unposted, 0);
  ASSERT_GE(posted, 0);
  EXPECT_EQ(w.Model().data(w.Model().index(unposted, 3), Qt::BackgroundRole).value<QBrush>().color(),
            QColor(192, 255, 192));
  EXPECT_FALSE(w.Model().data(w.Model().index(posted, 3), Qt::BackgroundRole).isValid());
}

// 帮助 has no pages yet: greyed wherever it shows, and saying why there
// (the button's tip and status text, the list's and the display's
// right-click menus). Before, the menus greyed it without a word and the
// display had no right-click menu at all.
TEST_P(DlzDisplayTest, AGreyedHelpSaysWhyOnItsButtonAndInTheRightClickMenus) {
  const QString why = QStringLiteral("帮助（尚未提供）");
  frmdlzcx w(*env);
  w.show();
  ASSERT_TRUE(w.Query(January()).IsComplete());
  frmdlz list(*env, {});
  for (QAction* help : {w.Command(QStringLiteral("Help")), list.Command(QStringLiteral("Help"))}) {
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isEnabled());
    EXPECT_EQ(help->toolTip(), why);
    EXPECT_EQ(help->statusTip(), why);
  }

  QMenu* listMenu = list.PrepareRightMenu();
  EXPECT_TRUE(listMenu->toolTipsVisible());
  QAction* listHelp = nullptr;
  for (QAction* a : listMenu->actions())
    if (a->data().toString() == QLatin1String("Help")) listHelp = a;
  ASSERT_NE(listHelp, nullptr);
  EXPECT_FALSE(listHelp->isEnabled());
  EXPECT_EQ(listHelp->toolTip(), why);

  // The display's menu is the shared one, read while it is up.
  QStringList entries;
  bool helpEnabled = true, tipsShown = false;
  QString helpTip;
  QTimer::singleShot(0, [&] {
    for (QAction* a : rMenu::RightMenu().actions())
      if (a->isVisible() && !a->isSeparator()) entries << a->text();
    helpEnabled = rMenu::Entry(QStringLiteral("rHelp"))->isEnabled();
    helpTip = rMenu::Entry(QStringLiteral("rHelp"))->toolTip();
    tipsShown = rMenu::RightMenu().toolTipsVisible();
    rMenu::RightMenu().close();
  });
  w.PopRightMenu();
  EXPECT_EQ(entries, QStringList({"打印设置", "打印", "打印预览", "数据输出", "查询", "科目编码名称切换",
                                  "联查凭证", "帮助"}));
  EXPECT_FALSE(helpEnabled);
  EXPECT_EQ(helpTip, why);
  EXPECT_TRUE(tipsShown);
  // An entry runs the window's command: 查询 by the menu opens the conditions.
  bool asked = false;
  w.runConditions = [&asked](frmdlzcxcond&) {
    asked = true;
    return false;
  };
  EXPECT_TRUE(rMenu::RunCommand(&w, QStringLiteral("rSearch")));
  EXPECT_TRUE(asked);
}

TEST_P(DlzDisplayTest, TheListStepsAsideForTheDisplayAndComesBackWhenItCloses) {
  QStringList gate;
  const TaskLauncher::GateFn gateFn = [&gate](const QString& id, int mode) {
    gate << id + (mode == -1 ? QLatin1Char('+') : QLatin1Char('-'));
    return true;
  };
  basDLZ::SetConditionsRunner([](frmdlzcxcond& dlg) {
    EXPECT_EQ(dlg.CboDlz()->currentText(), QStringLiteral("销售费用多栏账"));
    dlg.Confirm();
    return dlg.result() == QDialog::Accepted;
  });
  frmdlz* list = basDLZ::ShowDLZ(*env, nullptr, gateFn);
  ASSERT_NE(list, nullptr);
  list->Grid()->setCurrentCell(0, 1);
  list->RunCommand(QStringLiteral("Query"));
  frmdlzcx* display = basDLZ::OpenDisplay();
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(display->LastResult().IsComplete());
  EXPECT_EQ(display->CurrentDlz(), QStringLiteral("销售费用多栏账"));
  // The shown ledger cannot be deleted; 退出 of the list only steps aside.
  list->show();
  list->RunCommand(QStringLiteral("Delete"));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("此科目正在查询，不能删除！"));
  list->RunCommand(QStringLiteral("Exit"));
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(list->HoldsTask());

  display->close();
  QTRY_VERIFY(list->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(basDLZ::OpenDisplay(), nullptr);
  EXPECT_EQ(gate, QStringList{QStringLiteral("GL0310+")});
  basDLZ::SetConditionsRunner({});
  list->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Engines, DlzDisplayTest, kTestEngines, TestEngineName);

}  // namespace
