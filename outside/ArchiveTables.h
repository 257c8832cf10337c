// Where each kind of archive keeps its records: the table, its code column
// and its name column. The archive writer (import, admin tool, demo) and the
// archive editor both take them from here, so that the two cannot come to
// disagree about a table. Project categories and items live in a table per
// project class: "%1" in their table name stands for the class's code.
#pragma once

#include <QString>

enum class ArchiveKind {
  Accounts,
  VoucherTypes,
  Departments,
  Persons,
  CustomerClasses,
  VendorClasses,
  Districts,
  Customers,
  Vendors,
  ProjectClasses,
  ProjectCategories,
  Projects,
  SettleStyles,
  Currencies,
  Rates,
};

struct ArchiveTable {
  const char* what;   // the record's noun in messages: 科目, 部门 ...
  const char* table;  // "%1": the project class's code
  const char* code;   // code column (the key the other tables refer to)
  const char* name;   // name column; empty where records have no name
  // Widest name in bytes (a double-byte character counts two): what the
  // voucher export and the prints give the name, so that a stored name is
  // never cut or refused further on. 0 where records have no name.
  int nameBytes;
  // Widest code in bytes: what a voucher line gives the codes it carries,
  // and for the classes, which no voucher line carries, a department's. 0
  // where the coding scheme alone decides (project categories) or records
  // have no code of their own (rates).
  int codeBytes;

  QString What() const { return QString::fromUtf8(what); }
  // The table's name; for the per-class tables that of `projectClass`,
  // checked as an identifier (throws DbError when it is none).
  QString Table(const QString& projectClass = {}) const;
  QString Code() const { return QString::fromLatin1(code); }
  QString Name() const { return QString::fromLatin1(name); }
};

namespace ArchiveTables {

const ArchiveTable& Of(ArchiveKind kind);
// "部门名称超过100个字节(现有120个字节)" when `text` is wider than `bytes` (a
// double-byte character counts two); empty when it fits or `bytes` is 0.
QString TooWide(const QString& caption, const QString& text, int bytes);

}  // namespace ArchiveTables
