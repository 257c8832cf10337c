// The walk of automatic bank matching: two lists sorted on the same keys,
// merged in one pass. Kept free of the database so that the pairing rules
// are tested on their own and the same comparison sorts and walks.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "outside/Money.h"

namespace BankMatch {

// What automatic matching compares.
struct Options {
  QDate cutOff;             // lines after it stay open; null = no cut-off
  bool dateWindow = true;   // 日期相差 N 天之内
  int days = 12;
  bool sameSettle = true;   // 结算方式相同
  bool sameTicket = true;   // 结算票号相同
};

// One open line of either side as the walk sees it. The two amount keys are
// arranged so that lines that pair have equal keys: with a debit statement
// direction k1 = credit and k2 = debit on both sides; with a credit
// direction the journal's debit faces the statement's credit (k1) and the
// journal's credit the statement's debit (k2).
struct WalkLine {
  qint64 id = 0;
  std::optional<QString> ticket;  // cn_id, nullopt when NULL
  std::optional<QString> settle;  // csettle
  Money k1, k2;
  QDate date;
  // Sort keys: ticket and settlement trimmed and case-folded, NULL as "".
  QString ticketKey, settleKey;
};

// Fills the sort keys of a line from its ticket and settlement style.
void SetKeys(WalkLine& line);

// Key order of the walk: ticket (when compared), k1, k2, settlement (when
// compared), date. <0, 0, >0. The same function sorts and walks, so a
// pair the walk skips is never one the sort put out of its reach.
int CompareKeys(const WalkLine& a, const WalkLine& b, const Options& opt);

// Sorts a side in key order (stable: equal keys keep their load order).
void SortLines(std::vector<WalkLine>& lines, const Options& opt);

// Whether a journal line and a statement line pair up: ticket and
// settlement rules (a NULL journal value meets a NULL or blank statement
// value, otherwise the trimmed statement value equals the journal value,
// letter case ignored), equal amount keys, and the date window.
bool Pairs(const WalkLine& journal, const WalkLine& statement, const Options& opt);

// One merge over both sorted sides: a pair that passes is taken and both
// sides advance; otherwise the side with the smaller keys advances, and when
// every key is equal yet the pair fails (a negative day count, blanks after
// a journal ticket) the statement side advances, so the walk always ends.
// Answers the pairs as indexes (journal, statement).
std::vector<std::pair<int, int>> Walk(const std::vector<WalkLine>& journal,
                                      const std::vector<WalkLine>& statement, const Options& opt);

}  // namespace BankMatch
