// The currency answers every environment shares: they read the account set
// the environment's connection opens.
#include "voucher/VoucherEnv.h"

#include "voucher/ExchRates.h"

bool VoucherEnv::GetExchInfo(const QString& name, BillCells::ExchRule& out) {
  return ExchRates::Info(Conn(), name, out);
}

double VoucherEnv::GetExchRate(const QString& name, int kind, const QDate& date, int period) {
  return ExchRates::Rate(Conn(), name, kind, date, period);
}
