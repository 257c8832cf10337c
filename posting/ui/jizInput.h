// The input box of posting and the supervisor's password asked through it.
#pragma once

#include <QString>

#include "outside/PasswordAttempts.h"

class QWidget;

namespace jiz {

// The one-line input box: the trimmed text after 确认; empty after 放弃,
// which sets *cancelled (when given). maxLength 0 keeps the box's own
// limit; a non-empty mask hides the typed characters.
QString InputText(QWidget* owner, const QString& prompt = QStringLiteral("请输入内容："),
                  const QString& caption = QStringLiteral("输入"), const QString& defaultText = {},
                  int maxLength = 30, const QString& mask = {}, bool* cancelled = nullptr);

// Asks the supervisor's password (checked by `verify`, the login object's
// hash compare) up to three times, each wrong one answered with
// "主管口令错误！". True only when accepted; 放弃 ends the asking.
bool ConfirmSupervisorPassword(QWidget* owner, const PasswordAttempts::Verifier& verify);

}  // namespace jiz
