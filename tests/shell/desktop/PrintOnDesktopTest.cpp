// A book printed from its window on a desktop, as a user prints it: the
// window opened from its program's menu, its 打印 command, the printer
// dialog confirmed, the print written into a PDF file (the print control's
// file of the test run, in artifacts/). The PDF read back holds the book's
// title and figures, and the book window is in front with the focus again
// once the print is done; its 退出 shows the desktop.
#include <QFile>

#include "DesktopWalk.h"
#include "support/PdfText.h"

namespace desktopwalk {
namespace {

struct PrintedBook {
  const char* runMode;
  const char* bar;
  QMap<QString, QString> typed;
  const char* name;  // the case's name, and the PDF file's
  // Texts the printed pages hold: the title and figures of the book.
  QStringList printed;
};

class PrintOnDesktop : public DesktopWalk, public ::testing::WithParamInterface<PrintedBook> {};

TEST_P(PrintOnDesktop, TheBookPrintsToPdfAndItsWindowIsInFrontAfterwards) {
  const PrintedBook& b = GetParam();
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  StartProgram(QString::fromLatin1(b.runMode));
  if (HasFatalFailure()) return;
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QString::fromLatin1(b.name) + QStringLiteral(".pdf"));
  const PrintsOverMain prints(main_.get(), pdf);

  QMdiSubWindow* book = FromMenuTyping(QString::fromLatin1(b.bar), b.typed);
  ASSERT_NE(book, nullptr);
  const QString title = TitleOf(book);
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  QAction* print = ActionOf(book->widget(), QStringLiteral("打印"));
  ASSERT_NE(print, nullptr) << "no 打印 in " << title.toStdString();
  QStringList met, messages;
  {
    FormAnswerer answer({QStringLiteral("打印(&P)")});
    print->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf); }, kWaitMs))
        << "no PDF written; forms: " << answer.met.join(QLatin1Char('/')).toStdString()
        << " messages: " << answer.messages.join(QLatin1Char('/')).toStdString();
    met = answer.met;
    messages = answer.messages;
  }
  // The printer dialog came, and only it; the print said nothing.
  ASSERT_EQ(met.size(), 1) << met.join(QLatin1Char('/')).toStdString();
  EXPECT_TRUE(met.first().startsWith(QStringLiteral("打印 ["))) << met.first().toStdString();
  EXPECT_EQ(messages, QStringList());
  EXPECT_EQ(FrontBecomes(title), title.toStdString()) << met.join(QLatin1Char('/')).toStdString();
  Shot(QStringLiteral("desktop_printed_%1").arg(title));
  // One page, whole on its sheet, with the book's title and figures.
  testpdf::Picture(pdf);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  EXPECT_EQ(testpdf::PageNumbers(pages), QList<int>{1});
  EXPECT_EQ(testpdf::SheetFaults(pages, b.printed), QStringList())
      << pages.join(QStringLiteral("\n----\n")).toStdString();
  ASSERT_TRUE(Exit(book));
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
}

// The cash account's detail ledger of the general ledger (two months
// brought forward, the third month's line, its totals) and the customer
// detail ledger of the partner program (customer 001's receivable).
INSTANTIATE_TEST_SUITE_P(
    Books, PrintOnDesktop,
    ::testing::Values(PrintedBook{ZwMain::kRunModeLedger,
                                  "barMXZ",
                                  {},
                                  "ledger_detail",
                                  {QStringLiteral("库存现金明细账"), QStringLiteral("1001 库存现金"),
                                   QStringLiteral("期初余额"), QStringLiteral("240.00"), QStringLiteral("120.00"),
                                   QStringLiteral("本年累计"), QStringLiteral("360.00")}},
                      PrintedBook{ZwMain::kRunModeParty,
                                  "barDWWLMXZ2",
                                  {},
                                  "customer_detail",
                                  {QStringLiteral("客户明细账"), QStringLiteral("客户：001 宏远商贸"),
                                   QStringLiteral("4,600.00"), QStringLiteral("2,300.00"),
                                   QStringLiteral("6,900.00")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktopwalk
