// The frame of the condition dialogs of the clearing lists and dunning
// letters (persons and partners): title, object name and icon, the
// confirm and cancel row with confirm as the default button, enabled only
// with an account to choose, 确认 closing the dialog only after its checks
// passed, and the refusal that puts the focus on the box at fault. Each
// dialog lays out its own boxes and checks them.
#pragma once

#include <QDialog>
#include <QMessageBox>

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace books {

class KeyedClearCond : public QDialog {
  Q_OBJECT

 public:
  // Checks the boxes; false after the message (focus on the box at fault).
  virtual bool Check() = 0;
  // Whether the account list offers any account (confirm is disabled
  // without one).
  bool HasAccounts() const;

 public slots:
  void accept() override;

 protected:
  KeyedClearCond(LedgerEnv& env, const QString& title, const QString& objectName, QWidget* parent);
  // The row of the confirm button (`okCaption`, object name `okName`) and
  // the cancel button, right-aligned; confirm is enabled when `enabled`.
  // `ok` answers the confirm button.
  QHBoxLayout* buttonRow(const QString& okCaption, const char* okName, const char* cancelName, bool enabled,
                         QPushButton** ok = nullptr);
  // Shows `text` with `icon`, puts the focus on `box` (its text selected
  // when `select` and it is a line edit) and answers false.
  bool refuse(QWidget* box, const QString& text, QMessageBox::Icon icon = QMessageBox::Information,
              bool select = true);

  LedgerEnv& env_;
  // The dialog's list of accounts.
  QComboBox* accounts_ = nullptr;
};

// What a condition dialog hands its window: the choice its last checks
// that all passed stored (nothing before them).
template <class C>
class KeyedClearChoice {
 public:
  using Choice = C;
  const Choice& Chosen() const { return chosen_; }

 protected:
  Choice chosen_;
};

}  // namespace books
