// The voucher window of 填制凭证 on a desktop: a message it gives (here 保存
// of a voucher not changed) comes over the voucher window, which stays over
// the main window meanwhile; once the box is closed the voucher has the
// keys again. A box owned by the main window instead made the window
// manager raise the main window over the voucher for as long as it was up.
#include <QProcess>

#include "DesktopWalk.h"

namespace desktopwalk {
namespace {

using VoucherBoxOnDesktopTest = DesktopWalk;

// The program's top-level windows from the bottom up, as the window manager
// stacks them (its client list in stacking order).
QList<WId> Stacking() {
  QProcess p;
  p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  QList<WId> out;
  if (!p.waitForFinished(10000)) return out;
  const QString text = QString::fromLatin1(p.readAllStandardOutput());
  for (const QString& id : text.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
    out << WId(id.trimmed().toULongLong(nullptr, 16));
  return out;
}

// Whether the window manager stacks `upper` over `lower`.
bool Over(QWidget* upper, QWidget* lower) {
  const QList<WId> stack = Stacking();
  return stack.indexOf(upper->winId()) > stack.indexOf(lower->winId()) && stack.contains(lower->winId());
}

QWidget* ShownVoucher() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("frmPz") && w->isVisible()) return w;
  return nullptr;
}

TEST_F(VoucherBoxOnDesktopTest, AVoucherMessageComesOverTheVoucherWindow) {
  if (QProcess::execute(QStringLiteral("xprop"), {QStringLiteral("-version")}) != 0) GTEST_SKIP() << "no xprop";
  QPointer<QWidget> voucher;
  QPointer<QMessageBox> box;
  bool boxOverVoucher = false, voucherOverMain = false;
  QString text;
  ModalSteps steps;
  steps
      .Then("the voucher window with the keys",
            [&] {
              voucher = ShownVoucher();
              return voucher && ModalInFront(voucher);
            },
            [&] {
              QAction* save = ActionOf(voucher, QStringLiteral("保存"));
              ASSERT_NE(save, nullptr);
              save->trigger();
            })
      .Then("a message box with the keys, on top",
            [&] {
              box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
              if (!box || !OnScreenWithTheKeys(box)) return false;
              // Once the window manager has stacked it over both.
              boxOverVoucher = Over(box, voucher);
              voucherOverMain = Over(voucher, main_.get());
              return boxOverVoucher && Over(box, main_.get());
            },
            [&] {
              text = box->text();
              box->close();
            })
      .Then("the voucher with the keys again",
            [&] { return voucher && ModalInFront(voucher) && Over(voucher, main_.get()); },
            [&] { ActionOf(voucher, QStringLiteral("退出"))->trigger(); });
  // The box is met by a step, not closed as it comes.
  steps.closeBoxes = false;
  steps.Run([this] { main_->Bar(QStringLiteral("barTZPZ"))->trigger(); });
  EXPECT_TRUE(steps.Done());
  EXPECT_TRUE(boxOverVoucher) << "the box is not over the voucher window";
  EXPECT_TRUE(voucherOverMain) << "the main window came over the voucher window while the box was up";
  EXPECT_FALSE(text.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([] { return ShownVoucher() == nullptr; }, kWaitMs));
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
}

}  // namespace
}  // namespace desktopwalk
