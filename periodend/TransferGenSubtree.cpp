// Account subtrees of the transfer generators; see TransferGenSubtree.h.
#include "periodend/TransferGenSubtree.h"

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace TransferGen {

// Reads one account and the accounts below it into plain rows in a single ordered query, so that
// callers can pair the leaves of several subtrees by position.
std::vector<SubtreeRow> SubtreeRows(DbConnection& conn, const QString& code, bool leavesOnly) {
  std::vector<SubtreeRow> out;
  // An empty code answers no rows without a query.
  if (code.isEmpty()) return out;
  const CodeRules::SqlPredicate subtree = CodeRules::CodeAndSubs(QStringLiteral("ccode"), code);
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, ccode_name, cexch_name, cmeasure, cass_item, igrade, bend, bproperty, bperson, "
                     "bcus, bsup, bdept, bitem FROM code WHERE ") +
          subtree.text + (leavesOnly ? QStringLiteral(" AND bend = 1") : QString()) +
          QStringLiteral(" ORDER BY ccode"),
      dbOpenSnapshot, subtree.params);
  // Flag columns hold numbers; any value but zero counts as set.
  const auto on = [&rs](const char* column) { return rs->Int(QLatin1String(column)) != 0; };
  for (; !rs->Eof(); rs->MoveNext()) {
    SubtreeRow r;
    r.code = rs->Text(QStringLiteral("ccode"));
    r.name = rs->Text(QStringLiteral("ccode_name"));
    // Trimmed, so blanks alone mean none.
    r.currency = rs->Text(QStringLiteral("cexch_name")).trimmed();
    r.measure = rs->Text(QStringLiteral("cmeasure")).trimmed();
    r.itemClass = rs->Text(QStringLiteral("cass_item")).trimmed();
    r.grade = int(rs->Int(QStringLiteral("igrade")));
    r.leaf = on("bend");
    // An account with no recorded direction counts as debit, which is also the default in
    // SubtreeRow; the sign of its balances depends on this.
    r.debit = rs->IsNull(QStringLiteral("bproperty")) || on("bproperty");
    r.person = on("bperson");
    r.cus = on("bcus");
    r.sup = on("bsup");
    r.dept = on("bdept");
    r.item = on("bitem");
    out.push_back(r);
  }
  return out;
}

}  // namespace TransferGen
