// Message boxes of the program's message service recorded instead of shown
// (header only: a test program that uses it links outside_ui).
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "outside/ui/ZwMainUi.h"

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
