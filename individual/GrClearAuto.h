// Automatic clearing (自动勾对) of every key of every account of a clearing
// scope, up to a cut-off period. Each account is read once, its open posted
// lines ordered by key, date and id; each key's lines go through the passes
// in turn, every pass seeing the marks of the ones before; the marks are
// written in the same transaction, under the account lock. The passes are
// separate functions over one key's lines, so that a clearing with another
// key can put a pass of its own in front.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "individual/GrClear.h"
#include "outside/Money.h"

class EngineReporter;
class LedgerEnv;

namespace GrClear {

// An open line of one key as the passes see it; amounts on the clearing's
// side (foreign amounts on a foreign-currency account).
struct OpenLine {
  qint64 id = 0;
  QDate date;
  int period = 0;  // accounting period of the date, 0 outside the year
  QString bill;    // cn_id, empty when none
  QString dept;    // cdept_id and citem_id, empty when none: a pass of a
  QString item;    // clearing with another key may group by them
  Money debit, credit;
  int mark = 0;  // set by the pass that clears the line
};

// A pass marks the lines it clears (mark != 0 afterwards) and leaves the
// others alone; lines already marked take no part. Answers the lines it
// marked. A pass may carry its options (the keys it groups by).
using ClearPass = std::function<int(std::vector<OpenLine>& lines)>;

// The groups of `groups` (a key to the indexes of its lines, in date order)
// whose debits equal their credits are cleared: each member takes the
// automatic mark of the group's latest line. A group of no amount stays
// open unless `emptyClears`. Answers the lines cleared.
template <class Groups>
int ClearBalancedGroups(std::vector<OpenLine>& lines, const Groups& groups, bool emptyClears) {
  int cleared = 0;
  for (const auto& [key, members] : groups) {
    Money debit, credit;
    for (size_t i : members) {
      debit += lines[i].debit;
      credit += lines[i].credit;
    }
    if (debit != credit || (!emptyClears && debit.IsZero())) continue;
    const int mark = AutoMark(lines[members.back()].period);
    for (size_t i : members) lines[i].mark = mark;
    cleared += static_cast<int>(members.size());
  }
  return cleared;
}

// 专认: lines sharing a bill number are cleared together when their debits
// equal their credits; the mark is the period of the group's latest date.
// Lines with a bill number take part in no other pass.
int ClearByBill(std::vector<OpenLine>& lines);
// 逐笔: lines without bill number, debit against credit of the same amount,
// paired in date and id order on both sides (the k-th debit of an amount
// with the k-th credit of it), each line used once; the mark is the period
// of the later line.
int ClearOneToOne(std::vector<OpenLine>& lines);
// 全额: the remaining lines without bill number in date and id order; each
// run whose running total (debits added, credits taken off) comes back to
// exactly zero is cleared with the period of its latest line.
int ClearRunningTotal(std::vector<OpenLine>& lines);

// The individual clearing's passes, in order.
std::vector<ClearPass> IndividualPasses();

// Lines cleared for one key, one count per pass.
struct KeyCount {
  QString code;
  QStringList keys;
  std::vector<int> cleared;
};

struct AutoResult {
  bool ran = false;            // false: no open line on any account of the scope
  bool complete = true;        // false: stopped or failed before the last account
  std::vector<KeyCount> rows;  // keys with any line cleared, in account and key order
  QStringList heldAccounts;    // accounts skipped because another station held them
  QString error;               // the failure that ended the run, when one did
};

// Clears every key of every account of `scope` over the posted lines of
// normal vouchers of periods up to `month` (1..12) still open. An account
// held by another station (or whose lock call fails) is skipped and listed. A failure rolls back the
// account it happened in (marks of earlier accounts stay), is reported and
// ends the run; a stop request is honoured between accounts.
AutoResult AutoClear(LedgerEnv& env, const ClearScope& scope, const std::vector<ClearPass>& passes, int month,
                     EngineReporter& reporter);

}  // namespace GrClear
