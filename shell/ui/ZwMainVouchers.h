// Module ZwMain, the voucher tasks of the main window's 凭证 menu: each runs
// one task of the voucher component, which asks the task gate for its
// function id itself.
#pragma once

#include <QString>

class QWidget;

namespace ZwMain {

// Runs the voucher component's task `funcId` in `style` (0 entry, 1 audit,
// 2 query, 6 cashier signature, 7 print) with system name "GL"; returns
// when the task is over. A wait text is shown while the component loads.
void StartVoucherTask(QWidget* owner, const QString& funcId, int style, const QString& waitText = {});
// Makes the entry window the component's window of fill mode, modal over
// `owner`.
void RegisterVoucherWindows(QWidget* owner);

}  // namespace ZwMain
