// The general ledger's batch prints (账簿 › 账簿打印 and 辅助 › 辅助账簿打印)
// on a desktop, as a user prints: the window from its menu item (the
// department typed where it asks for one), its 打印, the printer dialog
// confirmed by its 打印 button, the print written into a PDF file; the batch
// window is in front with the keys once the print is done, and its 取消
// gives the desktop back. The PDF read back has pages, each whole on one
// sheet across.
#include <QFile>
#include <QLineEdit>

#include "DesktopWalk.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

using LedgerBatchPrintOnDesktopTest = DesktopWalk;

struct Batch {
  const char* bar;
  QStringList printed;  // texts each page holds
};

// The modal window in front that is neither a message box nor the printer
// dialog, with the keys.
QWidget* BatchInFront() {
  QWidget* m = QApplication::activeModalWidget();
  if (!m || qobject_cast<QMessageBox*>(m) || ButtonOf(m, QStringLiteral("打印(&P)"))) return nullptr;
  return ModalInFront(m) ? m : nullptr;
}

TEST_F(LedgerBatchPrintOnDesktopTest, EachBatchPrintsToPdfAndItsWindowIsInFrontAfterwards) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  // Those whose defaults print: the detail ledger's and the journal's
  // print the accounts a user chooses (the cash account prints in the cash
  // program), the department multi-column one a ledger chosen in it.
  const Batch batches[] = {{"barDYZZ", {QStringLiteral("总账")}},
                           {"barDYYEB", {QStringLiteral("发生额及余额表"), QStringLiteral("41,595.00")}},
                           {"barDYGRMXZ", {QStringLiteral("个人明细账"), QStringLiteral("张三"), QStringLiteral("4,500.00")}},
                           {"barDYBMSLMXZ", {QStringLiteral("行政部")}}};
  for (const Batch& b : batches) {
    SCOPED_TRACE(b.bar);
    const QString pdf =
        QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("batch_%1.pdf").arg(b.bar));
    const PrintsOverMain prints(main_.get(), pdf);
    QPointer<QWidget> batch;
    QStringList met;
    ModalSteps steps;
    steps
        .Then(
            "the batch window with the keys", [&] { return (batch = BatchInFront()) != nullptr; },
            [&] {
              // The department of the test set's lines where the window asks
              // for one.
              for (QLineEdit* box : batch->findChildren<QLineEdit*>())
                if (box->isVisible() && box->text().isEmpty() &&
                    (box->objectName() == QLatin1String("txtBm") || box->objectName() == QLatin1String("txtDept")))
                  box->setText(QStringLiteral("01"));
              QAbstractButton* print = ButtonOf(batch, QStringLiteral("打印"));
              ASSERT_NE(print, nullptr);
              platforminput::Click(print);
            })
        .Then(
            "the printer dialog with the keys",
            [] {
              QWidget* m = QApplication::activeModalWidget();
              return m && OnScreenWithTheKeys(m) && ButtonOf(m, QStringLiteral("打印(&P)"));
            },
            [&] {
              QWidget* m = QApplication::activeModalWidget();
              met << m->windowTitle();
              platforminput::Click(ButtonOf(m, QStringLiteral("打印(&P)")));
            })
        .Then(
            "the PDF written and the batch window in front with the keys",
            [&] { return QFile::exists(pdf) && batch && BatchInFront() == batch; },
            [&] {
              Shot(QStringLiteral("batch_printed_%1").arg(b.bar));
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
    EXPECT_EQ(testpdf::SheetFaults(pages, {}), QStringList()) << pages.join("\n----\n").toStdString();
    const QString all = pages.join(QLatin1Char('\n'));
    for (const QString& text : b.printed) EXPECT_TRUE(all.contains(text)) << text.toStdString();
  }
}

}  // namespace
}  // namespace desktopwalk
