// The voucher window's menu bar on a desktop: Alt+E opens the shown menu of
// that key each time it is pressed, however often it was opened and closed
// before. The bar holds the menus of every mode of the window and shows
// those of its mode; 制单, 审核 and 出纳 are all Alt+E. A hidden menu that
// kept its key in the caption still claimed Alt+E in the bar, and the
// presses went round the three in turn: two of three opened nothing.
#include <QMenu>

#include "DesktopWalk.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

using VoucherMenuKeysOnDesktop = DesktopWalk;

QWidget* ShownVoucher() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("frmPz") && w->isVisible()) return w;
  return nullptr;
}

// The menu opened from the bar, when its title begins with `title`.
QMenu* OpenMenu(const QString& title) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu && menu->isVisible() && menu->title().startsWith(title) ? menu : nullptr;
}

TEST_F(VoucherMenuKeysOnDesktop, AltEOpensTheShownMenuEachTime) {
  constexpr int kRounds = 4;
  QPointer<QWidget> voucher;
  int opened = 0;
  ModalSteps steps;
  steps.Then(
      "the voucher window of 填制凭证 with the keys",
      [&] {
        voucher = ShownVoucher();
        return voucher && ModalInFront(voucher);
      },
      [&] { platforminput::Key(voucher, Qt::Key_E, Qt::AltModifier); });
  for (int round = 1; round <= kRounds; ++round) {
    const std::string n = std::to_string(round);
    steps
        .Then("its 制单 menu opened by Alt+E, time " + n, [] { return OpenMenu(QStringLiteral("制单")) != nullptr; },
              [&] {
                ++opened;
                platforminput::Key(QApplication::activePopupWidget(), Qt::Key_Escape);
              })
        .Then("the menu closed by Esc, the voucher in front with the keys, time " + n,
              [&] { return !QApplication::activePopupWidget() && voucher && ModalInFront(voucher); },
              [&, round] {
                if (round < kRounds)
                  platforminput::Key(voucher, Qt::Key_E, Qt::AltModifier);
                else
                  ActionOf(voucher, QStringLiteral("退出"))->trigger();
              });
  }
  steps.Then("the voucher gone", [] { return ShownVoucher() == nullptr; });
  steps.Run([this] { main_->Bar(QStringLiteral("barTZPZ"))->trigger(); });
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(opened, kRounds);
}

}  // namespace
}  // namespace desktopwalk
