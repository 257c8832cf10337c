// Voucher export: the chosen vouchers as one record per voucher line in the
// "D800" column layout, written into a work table of the local work
// database; the print control's data output then writes it to a file. The
// choice of vouchers is read as for printing (VoucherChoice).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "voucher/VoucherChoice.h"

class EngineReporter;
struct VoucherPrintEnv;

namespace VoucherExport {

struct Column {
  QString name;      // column of the work table
  QString fileName;  // column name of the export file (text of the header row)
  int type = 10;     // work-database field type: 1 yes/no, 2 byte, 3 integer, 4 long, 7 double, 10 text
  int size = 0;      // text length; 8 double, 4 long, 2 integer, 1 byte and yes/no
};

struct Result {
  bool ok = false;  // false: the choice was refused (message shown)
  QString table;    // VouchExportTable + n
  QList<Column> columns;
  int rows = 0;
};

// The columns of the layout: 72 fixed ones, and after ctext2 one column per
// user-defined item that has one of the four data types (an item without a
// type has no column and no file column name). The names of positions 3 to
// 5 carry the account-set id, the company name ("_" added when it equals
// the id) and the fiscal year.
QList<Column> Columns(VoucherPrintEnv& env);

// Builds a new table "VouchExportTable" + n in env.workDb. Throws DbError.
Result Build(VoucherPrintEnv& env, const VoucherChoice& choice, EngineReporter& rep);

}  // namespace VoucherExport
