// The cashier's windows walked on a desktop as the cashier and the
// accountant work in them, on the cashier's walk set (CashierWalkSet.h),
// a case per window. A window of the child area: from its menu, its choice
// of account and months confirmed, in front with the keys, its rows holding
// what the set holds; its own commands, and what they store; its 打印 into
// a PDF file whose page holds the window's title and figures on one sheet;
// a drill from its rows to the voucher and back; 退出 back to the desktop
// with no function held. A window that runs modally (核销银行账, the batch
// print of the bank journal, the voucher window of 出纳签字 and 审核凭证) is
// walked by steps that wait for each of its windows in front with the keys.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QLabel>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

#include "CashierWalkSet.h"
#include "DesktopWalk.h"
#include "books/ui/frmRbbCond.h"
#include "books/ui/frmRjzPrn.h"
#include "outside/ui/EditGrid.h"
#include "cashier/ui/frmYHDZCheck.h"
#include "cashier/ui/frmYHZHXNew.h"
#include "cashier/ui/frmYhUnAuto.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"
#include "voucher/ui/frmPZT.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmpzcx.h"

namespace desktopwalk {
namespace {

// The texts of every visible grid of `w`, a row a line, cells by " | ".
QString GridsText(QWidget* w) {
  QStringList rows;
  for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
    if (!v->isVisible() || !v->model()) continue;
    QAbstractItemModel* m = v->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString().trimmed();
      rows << cells.join(QStringLiteral(" | "));
    }
    rows << QStringLiteral("----");
  }
  return rows.join(QLatin1Char('\n'));
}

// The visible tables of `w` from left to right.
QList<QTableWidget*> Tables(QWidget* w) {
  QList<QTableWidget*> out;
  for (QTableWidget* t : w->findChildren<QTableWidget*>())
    if (t->isVisible()) out << t;
  std::sort(out.begin(), out.end(), [w](QTableWidget* a, QTableWidget* b) {
    return a->mapTo(w, QPoint(0, 0)).x() < b->mapTo(w, QPoint(0, 0)).x();
  });
  return out;
}

// The first row of `t` whose column `col` reads `text`; -1 when none.
int RowWith(QTableWidget* t, int col, const QString& text) {
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->item(r, col) && t->item(r, col)->text().trimmed() == text) return r;
  return -1;
}

QWidget* Shown(const QMetaObject& type) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (type.cast(w) && w->isVisible()) return w;
  return nullptr;
}

// Whether the voucher window is on the screen with the keys on a widget of
// its own (it is a main window of the component, not modal).
bool VoucherInFront() {
  QWidget* w = Shown(frmPz::staticMetaObject);
  QWidget* focus = QApplication::focusWidget();
  return w && w->isEnabled() && OnScreenWithTheKeys(w) && focus && w->isAncestorOf(focus);
}

// Types `text` into the current cell of `grid` as a user does: the first
// key opens the cell's editor, the rest goes to it once it has the keys.
// False (a failure) when no editor came or it did not take every key.
bool TypeCell(QWidget* window, QAbstractItemView* grid, const QString& text) {
  if (text.isEmpty()) return true;
  // The cell's editor: a line box, or the list of a settlement style.
  const auto editor = [grid]() -> QWidget* {
    QWidget* f = QApplication::focusWidget();
    return f && f != grid && grid->isAncestorOf(f) ? f : nullptr;
  };
  const auto shown = [&editor]() -> QString {
    QWidget* e = editor();
    if (auto* line = qobject_cast<QLineEdit*>(e)) return line->text();
    if (auto* list = qobject_cast<QComboBox*>(e)) return list->currentText();
    if (auto* list = e ? qobject_cast<QComboBox*>(e->parentWidget()) : nullptr) return list->currentText();
    return {};
  };
  platforminput::Type(window, text.left(1));
  if (!QTest::qWaitFor([&] { return editor() != nullptr; }, kWaitMs)) {
    ADD_FAILURE() << "no editor took " << text.toStdString();
    return false;
  }
  platforminput::Type(window, text.mid(1));
  if (!QTest::qWaitFor([&] { return shown().startsWith(text); }, kWaitMs)) {
    ADD_FAILURE() << "the editor holds " << shown().toStdString() << ", not " << text.toStdString();
    return false;
  }
  return true;
}

// Clicks the button `caption` of `w`; a failure when it has none.
void ClickOn(QWidget* w, const QString& caption) {
  QAbstractButton* b = w ? ButtonOf(w, caption) : nullptr;
  if (!b) {
    ADD_FAILURE() << "no " << caption.toStdString() << " to click";
    return;
  }
  platforminput::Click(b);
}

frmPz* Voucher() { return static_cast<frmPz*>(Shown(frmPz::staticMetaObject)); }

class CashierWindowsOnDesktop;

struct CashWindow {
  const char* name;  // the case's name, and its files'
  const char* bar;   // the menu item
  // What the window's rows show of the set.
  QStringList rows;
  // What its printed page holds (none: it is not printed).
  QStringList page;
  // Whether a row reaches its voucher.
  bool drills;
  // The window's own commands, walked once it is in front.
  std::function<void(CashierWindowsOnDesktop&, QMdiSubWindow*)> work = {};
  // A window that runs modally: the whole walk from the menu item instead.
  std::function<void(CashierWindowsOnDesktop&)> modal = {};
  // Who walks it: the accountant 会计 (holding the rights to sign and to
  // audit), else the supervisor; in the general ledger or in the cash
  // program.
  bool accountant = false;
  bool ledger = false;
  // What its 输出 writes into a workbook (none: not exported).
  QStringList exported = {};
  // Whether the accountant holds the right to sign (GL0203).
  bool maySign = true;
};

void PrintTo(const CashWindow& c, std::ostream* os) { *os << c.name; }

class CashierWindowsOnDesktop : public DesktopWalk, public ::testing::WithParamInterface<CashWindow> {
 public:
  int Count(const QString& sql, const QVariantList& values = {}) { return set_.acc().Scalar(sql, values).toInt(); }
  QString Text(const QString& sql, const QVariantList& values = {}) {
    return set_.acc().Scalar(sql, values).toString();
  }
  frmMain& Main() { return *main_; }
  TestAccountSet& Set() { return set_; }
  QMdiSubWindow* Menu(const char* bar) { return FromMenu(QString::fromLatin1(bar)); }
  QStringList PrintTo(QMdiSubWindow* frame, const QString& pdf, QStringList* messages) {
    return PrintFromWindow(frame, pdf, messages);
  }
  std::string FrontIs(const QString& title) const { return FrontBecomes(title); }
  void Picture(const QString& name) const { Shot(name); }
  QMdiSubWindow* NewFrame(const std::function<void()>& act) { return NewFrameAfter(act); }
  bool ExitFrame(QMdiSubWindow* frame) { return Exit(frame); }
  static QString Pdf(const QString& name) {
    return QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name + QStringLiteral(".pdf"));
  }
  // The pages of `pdf` hold `texts` on one sheet each.
  static void ExpectPages(const QString& pdf, const QStringList& texts) {
    testpdf::Picture(pdf);
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    EXPECT_FALSE(pages.isEmpty()) << pdf.toStdString();
    EXPECT_EQ(testpdf::SheetFaults(pages, texts), QStringList()) << pages.join(QStringLiteral("\n----\n")).toStdString();
  }

 protected:
  // A walk that stopped half-way may leave a line being typed, whose check
  // speaks as its window closes: its boxes are answered.
  void TearDown() override {
    FormAnswerer answer;
    DesktopWalk::TearDown();
  }
  void PreviewAndBack(QMdiSubWindow* frame);
  void ExportAndBack(QMdiSubWindow* frame, const QStringList& texts);
  void SetUp() override {
    cashwalk::Build(set_);
    if (GetParam().maySign) set_.withGrant(set_.plain().id, QStringLiteral("GL0203"));
    set_.withGrant(set_.plain().id, QStringLiteral("GL0204"));
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    if (GetParam().accountant) who_ = &set_.plain();
    if (GetParam().ledger)
      StartMain();
    else
      StartProgram(QString::fromLatin1(ZwMain::kRunModeCash));
  }
};

// The window's 预览: the preview comes over it with the keys and, closed by
// its 退出, gives the front back to the window.
void CashierWindowsOnDesktop::PreviewAndBack(QMdiSubWindow* frame) {
  const QString title = TitleOf(frame);
  QAction* preview = ActionOf(frame->widget(), QStringLiteral("预览"));
  ASSERT_NE(preview, nullptr) << "no 预览 in " << title.toStdString();
  const PrintsOverMain prints(main_.get());
  bool seen = false;
  ModalSteps steps;
  steps.Then(
      "the preview with the keys",
      [] {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->inherits("CPreview") && OnScreenWithTheKeys(m);
      },
      [&] {
        seen = true;
        Shot(QString::fromLatin1(GetParam().name) + QStringLiteral("_preview"));
        QAction* exit = ActionOf(QApplication::activeModalWidget(), QStringLiteral("退出(&E)"));
        ASSERT_NE(exit, nullptr) << "no 退出 in the preview";
        exit->trigger();
      });
  steps.Run([preview] { preview->trigger(); });
  EXPECT_TRUE(seen);
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
}

// The window's 输出: the file dialog answered with a workbook's path, the
// control's word that it is done; the workbook holds `texts`, and the
// window has the front again.
void CashierWindowsOnDesktop::ExportAndBack(QMdiSubWindow* frame, const QStringList& texts) {
  const QString title = TitleOf(frame);
  QAction* out = ActionOf(frame->widget(), QStringLiteral("输出"));
  ASSERT_NE(out, nullptr) << "no 输出 in " << title.toStdString();
  const QString book = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QString::fromLatin1(GetParam().name) +
                                                                           QStringLiteral(".xlsx"));
  QFile::remove(book);
  const PrintsOverMain prints(main_.get());
  const auto dialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
  const auto save = [dialog]() -> QPushButton* {
    auto* box = dialog() ? dialog()->findChild<QDialogButtonBox*>() : nullptr;
    QPushButton* b = box ? box->button(QDialogButtonBox::Save) : nullptr;
    return b && b->isVisible() && b->isEnabled() ? b : nullptr;
  };
  ModalSteps steps;
  steps
      .Then("the file dialog with the keys", [dialog] { return dialog() && ModalInFront(dialog()); },
            [book] {
              // The whole path into its name box, which has the keys.
              if (auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget())) name->setText(book);
            })
      .Then("its 保存 enabled for the file", [save] { return save() != nullptr; },
            [] {
              if (QWidget* list = QApplication::activePopupWidget()) platforminput::Key(list, Qt::Key_Escape);
            })
      .Then("no completion list", [] { return QApplication::activePopupWidget() == nullptr; },
            [save] { platforminput::Click(save()); })
      .Then("the workbook written", [book] { return QFile::exists(book) && !QApplication::activeModalWidget(); });
  steps.Run([out] { out->trigger(); });
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(steps.messages.filter(QStringLiteral("顺利完成")).size(), 1) << steps.messages.join('|').toStdString();
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book});
  ASSERT_TRUE(unzip.waitForFinished(30000));
  const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
  for (const QString& text : texts) EXPECT_TRUE(xml.contains(text)) << text.toStdString() << " not in " << book.toStdString();
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
}

TEST_P(CashierWindowsOnDesktop, TheCashierWalksTheWindow) {
  const CashWindow& c = GetParam();
  if (HasFatalFailure()) return;
  if (!c.page.isEmpty() && !testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString name = QString::fromLatin1(c.name);
  const QString session = ZwMain::gLoginSession->SessionId();
  if (c.modal) {
    c.modal(*this);
  } else {
    QMdiSubWindow* frame = FromMenu(QString::fromLatin1(c.bar));
    ASSERT_NE(frame, nullptr);
    const QString title = TitleOf(frame);
    EXPECT_EQ(FrontBecomes(title), title.toStdString());
    Shot(name + QStringLiteral("_open"));
    const QString shown = GridsText(frame->widget());
    for (const QString& text : c.rows)
      EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " in\n" << shown.toStdString();
    if (c.work) c.work(*this, frame);
    if (HasFatalFailure()) return;
    if (!c.page.isEmpty()) {
      const QString pdf = Pdf(name);
      const PrintsOverMain prints(main_.get(), pdf);
      QStringList messages;
      EXPECT_EQ(PrintFromWindow(frame, pdf, &messages).size(), 1) << "the printer dialog, and only it";
      EXPECT_EQ(messages, QStringList());
      EXPECT_EQ(FrontBecomes(title), title.toStdString());
      ExpectPages(pdf, c.page);
    }
    if (!c.page.isEmpty()) PreviewAndBack(frame);
    if (!c.exported.isEmpty()) ExportAndBack(frame, c.exported);
    if (c.drills) {
      EXPECT_TRUE(DrillVoucherAndClose(frame));
      EXPECT_EQ(FrontBecomes(title), title.toStdString());
    }
    ASSERT_TRUE(Exit(frame));
  }
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  EXPECT_EQ(
      set_.sys().Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session}).toInt(), 0)
      << "functions still held";
}

// ---- the windows' own commands -------------------------------------------

// 银行日记账: its 总账 opens the general ledger of the account in front with
// the keys, its March row ending on the journal's balance; closed, the
// journal has the front again.
void BankJournalToTheLedger(CashierWindowsOnDesktop& t, QMdiSubWindow* frame) {
  QAction* ledger = ActionOf(frame->widget(), QStringLiteral("总账"));
  ASSERT_NE(ledger, nullptr);
  QMdiSubWindow* general = t.NewFrame([ledger] { ledger->trigger(); });
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(t.FrontIs(general->windowTitle()), general->windowTitle().toStdString());
  const QString shown = GridsText(general->widget());
  for (const char* text : {"10,700.00", "2,450.00", "8,250.00"})
    EXPECT_TRUE(shown.contains(QString::fromLatin1(text))) << text << " in\n" << shown.toStdString();
  ASSERT_TRUE(t.ExitFrame(general));
  EXPECT_EQ(t.FrontIs(frame->windowTitle()), frame->windowTitle().toStdString());
}

// 资金日报表 asked again (查询) for 16 March, the day of a payment.
void FundReportOfADay(CashierWindowsOnDesktop& t, QMdiSubWindow* frame) {
  QAction* ask = ActionOf(frame->widget(), QStringLiteral("查询"));
  ASSERT_NE(ask, nullptr);
  ModalSteps steps;
  steps.Then(
      "the conditions with the keys", [] { return ModalInFront(Shown(books::frmRbbCond::staticMetaObject)); },
      [] {
        auto* cond = static_cast<books::frmRbbCond*>(Shown(books::frmRbbCond::staticMetaObject));
        cond->txtDate->setText(QStringLiteral("2025.03.16"));
        ClickOn(cond, QStringLiteral("确认"));
      });
  steps.Run([ask] { ask->trigger(); });
  EXPECT_TRUE(steps.Done());
  // The report is built while the window stays usable: its hint ends it.
  ASSERT_TRUE(QTest::qWaitFor([frame] { return !ButtonOf(frame->widget(), QStringLiteral("停止处理")); }, kWaitMs));
  const QString shown = GridsText(frame->widget());
  // 16 March: 8,250.00 left after the payment of 800.00 from 9,050.00.
  for (const char* text : {"1002", "银行存款", "9,050.00", "800.00", "8,250.00"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " in\n" << shown.toStdString();
  EXPECT_EQ(t.FrontIs(frame->windowTitle()), frame->windowTitle().toStdString());
}

// 银行对账: automatic matching pairs January's receipt with the bank's line
// of the same settlement, number and amount and leaves the bank charge; the
// charge is then ticked by hand (space on its mark), 检查 shows the balance
// check, and 取消 back to January clears every mark.
void MatchAutoAndByHand(CashierWindowsOnDesktop& t, QMdiSubWindow* frame) {
  QWidget* w = frame->widget();
  const QList<QTableWidget*> grids = Tables(w);
  ASSERT_EQ(grids.size(), 2);
  QTableWidget *journal = grids[0], *statement = grids[1];
  const auto journalMark = [&t](const char* ticket) {
    return t.Count(QStringLiteral("SELECT COALESCE(iflagbank, 0) FROM GL_accvouch WHERE ccode = '100201' AND cn_id = ?"),
                   {QString::fromLatin1(ticket)});
  };
  const auto statementMark = [&t](qint64 fen) {
    return t.Count(QStringLiteral("SELECT COALESCE(iflag, 0) FROM rp_bankrecp WHERE ibegin = 2 AND mmoney = ?"),
                   {Money::FromFen(fen)});
  };
  {
    FormAnswerer answer;
    ActionOf(w, QStringLiteral("对账"))->trigger();
    EXPECT_TRUE(answer.met.join(QLatin1Char('/')).contains(QStringLiteral("自动对账"))) << answer.met.join('/').toStdString();
    EXPECT_EQ(answer.messages, QStringList());
  }
  EXPECT_EQ(journalMark("ZZ001"), 1) << "January's receipt, matched in January";
  EXPECT_EQ(journalMark("XJ002"), 1) << "January's payment, matched in January";
  EXPECT_EQ(statementMark(500000), 1);
  EXPECT_EQ(statementMark(120000), 1);
  EXPECT_EQ(statementMark(3500), 0) << "the charge matches nothing";
  for (const char* ticket : {"ZZ003", "XJ004", "ZZ005", "XJ006"}) EXPECT_EQ(journalMark(ticket), 0) << ticket;
  // The matched pair leaves the lists, which show open lines only.
  EXPECT_EQ(RowWith(journal, 3, QStringLiteral("ZZ001")), -1) << GridsText(w).toStdString();
  EXPECT_EQ(RowWith(statement, 2, QStringLiteral("ZZ001")), -1) << GridsText(w).toStdString();
  const int charge = RowWith(statement, 4, QStringLiteral("35.00"));
  ASSERT_GE(charge, 0) << GridsText(w).toStdString();
  EXPECT_EQ(statement->item(charge, 5)->text(), QString());
  // By hand: the charge's mark, then space.
  statement->setCurrentCell(charge, 5);
  platforminput::Click(statement->viewport(), statement->visualItemRect(statement->item(charge, 5)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == statement; }, kWaitMs));
  {
    FormAnswerer answer;
    platforminput::Key(statement->window(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return statement->item(charge, 5)->text() == QStringLiteral("Y"); }, kWaitMs))
        << answer.messages.join('/').toStdString() << " current column " << statement->currentColumn();
  }
  EXPECT_EQ(statementMark(3500), 15) << "a hand mark: the login month + 12";
  // 检查: the matched lines of both sides, the charge on the bank's only.
  QStringList check;
  ModalSteps checking;
  checking.Then(
      "the balance check with the keys", [] { return ModalInFront(Shown(frmYHDZCheck::staticMetaObject)); },
      [&check] {
        auto* dlg = static_cast<frmYHDZCheck*>(Shown(frmYHDZCheck::staticMetaObject));
        for (QTableWidget* g : dlg->findChildren<QTableWidget*>())
          for (int r = 0; r < g->rowCount(); ++r)
            check << g->item(r, 0)->text() + QLatin1Char('|') + g->item(r, 1)->text();
        check << dlg->Verdict();
        ClickOn(dlg, QStringLiteral("确认"));
      });
  checking.Run([w] { ActionOf(w, QStringLiteral("检查"))->trigger(); });
  EXPECT_TRUE(checking.Done());
  EXPECT_EQ(check,
            (QStringList{QStringLiteral("5,000.00|5,000.00"), QStringLiteral("1,200.00|1,235.00"), QStringLiteral("不平衡")}));
  // 取消 to January, confirmed with 是.
  QStringList asked;
  ModalSteps undo;
  undo.closeBoxes = false;
  undo.Then(
          "the undo range with the keys", [] { return ModalInFront(Shown(frmYhUnAuto::staticMetaObject)); },
          [] {
            QWidget* range = Shown(frmYhUnAuto::staticMetaObject);
            for (QComboBox* months : range->findChildren<QComboBox*>()) months->setCurrentIndex(0);
            ClickOn(range, QStringLiteral("确定"));
          })
      .Then(
          "the question with the keys",
          [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && OnScreenWithTheKeys(box);
          },
          [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            asked << box->text();
            platforminput::Click(box->button(QMessageBox::Yes));
          });
  undo.Run([w] { ActionOf(w, QStringLiteral("取消"))->trigger(); });
  EXPECT_TRUE(undo.Done());
  EXPECT_EQ(asked, QStringList{QStringLiteral("是否确认取消当前银行科目的对账标志到 2025.01 ？")});
  EXPECT_EQ(journalMark("ZZ001"), 0);
  EXPECT_EQ(journalMark("XJ002"), 0);
  EXPECT_EQ(statementMark(500000), 0);
  EXPECT_EQ(statementMark(120000), 0);
  EXPECT_EQ(statementMark(3500), 0);
  EXPECT_EQ(t.FrontIs(frame->windowTitle()), frame->windowTitle().toStdString());
}

// 支票登记簿: the outstanding cheque C1001 reimbursed on 25 March by typing
// its 报销日期 and 保存; the counters follow. Then a new cheque typed.
void ReimburseACheque(CashierWindowsOnDesktop& t, QMdiSubWindow* frame) {
  QWidget* w = frame->widget();
  auto* grid = w->findChild<EditGrid*>();
  ASSERT_NE(grid, nullptr);
  int row = -1;
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    if (grid->Text(r, 3) == QStringLiteral("C1001")) row = r;
  ASSERT_GE(row, 0) << GridsText(w).toStdString();
  platforminput::Click(grid->viewport(), grid->visualRect(grid->model()->index(row, 6)).center());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return grid->currentIndex().row() == row && grid->currentIndex().column() == 6 && grid->hasFocus(); },
      kWaitMs));
  ASSERT_TRUE(TypeCell(w->window(), grid, QStringLiteral("2025.03.25")));
  platforminput::Key(w->window(), Qt::Key_Return);
  {
    FormAnswerer answer;
    ActionOf(w, QStringLiteral("保存"))->trigger();
    EXPECT_EQ(answer.messages, QStringList());
  }
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return t.Text(QStringLiteral("SELECT dout FROM RP_cheque WHERE ccheque_id = 'C1001'")).startsWith(QStringLiteral("2025-03-25"));
      },
      kWaitMs))
      << t.Text(QStringLiteral("SELECT dout FROM RP_cheque WHERE ccheque_id = 'C1001'")).toStdString();
  QStringList labels;
  for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("支票张数：2(其中：已报2 未报0)"))) << labels.join('/').toStdString();
  // A new cheque: 增加 starts it on the login date; a number the account
  // has already is refused, and once put right the cheque is stored.
  const int added = grid->model()->rowCount();
  ActionOf(w, QStringLiteral("增加"))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() == added + 1 && grid->hasFocus(); }, kWaitMs));
  EXPECT_EQ(grid->Text(added, 0), QStringLiteral("2025.03.20"));
  platforminput::Key(w->window(), Qt::Key_Tab);
  // No department or person: a cheque needs neither.
  for (const char* cell : {"", "", "C1001", "300", "fees"}) {
    ASSERT_TRUE(TypeCell(w->window(), grid, QString::fromLatin1(cell)));
    platforminput::Key(w->window(), Qt::Key_Tab);
  }
  QStringList refused;
  {
    FormAnswerer answer;
    ActionOf(w, QStringLiteral("保存"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.messages.isEmpty(); }, kWaitMs));
    refused = answer.messages;
  }
  EXPECT_EQ(refused, QStringList{QStringLiteral("支票号重复")});
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM RP_cheque")), 2);
  grid->SetText(added, 3, QStringLiteral("C1002"));
  {
    FormAnswerer answer;
    ActionOf(w, QStringLiteral("保存"))->trigger();
    EXPECT_EQ(answer.messages, QStringList());
  }
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM RP_cheque WHERE ccheque_id = 'C1002' AND dout IS NULL AND "
                                   "dbill_date = ? AND ctext = 'fees' AND mmoney = ?"),
                    {QDate(2025, 3, 20), Money::FromFen(30000)}),
            1);
  EXPECT_EQ(t.FrontIs(frame->windowTitle()), frame->windowTitle().toStdString());
}

// 核销银行账: with January's receipt matched, the write-off of 100201 takes
// the matched pair out of the open work (bdelete 1) and leaves the rest.
void WriteOffMatched(CashierWindowsOnDesktop& t) {
  t.Set().acc().Execute(QStringLiteral("UPDATE GL_accvouch SET iflagbank = 1 WHERE ccode = '100201' AND cn_id = 'ZZ001'"));
  t.Set().acc().Execute(QStringLiteral("UPDATE rp_bankrecp SET iflag = 1 WHERE ibegin = 2 AND cn_id = 'ZZ001'"));
  QStringList said;
  ModalSteps steps;
  steps.closeBoxes = false;
  const auto box = [] {
    auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return b && OnScreenWithTheKeys(b) ? b : nullptr;
  };
  steps
      .Then(
          "the write-off with the keys", [] { return ModalInFront(Shown(frmYHZHXNew::staticMetaObject)); },
          [] { platforminput::Click(static_cast<frmYHZHXNew*>(Shown(frmYHZHXNew::staticMetaObject))->OkButton()); })
      .Then("the question with the keys", [box] { return box() != nullptr; },
            [box, &said] {
              said << box()->text();
              QAbstractButton* yes = box()->button(QMessageBox::Yes);
              platforminput::Click(yes ? yes : box()->buttons().value(0));
            })
      .Then("the message with the keys", [box] { return box() != nullptr; },
            [box, &said] {
              said << box()->text();
              platforminput::Click(box()->buttons().value(0));
            })
      .Then(
          "the write-off with the keys again", [] { return ModalInFront(Shown(frmYHZHXNew::staticMetaObject)); },
          [] { ClickOn(Shown(frmYHZHXNew::staticMetaObject), QStringLiteral("取消")); })
      .Then("the write-off gone", [] { return Shown(frmYHZHXNew::staticMetaObject) == nullptr; });
  steps.Run([&t] { t.Main().Bar(QStringLiteral("barHXYHZ"))->trigger(); });
  EXPECT_TRUE(steps.Done()) << said.join('/').toStdString();
  EXPECT_EQ(said.value(1), QStringLiteral("银行账核销完毕!")) << said.join('/').toStdString();
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = '100201' AND bdelete = 1")), 1);
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE bdelete = 1")), 1);
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE bdelete = 1 AND cn_id = 'ZZ001'")), 1);
}

// 打印 › 银行日记账 for March, its last page ticked.
void BankJournalBatch(CashierWindowsOnDesktop& t) {
  using books::frmRjzPrn;
  const QString pdf = CashierWindowsOnDesktop::Pdf(QStringLiteral("bank_journal_batch"));
  const PrintsOverMain prints(&t.Main(), pdf);
  QStringList met;
  ModalSteps steps;
  steps
      .Then("the batch window with the keys", [] { return ModalInFront(ShownWindow<frmRjzPrn>()); },
            [] {
              frmRjzPrn* w = ShownWindow<frmRjzPrn>();
              if (!w->chkLastPage->isChecked())
                platforminput::Click(w->chkLastPage, QPoint(6, w->chkLastPage->height() / 2));
            })
      .Then("the last page ticked", [] { return ShownWindow<frmRjzPrn>()->chkLastPage->isChecked(); },
            [] { ClickOn(ShownWindow<frmRjzPrn>(), QStringLiteral("打印")); })
      .ThenPrinterDialog(frmRjzPrn::staticMetaObject, met)
      .Then("the PDF written and the batch window with the keys again",
            [pdf] { return QFile::exists(pdf) && ModalInFront(ShownWindow<frmRjzPrn>()); },
            [] { ClickOn(ShownWindow<frmRjzPrn>(), QStringLiteral("取消")); })
      .Then("the batch window gone", [] { return ShownWindow<frmRjzPrn>() == nullptr; });
  steps.Run([&t] { t.Main().Bar(QStringLiteral("barDYYHRJZ"))->trigger(); });
  ASSERT_TRUE(steps.Done());
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_EQ(met.size(), 1);
  CashierWindowsOnDesktop::ExpectPages(pdf, {QStringLiteral("银行日记账"), QStringLiteral("收到货款"),
                                             QStringLiteral("3,100.00"), QStringLiteral("8,250.00"),
                                             QStringLiteral("核算单位：测试账套")});
}

// The conditions of 出纳签字 and 审核凭证 confirmed on April, the first
// open month, whose vouchers wait.
void ConfirmApril() {
  auto* w = static_cast<frmpzcx*>(Shown(frmpzcx::staticMetaObject));
  for (QComboBox* months : w->findChildren<QComboBox*>())
    if (months->isVisible() && months->count() > 3 && months->itemText(3).endsWith(QStringLiteral(".04")))
      Pick(months, months->itemText(3));
  platforminput::Click(w->cmdOK);
}

// The steps from the conditions to the first voucher of the list.
void ToTheFirstVoucher(ModalSteps& s) {
  s.Then("the conditions with the keys", [] { return ModalInFront(Shown(frmpzcx::staticMetaObject)); }, ConfirmApril)
      .Then(
          "the list of the vouchers, with the keys on its first row",
          [] {
            auto* list = static_cast<frmPZT*>(Shown(frmPZT::staticMetaObject));
            QAbstractItemView* rows = list ? GridOf(list) : nullptr;
            return ModalInFront(list) && !list->Filling() && rows && rows->currentIndex().isValid() &&
                   QApplication::focusWidget() == rows;
          },
          [] { platforminput::Key(Shown(frmPZT::staticMetaObject), Qt::Key_Return); });
}

// Runs the voucher window's menu command `caption` once the voucher is in
// front; a batch's result table is kept in `met` and closed.
void VoucherCommand(ModalSteps& s, const QString& caption, QStringList& met, bool batch) {
  s.Then("the voucher in front with the keys before " + caption.toStdString(), VoucherInFront,
         [caption] { ActionOf(Voucher(), caption)->trigger(); });
  if (batch)
    s.Then(
        "the batch's result with the keys",
        [] {
          QWidget* m = QApplication::activeModalWidget();
          return m && !qobject_cast<QMessageBox*>(m) && ModalInFront(m);
        },
        [&met] {
          QWidget* m = QApplication::activeModalWidget();
          met << m->windowTitle();
          if (auto* d = qobject_cast<QDialog*>(m)) d->accept();
        });
}

void CloseTheVoucher(ModalSteps& s) {
  s.Then("the voucher in front with the keys", VoucherInFront,
         [] { platforminput::Key(Voucher(), Qt::Key_Q, Qt::ControlModifier); })
      .Then("the voucher gone", [] { return Voucher() == nullptr; });
}

// A review of April's two vouchers and its undo, as 出纳签字 and 审核凭证
// offer them: the first voucher reviewed and the review taken back, then
// both reviewed at once and both taken back at once; each step stores the
// reviewer's name in `column` or clears it.
struct Review {
  const char* bar;
  const char* column;            // ccashier or ccheck
  const char* one;               // the command on the voucher shown, and its undo
  const char* undoOne;
  const char* batch;             // the batch command, and its undo
  const char* undoBatch;
  QStringList results;           // the batch results' titles
  bool movesOn;                  // the review of one shows the next voucher
};

void ReviewAndUndo(CashierWindowsOnDesktop& t, const Review& r, const TestAccountSet::Operator& who) {
  const QString sql = QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 4 AND %1 = ?").arg(QLatin1String(r.column));
  const auto reviewed = [&t, &sql, &who] { return t.Count(sql, {who.name}); };
  const int lines = t.Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 4"));
  QStringList met;
  std::vector<int> seen;
  ModalSteps steps;
  ToTheFirstVoucher(steps);
  const auto record = [&](ModalSteps& s, int want, const char* what) {
    s.Then(what, [&, want] { return VoucherInFront() && reviewed() == want; }, [&] { seen.push_back(reviewed()); });
  };
  VoucherCommand(steps, QString::fromUtf8(r.one), met, false);
  record(steps, 2, "the first voucher's two lines reviewed");
  if (r.movesOn) {
    // Back from the next voucher of the list to the first.
    steps.Then("the next voucher shown",
               [] { return VoucherInFront() && Voucher()->Head().csign == QStringLiteral("付"); });
    VoucherCommand(steps, QStringLiteral("上张凭证"), met, false);
    steps.Then("the first voucher shown again",
               [] { return VoucherInFront() && Voucher()->Head().csign == QStringLiteral("收"); });
  }
  VoucherCommand(steps, QString::fromUtf8(r.undoOne), met, false);
  record(steps, 0, "its review taken back");
  VoucherCommand(steps, QString::fromUtf8(r.batch), met, true);
  record(steps, lines, "every line of April reviewed");
  VoucherCommand(steps, QString::fromUtf8(r.undoBatch), met, true);
  record(steps, 0, "every review taken back");
  CloseTheVoucher(steps);
  steps.Run([&t, &r] { t.Main().Bar(QString::fromLatin1(r.bar))->trigger(); });
  EXPECT_TRUE(steps.Done()) << steps.messages.join('|').toStdString();
  EXPECT_EQ(seen, (std::vector<int>{2, 0, lines, 0}));
  EXPECT_EQ(met, r.results);
  EXPECT_EQ(steps.messages, QStringList());
}

// 出纳签字 by the accountant, who holds the right.
void SignAndCancel(CashierWindowsOnDesktop& t) {
  ReviewAndUndo(t,
                {"barCNQZ", "ccashier", "签字", "取消签字", "成批出纳签字", "成批取消签字",
                 {QStringLiteral("成批出纳签字结果表"), QStringLiteral("成批取消出纳签字结果表")}, false},
                t.Set().plain());
}

// 审核凭证 by the supervisor, who made none of April's vouchers: the audit
// moves on to the next voucher of the list.
void AuditAndCancel(CashierWindowsOnDesktop& t) {
  ReviewAndUndo(t,
                {"barSHPZ", "ccheck", "审核凭证", "取消审核", "成批审核凭证", "成批取消审核",
                 {QStringLiteral("成批审核结果表"), QStringLiteral("成批取消审核结果表")}, true},
                t.Set().supervisor());
}

// 审核凭证 by the accountant, who made April's vouchers: the audit of his
// own voucher is refused with its reason and nothing is stored.
void AuditOwnRefused(CashierWindowsOnDesktop& t) {
  QStringList met;
  QStringList said;
  ModalSteps steps;
  steps.closeBoxes = false;
  ToTheFirstVoucher(steps);
  VoucherCommand(steps, QStringLiteral("审核凭证"), met, false);
  steps.Then(
      "the refusal with the keys",
      [] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return b && OnScreenWithTheKeys(b);
      },
      [&said] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        said << b->text();
        platforminput::Click(b->buttons().value(0));
      });
  CloseTheVoucher(steps);
  steps.Run([&t] { t.Main().Bar(QStringLiteral("barSHPZ"))->trigger(); });
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(said, QStringList{QStringLiteral("制单人与审核人不能同为一人")});
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 4 AND ccheck IS NOT NULL")), 0);
}

// 银行对账单: a line typed (增加: date, settlement, number, the credit
// amount) and 保存: stored as the bank's credit, and the running balance
// follows.
void TypeAStatementLine(CashierWindowsOnDesktop& t, QMdiSubWindow* frame) {
  QWidget* w = frame->widget();
  auto* grid = w->findChild<EditGrid*>();
  ASSERT_NE(grid, nullptr);
  const int before = grid->model()->rowCount();
  ActionOf(w, QStringLiteral("增加"))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() == before + 1 && grid->hasFocus(); }, kWaitMs));
  for (const char* cell : {"2025.02.21", "201", "XJ004", ""}) {
    ASSERT_TRUE(TypeCell(w->window(), grid, QString::fromLatin1(cell)));
    platforminput::Key(w->window(), Qt::Key_Tab);
  }
  ASSERT_TRUE(TypeCell(w->window(), grid, QStringLiteral("450")));
  platforminput::Key(w->window(), Qt::Key_Tab);
  {
    FormAnswerer answer;
    ActionOf(w, QStringLiteral("保存"))->trigger();
    EXPECT_EQ(answer.messages, QStringList());
  }
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ibegin = 2 AND cn_id = 'XJ004' AND bd_c = 0 "
                                   "AND mmoney = ? AND ddate = ?"),
                    {Money::FromFen(45000), QDate(2025, 2, 21)}),
            1);
  const QString shown = GridsText(w);
  EXPECT_TRUE(shown.contains(QStringLiteral("2025.02.21 | 000005 | 201 | XJ004 |  | 450.00 | 13,315.00")))
      << shown.toStdString();
  EXPECT_EQ(t.FrontIs(frame->windowTitle()), frame->windowTitle().toStdString());
}

// 出纳签字 asked by the accountant without the right to sign: refused with
// the login object's word, no window comes and nothing is signed.
void SignWithoutTheRight(CashierWindowsOnDesktop& t) {
  FormAnswerer answer;
  t.Main().Bar(QStringLiteral("barCNQZ"))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.messages.isEmpty() && !QApplication::activeModalWidget(); }, kWaitMs));
  EXPECT_EQ(answer.messages, QStringList{QStringLiteral("您没有执行[出纳签字]功能的权限！")});
  EXPECT_EQ(answer.met, QStringList());
  EXPECT_EQ(Voucher(), nullptr);
  EXPECT_EQ(t.Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 4 AND ccashier IS NOT NULL")), 0);
}

// A window that opens in its own size (not maximized) comes in that size:
// each of its lists, on each tab, with every column in view.
void ListsShowTheirColumns(CashierWindowsOnDesktop& t, QMdiSubWindow* frame) {
  auto* tabs = frame->widget()->findChild<QTabWidget*>();
  const int pages = tabs ? tabs->count() : 1;
  for (int page = 0; page < pages; ++page) {
    if (tabs) tabs->setCurrentIndex(page);
    for (QTableWidget* list : frame->widget()->findChildren<QTableWidget*>()) {
      if (tabs && list != tabs->currentWidget()) continue;
      ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, kWaitMs));
      EXPECT_LE(list->horizontalHeader()->length(), list->viewport()->width())
          << (tabs ? tabs->tabText(page).toStdString() : list->objectName().toStdString())
          << ": columns cut in a window of " << frame->width() << " x " << frame->height();
    }
  }
  if (tabs) tabs->setCurrentIndex(0);
  t.Picture(QString::fromLatin1(t.GetParam().name) + QStringLiteral("_columns"));
}

const CashWindow kWindows[] = {
    {"bank_journal", "barYHRJZ", {QStringLiteral("收到货款 | 转账支票-ZZ005 | 主营业务收入(6001)")},
     {QStringLiteral("银行日记账"), QStringLiteral("收到货款"), QStringLiteral("6001"), QStringLiteral("3,100.00"),
      QStringLiteral("8,250.00"), QStringLiteral("核算单位：测试账套")},
     true, BankJournalToTheLedger},
    {"fund_report", "barZJRB", {}, {QStringLiteral("资金日报表"), QStringLiteral("8,250.00")}, false, FundReportOfADay},
    {"statement", "barYHDZD", {QStringLiteral("ZZ001"), QStringLiteral("5,000.00"), QStringLiteral("13,765.00")},
     {QStringLiteral("银行对账单"), QStringLiteral("ZZ001"), QStringLiteral("5,000.00"), QStringLiteral("13,315.00")}, false,
     TypeAStatementLine, {}, false, false, {QStringLiteral("ZZ001"), QStringLiteral("XJ004"), QStringLiteral("13315")}},
    {"matching", "barYHDZGD", {QStringLiteral("ZZ001"), QStringLiteral("35.00")}, {}, false, MatchAutoAndByHand},
    {"match_query", "barCXDZ", {QStringLiteral("2025.01.06 | 202 | ZZ001 | 5,000.00")},
     {QStringLiteral("ZZ001"), QStringLiteral("5,000.00")}, false, ListsShowTheirColumns},
    {"adjustment", "barYETJB",
     // Nothing matched yet: every line of either side is still outstanding.
     {QStringLiteral("工商银行(100201) |  | 18,250.00 | 13,765.00 | 22,015.00")},
     {QStringLiteral("余额调节表"), QStringLiteral("18,250.00"), QStringLiteral("13,765.00"), QStringLiteral("22,015.00")},
     false, ListsShowTheirColumns},
    {"outstanding", "barCQWDSJ", {QStringLiteral("ZZ001")}, {QStringLiteral("ZZ001"), QStringLiteral("35.00")}, false},
    {"cheques", "barZPDJB1", {QStringLiteral("C1001"), QStringLiteral("800.00")},
     {QStringLiteral("C1001"), QStringLiteral("800.00"), QStringLiteral("2025.03.25"), QStringLiteral("C1002")}, false,
     ReimburseACheque, {}, false, false,
     {QStringLiteral("C1001"), QStringLiteral("李四"), QStringLiteral("备用金")}},
    {"write_off", "barHXYHZ", {}, {}, false, {}, WriteOffMatched},
    {"bank_journal_batch", "barDYYHRJZ", {}, {QStringLiteral("银行日记账")}, false, {}, BankJournalBatch},
    {"cashier_sign", "barCNQZ", {}, {}, false, {}, SignAndCancel, true, true},
    {"audit_own_voucher", "barSHPZ", {}, {}, false, {}, AuditOwnRefused, true, true},
    {"sign_without_the_right", "barCNQZ", {}, {}, false, {}, SignWithoutTheRight, true, true, {}, false},
    {"audit", "barSHPZ", {}, {}, false, {}, AuditAndCancel, false, true},
};

// The cashier's windows of the child area open at once: each comes in
// front; closed from the middle, then the first, then from the last, the
// window left on top takes the front each time; and 文件 › 退出 with several
// of them open ends the program.
class CashierManyWindowsOnDesktop : public DesktopWalk {
 protected:
  void TearDown() override {
    FormAnswerer answer;
    DesktopWalk::TearDown();
  }
  void SetUp() override {
    cashwalk::Build(set_);
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    StartProgram(QString::fromLatin1(ZwMain::kRunModeCash));
  }
  QList<QMdiSubWindow*> OpenAll() {
    QList<QMdiSubWindow*> open;
    for (const char* bar : {"barYHRJZ", "barYHDZD", "barYHDZGD", "barCXDZ", "barCQWDSJ", "barZPDJB1", "barZJRB"}) {
      SCOPED_TRACE(bar);
      QMdiSubWindow* frame = FromMenu(QString::fromLatin1(bar));
      if (!frame) return open;
      EXPECT_EQ(FrontBecomes(TitleOf(frame)), TitleOf(frame).toStdString());
      open << frame;
    }
    return open;
  }
};

TEST_F(CashierManyWindowsOnDesktop, ClosedInAnyOrderTheWindowOnTopTakesTheFront) {
  if (HasFatalFailure()) return;
  QList<QMdiSubWindow*> open = OpenAll();
  ASSERT_EQ(open.size(), 7);
  Shot(QStringLiteral("cashier_many_windows"));
  for (int at : {3, 0}) {
    ASSERT_TRUE(Exit(open.takeAt(at)));
    EXPECT_EQ(FrontBecomes(TitleOf(open.last())), TitleOf(open.last()).toStdString());
  }
  // A window under others brought to the front by the 窗口 menu's way, then
  // closed: the one that was on top before it takes the front again.
  QMdiSubWindow* under = open.takeAt(1);
  main_->MdiArea()->setActiveSubWindow(under);
  EXPECT_EQ(FrontBecomes(TitleOf(under)), TitleOf(under).toStdString());
  ASSERT_TRUE(Exit(under));
  EXPECT_EQ(FrontBecomes(TitleOf(open.last())), TitleOf(open.last()).toStdString());
  while (!open.isEmpty()) {
    ASSERT_TRUE(Exit(open.takeLast()));
    const QString now = open.isEmpty() ? QStringLiteral("桌面") : TitleOf(open.last());
    EXPECT_EQ(FrontBecomes(now), now.toStdString());
  }
}

TEST_F(CashierManyWindowsOnDesktop, ExitWithThemOpenEndsTheProgram) {
  if (HasFatalFailure()) return;
  ASSERT_EQ(OpenAll().size(), 7);
  ExpectExitEndsAll();
}

// 文件 › 退出 while the statement holds a line being typed with a date that
// is none: the statement says so and stays, in front with the keys, and
// the program with it (the windows opened before it have closed); the
// line put right, 退出 ends the program and the line is stored.
TEST_F(CashierManyWindowsOnDesktop, ExitWaitsForALineBeingTypedToBePutRight) {
  if (HasFatalFailure()) return;
  QPointer<QMdiSubWindow> cheques = FromMenu(QStringLiteral("barZPDJB1"));
  QPointer<QMdiSubWindow> statement = FromMenu(QStringLiteral("barYHDZD"));
  ASSERT_TRUE(cheques && statement);
  QWidget* w = statement->widget();
  auto* grid = w->findChild<EditGrid*>();
  const int rows = grid->model()->rowCount();
  ActionOf(w, QStringLiteral("增加"))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() == rows + 1 && grid->hasFocus(); }, kWaitMs));
  ASSERT_TRUE(TypeCell(w->window(), grid, QStringLiteral("2025.02.30")));
  QStringList said;
  {
    FormAnswerer answer;
    main_->Bar(QStringLiteral("barExit"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.messages.isEmpty() && !QApplication::activeModalWidget(); },
                                kWaitMs));
    said = answer.messages;
  }
  EXPECT_EQ(said, QStringList{QStringLiteral("日期非法")});
  EXPECT_TRUE(main_->isVisible());
  EXPECT_TRUE(ZwMain::gLoginSession != nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return cheques.isNull(); }, kWaitMs))
      << "the window opened before the statement stays";
  ASSERT_FALSE(statement.isNull());
  EXPECT_EQ(FrontBecomes(TitleOf(statement)), TitleOf(statement).toStdString());
  EXPECT_EQ(set_.acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ibegin = 2")).toInt(), 3);
  // Put right as the cashier does: the date typed again over the one
  // refused, then on to the credit amount.
  platforminput::Key(w->window(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_TRUE(TypeCell(w->window(), grid, QStringLiteral("2025.02.28")));
  for (int tab = 0; tab < 4; ++tab) platforminput::Key(w->window(), Qt::Key_Tab);
  ASSERT_TRUE(TypeCell(w->window(), grid, QStringLiteral("20")));
  ExpectExitEndsAll();
  // The line was stored as the window closed.
  EXPECT_EQ(set_.acc()
                .Scalar(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ibegin = 2 AND ddate = ? AND bd_c = 0 "
                                       "AND mmoney = ?"),
                        {QDate(2025, 2, 28), Money::FromFen(2000)})
                .toInt(),
            1);
}

INSTANTIATE_TEST_SUITE_P(Windows, CashierWindowsOnDesktop, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<CashWindow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktopwalk
