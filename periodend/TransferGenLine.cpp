// Voucher lines of the generators; see TransferGenLine.h.
#include "periodend/TransferGenLine.h"

#include "outside/AmountLimits.h"
#include "outside/EngineReporter.h"

namespace TransferGen {

// Starts generated voucher lines and writes finished vouchers to the work table whole or not at
// all, since AddVoucherChecked lets Fits pass every amount before it calls AddVoucher.
GeneratedLine NewLine(const QString& coutsign, const QString& coutno_id, const QString& csign,
                      const QString& digest) {
  GeneratedLine l;
  l.coutsign = coutsign;
  l.coutno_id = coutno_id;
  l.csign = csign;
  l.cdigest = digest;
  return l;
}

bool Fits(const GeneratedLine& l) {
  for (const Money m : {l.md, l.mc, l.md_f, l.mc_f})
    if (!AmountLimits::FitsLine(m)) return false;
  return true;
}

bool Fits(const QList<GeneratedLine>& lines) {
  for (const GeneratedLine& l : lines)
    if (!Fits(l)) return false;
  return true;
}

bool AddVoucherChecked(VouchTemp& table, EngineReporter& reporter, const QList<GeneratedLine>& lines) {
  // An empty voucher is no error: it answers false without a message, so false alone does not tell
  // of an overflow.
  if (lines.isEmpty()) return false;
  if (!Fits(lines)) {
    reporter.Error(QStringLiteral("转账"), QStringLiteral("数据溢出"));
    return false;
  }
  table.AddVoucher(lines);
  return true;
}

}  // namespace TransferGen
