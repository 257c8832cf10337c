// The menu entries of posting: 记账 (the wizard), 恢复记账前状态 (undo of
// posting, supervisor only) and 科目汇总 (the voucher summary).
#pragma once

#include <QString>

class QWidget;

namespace jiz {

// Runs while the task gate holds "GL0208": gathers the wizard's data and
// shows it, or says there is nothing to post.
void ShowJIZ(QWidget* owner);
// Runs while the task gate holds "GL0209": the undo window for the highest
// posted month, or "无可恢复的数据！".
void ShowHFJZ(QWidget* owner);
// The voucher summary: its condition window, then (when vouchers match)
// the summary window; null when nothing opens. Runs while "GL0207" is held.
QWidget* ShowPZHZ(QWidget* owner);

}  // namespace jiz
