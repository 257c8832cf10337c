// Whether a book of a batch print has anything to show: posted movement from
// a month on, or a non-zero opening at a month (an opening counts when any
// of its amount, foreign amount and quantity is not zero). The batch prints
// leave out the books that have neither.
#pragma once

#include <QString>
#include <vector>

#include "multicol/DlColumns.h"

class DbConnection;

namespace basPrnUse {

// Auxiliary kinds of the keyed tests.
enum class AuxKind {
  DeptPerson = 1,   // department and person
  Dept = 2,         // department alone (lines without a person)
  ProjectItem = 3,  // project class and item, of one department when given
};

struct AuxBook {
  AuxKind kind = AuxKind::Dept;
  QString account, dept, person, itemClass, item;
};

// A posted line of the book in `period` or later. An end account counts
// its own lines that are not marked in error; another account, and in
// the department kind a department that is no end one, take in their
// sub-codes and the lines marked in error too. Throws DbError.
bool HasMovement(DbConnection& conn, const AuxBook& book, int period);
// A non-zero opening of the book in the auxiliary balances of `period`.
bool HasOpenBal(DbConnection& conn, const AuxBook& book, int period);

// The same over the accounts of a multi-column ledger's columns, from the
// account balances and the lines; the first column that has one answers.
bool DlHasMovement(DbConnection& conn, const std::vector<basDLZ::DlColumn>& cols, int period);
bool DlHasOpenBal(DbConnection& conn, const std::vector<basDLZ::DlColumn>& cols, int period);

}  // namespace basPrnUse
