// The rows a new account set starts with: options, month-end flags, the
// summary-display choices of every book, user-defined item captions, the
// item structure of new project classes and the names of the other systems.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class DbConnection;

namespace AccDefaults {

struct OptionRow {
  const char* sysId;
  int id;  // cID, unique per sysId
  const char* name;
  const char* caption;
  const char* type;   // "Boolean", "String", "Integer"
  const char* value;  // also the default
  bool visible;
};

// Every option row a new account set gets.
const std::vector<OptionRow>& Options();

// Inserts what is missing of the rows above (by key, never overwriting a
// stored value). No transaction of its own. Throws DbError.
void InsertDefaultRows(DbConnection& conn);

// The PrintEx codes of the ledger's reports, each print format a print asks
// for (the book reports in their four book formats).
QStringList PrintTemplateCodes();
// Adds the PrintEx rows of those codes that the set lacks, on the default
// templates; a stored row is never changed. No transaction of its own.
// Throws DbError.
void InsertPrintTemplates(DbConnection& conn);

// Month-end rows: months before `startMonth` are flagged as before the
// ledger start (bflag 1), the others open.
void SetStartMonth(DbConnection& conn, int startMonth);

}  // namespace AccDefaults
