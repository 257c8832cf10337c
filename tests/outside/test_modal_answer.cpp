// The tests' watches of modal windows (support/ModalAnswer.h): a watch ends
// with its step, however soon the next window comes, answers the window it
// was made for, and fails the test on one no watch was made for.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "support/ModalAnswer.h"

namespace {

// A box as the programs show one: modal, run until answered.
int Say(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
  return box.exec();
}

// A dialog of its own class, as a condition dialog is.
class Condition : public QInputDialog {
 public:
  Condition() { setWindowTitle(QStringLiteral("条件")); }
};

// A condition dialog answered with a refusal's watch made inside the
// answer, then at once a refusal of the next step: the box is the later
// step's, not the dialog's refusal's.
TEST(ModalAnswer, AWatchMadeInsideAnAnswerEndsWithIt) {
  bool refusedInTheDialog = false;
  auto answer = WhenShows<QInputDialog>([&refusedInTheDialog](QInputDialog* dlg) {
    auto refusal = WhenShows<QMessageBox>([&refusedInTheDialog](QMessageBox* box) {
      refusedInTheDialog = true;
      box->close();
    });
    dlg->accept();  // confirmed: no refusal came
  });
  Condition dlg;
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  EXPECT_TRUE(answer->shown);
  QString said;
  auto box = WhenShows<QMessageBox>([&said](QMessageBox* b) {
    said = b->text();
    b->close();
  });
  Say(QStringLiteral("提示信息"), QStringLiteral("李四不属于行政部"));
  EXPECT_TRUE(box->shown);
  EXPECT_EQ(said, QStringLiteral("李四不属于行政部"));
  EXPECT_FALSE(refusedInTheDialog);
}

// A watch let go of before its window came never answers a later one.
TEST(ModalAnswer, AWatchLetGoOfAnswersNothing) {
  bool early = false;
  { auto none = WhenRefShows([&early](QWidget* w) { early = true; w->close(); }); }
  auto later = WhenRefShows([](QWidget* w) { w->close(); });
  Say(QStringLiteral("提示信息"), QStringLiteral("later"));
  EXPECT_TRUE(later->shown);
  EXPECT_FALSE(early);
}

// A window that no live watch was made for fails the test with its title
// and is closed, so that the test goes on.
TEST(ModalAnswer, AWindowNoWatchWasMadeForFailsTheTest) {
  auto condition = WhenShows<QInputDialog>([](QInputDialog* d) { d->accept(); });
  EXPECT_NONFATAL_FAILURE(Say(QStringLiteral("错误"), QStringLiteral("unexpected")),
                          "a window no watch was made for: \"错误\"");
  EXPECT_FALSE(condition->shown);
  auto titled = WhenTitled(QStringLiteral("条件"), [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  Condition dlg;
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  EXPECT_TRUE(titled->shown);
}

// A dialog kept and run once more is a new window for the next watch; a
// window that comes after its step returned is waited for.
TEST(ModalAnswer, ADialogRunAgainAndALateWindowAreAnswered) {
  Condition dlg;
  for (int run = 0; run < 2; ++run) {
    auto answer = WhenShows<QInputDialog>([](QInputDialog* d) { d->reject(); });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected) << run;
    EXPECT_TRUE(answer->shown) << run;
  }
  auto late = WhenShows<QMessageBox>([](QMessageBox* b) { b->close(); });
  QTimer::singleShot(50, [] { Say(QStringLiteral("提示信息"), QStringLiteral("late")); });
  EXPECT_TRUE(WaitAnswered(late));
}

}  // namespace
