// The grades of the customer classes, supplier classes and districts. Their
// codes follow no coding scheme of the set: a class's upper class is the
// longest stored class code that begins its own, its grade one more than
// that class's, and a class that no other class code begins is an end class,
// the only kind a customer or supplier may be filed into.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "outside/ArchiveTables.h"

class DbConnection;

namespace ClassGrades {

// The table of a class kind, its code, name, grade and end-flag columns,
// and the four as a record is stored with them.
struct Columns {
  QString table, code, name, grade, end;
  QString stored;
};
// `kind` is CustomerClasses, VendorClasses or Districts.
const Columns& Of(ArchiveKind kind);
// The three class kinds.
const std::vector<ArchiveKind>& Kinds();

struct Graded {
  QString code;
  int grade = 1;
  bool end = true;
};
// The grade and end flag of each of `codes` (distinct, in any order) by the
// rule above; answered in the codes' order.
std::vector<Graded> FromCodes(QStringList codes);

// Stores, for the records of `kind`, the grades and end flags their codes
// give wherever they differ (a second run changes nothing); answers the
// number of records changed. No transaction of its own. Throws DbError.
int Recompute(DbConnection& conn, ArchiveKind kind);

}  // namespace ClassGrades
