// The first open month of module modFun.
#include "bookframe/modFun.h"

#include "outside/LedgerEnv.h"

namespace modFun {

int gStartMonth = 1;

int StartMonthOf(int startYear, int startPeriod, int loginYear) {
  return startYear == loginYear && startPeriod >= 1 && startPeriod <= 12 ? startPeriod : 1;
}

void InitStartMonth(LedgerEnv& env) {
  gStartMonth = StartMonthOf(env.StartDate().StartYear, env.StartDate().StartPeriod, env.LoginDate().Year);
}

}  // namespace modFun
