// The accounts under an account code as the transfer generators walk them:
// in code order, with what decides how each one's balance is read and
// carried.
#pragma once

#include <QString>
#include <vector>

class DbConnection;

namespace TransferGen {

struct SubtreeRow {
  QString code, name;
  QString currency;   // "" none
  QString measure;    // unit, "" none
  QString itemClass;  // project class (cass_item), "" none
  int grade = 0;
  bool leaf = false;
  bool debit = true;  // balance direction
  bool person = false, cus = false, sup = false, dept = false, item = false;
};

// The account `code` and every account under it (its code a prefix of
// theirs), or the leaves among them only, in code order.
std::vector<SubtreeRow> SubtreeRows(DbConnection& conn, const QString& code, bool leavesOnly);
inline std::vector<SubtreeRow> LeafRows(DbConnection& conn, const QString& code) {
  return SubtreeRows(conn, code, true);
}

}  // namespace TransferGen
