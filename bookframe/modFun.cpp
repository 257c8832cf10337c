// The first open month of module modFun.
#include "bookframe/modFun.h"

#include "outside/LedgerEnv.h"

namespace modFun {

int StartMonthOf(int startYear, int startPeriod, int loginYear) {
  return startYear == loginYear && startPeriod >= 1 && startPeriod <= 12 ? startPeriod : 1;
}

void InitStartMonth(LedgerEnv& env) {
  env.State().startMonth =
      StartMonthOf(env.StartDate().StartYear, env.StartDate().StartPeriod, env.LoginDate().Year);
}

}  // namespace modFun
