// The entry window driven from the keyboard, offscreen: the steps every
// window test repeats (opening frmPz, typing into the bill's cell editor,
// walking a header and a line, answering the modal windows that open).
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "VoucherFixture.h"
#include "support/ModalAnswer.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

// Types into a cell editor: QTest knows only ASCII keys, other characters
// arrive as the text of a key press.
void TypeText(QLineEdit* editor, const QString& text);

// Runs `fn` on the next modal window once it shows, while the watch it
// returns is held.
[[nodiscard]] std::shared_ptr<ModalWatch> WhenModal(std::function<void(QWidget*)> fn);

class EntryWindowDriver : public VoucherTest {
 protected:
  // A new voucher in the entry window (PzState and EditState 0).
  void SetUp() override;
  // Opens the window on the login date 2026.03.10 and finds the bill's editor.
  void OpenWindow();

  PZBill* bill() const { return window->Bill(); }
  // Latin characters as key clicks, others as the text of a key press.
  void type(const QString& text);
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
  void enter() { key(Qt::Key_Return); }
  void typeCell(const QString& text);
  // Header of a new voucher of type `sign` on the login date, `attachments`
  // typed into its cell when given; focus on line 1.
  void typeHead(const QString& sign = QStringLiteral("记"), const QString& attachments = QStringLiteral("2"));
  // Digest, account, the debit; the credit cell is reached when the debit is
  // left empty.
  void typeLine(const QString& digest, const QString& account, const QString& debit, const QString& credit);
  // Answers the next auxiliary dialog: each text in turn goes into box
  // `index` and 确认 is pressed; a dialog still open then is cancelled.
  [[nodiscard]] std::shared_ptr<ModalWatch> answerAux(int index, const QStringList& texts);
  // Modal windows are answered in the order they open, one step each; the
  // class name of each window answered is kept in `seen`.
  void onModal(std::function<void(QWidget*)> step);
  void answerModal();
  int Stored() { return Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")); }

  std::unique_ptr<frmPz> window;
  QLineEdit* editor = nullptr;
  bool auxOpened = false;
  // Set when every key must first give the window the activation back (the
  // offscreen platform leaves no window active after a dialog).
  bool activateBeforeKey = false;
  QTimer modalTimer;
  std::deque<std::function<void(QWidget*)>> steps;
  QStringList seen;
};
