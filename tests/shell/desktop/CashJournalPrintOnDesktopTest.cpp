// glcash's cash journal printed on a desktop, as a user prints it: the
// journal window from 现金管理 › 现金日记账, its 打印; and the batch print
// 账簿打印 › 现金日记账 with 若最后一页未满页也打印 ticked, its 打印. Each
// through the printer dialog into a PDF file (in artifacts/) whose page
// holds the journal's title and figures and, at its foot, the unit, the
// maker and the print date; the window that printed takes the keys again.
#include <QCheckBox>
#include <QDate>
#include <QFile>

#include "DesktopWalk.h"
#include "books/ui/frmRjzPrn.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

class CashJournalPrintOnDesktop : public DesktopWalk {
 protected:
  void SetUp() override {
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    StartProgram(QString::fromLatin1(ZwMain::kRunModeCash));
  }
  QString Pdf(const char* name) const {
    return QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
  }
  // The page's foot names the unit, the maker and the print date, and the
  // page the journal's title, the account and March's figures.
  static void ExpectJournalPage(const QString& pdf) {
    testpdf::Picture(pdf);
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    EXPECT_EQ(testpdf::PageNumbers(pages), QList<int>{1}) << pages.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("现金日记账"), QStringLiteral("库存现金(1001)"),
                                           QStringLiteral("120.00"), QStringLiteral("360.00"),
                                           QStringLiteral("核算单位：测试账套"), QStringLiteral("制表：主管"),
                                           QStringLiteral("打印日期：") +
                                               QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))}),
              QStringList())
        << pages.join(QStringLiteral("\n----\n")).toStdString();
  }
};

TEST_F(CashJournalPrintOnDesktop, TheJournalWindowsPrintEndsWithTheUnitTheMakerAndTheDate) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  if (HasFatalFailure()) return;
  const QString pdf = Pdf("cash_journal");
  const PrintsOverMain prints(main_.get(), pdf);
  QMdiSubWindow* journal = FromMenu(QStringLiteral("barXJRJZ"));
  ASSERT_NE(journal, nullptr);
  const QString title = TitleOf(journal);
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  QStringList messages;
  EXPECT_EQ(PrintFromWindow(journal, pdf, &messages).size(), 1) << "the printer dialog, and only it";
  EXPECT_EQ(messages, QStringList());
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  ExpectJournalPage(pdf);
  ASSERT_TRUE(Exit(journal));
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
}

TEST_F(CashJournalPrintOnDesktop, TheBatchPrintEndsWithTheUnitTheMakerAndTheDate) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  if (HasFatalFailure()) return;
  const QString pdf = Pdf("cash_journal_batch");
  const PrintsOverMain prints(main_.get(), pdf);
  using books::frmRjzPrn;
  QStringList met;
  ModalSteps steps;
  steps
      .Then("the batch window with the keys", [] { return ModalInFront(ShownWindow<frmRjzPrn>()); },
            [] {
              frmRjzPrn* w = ShownWindow<frmRjzPrn>();
              // March holds one line: its page is not full.
              // On its box: the line may run wider than its caption.
              if (!w->chkLastPage->isChecked())
                platforminput::Click(w->chkLastPage, QPoint(6, w->chkLastPage->height() / 2));
            })
      .Then("the last page ticked", [] { return ShownWindow<frmRjzPrn>()->chkLastPage->isChecked(); },
            [] { platforminput::Click(ButtonOf(ShownWindow<frmRjzPrn>(), QStringLiteral("打印"))); })
      .ThenPrinterDialog(frmRjzPrn::staticMetaObject, met)
      .Then("the PDF written and the batch window with the keys again",
            [pdf] { return QFile::exists(pdf) && ModalInFront(ShownWindow<frmRjzPrn>()); },
            [] { platforminput::Click(ButtonOf(ShownWindow<frmRjzPrn>(), QStringLiteral("取消"))); })
      .Then("the batch window gone", [] { return ShownWindow<frmRjzPrn>() == nullptr; });
  steps.Run([this] { main_->Bar(QStringLiteral("barDYXJRJZ"))->trigger(); });
  ASSERT_TRUE(steps.Done());
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_EQ(met.size(), 1);
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  ExpectJournalPage(pdf);
}

}  // namespace
}  // namespace desktopwalk
