// Custom transfer lines whose auxiliary items are left open stand for every
// item of that dimension: such a line is computed once per item and gives a
// generated line per item whose amount is not zero. The items come from the
// auxiliary balances (or the department archive) in one statement, and the
// balances the formulas ask for come per call in one grouped statement,
// never one query per item.
#pragma once

#include <QString>
#include <vector>

#include "periodend/FormulaEval.h"

class LedgerEnv;

namespace AuxExpansion {

// Which items an open line is expanded over: every item that has an
// auxiliary balance under any account ("按所有辅助项结转"), or only those with
// a figure on the line's own account ("按有发生的辅助项结转", the default).
enum class Mode { AllItems, WithActivity };

// The auxiliary items written on a definition line; empty leaves it open.
struct LineItems {
  QString dept, person, cus, sup, item;
};

// The three formulas of a line with the call lists the checker gave; the
// foreign and quantity formulas are empty when the account keeps none.
struct LineFormulas {
  QString amount, amountCalls;
  QString foreign, foreignCalls;
  QString quantity, quantityCalls;
};

// How a line of `km` with `given` items is computed.
enum class Kind { Once, Person, CusItem, SupItem, DeptItem, CusDept, SupDept, Cus, Sup, Dept, Item, Nothing };

// Computes the definition line set on `ev` (its account `km`, its items
// `given`): once with the line's items, or once per item of the expansion.
// FormulaEvaluator's results: kWritten when something was carried (rows
// below 0.01 are not written), kZero when every amount was 0 or no item was
// found, kFailed when a call or formula failed or an item could not be read
// (the reason in ev.LastError()). An account with auxiliary accounting of
// no known kind computes nothing and answers kWritten.
int FormulaExec(FormulaEvaluator& ev, LedgerEnv& env, const KmInfo& km, const QString& lineCode,
                const LineItems& given, Mode mode, const LineFormulas& f);

// The items an open line is expanded over, in their order (each row's
// current items); `kind` receives how the line is computed. Empty for a
// line computed once. Throws DbError.
std::vector<AuxItems> ExpansionRows(LedgerEnv& env, const KmInfo& km, const QString& lineCode, const LineItems& given,
                                    Mode mode, Kind& kind);

}  // namespace AuxExpansion
