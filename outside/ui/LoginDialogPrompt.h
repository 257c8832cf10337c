// The login object's prompt shown as the login window.
#pragma once

#include "outside/LoginPrompt.h"

class QWidget;

class LoginDialogPrompt : public LoginPrompt {
 public:
  explicit LoginDialogPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  bool Ask(const LoginChoices& choices, LoginAnswer& answer) override;

 private:
  QWidget* parent_;
};
