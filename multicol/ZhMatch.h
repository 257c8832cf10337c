// The group helpers of the comprehensive ledgers: which sub-column takes a
// voucher line, which sub-columns stay out of a group's opening sum, and the
// calculated columns of a total row, worked strictly left to right in Money.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "books/BookRow.h"
#include "multicol/ZhDef.h"
#include "outside/CodeScheme.h"
#include "outside/Money.h"

namespace basSynDL {

// What the matching reads of a voucher line.
struct SynLineKeys {
  QString account;
  QString assCode;                  // the line's code of the ledger's auxiliary kind
  std::array<QString, 10> userDef;  // free items 1..10 at n - 1, "" for NULL
  bool isDebit = true;              // the debit amount is not 0
};

struct SynMatch {
  int subIdx = -1;    // in gSubCols
  int groupIdx = -1;  // in gGroups
  int amtCol = 0;     // the sub-column's amount column
};

// The sub-column of `line`: through the grades of `scheme`, the longest
// sub-column code the line's account begins with whose auxiliary code (when
// the ledger has a kind) is empty or the line's, whose value of the group's
// user item (when both are set) is the line's, and whose side (for 金额
// analysis) is the line's; the first in group and row order at equal
// length. The auxiliary codes are tested only under a kind `testAss`
// (None: no test). nullopt when none, or when the account's length is no
// grade's.
std::optional<SynMatch> FindSynCol(const SynDef& def, const CodeScheme& scheme, const SynLineKeys& line,
                                   SynAss testAss);

// Sets bSkipOpen on the sub-columns whose balance another sub-column of the
// same group already brings into the group's opening: a debit (credit)
// sub-column whose account the other side narrows (a longer code under it,
// or the same code with an auxiliary code or item value where it has none),
// and a later sub-column on the same account and auxiliary code (another
// item value, or the other side). Never clears a flag.
void MarkOverlapCols(SynDef& def);

// One group's figures on a total row.
struct SynGroupSums {
  Money debit;             // 借合计
  Money credit;            // 贷合计
  QString direction;       // "借", "贷" or "平"
  books::Figures balance;  // not negative; "贷" tells the side
};

// The operand name of sub-column `s` of group `g`: the group's name, "_"
// and the sub-column's, cut to 40 display bytes.
QString OperandName(const SynGroup& g, const SynSubCol& s);

// The calculated columns of one total row, in gCalcCols order. `subSums`
// follows gSubCols, `groups` gGroups. Each value starts from its first
// operand and applies each operand's operator to the next, with no
// precedence; a division by 0 makes the value 0. Quantities count to four
// decimals; a product or quotient is rounded half up to four decimals. An
// operand naming a group outside the definition, or no form of its group,
// leaves that column and those after it nullopt (an empty cell); a column
// without operands is 0.
std::vector<std::optional<Money>> CalcSynCols(const SynDef& def, const std::vector<books::Figures>& subSums,
                                              const std::vector<SynGroupSums>& groups);

// The cell text of a calculated value: "##,##0.00", empty for 0 or none.
QString CalcText(const std::optional<Money>& value);

}  // namespace basSynDL
