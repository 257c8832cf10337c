// Whether a stored voucher may be changed, voided or audited, the date-order
// rule, and the re-reading of a voucher's state marks.
#pragma once

#include <QDate>
#include <QString>

#include "voucher/VouchHead.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherMessages;

namespace basOperate {

// May the voucher on screen be changed now. On success takes the voucher lock
// (stored vouchers only), sets EditState 3 and makes the operator the maker.
// numberCellActive: the header's number cell has the focus (outside vouchers
// whose only editable field is the hand-typed number).
bool CheckPzModify(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, VouchHead& head,
                   bool numberCellActive = false);
// Re-reads posted mark, auditor, cashier, poster and void mark into `head`.
void GetFlagInfor(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, VouchHead& head);
// Voids (true) or restores (false) the stored voucher in one transaction.
bool SetVoidFlag(VoucherEnv& env, VoucherMessages& msg, const VouchHead& head, bool doVoid);
// Date order of vouchers of a type (only when numbers are not typed by hand).
// quiet: no message.
bool IsSerial(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const VouchHead& head,
              const QString& csign, const QDate& billDate, bool quiet = false);
// May the operator audit vouchers made by `maker`.
bool CheckSHRight(VoucherEnv& env, const QString& userName, const QString& maker);

}  // namespace basOperate
