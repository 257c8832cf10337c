// The login window: operator, password, account set, year and business
// date. It only gathers the answer; the login object checks it.
#pragma once

#include <QDialog>

#include "outside/LoginPrompt.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class LoginDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LoginDialog(const LoginChoices& choices, QWidget* parent = nullptr);
  ~LoginDialog() override;

  // The accepted answer; the password field is emptied by this call.
  LoginAnswer TakeAnswer();

  void accept() override;

 private:
  void FillYears();
  QDate OfferedDate() const;
  void YearChanged();

  LoginChoices choices_;
  QLineEdit* user_;
  QLineEdit* password_;
  QComboBox* account_;
  QComboBox* year_;
  QDateEdit* date_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
