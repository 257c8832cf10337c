// Outside vouchers waiting in the outside-voucher table: before the fill
// window of another system opens, the operator's rows are checked and mended.
#pragma once

#include <QString>

class VoucherEnv;
class VoucherMessages;

namespace OutsideVouchers {

// Rows of system `sysName` made by the current operator and not yet turned
// into ledger vouchers: periods taken from the bill date where none is
// valid, project classes from the accounts, empty amounts and texts filled.
// False (after its message) when there is no table, no row, or a row whose
// period differs from its bill date.
bool Prepare(VoucherEnv& env, VoucherMessages& msg, const QString& sysName, const QString& table);

}  // namespace OutsideVouchers
