// The kinds the transfer generation window brings itself: their lists and
// the glue from the window to their generators (engines).
#pragma once

#include <QString>

class frmZZSC;
class VouchTemp;

namespace ZZSCKinds {

// Installs the custom and profit-and-loss kinds (once; later windows find
// them installed).
void InstallBuiltIns();

// Hands the generated vouchers of `table` to the voucher component under
// `funcId`, with the window's login object; says why when it cannot.
void HandOver(frmZZSC& w, VouchTemp& table, const QString& funcId);

}  // namespace ZZSCKinds
