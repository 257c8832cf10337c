// The book filter; see BookFilter.h.
#include "books/BookFilter.h"

namespace books {

namespace {
// An empty wanted text sets no condition; any other must equal the whole stored value, with
// nothing trimmed.
bool Same(const QString& wanted, const QString& value) { return wanted.isEmpty() || wanted == value; }

bool HasCounter(const BookRow& row, const QString& account) {
  if (account.isEmpty()) return true;
  // The test is by prefix, so "1002" finds "100201" in "1001, 100201"; trimming lets codes with
  // blanks around the comma match.
  for (const QString& code : row.counter.split(QLatin1Char(',')))
    if (code.trimmed().startsWith(account)) return true;
  return false;
}

bool FromSource(const BookRow& row, const QString& source) {
  if (source.isEmpty()) return true;
  // "GL" is never compared with the stored code: it selects the lines whose system code is blank.
  if (source == QStringLiteral("GL")) return row.outSystem.trimmed().isEmpty();
  return row.outSystem.trimmed() == source;
}
}  // namespace

bool Matches(const BookRow& row, const RowFilter& f) {
  if (row.kind != RowKind::Line) return false;
  // An invalid date leaves its end of the range open; both bounds are inclusive.
  if (f.dateFrom.isValid() && row.date < f.dateFrom) return false;
  if (f.dateTo.isValid() && row.date > f.dateTo) return false;
  if (!Same(f.csign, row.csign)) return false;
  if (f.noFrom > 0 && row.inoId < f.noFrom) return false;
  if (f.noTo > 0 && row.inoId > f.noTo) return false;
  if (!f.digestContains.isEmpty() && !row.digest.contains(f.digestContains)) return false;
  // With a debit of 0 and a credit of -50 the sum is -50; by size it becomes 50 before the bounds
  // are tested, so 40 to 60 finds the line.
  Money amount = row.debit.amount + row.credit.amount;
  if (f.amountBySize && amount < Money()) amount = -amount;
  if (f.amountFrom && amount < *f.amountFrom) return false;
  if (f.amountTo && amount > *f.amountTo) return false;
  if (!HasCounter(row, f.counterAccount) || !FromSource(row, f.source)) return false;
  for (size_t i = 0; i < f.defines.size(); ++i)
    if (!f.defines[i].isEmpty() && !row.defines[i].contains(f.defines[i])) return false;
  return Same(f.dept, row.dept) && Same(f.person, row.person) && Same(f.customer, row.customer) &&
         Same(f.supplier, row.supplier) && Same(f.item, row.item) && Same(f.settle, row.settle) &&
         Same(f.billNo, row.billNo) && Same(f.maker, row.maker) && Same(f.checker, row.checker);
}

BookRow EmptyFilterTotal() {
  BookRow total;
  total.kind = RowKind::Total;
  total.label = QStringLiteral("合计");
  return total;
}

// Nothing is tested here, so the caller passes only lines that Matches accepted. One line with
// foreign or quantity figures sets that flag for the whole total.
void AddToFilterTotal(BookRow& total, const BookRow& line) {
  total.hasForeign = total.hasForeign || line.hasForeign;
  total.hasQuantity = total.hasQuantity || line.hasQuantity;
  total.debit += line.debit;
  total.credit += line.credit;
}

}  // namespace books
