// glparty's batch print of the customer books (账簿打印 › 客户往来多栏账簿打印
// and 客户往来明细账簿打印) on a desktop, as a user prints: the window from
// its menu item, the account, months and customers chosen in it, its 打印,
// the printer dialog confirmed by its 打印 button, the print written into a
// PDF file (the print control's file of the run, in artifacts/). The PDF
// read back holds the book's title, the customer and its figures whole (a
// balance of eight digits and a voucher number of five, not cut at their
// cells' borders); the batch window is in front with the focus once the
// print is done; 取消 shows the desktop and gives its function back. Opened
// again, its 预览 comes over it and gives the front back when it closes,
// and 文件 › 退出 with the window open ends the program.
#include <QFile>
#include <QRadioButton>

#include "../WalkAccountSet.h"
#include "DesktopWalk.h"
#include "partner/PartnerBooks.h"
#include "partner/ui/FrmZBPrint.h"
#include "support/DrawnWhole.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

using partner::FrmZBPrint;

// The batch window shown, or null.
FrmZBPrint* BatchWindow() { return ShownWindow<FrmZBPrint>(); }

// One kind of batch and what its print holds.
struct BatchKind {
  const char* bar;
  const char* account;  // the start of its entry in the account list
  const char* name;     // the case's name, and the PDF file's
  QStringList printed;  // the title, the customer, figures
  QStringList whole;    // words no cell border may cross
};

class BatchPrintOnDesktop : public DesktopWalk {
 protected:
  void SetUp() override {
    // The notes receivable with two customer sub-accounts, the multi-column
    // book's columns, and a note of 12,345,678.90 from customer 001 in
    // January on a voucher numbered as a busy year numbers them; posted
    // with the walk's lines.
    set_.withAccount(QStringLiteral("1131"), QStringLiteral("应收票据"),
                     {.className = QStringLiteral("资产")});
    set_.withAccount(QStringLiteral("113101"), QStringLiteral("银行承兑"), {.customer = true});
    set_.withAccount(QStringLiteral("113102"), QStringLiteral("商业承兑"), {.customer = true});
    const Money note = Money::FromFen(1234567890);
    for (int side = 0; side < 2; ++side)
      set_.acc().Execute(
          QStringLiteral(
              "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
              "idoc, cbill, ccheck, cdigest, ccode, md, mc, ccus_id) VALUES (0, 1, '转', 3, 61621, ?, "
              "?, 1, '制单', '审核', '收票', ?, ?, ?, ?)"),
          {side + 1, QDate(set_.year(), 1, 12), side == 0 ? QStringLiteral("113101") : QStringLiteral("4001"),
           side == 0 ? note : Money(), side == 0 ? Money() : note,
           side == 0 ? QVariant(QStringLiteral("001")) : QVariant()});
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    StartProgram(QString::fromLatin1(ZwMain::kRunModeParty));
  }

  bool Registered(const QString& id) { return programlogin::HeldTasks(set_).contains(id); }

  static QString FunctionOf(const char* bar) {
    for (const partner::BatchItem& item : partner::BatchItems())
      if (item.bar == QLatin1String(bar)) return item.FunctionId(ZwMain::gRunMode);
    return {};
  }

  // The steps of a user in the batch window opened by `bar`: the account,
  // January to March, customer 001 to 001.
  void Choose(ModalSteps& steps, const BatchKind& kind, const QString& title) {
    steps.Then(
        "the batch window with the keys", [] { return ModalInFront(BatchWindow()); },
        [kind, title] {
          FrmZBPrint* w = BatchWindow();
          EXPECT_EQ(w->windowTitle(), title);
          Pick(w->Combkm, QString::fromUtf8(kind.account));
          Pick(w->Combyf1, w->Combyf1->itemText(0));
          Pick(w->Combyf2, w->Combyf2->itemText(2));
          for (QLineEdit* box : {w->TxtItem, w->TxtItem1}) {
            platforminput::Click(box);
            platforminput::Type(w, QStringLiteral("001"));
          }
        });
  }

  // The print of `kind` through its window's 打印, into `pdf`; the forms met.
  QStringList PrintThroughTheWindow(const BatchKind& kind, const QString& pdf) {
    QStringList met;
    QString title;
    for (const partner::BatchItem& item : partner::BatchItems())
      if (item.bar == QLatin1String(kind.bar)) title = item.caption;
    ModalSteps steps;
    Choose(steps, kind, title);
    steps
        .Then(
            "the batch window's boxes filled",
            [] {
              FrmZBPrint* w = BatchWindow();
              return w && w->TxtItem->text() == QLatin1String("001") &&
                     w->TxtItem1->text() == QLatin1String("001");
            },
            [] { platforminput::Click(BatchWindow()->ComdPrint); })
        .ThenPrinterDialog(FrmZBPrint::staticMetaObject, met)
        .Then(
            "the PDF written and the batch window in front with the focus",
            [pdf] { return QFile::exists(pdf) && ModalInFront(BatchWindow()); },
            [this, kind] {
              Shot(QStringLiteral("desktop_batch_printed_%1").arg(QString::fromLatin1(kind.name)));
              platforminput::Click(ButtonOf(BatchWindow(), QStringLiteral("取消")));
            })
        .Then("the batch window gone", [] { return BatchWindow() == nullptr; });
    steps.Run([this, kind] { main_->Bar(QString::fromLatin1(kind.bar))->trigger(); });
    EXPECT_EQ(steps.messages, QStringList());
    return met;
  }
};

// Each kind printed once: its window in front after the print, 取消, the
// desktop in front and the function given back; the PDF read back and its
// page looked at.
class BatchKinds : public BatchPrintOnDesktop, public ::testing::WithParamInterface<BatchKind> {};

TEST_P(BatchKinds, TheBatchPrintsToPdfAndItsWindowIsInFrontAfterwards) {
  const BatchKind& kind = GetParam();
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  if (HasFatalFailure()) return;
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS"))
                          .filePath(QString::fromLatin1(kind.name) + QStringLiteral(".pdf"));
  const PrintsOverMain prints(main_.get(), pdf);
  const QString id = FunctionOf(kind.bar);
  ASSERT_FALSE(id.isEmpty());

  const QStringList met = PrintThroughTheWindow(kind, pdf);
  // The printer dialog came, and only it.
  EXPECT_EQ(met, QStringList{QStringLiteral("打印")});
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  EXPECT_FALSE(Registered(id)) << id.toStdString() << " still held after 取消";
  EXPECT_EQ(ZwMain::gLoginSession->UnheldReleases(), 0);

  // One page, whole on its sheet, with the book's title, customer and figures.
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  EXPECT_EQ(testpdf::PageNumbers(pages), QList<int>{1})
      << pages.join(QStringLiteral("\n----\n")).toStdString();
  EXPECT_EQ(testpdf::SheetFaults(pages, kind.printed), QStringList())
      << pages.join(QStringLiteral("\n----\n")).toStdString();
  constexpr int kDpi = 144;
  const QImage page = testpdf::RenderedPage(pdf, 1, kDpi, pdf.chopped(4) + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull()) << "pdftoppm made no page";
  QStringList found;
  for (const testpdf::DrawnWord& word : testpdf::WordsWithBoxes(pdf)) {
    if (!kind.whole.contains(word.text)) continue;
    found << word.text;
    EXPECT_EQ(testpdf::BorderThrough(page, word, kDpi), -1)
        << word.text.toStdString() << " is cut by a cell border at x " << word.xMin << ".." << word.xMax;
  }
  for (const QString& w : kind.whole) EXPECT_TRUE(found.contains(w)) << "no " << w.toStdString() << " drawn";
}

// The multi-column book of the notes (the note, its balance and its
// sub-account's column, the cumulative row) and the three-column book of
// the receivables (a sale of 2,300.00 a month, the balance 6,900.00).
INSTANTIATE_TEST_SUITE_P(
    Kinds, BatchKinds,
    ::testing::Values(BatchKind{"barDYDWWLDLZ",
                                "1131",
                                "batch_multi",
                                {QStringLiteral("应收票据多栏明细账"), QStringLiteral("客户：001 宏远商贸"),
                                 QStringLiteral("转-61621"), QStringLiteral("12,345,678.90"),
                                 QStringLiteral("银行承兑(113101)"), QStringLiteral("商业承兑(113102)"),
                                 QStringLiteral("本年累计")},
                                {QStringLiteral("12,345,678.90"), QStringLiteral("转-61621")}},
                      BatchKind{"barDYDWWLMXZ",
                                "1122",
                                "batch_three_column",
                                {QStringLiteral("应收账款三栏明细账"), QStringLiteral("客户：001 宏远商贸"),
                                 QStringLiteral("2,300.00"), QStringLiteral("6,900.00"),
                                 QStringLiteral("本年累计")},
                                {QStringLiteral("6,900.00")}}),
    [](const auto& info) { return std::string(info.param.name); });

using BatchWindowOnDesktop = BatchPrintOnDesktop;

// Opened again: its 预览 comes over it with the keys and, closed by its
// 退出, gives the front back to the batch window; then 文件 › 退出 with the
// batch window open ends the program and leaves nothing held.
TEST_F(BatchWindowOnDesktop, APreviewOverItAndExitWithItOpen) {
  if (HasFatalFailure()) return;
  const PrintsOverMain prints(main_.get());
  const BatchKind kind{"barDYDWWLDLZ", "1131", "batch_multi_preview", {}, {}};
  const QString session = ZwMain::gLoginSession->SessionId();
  const QString id = FunctionOf(kind.bar);
  bool heldWhileOpen = false;
  ModalSteps steps;
  Choose(steps, kind, QStringLiteral("客户往来多栏账簿打印"));
  steps
      .Then(
          "the batch window's boxes filled",
          [] {
            FrmZBPrint* w = BatchWindow();
            return w && w->TxtItem1->text() == QLatin1String("001");
          },
          [this, id, &heldWhileOpen] {
            heldWhileOpen = Registered(id);
            platforminput::Click(BatchWindow()->ComdView);
          })
      .Then(
          "the preview over the batch window with the keys",
          [] {
            QWidget* m = QApplication::activeModalWidget();
            return m && m->inherits("CPreview") && OnScreenWithTheKeys(m);
          },
          [this] {
            Shot(QStringLiteral("desktop_batch_preview"));
            QAction* exit = ActionOf(QApplication::activeModalWidget(), QStringLiteral("退出(&E)"));
            ASSERT_NE(exit, nullptr) << "no 退出 in the preview";
            exit->trigger();
          })
      .Then(
          "the batch window in front with the focus after the preview",
          [] { return ModalInFront(BatchWindow()); },
          [this] { main_->Bar(QStringLiteral("barExit"))->trigger(); })
      .Then("the batch window gone", [] { return BatchWindow() == nullptr; });
  MessageRecorder boxes;
  steps.Run([this, kind] { main_->Bar(QString::fromLatin1(kind.bar))->trigger(); });
  EXPECT_TRUE(heldWhileOpen) << id.toStdString() << " not held while the window was open";
  EXPECT_EQ(steps.messages + boxes.Texts(), QStringList());
  EXPECT_FALSE(main_->isVisible()) << "the main window stays after 退出";
  EXPECT_FALSE(ZwMain::gLoginSession) << "the login did not end";
  EXPECT_EQ(
      set_.sys().Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session}).toInt(),
      0)
      << "functions still held";
}

}  // namespace
}  // namespace desktopwalk
