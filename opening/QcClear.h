// Clearing of the openings of a non-leaf account whose sub-accounts'
// openings cancel out: its own and its sub-accounts' balance rows,
// auxiliary rows and opening detail lines go, and its ancestors give back
// what it carried (year-start, accumulated debit and credit).
#pragma once

#include <QString>

class LedgerEnv;

namespace Qc {

struct Layout;

// Checks the typed account text in order and answers the refusal ("" when
// the clearing may run); `code` receives the account code found.
QString ClearRefusal(LedgerEnv& env, const Layout& layout, const QString& text, QString& code);

// Clears the account's subtree in one transaction, holding the subtree's
// account locks while it runs; raises Refusal (nothing deleted) when a
// check fails again or another station holds one of the accounts, DbError
// on a database failure (rolled back).
void ClearOpenings(LedgerEnv& env, const Layout& layout, const QString& code);

}  // namespace Qc
