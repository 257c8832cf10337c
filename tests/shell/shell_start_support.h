// Helpers of the start-up tests: messages recorded instead of shown, and a
// login prompt that answers without a window.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include "outside/LoginPrompt.h"
#include "shell/ui/ZwMainUi.h"

struct ShownMessage {
  QMessageBox::Icon icon;
  QString text;
  QString caption;
};

// Records every message box while it lives.
class MessageRecorder {
 public:
  MessageRecorder() {
    ZwMain::SetMessageHook([this](QMessageBox::Icon icon, const QString& text, const QString& caption) {
      shown.append({icon, text, caption});
    });
  }
  ~MessageRecorder() { ZwMain::SetMessageHook({}); }
  QStringList Texts() const {
    QStringList out;
    for (const ShownMessage& m : shown) out << m.text;
    return out;
  }
  QList<ShownMessage> shown;
};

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
