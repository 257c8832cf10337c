// 退出 of a book window shown in the main window's child frame closes the
// frame, not only the window inside it: an empty frame kept the window's
// function id and account lock until its close box, and opening the book
// again showed the empty frame without its condition dialog.
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <functional>

#include "BooksFixture.h"
#include "books/ui/YebWindow.h"
#include "books/ui/ZzWindow.h"
#include "books/ui/frmMxz.h"
#include "books/ui/frmMxzCond.h"
#include "books/ui/frmRbb.h"
#include "books/ui/frmRbbCond.h"
#include "support/ExitInFrame.h"
#include "support/MessageRecorder.h"

namespace bookstest {
namespace {

using namespace books;

class ExitClosesFrameTest : public BooksTest {};

TEST_P(ExitClosesFrameTest, ExitClosesTheFrameOfEveryBookWindow) {
  FixtureYear();
  MessageRecorder messages;
  const struct {
    const char* what;
    std::function<QWidget*()> make;
  } cases[] = {
      {"总账", [&] { return new ZzWindow(Env()); }},
      {"发生额及余额表", [&] { return new YebWindow(Env()); }},
      {"明细账",
       [&]() -> QWidget* {
         auto cond = std::make_unique<frmMxzCond>(Env());
         cond->txtKm1->setText(QStringLiteral("1403"));
         cond->txtKm2->setText(QStringLiteral("6602"));
         cond->cboMonthStart->setCurrentIndex(0);
         cond->cboMonthEnd->setCurrentIndex(2);
         return cond->Confirm() ? new frmMxz(Env(), std::move(cond)) : nullptr;
       }},
      {"资金日报表",
       [&]() -> QWidget* {
         auto cond = std::make_unique<frmRbbCond>(Env(), rbb::Kind::Fund);
         return new frmRbb(Env(), std::move(cond));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* window = c.make();
    ASSERT_NE(window, nullptr) << messages.Texts().join(QLatin1Char('|')).toStdString();
    const ExitOutcome out = ExitInFrame(window);
    EXPECT_TRUE(out.hasExit);
    EXPECT_TRUE(out.frameGone) << "the empty frame stays";
    EXPECT_TRUE(out.windowGone);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExitClosesFrameTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
