// Helpers of the start-up tests: messages recorded instead of shown, and a
// login prompt that answers without a window.
#pragma once

#include <QList>
#include <QString>

#include "outside/LoginPrompt.h"
#include "support/MessageRecorder.h"

// Answers the login prompt with fixed credentials, or cancels; counts asks.
class ScriptedPrompt : public LoginPrompt {
 public:
  bool Ask(const LoginChoices&, LoginAnswer& answer) override {
    ++asked;
    if (answers.isEmpty()) return false;
    answer = answers.takeFirst();
    return true;
  }
  QList<LoginAnswer> answers;  // one per ask; none left = cancel
  int asked = 0;
};
