// glcash's 设置 › 银行对账期初 on a desktop, as a user prints it: the bank
// account confirmed in its choice, the opening window in front with the
// keys, its 打印, the printer dialog confirmed by its 打印 button, the
// print written into a PDF file (the print control's file of the run, in
// artifacts/). The print says nothing, its page holds the title and the
// figures of both sides, and the opening window takes the keys again; its
// 退出 shows the desktop and leaves no function held.
#include <QFile>

#include "DesktopWalk.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/frmYHDZQCNew.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

using CashierOpeningOnDesktop = DesktopWalk;

// The modal window of class W in front of the program with the keys.
template <class W>
W* InFront() {
  auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
  return w && ModalInFront(w) ? w : nullptr;
}

TEST_F(CashierOpeningOnDesktop, TheOpeningPrintsToPdfAndTakesTheKeysAgain) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  YhPubMod::SetRjzBegin(set_.acc(), QStringLiteral("100201"), Money::FromFen(123450));
  YhPubMod::SetBankBegin(set_.acc(), QStringLiteral("100201"), Money::FromFen(98765));
  StartProgram(QString::fromLatin1(ZwMain::kRunModeCash));
  if (HasFatalFailure()) return;
  const QString session = ZwMain::gLoginSession->SessionId();
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("bank_opening.pdf"));
  const PrintsOverMain prints(main_.get(), pdf);
  QStringList met;
  ModalSteps steps;
  steps
      .Then("the account choice with the keys",
            [] {
              QWidget* m = QApplication::activeModalWidget();
              return m && !qobject_cast<frmYHDZQCNew*>(m) && ModalInFront(m) && ButtonOf(m, QStringLiteral("确定"));
            },
            [] { platforminput::Click(ButtonOf(QApplication::activeModalWidget(), QStringLiteral("确定"))); })
      .Then("the opening window with the keys", [] { return InFront<frmYHDZQCNew>() != nullptr; },
            [] { ActionOf(InFront<frmYHDZQCNew>(), QStringLiteral("打印"))->trigger(); })
      .ThenPrinterDialog(frmYHDZQCNew::staticMetaObject, met)
      .Then("the PDF written and the opening window with the keys again",
            [&] { return QFile::exists(pdf) && InFront<frmYHDZQCNew>() != nullptr; },
            [this] {
              Shot(QStringLiteral("desktop_bank_opening_printed"));
              ActionOf(InFront<frmYHDZQCNew>(), QStringLiteral("退出"))->trigger();
            })
      .Then("the opening window gone", [] { return ShownWindow<frmYHDZQCNew>() == nullptr; });
  steps.Run([this] { main_->Bar(QStringLiteral("barYHDZQC1"))->trigger(); });
  ASSERT_TRUE(steps.Done());
  EXPECT_EQ(steps.messages, QStringList());
  EXPECT_EQ(met.size(), 1);
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  testpdf::Picture(pdf);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  EXPECT_EQ(testpdf::PageNumbers(pages), QList<int>{1});
  EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("银行对账期初"), QStringLiteral("单位日记账"),
                                         QStringLiteral("银行对账单"), QStringLiteral("1,234.50"),
                                         QStringLiteral("987.65")}),
            QStringList())
      << pages.join(QStringLiteral("\n----\n")).toStdString();
  EXPECT_EQ(
      set_.sys().Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session}).toInt(), 0)
      << "functions still held";
  ExpectExitEndsAll();
}

}  // namespace
}  // namespace desktopwalk
