// The one-pass merge of automatic bank matching.
#include "cashier/MatchWalk.h"

#include <algorithm>

namespace BankMatch {

namespace {

int Cmp(const QString& a, const QString& b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename T>
int Cmp3(const T& a, const T& b) {
  // Needs only operator<, so amounts and dates can share it.
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool SameCode(const std::optional<QString>& journal, const std::optional<QString>& statement) {
  if (!journal) return !statement || statement->trimmed().isEmpty();
  // A journal value that is empty but not null still meets a NULL statement value, which is read
  // as empty text here.
  return QString::compare(statement.value_or(QString()).trimmed(), *journal, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Has to run before SortLines and Walk: CompareKeys reads these keys, not ticket and settle, and
// unfilled keys would all compare equal.
void SetKeys(WalkLine& line) {
  line.ticketKey = line.ticket ? line.ticket->trimmed().toCaseFolded() : QString();
  line.settleKey = line.settle ? line.settle->trimmed().toCaseFolded() : QString();
}

int CompareKeys(const WalkLine& a, const WalkLine& b, const Options& opt) {
  if (opt.sameTicket) {
    if (const int c = Cmp(a.ticketKey, b.ticketKey)) return c;
  }
  if (const int c = Cmp3(a.k1, b.k1)) return c;
  if (const int c = Cmp3(a.k2, b.k2)) return c;
  if (opt.sameSettle) {
    if (const int c = Cmp(a.settleKey, b.settleKey)) return c;
  }
  return Cmp3(a.date, b.date);
}

void SortLines(std::vector<WalkLine>& lines, const Options& opt) {
  std::stable_sort(lines.begin(), lines.end(),
                   [&opt](const WalkLine& a, const WalkLine& b) { return CompareKeys(a, b, opt) < 0; });
}

bool Pairs(const WalkLine& journal, const WalkLine& statement, const Options& opt) {
  if (opt.sameTicket && !SameCode(journal.ticket, statement.ticket)) return false;
  if (journal.k1 != statement.k1 || journal.k2 != statement.k2) return false;
  if (opt.dateWindow) {
    if (!journal.date.isValid() || !statement.date.isValid()) return false;
    const qint64 diff = journal.date.daysTo(statement.date);
    if (diff < -opt.days || diff > opt.days) return false;
  }
  if (opt.sameSettle && !SameCode(journal.settle, statement.settle)) return false;
  return true;
}

// Both lists must come from SortLines with these same options, and the indexes refer to that
// sorted order. With journal amounts 100 and 200 against a single statement amount of 200, all
// else equal, 100 is smaller, so the journal side moves on and then the pair (1, 0) is taken. A
// line is used at most once.
std::vector<std::pair<int, int>> Walk(const std::vector<WalkLine>& journal,
                                      const std::vector<WalkLine>& statement, const Options& opt) {
  std::vector<std::pair<int, int>> pairs;
  size_t j = 0, s = 0;
  while (j < journal.size() && s < statement.size()) {
    if (Pairs(journal[j], statement[s], opt)) {
      pairs.emplace_back(static_cast<int>(j), static_cast<int>(s));
      ++j;
      ++s;
    } else if (CompareKeys(journal[j], statement[s], opt) < 0) {
      ++j;
    } else {
      ++s;
    }
  }
  return pairs;
}

}  // namespace BankMatch
