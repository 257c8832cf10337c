// Module modFun, first open month: the month from which the customer and
// supplier books count, set at each account-set preparation and after the
// ledger has been started.
#pragma once

class LedgerEnv;

namespace modFun {

// Sets env.State().startMonth: the ledger's start period when it started in
// the login year, else 1.
void InitStartMonth(LedgerEnv& env);
// The same rule without an environment: start year/period, login year.
int StartMonthOf(int startYear, int startPeriod, int loginYear);

}  // namespace modFun
