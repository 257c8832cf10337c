// A small generic editor over the account set's archive tables (settlement
// styles, departments, employees, customer / supplier / district classes,
// customers, suppliers): list, add, rename and delete, with the checks the
// archives need. New records go through ArchiveWriter (codes by the coding
// scheme, no duplicates, references that exist).
#pragma once

#include <QList>
#include <QString>

#include "outside/ArchiveWriter.h"

class DbConnection;

namespace ArchiveEditor {

enum class Kind { SettleStyle, Department, Person, CustomerClass, VendorClass, District, Customer, Vendor };

struct Row {
  QString code;
  QString name;
  QString parent;  // employee: department; customer / supplier: class
};

// Window caption of an archive ("结算方式", "部门档案" ...).
QString Title(Kind kind);
// Caption of the parent column; empty for archives without one.
QString ParentCaption(Kind kind);

// The records in code order.
QList<Row> List(DbConnection& conn, Kind kind);
// Adds a record; throws ArchiveError with the operator's text when refused.
void Add(DbConnection& conn, const ArchiveWriter::Schemes& schemes, Kind kind, const Row& row);
// Renames a record (its code stays); the name must not be empty.
void Rename(DbConnection& conn, Kind kind, const QString& code, const QString& name);
// Deletes a record unless voucher lines or other archives use it; throws
// ArchiveError naming the use.
void Remove(DbConnection& conn, Kind kind, const QString& code);

}  // namespace ArchiveEditor
