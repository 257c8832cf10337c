// Which auxiliary objects of an entry narrow a look-up of its account: the
// latest balance and the auxiliary detail view both choose them by the
// account's kind, and both refuse an entry whose objects are missing.
#pragma once

#include <QString>

#include "voucher/VoucherEntry.h"

class VoucherEnv;
struct VoucherAccount;

// The account's auxiliary kind, tested in this order by both look-ups.
enum class EntryKind {
  Person,    // department and person
  CusDept,   // department and customer
  SupDept,   // department and supplier
  CusItem,   // customer and project
  SupItem,   // supplier and project
  DeptItem,  // department and project
  ItemOnly,  // project
  DeptOnly,  // department
  CusOnly,   // customer
  SupOnly,   // supplier
  OtherAss,  // keeps auxiliary items but none of the above
  NoAss,     // no auxiliary accounting
};

EntryKind KindOf(const VoucherAccount& km);

// The keys chosen; an empty key does not narrow.
struct EntryKeys {
  QString dept, person, cus, sup, itemClass, item;
  QString label;    // names of the objects, as the look-up shows them
  QString refusal;  // non-empty: the entry misses a key; nothing is looked up
  QString refusalTitle = QStringLiteral("凭证");
  // An account keeping auxiliary items of no known kind has no stored
  // balance to read.
  bool noStored = false;

  bool Refused() const { return !refusal.isEmpty(); }
  // The line carries the chosen keys (a line of the same account).
  bool Matches(const VoucherEntry& e) const;

  // Both refuse an entry without an account ("请先填写该分录的科目!").
  // Keys of the latest balance: names joined by two spaces; a department
  // alone stands in for a missing customer or supplier, an item alone for a
  // missing customer or supplier of a project account.
  static EntryKeys ForBalance(const VoucherEnv& env, const VoucherAccount& km, const VoucherEntry& e);
  // Keys of the auxiliary detail view: labels "部门：…  客户：…"; an account
  // without auxiliary accounting is refused with "没有辅助明细！".
  static EntryKeys ForDetail(const VoucherEnv& env, const VoucherAccount& km, const VoucherEntry& e);
};
