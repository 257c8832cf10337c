// The customer and supplier books' menu items: the built books are offered
// and each opens its condition form; what is not built yet stays disabled
// and says why.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

#include "partner/PartnerBooks.h"
#include "partner/ui/PartnerWindows.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"
#include "support/LedgerEnvFixture.h"
#include "support/ModalAnswer.h"

namespace {

TEST(PartnerMenus, TheBuiltBooksAreOfferedAndTheOthersSayWhy) {
  ZwMain::gRunMode = QStringLiteral("WL");
  frmMain w;
  w.LayoutMenus();
  for (const partner::QueryItem& item : partner::QueryItems()) {
    QAction* a = w.Bar(item.bar);
    ASSERT_NE(a, nullptr) << item.bar.toStdString();
    EXPECT_EQ(a->isEnabled(), partner::IsBuilt(item.code)) << item.bar.toStdString();
    if (!a->isEnabled()) {
      EXPECT_TRUE(a->toolTip().endsWith(QStringLiteral("（尚未提供）"))) << item.bar.toStdString();
    }
  }
  for (const char* bar : {"barDWWLYEB1", "barGYSYEB8", "barDWWLMXZ3", "barGYSMXZ2", "barDWWLMXZ9", "barGYSMXZ6",
                          "barDYDWWLMXZ", "barDYGYSMXZ", "barDYDWWLDLZ", "barDYGYSDLZ", "barDWWLLQ", "barGYSLQ",
                          "barDWWLCKD", "barGYSCKD", "barDWWLZLFX", "barGYSZLFX"})
    EXPECT_TRUE(w.Bar(QString::fromLatin1(bar))->isEnabled()) << bar;
  ZwMain::gRunMode.clear();
}

class PartnerMenuClicks : public LedgerEnvFixture {};

// Each built book's item opens the condition form of its code (in a run
// mode that takes no function id, so that no login object is needed).
TEST_F(PartnerMenuClicks, EachItemOpensItsConditionForm) {
  ZwMain::gRunMode = QStringLiteral("XM");
  ZwMain::gLedgerEnv = std::move(env);
  frmMain w;
  w.LayoutMenus();
  for (const partner::QueryItem& item : partner::QueryItems()) {
    if (!partner::IsBuilt(item.code)) continue;
    QString shown;
    auto watch = WhenRefShows([&shown](QWidget* form) {
      shown = form->property("Tag").toString() + QLatin1Char(' ') + form->windowTitle();
      qobject_cast<QDialog*>(form)->reject();
    });
    w.Bar(item.bar)->trigger();
    EXPECT_TRUE(watch->shown) << item.bar.toStdString();
    EXPECT_EQ(shown, partner::ConditionTag(item.code) + QLatin1Char(' ') + partner::GetDwTitle(item.code));
  }
  // The detail books' batch print opens its window under its caption.
  QString batch;
  auto watch = WhenRefShows([&batch](QWidget* window) {
    batch = window->windowTitle();
    qobject_cast<QDialog*>(window)->reject();
  });
  w.Bar(QStringLiteral("barDYDWWLMXZ"))->trigger();
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(batch, QStringLiteral("客户往来明细账簿打印"));
  env = std::move(ZwMain::gLedgerEnv);
  ZwMain::gRunMode.clear();
}

}  // namespace
