// Module ZwMain, the voucher tasks of the main window's 凭证 menu: each runs
// one task of the voucher component, which asks the task gate for its
// function id itself.
#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace ZwMain {

// Runs the voucher component's task `funcId` in `style` (0 entry, 1 audit,
// 2 query, 6 cashier signature, 7 print) with system name "GL"; returns
// when the task is over. A wait text is shown while the component loads.
void StartVoucherTask(QWidget* owner, const QString& funcId, int style, const QString& waitText = {});
// The same with the keys of the component's linked query; style 3 opens one
// voucher: k1 ibook (1 posted, 0 not), k2 iperiod, k3 the voucher type text,
// k4 ino_id. The component refuses missing or unknown keys with its message.
void StartVoucherTask(QWidget* owner, const QString& funcId, int style, const QVariant& k1,
                      const QVariant& k2, const QVariant& k3, const QVariant& k4,
                      const QString& waitText = {});
// Makes the voucher window of LedgerWindows (kVoucher) the linked query of
// the keys a book row hands over, so that folders below the shell drill to
// a voucher. The main window's start calls it once.
void RegisterVoucherDrill();
// Makes the entry window the component's window of fill mode, modal over
// `owner`.
void RegisterVoucherWindows(QWidget* owner);

}  // namespace ZwMain
