// The partner multi-column detail ledgers; see PartnerMulti.h.
#include "partner/PartnerMulti.h"

#include "multicol/DlColumns.h"
#include "outside/LedgerEnv.h"

namespace partner {

// Fits the partner books to the shared multi-column engine: the side picks accounts and mode,
// MultiQuery carries months, partner and posting choice, and the parent account reaches the engine
// only through InitMultiColumns.
QStringList MultiParentAccounts(LedgerEnv& env, Side side) {
  const basDLZ::DlChart chart = basDLZ::DlChart::Load(env.Conn());
  return basDLZ::FillUpKm(chart, env.KmComboItems(side == Side::Customer ? 15 : 16));
}

basDLZ::DlMode MultiMode(Side side) {
  return side == Side::Customer ? basDLZ::DlMode::Customer : basDLZ::DlMode::Supplier;
}

basDLZ::DlQuery MultiQuery(const PartnerQuery& q) {
  basDLZ::DlQuery d;
  d.includeUnposted = q.includeUnposted;
  d.startMonth = q.m1;
  d.endMonth = q.m2;
  d.partnerCode = q.partner;
  return d;
}

bool InitMultiColumns(basDLZ::DlLedger& ledger, const PartnerQuery& q) {
  // Set-up that succeeds without yielding a column still answers false.
  return ledger.InitDlCols(MultiMode(q.side()), q.account, q.amountAnalysis) && ledger.Columns().HasColumns();
}

}  // namespace partner
