// The menu entries of posting: 记账 (the wizard), 恢复记账前状态 (undo of
// posting, supervisor only) and the input box their password asks through.
#pragma once

#include <QString>

class QWidget;

namespace jiz {

// The one-line input box: the trimmed text after 确认; empty after 放弃,
// which sets *cancelled (when given) and ZwMain::gInputCancel. maxLength 0
// keeps the box's own limit; a non-empty mask hides the typed characters.
QString InputText(QWidget* owner, const QString& prompt = QStringLiteral("请输入内容："),
                  const QString& caption = QStringLiteral("输入"), const QString& defaultText = {},
                  int maxLength = 30, const QString& mask = {}, bool* cancelled = nullptr);

// Runs while the task gate holds "GL0208": gathers the wizard's data and
// shows it, or says there is nothing to post.
void ShowJIZ(QWidget* owner);
// Runs while the task gate holds "GL0209": the undo window for the highest
// posted month, or "无可恢复的数据！".
void ShowHFJZ(QWidget* owner);
// The voucher summary: its condition window, then (when vouchers match)
// the summary window; null when nothing opens. Runs while "GL0207" is held.
QWidget* ShowPZHZ(QWidget* owner);

// Asks the supervisor's password up to three times; each wrong one is
// counted and answered with "主管口令错误！". True only when accepted.
bool ConfirmSupervisorPassword(QWidget* owner);

}  // namespace jiz
