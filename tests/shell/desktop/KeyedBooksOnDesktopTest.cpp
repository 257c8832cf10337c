// The auxiliary books kept by more than one key, on a desktop, as an
// accountant walks them in the program that shows them, on a set with
// their figures (AuxWalkSet): glproj's department-project and category
// ledgers and its multi-column ledger, glparty's customer and supplier
// ledgers by department, by project and multi-column, glmain's department
// and person multi-column ledgers. Each is opened from its menu item with
// its form answered (the first quarter where it asks for months) and comes
// in front with the figures of the lines entered; its 查询 confirmed keeps
// them; drilled down its lower ledgers (with the figures of the row drilled
// from) to a voucher and back; printed through the printer dialog into a
// PDF of one sheet across with its heading, its period line as the book
// shows it and its figures; its 输出 writes a workbook through the file
// dialog; its 预览 comes over it and gives the front back; its 退出 gives
// the desktop back. A choice in a book's own boxes (view, account,
// project) or its 累计 shows the figures of what was chosen. All of a
// program's books open at once close in other orders, each giving the front
// to the one under it, and 文件 › 退出 with them open ends the program. The
// multi-column batch prints of the 打印 menus print the books' figures and
// give the desktop back.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "../AuxWalkSet.h"
#include "DesktopWalk.h"
#include "dept/ui/frmBmDlPrn.h"
#include "partner/ui/FrmZBPrint.h"
#include "project/ui/frmXmDlPrn.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

struct KeyedBook {
  const char* program;  // its run mode
  const char* bar;
  // What its form needs typed or chosen, by the names of its boxes ("Y"
  // stands for the login year in a month's text).
  QMap<QString, QString> typed;
  // How a user goes down from it to a voucher: the commands that open the
  // lower ledgers on the way (明细, 详细), none when its rows reach their
  // vouchers themselves.
  QStringList lower;
  // Texts each of those lower ledgers shows, drilled from the first row
  // that drills: the figures of that row's keys.
  QList<QStringList> lowerShown;
  // The heading of its print.
  QString heading;
  // The period line of its print: the book's month label as it shows it,
  // "Y" for the login year (none: its print words the period its own way).
  const char* period;
  // Texts its grid shows and its print holds: the figures of the lines.
  QStringList figures;
};

// The first quarter in the month boxes of the forms: the general ledgers',
// the detail and multi-column ledgers', the partner books'.
const std::pair<const char*, const char*> kQuarter[] = {
    {"CboMonth1", "Y.01"},     {"CboMonth2", "Y.03"},   {"cboMonth1", "Y.01"},
    {"cboMonth2", "Y.03"},     {"cboMonthStart", "Y.01"}, {"cboMonthEnd", "Y.03"},
    {"Combyf1", "Y.01"},       {"Combyf2", "Y.03"}};

QMap<QString, QString> Typed(std::initializer_list<std::pair<const char*, const char*>> boxes) {
  QMap<QString, QString> out;
  for (const auto& [name, text] : kQuarter) out.insert(QString::fromLatin1(name), QString::fromUtf8(text));
  for (const auto& [name, text] : boxes) out.insert(QString::fromLatin1(name), QString::fromUtf8(text));
  return out;
}

QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

// Figures, from the lines of AuxWalkSet (three months each) and
// WalkAccountSet: 500101 行政部/办公楼 3,000.00 and 财务部/生产线 1,500.00 a
// month, 500102 财务部/仓库 2,000.00; 112101 宏远商贸 (行政部, 办公楼) 1,200.00;
// 220101 天津钢材 (行政部, 办公楼) 500.00 credit; 660201 45.00 and 660202
// 600.00 of 行政部; 122101 1,500.00 and 122102 400.00 of 张三.
const QList<KeyedBook>& Books() {
  static const QList<KeyedBook> books = {
      {ZwMain::kRunModeProject, "barBMXMZZ", Typed({{"cboKm", "500101"}}), Texts({"明细"}),
       {Texts({"行政部", "办公楼", "转-0101", "9,000.00"})}, QStringLiteral("项目总账"), "月份:Y.01-Y.03",
       Texts({"行政部", "办公楼", "9,000.00", "生产线", "4,500.00", "13,500.00"})},
      {ZwMain::kRunModeProject, "barBMXMMXZ", Typed({{"cbokm", "500101"}}), {}, {}, QStringLiteral("项目明细账"), "月份:Y.01-Y.03",
       Texts({"行政部", "办公楼", "9,000.00", "财务部", "生产线", "4,500.00", "13,500.00"})},
      {ZwMain::kRunModeProject, "barXMFLZZ", Typed({{"cboKm", "500101"}}), Texts({"详细", "明细"}),
       {Texts({"办公楼", "9,000.00"}), Texts({"办公楼", "转-0119", "9,000.00"})}, QStringLiteral("项目总账"), "月份:Y.01-Y.03",
       Texts({"房屋建筑", "9,000.00", "设备安装", "4,500.00", "13,500.00"})},
      {ZwMain::kRunModeProject, "barXMFLMXZ", Typed({{"cboKm", "500101"}, {"txtXmFL", "01"}}), {}, {}, QStringLiteral("项目明细账"), "月份:Y.01-Y.03",
       Texts({"办公楼", "3,000.00", "9,000.00"})},
      {ZwMain::kRunModeProject, "barXMDLMXZ", Typed({{"cbokm", "5001"}, {"txtItem", "001"}}), {}, {}, QStringLiteral("项目多栏账"), "月份：Y.01-Y.03",
       Texts({"直接材料", "3,000.00", "9,000.00"})},
      {ZwMain::kRunModeParty, "barDWWLMXZ4", Typed({{"Combkm", "112101"}}), {}, {}, QStringLiteral("客户部门明细账"), nullptr,
       Texts({"宏远商贸", "行政部", "1,200.00", "3,600.00"})},
      {ZwMain::kRunModeParty, "barDWWLMXZ5", Typed({{"Combkm", "112101"}}), {}, {}, QStringLiteral("客户项目明细账"), nullptr,
       Texts({"宏远商贸", "办公楼", "1,200.00", "3,600.00"})},
      {ZwMain::kRunModeParty, "barDWWLMXZ9", Typed({{"Combkm", "1121"}, {"txtItem", "001"}}), {}, {}, QStringLiteral("客户多栏明细账"), nullptr,
       Texts({"商业承兑汇票", "1,200.00", "3,600.00"})},
      {ZwMain::kRunModeParty, "barGYSMXZ4", Typed({{"Combkm", "220101"}}), {}, {}, QStringLiteral("供应商部门明细账"), nullptr,
       Texts({"天津钢材", "行政部", "500.00", "1,500.00"})},
      {ZwMain::kRunModeParty, "barGYSMXZ5", Typed({{"Combkm", "220101"}}), {}, {}, QStringLiteral("供应商项目明细账"), nullptr,
       Texts({"天津钢材", "办公楼", "500.00", "1,500.00"})},
      {ZwMain::kRunModeParty, "barGYSMXZ9", Typed({{"Combkm", "2201"}, {"txtItem", "001"}}), {}, {}, QStringLiteral("供应商多栏明细账"), nullptr,
       Texts({"商业承兑汇票", "500.00", "1,500.00"})},
      {ZwMain::kRunModeLedger, "barBMDLMXZ", Typed({{"cbokm", "6602"}, {"txtDept", "01"}, {"txtBm", "01"}}), {}, {},
       QStringLiteral("部门多栏账"), "月份：Y.01-Y.03", Texts({"办公费", "差旅费", "600.00", "1,935.00"})},
      {ZwMain::kRunModeLedger, "barGRDLMXZ", Typed({{"cbokm", "1221"}, {"txtPerson", "001"}}), {}, {}, QStringLiteral("个人往来多栏账"), "月份：Y.01-Y.03",
       Texts({"备用金", "差旅借款", "400.00", "5,700.00"})},
  };
  return books;
}

// The 保存 of the file dialog `w` when a user can click it, else null.
QPushButton* SaveButton(QWidget* w) {
  auto* d = qobject_cast<QFileDialog*>(w);
  auto* box = d ? d->findChild<QDialogButtonBox*>() : nullptr;
  QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
  return save && save->isVisible() && save->isEnabled() ? save : nullptr;
}

// A case is named by its menu item.
void PrintTo(const KeyedBook& b, std::ostream* out) { *out << b.bar; }

// The walk set's lines posted, the program's login.
class KeyedWalk : public DesktopWalk {
 protected:
  void SetUp() override {
    auxwalkset::AddArchivesAndLines(set_);
    DesktopWalk::SetUp();
  }
  // Starts the program of `b` unless it runs already.
  void InProgramOf(const KeyedBook& b) {
    if (ZwMain::gRunMode != QLatin1String(b.program)) StartProgram(QString::fromLatin1(b.program));
  }
  // The book of `b` from its menu item, its form answered; in front (or a
  // failure), or null when none came.
  QMdiSubWindow* OpenInFront(const KeyedBook& b) {
    QMap<QString, QString> typed;
    for (auto it = b.typed.cbegin(); it != b.typed.cend(); ++it)
      typed.insert(it.key(), QString(it.value()).replace(QStringLiteral("Y."),
                                                         QString::number(set_.year()) + QLatin1Char('.')));
    QMdiSubWindow* book = FromMenuTyping(QString::fromLatin1(b.bar), typed);
    if (book) {
      EXPECT_EQ(FrontBecomes(TitleOf(book)), TitleOf(book).toStdString());
    }
    return book;
  }
  // The texts of the grid's shown cells, row by row.
  static QString Cells(QMdiSubWindow* frame) {
    QStringList rows;
    QAbstractItemView* grid = GridOf(frame->widget());
    auto* table = qobject_cast<QTableView*>(grid);
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!table || (!table->isColumnHidden(c) && table->columnWidth(c) > 0))
          row << grid->model()->index(r, c).data().toString();
      rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
  }
  // Runs `command` of `source` on its rows, one after the other, until a
  // ledger opens; answers it, or null when no row opens one.
  QMdiSubWindow* LowerBy(QMdiSubWindow* source, const QString& command) {
    QAbstractItemView* grid = GridOf(source->widget());
    QAction* act = ActionOf(source->widget(), command);
    if (!grid || !act) {
      ADD_FAILURE() << "no rows or no " << command.toStdString() << " in " << TitleOf(source).toStdString();
      return nullptr;
    }
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
      grid->setCurrentIndex(grid->model()->index(r, 0));
      if (QMdiSubWindow* lower = NewFrameAfter([act] { act->trigger(); }, {}, 3000)) return lower;
    }
    return nullptr;
  }
  // The texts of the book's shown labels.
  static QStringList Labels(QMdiSubWindow* frame) {
    QStringList out;
    for (QLabel* l : frame->widget()->findChildren<QLabel*>())
      if (l->isVisible()) out << l->text();
    return out;
  }
  // The books of the program `runMode`.
  static QList<KeyedBook> BooksOf(const char* runMode) {
    QList<KeyedBook> out;
    for (const KeyedBook& b : Books())
      if (QLatin1String(b.program) == QLatin1String(runMode)) out << b;
    return out;
  }
};

class KeyedBooksOnDesktopTest : public KeyedWalk, public ::testing::WithParamInterface<KeyedBook> {};

// One case per book: its figures, its drills, its print and its preview.
TEST_P(KeyedBooksOnDesktopTest, TheBookShowsItsFiguresDrillsPrintsAndExits) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const KeyedBook& b = GetParam();
  InProgramOf(b);
  if (HasFatalFailure()) return;
  QMdiSubWindow* book = OpenInFront(b);
  ASSERT_NE(book, nullptr);
  const QString title = TitleOf(book);
  const QString cells = Cells(book);
  for (const QString& figure : b.figures)
    EXPECT_TRUE(cells.contains(figure)) << "no " << figure.toStdString() << " in\n" << cells.toStdString();
  Shot(QStringLiteral("keyed_%1").arg(QString::fromLatin1(b.bar)));

  // 查询: the form again over the book, confirmed as it stands; the book in
  // front with the same figures.
  QAction* query = ActionOf(book->widget(), QStringLiteral("查询"));
  ASSERT_NE(query, nullptr);
  {
    FormAnswerer answer;
    query->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answer.met.isEmpty() && !QApplication::activeModalWidget(); },
                                kWaitMs))
        << "forms: " << answer.met.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(answer.messages, QStringList());
  }
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  EXPECT_EQ(Cells(book).toStdString(), cells.toStdString()) << "the figures changed on a 查询 of the same";

  // Down through its lower ledgers to a voucher, and back up.
  QList<QMdiSubWindow*> lower;
  for (const QString& command : b.lower) {
    QMdiSubWindow* from = lower.isEmpty() ? book : lower.last();
    QMdiSubWindow* next = LowerBy(from, command);
    ASSERT_NE(next, nullptr) << "no row of " << TitleOf(from).toStdString() << " opened a ledger by "
                             << command.toStdString();
    EXPECT_EQ(FrontBecomes(TitleOf(next)), TitleOf(next).toStdString());
    const QString cells = Cells(next);
    for (const QString& figure : b.lowerShown.value(lower.size()))
      EXPECT_TRUE(cells.contains(figure)) << "no " << figure.toStdString() << " in " << TitleOf(next).toStdString()
                                          << ":\n" << cells.toStdString();
    lower << next;
  }
  QMdiSubWindow* last = lower.isEmpty() ? book : lower.last();
  EXPECT_TRUE(DrillVoucherAndClose(last)) << "no row of " << TitleOf(last).toStdString() << " reached a voucher";
  EXPECT_EQ(FrontBecomes(TitleOf(last)), TitleOf(last).toStdString());
  while (!lower.isEmpty()) {
    ASSERT_TRUE(Exit(lower.takeLast()));
    QMdiSubWindow* under = lower.isEmpty() ? book : lower.last();
    EXPECT_EQ(FrontBecomes(TitleOf(under)), TitleOf(under).toStdString());
  }
  EXPECT_EQ(FrontBecomes(title), title.toStdString());

  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QString::fromLatin1(b.bar) + ".pdf");
  {
    const PrintsOverMain prints(main_.get(), pdf);
    QStringList messages;
    EXPECT_EQ(PrintFromWindow(book, pdf, &messages).size(), 1) << "the printer dialog, and only it";
    EXPECT_EQ(messages, QStringList());
  }
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  testpdf::Picture(pdf);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  EXPECT_EQ(testpdf::PageNumbers(pages), QList<int>{1}) << pages.join(QStringLiteral("\n----\n")).toStdString();
  EXPECT_EQ(testpdf::SheetFaults(pages, QStringList{b.heading} + b.figures).join(QLatin1Char('/')).toStdString(), "")
      << pages.join(QStringLiteral("\n----\n")).toStdString();
  if (b.period) {
    const QString period =
        QString::fromUtf8(b.period).replace(QStringLiteral("Y."), QString::number(set_.year()) + QLatin1Char('.'));
    EXPECT_TRUE(Labels(book).contains(period)) << "the book shows no " << period.toStdString();
    EXPECT_EQ(testpdf::SheetFaults(pages, {period}).join(QLatin1Char('/')).toStdString(), "")
        << pages.join(QStringLiteral("\n----\n")).toStdString();
  }

  const PrintsOverMain dialogs(main_.get());
  // 输出 into a workbook: the file dialog answered with its path, the file
  // written, the book in front again.
  const QString workbook =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QString::fromLatin1(b.bar) + ".xlsx");
  QFile::remove(workbook);
  QAction* output = ActionOf(book->widget(), QStringLiteral("输出"));
  ASSERT_NE(output, nullptr);
  ModalSteps outputs;
  outputs
      .Then(
          "the file dialog with the keys",
          [] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return d && ModalInFront(d);
          },
          [&] {
            // The whole path into its name box, which has the keys.
            if (auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget())) name->setText(workbook);
          })
      .Then(
          "the file dialog's 保存 enabled for the file",
          [] { return SaveButton(QApplication::activeModalWidget()) != nullptr; },
          [] {
            // The name box's completion list, if it came, closed first.
            if (QWidget* list = QApplication::activePopupWidget()) platforminput::Key(list, Qt::Key_Escape);
          })
      .Then(
          "the completion list gone", [] { return QApplication::activePopupWidget() == nullptr; },
          [] { platforminput::Click(SaveButton(QApplication::activeModalWidget())); })
      .Then("the workbook written", [&] { return QFile::exists(workbook) && !QApplication::activeModalWidget(); });
  outputs.Run([output] { output->trigger(); });
  EXPECT_TRUE(outputs.Done());
  EXPECT_EQ(outputs.messages.join(QLatin1Char('/')).toStdString(), "输出到文件顺利完成。");
  EXPECT_EQ(FrontBecomes(title), title.toStdString());

  QAction* preview = ActionOf(book->widget(), QStringLiteral("预览"));
  ASSERT_NE(preview, nullptr);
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
        Shot(QStringLiteral("keyed_preview_%1").arg(QString::fromLatin1(b.bar)));
        QAction* exit = ActionOf(QApplication::activeModalWidget(), QStringLiteral("退出(&E)"));
        ASSERT_NE(exit, nullptr) << "no 退出 in the preview";
        exit->trigger();
      });
  steps.Run([preview] { preview->trigger(); });
  EXPECT_TRUE(seen);
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  ASSERT_TRUE(Exit(book));
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
}

INSTANTIATE_TEST_SUITE_P(Books, KeyedBooksOnDesktopTest, ::testing::ValuesIn(Books()),
                         [](const ::testing::TestParamInfo<KeyedBook>& info) {
                           return std::string(info.param.bar);
                         });

using KeyedBooksTogetherOnDesktopTest = KeyedWalk;

// All of each program's books open at once: closed from the first, from the
// middle and from the last, each close gives the front to the book opened
// before the one gone (the desktop once none is left); opened again, 文件 ›
// 退出 with them all open ends the program.
TEST_F(KeyedBooksTogetherOnDesktopTest, AProgramsBooksOpenTogetherCloseInAnyOrderAndExitEndsThem) {
  for (const char* program : {ZwMain::kRunModeProject, ZwMain::kRunModeParty, ZwMain::kRunModeLedger}) {
    SCOPED_TRACE(program);
    StartProgram(QString::fromLatin1(program));
    if (HasFatalFailure()) return;
    QList<QMdiSubWindow*> open;
    for (const KeyedBook& b : BooksOf(program)) {
      SCOPED_TRACE(b.bar);
      QMdiSubWindow* book = OpenInFront(b);
      ASSERT_NE(book, nullptr);
      open << book;
    }
    Shot(QStringLiteral("keyed_together_%1").arg(QString::fromLatin1(program)));
    // The first one opened (under all the others): the front stays.
    ASSERT_TRUE(Exit(open.takeFirst()));
    EXPECT_EQ(FrontBecomes(TitleOf(open.last())), TitleOf(open.last()).toStdString());
    // One from the middle (of three or more), then the rest from the last.
    if (open.size() >= 3) {
      ASSERT_TRUE(Exit(open.takeAt(open.size() / 2)));
      EXPECT_EQ(FrontBecomes(TitleOf(open.last())), TitleOf(open.last()).toStdString());
    }
    while (!open.isEmpty()) {
      ASSERT_TRUE(Exit(open.takeLast()));
      const QString before = open.isEmpty() ? QStringLiteral("桌面") : TitleOf(open.last());
      EXPECT_EQ(FrontBecomes(before), before.toStdString());
    }
    for (const KeyedBook& b : BooksOf(program)) {
      SCOPED_TRACE(b.bar);
      ASSERT_NE(OpenInFront(b), nullptr);
    }
    ExpectExitEndsAll();
  }
}

// A batch print of these books from the program's 打印 menu and what it
// prints.
struct KeyedBatch {
  const char* program;  // its run mode
  const char* bar;
  const QMetaObject* window;  // the class of its window
  const char* account;  // the start of its entry in the account list
  // The boxes a user types in, by their names.
  QMap<QString, QString> typed;
  QStringList printed;  // texts the print holds
};

void PrintTo(const KeyedBatch& b, std::ostream* out) { *out << b.bar; }

const QList<KeyedBatch>& Batches() {
  static const QList<KeyedBatch> batches = {
      {ZwMain::kRunModeProject, "barDYXMDLMXZ", &frmXmDlPrn::staticMetaObject, "5001", {},
       Texts({"项目多栏账", "办公楼", "9,000.00", "仓库", "6,000.00", "生产线", "4,500.00"})},
      {ZwMain::kRunModeParty, "barDYDWWLDLZ", &partner::FrmZBPrint::staticMetaObject, "1121",
       Typed({{"TxtItem", "001"}, {"TxtItem1", "001"}}), Texts({"客户", "宏远商贸", "1,200.00", "3,600.00"})},
      {ZwMain::kRunModeParty, "barDYGYSDLZ", &partner::FrmZBPrint::staticMetaObject, "2201", Typed({{"TxtItem", "001"}, {"TxtItem1", "001"}}),
       Texts({"供应商", "天津钢材", "500.00", "1,500.00"})},
      {ZwMain::kRunModeLedger, "barDYBMDLMXZ", &dept::frmBmDlPrn::staticMetaObject, "6602", {}, Texts({"部门多栏账", "行政部", "600.00", "1,935.00"})},
  };
  return batches;
}

class KeyedBatchesOnDesktopTest : public KeyedWalk, public ::testing::WithParamInterface<KeyedBatch> {};

// The batch window: the account and the first quarter chosen, its boxes
// typed, 打印 through the printer dialog into a PDF; in front with the keys
// once the print is done; its 取消 gives the desktop back. The PDF's pages
// each hold the book whole on one sheet across, with its figures.
TEST_P(KeyedBatchesOnDesktopTest, TheBatchPrintsTheBooksFiguresAndGivesTheDesktopBack) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const KeyedBatch& b = GetParam();
  StartProgram(QString::fromLatin1(b.program));
  if (HasFatalFailure()) return;
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("batch_%1.pdf").arg(b.bar));
  const PrintsOverMain prints(main_.get(), pdf);
  QPointer<QWidget> batch;
  QStringList met;
  // The batch window modal in front with the keys, or null.
  const auto batchInFront = [&b]() -> QWidget* {
    QWidget* m = QApplication::activeModalWidget();
    return m && b.window->cast(m) && ModalInFront(m) ? m : nullptr;
  };
  ModalSteps steps;
  steps
      .Then(
          "the batch window with the keys", [&] { return (batch = batchInFront()) != nullptr; },
          [&] {
            QList<QComboBox*> months;
            bool account = false;
            for (QComboBox* list : batch->findChildren<QComboBox*>()) {
              if (!list->isVisible() || list->count() == 0) continue;
              if (list->itemText(0).startsWith(QString::number(set_.year()) + QLatin1Char('.')))
                months << list;
              else if (!account && list->findText(QString::fromLatin1(b.account), Qt::MatchStartsWith) >= 0) {
                account = true;
                Pick(list, QString::fromLatin1(b.account));
              }
            }
            EXPECT_TRUE(account) << "no account " << b.account;
            ASSERT_EQ(months.size(), 2) << "no start and end month";
            Pick(months[0], months[0]->itemText(0));
            Pick(months[1], months[1]->itemText(2));
            // A book shorter than a page prints only with its last page.
            for (QCheckBox* box : batch->findChildren<QCheckBox*>())
              if (box->text().contains(QStringLiteral("最后一页未满页也打印")) && !box->isChecked())
                platforminput::Click(box);
            for (QLineEdit* box : batch->findChildren<QLineEdit*>())
              if (b.typed.contains(box->objectName())) {
                platforminput::Click(box);
                platforminput::Type(batch, b.typed.value(box->objectName()));
              }
          })
      .Then(
          "the boxes typed",
          [&] {
            for (QCheckBox* box : batch->findChildren<QCheckBox*>())
              if (box->text().contains(QStringLiteral("最后一页未满页也打印")) && !box->isChecked()) return false;
            for (QLineEdit* box : batch->findChildren<QLineEdit*>())
              if (b.typed.contains(box->objectName()) && box->text() != b.typed.value(box->objectName()))
                return false;
            return true;
          },
          [&] { platforminput::Click(ButtonOf(batch, QStringLiteral("打印"))); })
      .ThenPrinterDialog(*b.window, met)
      .Then(
          "the PDF written and the batch window in front with the keys",
          [&] { return QFile::exists(pdf) && batch && batchInFront() == batch; },
          [&] {
            Shot(QStringLiteral("keyed_batch_%1").arg(QString::fromLatin1(b.bar)));
            platforminput::Click(ButtonOf(batch, QStringLiteral("取消")));
          })
      .Then("the batch window gone", [&] { return batch.isNull() || !batch->isVisible(); });
  steps.Run([this, &b] { main_->Bar(QString::fromLatin1(b.bar))->trigger(); });
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_EQ(met, QStringList{QStringLiteral("打印")});
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  testpdf::Picture(pdf);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  EXPECT_FALSE(pages.isEmpty());
  EXPECT_EQ(testpdf::SheetFaults(pages, {}).join(QLatin1Char('/')).toStdString(), "")
      << pages.join(QStringLiteral("\n----\n")).toStdString();
  const QString all = pages.join(QLatin1Char('\n'));
  for (const QString& text : b.printed)
    EXPECT_TRUE(all.contains(text)) << "no " << text.toStdString() << " in\n" << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Batches, KeyedBatchesOnDesktopTest, ::testing::ValuesIn(Batches()),
                         [](const ::testing::TestParamInfo<KeyedBatch>& info) { return std::string(info.param.bar); });

// A choice a user makes in a book's own boxes (its account, its view, its
// project or partner) and what the book shows then.
struct KeyedSwitch {
  const char* name;  // the case's
  const char* bar;   // the book's menu item (its form as Books() answers it)
  const char* box;   // the book's box, by its name; none: `entry` is a command
  const char* entry; // a text the entry chosen holds, or the command's caption
  QStringList shown;   // texts the book shows then (a command's first: what it brings)
  QStringList gone;    // texts it no longer shows
};

void PrintTo(const KeyedSwitch& s, std::ostream* out) { *out << s.name; }

const QList<KeyedSwitch>& Switches() {
  static const QList<KeyedSwitch> switches = {
      {"dept_project_by_project", "barBMXMZZ", "cboQueryType", "按项目查",
       Texts({"办公楼", "行政部", "项目小计", "9,000.00", "13,500.00"}), Texts({"部门小计"})},
      {"dept_project_other_account", "barBMXMZZ", "cboKm", "500102", Texts({"财务部", "仓库", "6,000.00"}),
       Texts({"办公楼", "9,000.00"})},
      {"project_multi_other_project", "barXMDLMXZ", "cboItem", "生产线", Texts({"1,500.00", "4,500.00"}),
       Texts({"9,000.00"})},
      {"dept_project_cumulative", "barBMXMZZ", nullptr, "累计", Texts({"累计借方发生", "9,000.00", "13,500.00"}),
       {}},
      {"category_cumulative", "barXMFLZZ", nullptr, "累计", Texts({"累计借方发生", "房屋建筑", "13,500.00"}), {}},
      {"customer_dept_other_account", "barDWWLMXZ4", "CombItem", "112102", Texts({"东方电子", "财务部", "2,400.00"}),
       Texts({"宏远商贸"})},
  };
  return switches;
}

class KeyedSwitchesOnDesktopTest : public KeyedWalk, public ::testing::WithParamInterface<KeyedSwitch> {};

// The choice made in the book's box as a user picks it from its list: the
// book in front with the figures of what was chosen.
TEST_P(KeyedSwitchesOnDesktopTest, AChoiceInTheBookShowsTheFiguresOfWhatIsChosen) {
  const KeyedSwitch& c = GetParam();
  const KeyedBook* b = nullptr;
  for (const KeyedBook& each : Books())
    if (QLatin1String(each.bar) == QLatin1String(c.bar)) b = &each;
  ASSERT_NE(b, nullptr);
  InProgramOf(*b);
  if (HasFatalFailure()) return;
  QMdiSubWindow* book = OpenInFront(*b);
  ASSERT_NE(book, nullptr);
  const QString title = TitleOf(book);
  // A command shows what it brings only once run.
  if (!c.box) {
    EXPECT_FALSE(Cells(book).contains(c.shown.first())) << c.shown.first().toStdString() << " before";
  }
  QComboBox* list = c.box ? book->widget()->findChild<QComboBox*>(QString::fromLatin1(c.box)) : nullptr;
  QAction* command = c.box ? nullptr : ActionOf(book->widget(), QString::fromUtf8(c.entry));
  ASSERT_TRUE(list || command) << "no " << (c.box ? c.box : c.entry);
  int entry = -1;
  for (int i = 0; list && i < list->count() && entry < 0; ++i)
    if (list->itemText(i).contains(QString::fromUtf8(c.entry))) entry = i;
  ASSERT_TRUE(command || entry >= 0) << "no " << c.entry << " in " << c.box;
  {
    FormAnswerer answer;
    if (command) {
      command->trigger();
    } else {
      list->setFocus();
      list->setCurrentIndex(entry);
      emit list->activated(entry);
    }
    const auto shown = [&] {
      const QString cells = Cells(book);
      for (const QString& t : c.shown)
        if (!cells.contains(t)) return false;
      for (const QString& t : c.gone)
        if (cells.contains(t)) return false;
      return !QApplication::activeModalWidget();
    };
    EXPECT_TRUE(QTest::qWaitFor(shown, kWaitMs)) << Cells(book).toStdString();
    EXPECT_EQ(answer.messages, QStringList());
  }
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  Shot(QStringLiteral("keyed_switch_%1").arg(QString::fromLatin1(c.name)));
  ASSERT_TRUE(Exit(book));
}

INSTANTIATE_TEST_SUITE_P(Switches, KeyedSwitchesOnDesktopTest, ::testing::ValuesIn(Switches()),
                         [](const ::testing::TestParamInfo<KeyedSwitch>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktopwalk
