// Key-driving steps shared by the entry-window tests.
#include "EntryWindowDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "voucher/ui/frmFZXInfor.h"

void TypeText(QLineEdit* editor, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(editor, c.toLatin1());
    } else {
      // sendEvent delivers before it returns and takes no ownership, so an event on the stack is
      // enough. No key release follows, unlike keyClick.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(editor, &press);
    }
  }
}

std::shared_ptr<ModalWatch> WhenModal(std::function<void(QWidget*)> fn) { return WhenRefShows(std::move(fn)); }

void EntryWindowDriver::SetUp() {
  VoucherTest::SetUp();
  task_.PzState = PzMode::Fill;
  task_.EditState = EditMode::None;
  modalTimer.setInterval(5);
  // The timer is only wired here; onModal starts it. Polling is needed because a modal window's
  // exec() holds up the test body while its own event loop still fires timers.
  QObject::connect(&modalTimer, &QTimer::timeout, [this] { answerModal(); });
}

void EntryWindowDriver::OpenWindow() {
  window = std::make_unique<frmPz>(*env_, msg_, task_);
  window->SetLoginDate(QDate(2026, 3, 10));
  window->LoadFirst();
  window->show();
  QApplication::setActiveWindow(window.get());
  editor = window->Bill()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
}

void EntryWindowDriver::type(const QString& text) { TypeText(editor, text); }

void EntryWindowDriver::key(Qt::Key k, Qt::KeyboardModifiers m) {
  if (activateBeforeKey) QApplication::setActiveWindow(window.get());
  QTest::keyClick(editor, k, m);
}

void EntryWindowDriver::typeCell(const QString& text) {
  // Selecting first makes the typed text replace the old content. An empty text sends no key, so
  // the cell keeps what it had.
  editor->selectAll();
  type(text);
}

void EntryWindowDriver::typeHead(const QString& sign, const QString& attachments) {
  key(Qt::Key_F5);
  typeCell(sign);
  enter();
  // Number is the system's: the date cell follows.
  ASSERT_EQ(bill()->Col(), PZBill::HeadDate);
  enter();
  // With no attachments the cell keeps its content, and the Enter below still moves past it.
  if (!attachments.isEmpty()) typeCell(attachments);
  enter();
  ASSERT_GE(bill()->Line(), 0);
}

void EntryWindowDriver::typeLine(const QString& digest, const QString& account, const QString& debit,
                                 const QString& credit) {
  PZBill* b = bill();
  ASSERT_EQ(b->Col(), PZBill::ColDigest);
  typeCell(digest);
  enter();
  typeCell(account);
  enter();
  // Noted before the debit is entered, to tell afterwards whether Enter left the line: with debit
  // "500" the row changes and credit is ignored, with an empty debit the row stays and the credit
  // cell is next.
  const int row = b->Row();
  while (b->Col() != PZBill::ColDebit) enter();
  if (!debit.isEmpty()) typeCell(debit);
  enter();
  // The offscreen platform gives the activation back to no window after a
  // dialog: the window's own keys need it.
  QApplication::setActiveWindow(window.get());
  // A debit amount ends the line; the credit cell is reached otherwise.
  if (b->Row() == row && b->Col() == PZBill::ColCredit) {
    if (!credit.isEmpty()) typeCell(credit);
    enter();
  }
}

std::shared_ptr<ModalWatch> EntryWindowDriver::answerAux(int index, const QStringList& texts) {
  // The index and texts are captured by value because the callback runs after this call has
  // returned.
  return WhenShows<frmFZXInfor>([this, index, texts](frmFZXInfor* dlg) {
    ASSERT_NE(dlg->Box(index), nullptr);
    auxOpened = true;
    // A refused text leaves the dialog open for the next one: with {"x", "01"}, "01" is tried in
    // the same box once "x" is turned down.
    for (const QString& t : texts) {
      dlg->Box(index)->setText(t);
      dlg->OkButton()->click();
    }
    if (dlg->isVisible()) dlg->CancelButton()->click();
  });
}

void EntryWindowDriver::onModal(std::function<void(QWidget*)> step) {
  steps.push_back(std::move(step));
  modalTimer.start();
}

void EntryWindowDriver::answerModal() {
  QWidget* w = QApplication::activeModalWidget();
  // A tick with no modal window up uses no step; the timer keeps running until one shows.
  if (!w || steps.empty()) return;
  // Taken off the queue before it runs, so a step may itself call onModal; the check at the end
  // then finds the new step and keeps the timer going.
  auto step = std::move(steps.front());
  steps.pop_front();
  seen << QString::fromLatin1(w->metaObject()->className());
  step(w);
  // The step may close the window but must not delete it, as it is read again here.
  if (w->isVisible()) w->close();
  if (steps.empty()) modalTimer.stop();
}
