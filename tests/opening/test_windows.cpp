// The opening windows on a real account set: the edit path of a cell with
// its locks and refusals, a failed save, browse mode, a detail window's
// delete and the account finder.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "OpeningFixture.h"
#include "opening/QcDetail.h"
#include "opening/ui/QcDetailWindows.h"
#include "opening/ui/QcDialogs.h"
#include "opening/ui/frmQc.h"
#include "outside/ui/WidgetReporter.h"
#include "printctl/TablePrintControl.h"
#include "support/ExportUi.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/AccountFind.h"

namespace {

class OpeningWindows : public OpeningTest {
 protected:
  void SetUp() override {
    OpeningTest::SetUp();
    ZwMain::SetMessageHook([this](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
    ZwMain::SetQuestionHook([this](const QString&, const QString&) { return answer; });
  }
  void TearDown() override {
    ZwMain::SetMessageHook({});
    ZwMain::SetQuestionHook({});
    OpeningTest::TearDown();
  }
  static int RowOf(const frmQc& w, const char* code, Qc::RowKind kind = Qc::RowKind::Amount) {
    for (int i = 0; i < w.rows.size(); ++i)
      if (w.rows[i].code == QLatin1String(code) && w.rows[i].rowKind == kind) return i;
    return -1;
  }
  int Locks() { return Count(QStringLiteral("SELECT COUNT(*) FROM gl_mkmcontrol")); }
  QStringList said;
  bool answer = true;
};

}  // namespace

TEST_P(OpeningWindows, ACommittedCellIsStoredAndRolledUpOnTheGrid) {
  Build();
  frmQc w(env(), true);
  const int leaf = RowOf(w, "50010101"), top = RowOf(w, "5001");
  ASSERT_TRUE(w.BeginEdit(leaf, 6));
  EXPECT_EQ(Locks(), 2);  // the account and its first-grade account
  EXPECT_TRUE(w.CommitCell(leaf, 6, QStringLiteral("1,234.5")));
  w.EndEdit();
  EXPECT_EQ(Locks(), 0);
  EXPECT_EQ(w.CellTexts(leaf).last(), QStringLiteral("1,234.50"));
  EXPECT_EQ(w.CellTexts(top).last(), QStringLiteral("1,234.50"));
  // A first-grade leaf takes one lock.
  ASSERT_TRUE(w.BeginEdit(RowOf(w, "1001"), 6));
  EXPECT_EQ(Locks(), 1);
  w.EndEdit();
  // Non-leaf rows and the derived year-start take no input.
  EXPECT_FALSE(w.BeginEdit(top, 6));
  EXPECT_FALSE(w.BeginEdit(leaf, 3));
  EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
}

TEST_P(OpeningWindows, AFailedSaveSaysSoAndTheGridShowsTheStoredValues) {
  Build();
  Save(QStringLiteral("50010101"), Qc::RowKind::Amount, 100);
  frmQc w(env(), true);
  const int leaf = RowOf(w, "50010101");
  // The ancestor's rows refuse the update: the whole save is rolled back.
  conn().Execute(QStringLiteral("CREATE TRIGGER refuse_5001 BEFORE UPDATE ON GL_accsum WHEN NEW.ccode = '5001' "
                                "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
  ASSERT_TRUE(w.BeginEdit(leaf, 6));
  EXPECT_FALSE(w.CommitCell(leaf, 6, QStringLiteral("250")));
  w.EndEdit();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("期初余额保存失败"))) << said[0].toStdString();
  EXPECT_EQ(w.CellTexts(leaf).last(), QStringLiteral("100.00"));
  EXPECT_EQ(w.rows[leaf].values.opening, Yuan(100));
  EXPECT_EQ(Row(QStringLiteral("50010101"), 1), QStringLiteral("借 100.00 | 0.00 0.00 | 借 100.00 | 0.00 0.00 | 0.00 0.00"));
  // Once the database takes it again, the next change counts from 100.
  conn().Execute(QStringLiteral("DROP TRIGGER refuse_5001"));
  ASSERT_TRUE(w.BeginEdit(leaf, 6));
  EXPECT_TRUE(w.CommitCell(leaf, 6, QStringLiteral("250")));
  w.EndEdit();
  EXPECT_EQ(Row(QStringLiteral("5001"), 1), QStringLiteral("借 250.00 | 0.00 0.00 | 借 250.00 | 0.00 0.00 | 0.00 0.00"));
}

TEST_P(OpeningWindows, EditsAreRefusedWithTheirReasons) {
  Build();
  Save(QStringLiteral("140502"), Qc::RowKind::Amount, 900);
  Save(QStringLiteral("140502"), Qc::RowKind::Quantity, 30);
  frmQc w(env(), true);
  // Another station holds the first-grade account: no edit, no lock left.
  ASSERT_TRUE(second().LockKm(QStringLiteral("5001"), -1, QStringLiteral("GL010301")));
  EXPECT_FALSE(w.BeginEdit(RowOf(w, "50010101"), 6));
  EXPECT_EQ(Locks(), 1);
  // A foreign amount before its amount.
  EXPECT_FALSE(w.BeginEdit(RowOf(w, "140501", Qc::RowKind::Foreign), 6));
  // An amount cleared under a quantity.
  const int goods = RowOf(w, "140502");
  ASSERT_TRUE(w.BeginEdit(goods, 6));
  EXPECT_FALSE(w.CommitCell(goods, 6, QString()));
  w.EndEdit();
  EXPECT_EQ(said, (QStringList{QStringLiteral("科目[5001]正被其他站点使用，暂时不能修改！"), QStringLiteral("请先输入金额！"),
                               QStringLiteral("已经录入了数量或外币，金额不能为 0！")}));
  EXPECT_EQ(Row(QStringLiteral("140502"), 1), QStringLiteral("借 900.00 | 0.00 0.00 | 借 900.00 | 0.00 0.00 | 30.00 30.00"));
}

TEST_P(OpeningWindows, ADirectionChangeShowsTheDirectionTheChartNowHolds) {
  Build();
  frmQc w(env(), true);
  // The chart was turned behind the open window (the account archive, on
  // another station): the window's change turns it back, and the grid must
  // show what the chart holds, since later entries are signed by it.
  conn().Execute(QStringLiteral("UPDATE code SET bproperty = 0 WHERE substr(ccode, 1, 4) = '5001'"));
  w.grdMain->setCurrentCell(RowOf(w, "5001"), 6);
  w.ChangeDir();
  const bool debit = Count(QStringLiteral("SELECT bproperty FROM code WHERE ccode = '50010101'")) != 0;
  EXPECT_TRUE(debit);
  for (const char* code : {"5001", "500101", "50010101"}) {
    const int row = RowOf(w, code);
    ASSERT_GE(row, 0) << code;
    EXPECT_EQ(w.rows[row].bProperty, debit) << code;
    EXPECT_EQ(w.grdMain->item(row, 1)->text(), QStringLiteral("借")) << code;
  }
}

TEST_P(OpeningWindows, APostedVoucherOpensTheWindowForBrowsingOnly) {
  Build();
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, ibook, csign, ino_id, inid, ccode, md, mc) VALUES "
                                "(5, 1, '转', 1, 1, '1001', 0, 0)"));
  frmQc w(env(), true);
  EXPECT_FALSE(w.ViewAmend);
  EXPECT_FALSE(w.actDirect->isEnabled());
  EXPECT_FALSE(w.BeginEdit(RowOf(w, "50010101"), 6));
  w.ClearAccount();
  EXPECT_EQ(said, QStringList{QStringLiteral("只读状态不能清零！")});
  // The reconciliation only reads, so it stays at hand.
  EXPECT_TRUE(w.actCheck->isEnabled());
}

TEST_P(OpeningWindows, AFailedLoadKeepsTheGridAndSaysSo) {
  Build();
  Save(QStringLiteral("50010101"), Qc::RowKind::Amount, 100);
  frmQc w(env(), true);
  const int rows = w.grdMain->rowCount();
  conn().Execute(QStringLiteral("ALTER TABLE GL_accsum RENAME TO GL_accsum_away"));
  EXPECT_FALSE(w.LoadCode());
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("期初余额读取失败"))) << said[0].toStdString();
  EXPECT_EQ(w.grdMain->rowCount(), rows);
  EXPECT_EQ(w.CellTexts(RowOf(w, "5001")).last(), QStringLiteral("100.00"));
  conn().Execute(QStringLiteral("ALTER TABLE GL_accsum_away RENAME TO GL_accsum"));
}

TEST_P(OpeningWindows, TheWindowLooksRight) {
  Build(4);
  Save(QStringLiteral("50010101"), Qc::RowKind::Amount, 500, 300, 100);
  Save(QStringLiteral("140501"), Qc::RowKind::Amount, 7100);
  Save(QStringLiteral("140501"), Qc::RowKind::Foreign, 1000);
  frmQc w(env(), true);
  w.resize(1000, 600);
  w.show();
  QApplication::processEvents();
  const QString path = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("opening_frmQc.png"));
  EXPECT_TRUE(w.grab().save(path));
  EXPECT_EQ(w.CellTexts(RowOf(w, "5001")), (QStringList{QStringLiteral("300.00"), QStringLiteral("300.00"),
                                                       QStringLiteral("100.00"), QStringLiteral("500.00")}));
  // The toolbar's legend names the three kinds of row in the colours the
  // grid paints their balances in.
  const QWidget* legend = w.findChild<QWidget*>(QStringLiteral("Picture1"));
  ASSERT_NE(legend, nullptr);
  QStringList labels;
  for (const QLabel* l : legend->findChildren<QLabel*>()) labels << l->text();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("末级科目"), QStringLiteral("非末级科目"), QStringLiteral("辅助科目")}));
  const QList<QFrame*> swatches = legend->findChildren<QFrame*>(Qt::FindDirectChildrenOnly);
  QList<QColor> colours;
  for (const QFrame* f : swatches)
    if (!qobject_cast<const QLabel*>(f)) colours << f->property("swatch").value<QColor>();
  ASSERT_EQ(colours.size(), 3);
  EXPECT_EQ(colours[1], w.grdMain->item(RowOf(w, "5001"), 6)->background().color());
}

TEST_P(OpeningWindows, ADetailRowLeavesTheGridOnlyWhenItsDeleteSucceeded) {
  Build();
  Qc::DetailAccount account = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  Qc::WLRow l;
  l.DocDate = QDate(TestAccountSet::kYear - 1, 12, 31);
  l.Code2 = QStringLiteral("001");
  l.Digest = QStringLiteral("期初");
  l.Amount = Yuan(60);
  Qc::SaveLine(env(), layout(), account, {}, l, false, false);
  ASSERT_TRUE(env().LockKm(QStringLiteral("1122"), -1, QStringLiteral("GL010301")));
  frmQcDetail w(env(), account, true, true);
  w.LoadRows();
  ASSERT_EQ(w.grdUpdate->rowCount(), 1);
  EXPECT_EQ(w.grdUpdate->item(0, w.ColumnOf(QStringLiteral("客户")))->text(), QStringLiteral("北京宏远商贸有限公司"));
  conn().Execute(QStringLiteral("CREATE TRIGGER keep_line BEFORE DELETE ON GL_accvouch BEGIN SELECT RAISE(ABORT, "
                                "'injected'); END"));
  w.grdUpdate->setCurrentCell(0, 1);
  w.DeleteRow();
  EXPECT_EQ(w.grdUpdate->rowCount(), 1);
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].startsWith(QStringLiteral("删除失败"))) << said[0].toStdString();
  conn().Execute(QStringLiteral("DROP TRIGGER keep_line"));
  w.grdUpdate->setCurrentCell(0, 1);
  w.DeleteRow();
  EXPECT_EQ(w.grdUpdate->rowCount(), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
  // Typed cells resolve codes to names and refuse what the rules refuse.
  w.AddRow();
  const int customer = w.ColumnOf(QStringLiteral("客户"));
  EXPECT_FALSE(w.CheckCell(0, customer, QStringLiteral("999")));
  EXPECT_TRUE(w.CheckCell(0, customer, QStringLiteral("002")));
  EXPECT_EQ(w.pendingLines[0].Name2, QStringLiteral("上海东方电子有限公司"));
  EXPECT_FALSE(w.CheckCell(0, w.ColumnOf(QStringLiteral("日期")), QStringLiteral("2025-01-01")));
  EXPECT_FALSE(w.CheckCell(0, w.ColumnOf(QStringLiteral("摘要")), QStringLiteral("含\"引号")));
  EXPECT_TRUE(w.CheckCell(0, w.ColumnOf(QStringLiteral("摘要")), QStringLiteral("期初")));
  EXPECT_TRUE(w.CheckCell(0, w.ColumnOf(QStringLiteral("金额")), QStringLiteral("80")));
  EXPECT_TRUE(w.CommitRow(0));
  EXPECT_EQ(Row(QStringLiteral("1122"), 1), QStringLiteral("借 80.00 | 0.00 0.00 | 借 80.00 | 0.00 0.00 | 0.00 0.00"));
  EXPECT_FALSE(w.grdUpdate->item(0, 0)->text().isEmpty());  // the new line's id
  EXPECT_TRUE(w.StatusText().contains(QStringLiteral("80.00"))) << w.StatusText().toStdString();
  w.resize(1000, 360);
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("opening_frmQcDetail.png"))));
  w.hide();
}

// Starting to type a quantity before the row has its amount is hinted at
// with "请输入金额！"; the edit still opens. With the amount typed, or in a
// cell that belongs to no amount, nothing is said.
TEST_P(OpeningWindows, AQuantityStartedBeforeTheAmountAsksForTheAmountAndStillOpens) {
  Build();
  conn().Execute(QStringLiteral("UPDATE code SET cmeasure = '件' WHERE ccode = '1122'"));
  const Qc::DetailAccount account = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  ASSERT_TRUE(env().LockKm(QStringLiteral("1122"), -1, QStringLiteral("GL010301")));
  frmQcDetail w(env(), account, true, true);
  w.LoadRows();
  w.AddRow();
  w.show();
  const int quantity = w.ColumnOf(QStringLiteral("数量"));
  const int amount = w.ColumnOf(QStringLiteral("金额"));
  ASSERT_GE(quantity, 0);
  ASSERT_FALSE(w.grdUpdate->isColumnHidden(quantity));
  struct Case {
    const char* what;
    int col;
    const char* amount;  // typed into 金额 first ("" none)
    QStringList said;
  };
  const Case cases[] = {
      {"quantity without amount", quantity, "", {QStringLiteral("请输入金额！")}},
      {"digest", w.ColumnOf(QStringLiteral("摘要")), "", {}},
      {"quantity after the amount", quantity, "80", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.amount) {
      ASSERT_TRUE(w.CheckCell(0, amount, QString::fromUtf8(c.amount)));
    }
    said.clear();
    const QModelIndex cell = w.grdUpdate->model()->index(0, c.col);
    w.grdUpdate->setCurrentIndex(cell);
    w.grdUpdate->edit(cell);
    EXPECT_EQ(said, c.said);
    // Another account cannot be chosen while the cell is open.
    EXPECT_FALSE(w.cboKMName->isEnabled());
    auto* editor = qobject_cast<QLineEdit*>(w.grdUpdate->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(w.grdUpdate->indexWidget(cell), nullptr);
    EXPECT_TRUE(w.cboKMName->isEnabled());
  }
}

// While a row added with 增加 is not stored, a key typed in an older row
// opens no editor there: the stored row keeps its text, the new row stays
// and the cursor is back on it.
TEST_P(OpeningWindows, AnEditOfAnOlderRowIsAbandonedWhileANewRowIsPending) {
  Build();
  ASSERT_TRUE(env().LockKm(QStringLiteral("1122"), -1, QStringLiteral("GL010301")));
  ASSERT_TRUE(env().LockKm(QStringLiteral("6602"), -1, QStringLiteral("GL010301")));
  ASSERT_TRUE(env().LockKm(QStringLiteral("660201"), -1, QStringLiteral("GL010301")));
  const Qc::DetailAccount customers = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  Qc::WLRow l;
  l.DocDate = QDate(TestAccountSet::kYear - 1, 12, 31);
  l.Code2 = QStringLiteral("001");
  l.Digest = QStringLiteral("期初");
  l.Amount = Yuan(60);
  Qc::SaveLine(env(), layout(), customers, {}, l, false, false);
  const Qc::DetailAccount office = Qc::ReadDetailAccount(env(), QStringLiteral("660201"), QStringLiteral("C"));
  Qc::BmxmRow r;
  r.DeptCode = QStringLiteral("01");
  r.Amount = Yuan(200);
  Qc::SaveAuxRow(env(), layout(), office, {}, r, false, false);
  struct Case {
    const char* what;
    const Qc::DetailAccount& account;
    bool lines;
    const char* title;  // the older row's cell typed in
    const char* shown;  // its stored text
  };
  const Case cases[] = {
      {"current-account lines", customers, true, "摘要", "期初"},
      {"department openings", office, false, "金额", "200.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmQcDetail w(env(), c.account, c.lines, true);
    w.LoadRows();
    w.AddRow();
    w.resize(1000, 360);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.grdUpdate->rowCount(), 2);
    ASSERT_EQ(w.grdUpdate->currentRow(), 1);
    said.clear();
    const int col = w.ColumnOf(QString::fromUtf8(c.title));
    const QModelIndex older = w.grdUpdate->model()->index(0, col);
    // The cursor goes up to the older row (the new row's check refuses to
    // let it go, after the fact) and a key is typed there at once.
    w.grdUpdate->setFocus();
    w.grdUpdate->setCurrentCell(1, col);
    QTest::keyClick(w.grdUpdate, Qt::Key_Up);
    QTest::keyClick(w.grdUpdate, Qt::Key_A);
    EXPECT_EQ(w.grdUpdate->indexWidget(older), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(w.grdUpdate->currentRow(), 1);
    EXPECT_EQ(w.grdUpdate->indexWidget(older), nullptr);
    EXPECT_EQ(w.grdUpdate->item(0, col)->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(w.grdUpdate->rowCount(), 2);
    // Only the new row's own check spoke (when the cursor left it).
    EXPECT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    // The new row itself still takes input.
    const QModelIndex fresh = w.grdUpdate->model()->index(1, col);
    w.grdUpdate->edit(fresh);
    EXPECT_NE(w.grdUpdate->indexWidget(fresh), nullptr);
    if (c.lines) {
      EXPECT_TRUE(w.grab().save(
          QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("opening_frmQcDetail_pending_row.png"))));
    }
    w.hide();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 1);
}

// 数据输出 of the opening lines names the balances as the printed list does
// ("本币期初余额", not the entry column's "金额").
TEST_P(OpeningWindows, ExportedOpeningLinesNameTheirBalanceColumns) {
  Build();
  conn().Execute(QStringLiteral("UPDATE code SET cmeasure = '件' WHERE ccode = '1122'"));
  Qc::DetailAccount account = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  Qc::WLRow l;
  l.DocDate = QDate(TestAccountSet::kYear - 1, 12, 31);
  l.Code2 = QStringLiteral("001");
  l.Digest = QStringLiteral("期初");
  l.Amount = Yuan(60);
  Qc::SaveLine(env(), layout(), account, {}, l, false, false);
  ASSERT_TRUE(env().LockKm(QStringLiteral("1122"), -1, QStringLiteral("GL010301")));
  frmQcDetail w(env(), account, true, true);
  w.LoadRows();
  QTemporaryDir dir;
  ExportUi ui;
  ui.exportPath = dir.filePath(QStringLiteral("qc.csv"));
  TablePrintControl::SetDefaultUi(&ui);
  w.Print(3);
  TablePrintControl::SetDefaultUi(nullptr);
  QFile f(ui.exportPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char('|')).toStdString();
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  const QString head = lines[0];
  for (const char* title : {"日期", "凭证号数", "客户", "摘要", "方向", "本币期初余额", "数量期初余额"})
    EXPECT_TRUE(head.contains(QString::fromUtf8(title))) << title << " " << head.toStdString();
  EXPECT_FALSE(head.contains(QStringLiteral("金额,"))) << head.toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("期初"))) << lines[1].toStdString();
}

TEST_P(OpeningWindows, SwitchingAccountsTakesTheNewLocksBeforeLettingTheOldGo) {
  Build();
  set_->withAccount(QStringLiteral("1123"), QStringLiteral("预付账款"), {.customer = true});
  const Qc::DetailAccount account = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  ASSERT_TRUE(env().LockKm(QStringLiteral("1122"), -1, QStringLiteral("GL010301")));
  {
    frmQcDetail w(env(), account, true, true);
    EXPECT_EQ(w.cboKMName->count(), 2);
    // The other account is held elsewhere: the window stays on its account.
    ASSERT_TRUE(second().LockKm(QStringLiteral("1123"), -1, QStringLiteral("GL010301")));
    EXPECT_FALSE(w.SwitchAccount(QStringLiteral("1123")));
    EXPECT_EQ(said, QStringList{QStringLiteral("科目[1123]正被其他站点使用，暂时不能修改！")});
    EXPECT_TRUE(env().HoldsKm(QStringLiteral("1122")));
    second().LockKm(QStringLiteral("1123"), 0);
    EXPECT_TRUE(w.SwitchAccount(QStringLiteral("1123")));
    EXPECT_TRUE(env().HoldsKm(QStringLiteral("1123")));
    EXPECT_FALSE(env().HoldsKm(QStringLiteral("1122")));
  }
}

// The opening window's 查找 is the summaries' account finder: it starts
// without an answer even when an earlier reference left one in the
// environment, refuses a text that names no account (told through the
// window's message boxes) and answers a name with its code.
TEST_P(OpeningWindows, TheAccountFinderStartsWithoutAnAnswer) {
  Build();
  env().RefPara().IsReturn = true;
  env().RefPara().Viewreturn1 = QStringLiteral("1001");
  WidgetReporter reporter;
  AccountFindDialog find(env(), reporter, QStringLiteral("查找"));
  EXPECT_EQ(find.windowTitle(), QStringLiteral("查找"));
  EXPECT_TRUE(find.Code().isEmpty());
  find.Text1->setText(QStringLiteral("不存在的科目"));
  find.Confirm();
  EXPECT_EQ(said, QStringList{QStringLiteral("请输入合法的科目！")});
  EXPECT_NE(find.result(), QDialog::Accepted);
  EXPECT_TRUE(find.Code().isEmpty());
  find.Text1->setText(QStringLiteral("库存现金"));
  find.Confirm();
  EXPECT_EQ(find.result(), QDialog::Accepted);
  EXPECT_EQ(find.Code(), QStringLiteral("1001"));
}

// The injected failures are triggers of the file database.
INSTANTIATE_TEST_SUITE_P(Sqlite, OpeningWindows, ::testing::Values(TestEngine::Sqlite), TestEngineName);
