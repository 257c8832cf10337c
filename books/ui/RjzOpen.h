// Opening the journal and daily report windows from the menus: the
// condition dialog of the kind, then the window over it with its first
// journal or report.
#pragma once

#include "books/Rbb.h"
#include "books/Rjz.h"
#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;

namespace books {

// 日记账, 现金日记账, 银行日记账: refuses (telling why, answering null) a cash
// or bank journal when no such account is designated; null when the dialog
// is cancelled. funcId: the function the caller holds for the window (its
// drills to a voucher pass it on).
QWidget* ShowRjz(LedgerEnv& env, rjz::Kind kind, const QString& funcId, QWidget* owner, const Placer& place);
// 日报表, 资金日报表: the same for the daily reports.
QWidget* ShowRbb(LedgerEnv& env, rbb::Kind kind, QWidget* owner, const Placer& place);

}  // namespace books
