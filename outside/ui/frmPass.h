// The password prompt: the operator confirms his own password before a
// sensitive function. The window never holds the stored password; the check
// is made by the verifier it is given (the login object's hash compare).
#pragma once

#include <QDialog>

#include "outside/PasswordAttempts.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmPass : public QDialog {
  Q_OBJECT

 public:
  explicit frmPass(PasswordAttempts::Verifier verify, QWidget* parent = nullptr);

  // The outcome: true only after a confirmed password.
  bool IsPass = false;

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;  // 确认
  QPushButton* Command2 = nullptr;  // 取消

 private:
  void confirm();

  PasswordAttempts attempts_;
};
