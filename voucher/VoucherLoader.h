// Loads the voucher a header names: a stored ledger voucher from GL_accvouch
// and GL_CashTable, or an outside voucher from its source table, with lines
// stored on the wrong side of a fixed-side account turned back as entered.
#pragma once

#include <QString>
#include <vector>

#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherMessages;
class DbRecordset;

class VoucherLoader {
 public:
  VoucherLoader(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task);

  // basOperate.CurToTempdb: by (ibook, iperiod, isignseq, ino_id) of
  // v.head, or in states 5 and 8 by its outside keys in OutTableName.
  // "当前凭证已不存在" / "当前外部凭证不存在" when there is none.
  bool Load(Voucher& v);

  // The opening of linked query from a book line (ledger keys) or from another
  // system (outside keys, k2 may be null): fills ibook, iperiod, isignseq and
  // ino_id of `head`. Messages as the start-up gives them.
  bool FindLinked(const QString& sysName, const QVariant& k1, const QVariant& k2, const QVariant& k3,
                  const QVariant& k4, VouchHead& head);

  // One stored line as the operator entered it (a line kept negated on its
  // account's fixed side is turned back). Outside tables have no bank and
  // person flags.
  // Reading one line by name costs a name look-up per field; a loop over a
  // recordset finds the positions once with LineReader and reads each row
  // through it.
  static VoucherEntry EntryFromRow(const DbRecordset& rs, bool outside);

  // The positions of a stored line's fields in one recordset, found once.
  // A field the recordset lacks throws DbError when a row is read (as a read
  // by name would); the user-defined items are optional.
  class LineReader {
   public:
    LineReader(const DbRecordset& rs, bool outside);
    VoucherEntry Read(const DbRecordset& rs) const;

   private:
    bool outside_;
    std::vector<int> at_;
  };

 private:
  void readHead(const DbRecordset& rs, VouchHead& h, bool outside);
  void readEntries(DbRecordset& rs, Voucher& v, bool outside);
  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
};
