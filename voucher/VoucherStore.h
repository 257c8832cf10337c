// Stores the voucher on screen: a ledger voucher into GL_accvouch and
// GL_CashTable (with its project-asset details and the cheque rows it writes)
// in one transaction, an outside or transfer voucher back into its source table.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "voucher/OppositeAccounts.h"
#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class DbError;
class VoucherEnv;
class VoucherMessages;

// A cheque row the voucher writes to the register when it is stored.
struct ChequeWrite {
  QString ccode, ccheque_id;
  bool registerNew = false;  // true: insert a row; false: mark the row used (dout)
  QDate dbill_date;
  QString cdept, cname, ctext, cdesp;
  Money mmoney;
  QDate dout;  // date the cheque was used; invalid = still open
};

class VoucherStore {
 public:
  // Called inside the storing transaction after the voucher's lines are
  // written and before its cash-flow rows: answer false to roll back.
  using BeforeCommit = std::function<bool(int period, const QString& csign, int number)>;

  VoucherStore(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task);

  // Cheque rows written with the next save, inside its transaction.
  QList<ChequeWrite>& Cheques() { return cheques_; }
  // The per-task table holding the voucher's asset details (copied into
  // GL_XmZcDetail when iZBMsg is 1); empty for none.
  void SetAssetTable(const QString& table) { assetTable_ = table; }
  // Hook for the outside system's acceptance (the Save event).
  void SetBeforeCommit(BeforeCommit hook) { beforeCommit_ = std::move(hook); }
  // Rows of the outside-voucher table to mark generated with the voucher
  // (source table, keys from the voucher's header); empty for none.
  void SetSourceTable(const QString& table) { sourceTable_ = table; }

  // SavePz: by PzState and EditState; true when stored or nothing to store.
  // On success the header carries the stored number, LoadedNo and mark, and
  // zero entries are gone from `v`; every refusal or failure has been shown.
  bool SavePz(Voucher& v);

  // The 69-column insert of a voucher line and its values: the header's 24,
  // then the line's (amounts after the fixed-side rule).
  static QString LineInsertSql();
  static QVariantList HeadValues(const VouchHead& h);
  static void AppendLineValues(QVariantList& p, const VoucherEntry& e, int line, const StoredAmounts& a,
                               const QString& ccodeEqual);
  // The entry's part of a line without the ledger's clearing marks, as the
  // outside tables keep it too.
  static void AppendEntryValues(QVariantList& p, const VoucherEntry& e, int line, const StoredAmounts& a,
                                const QString& ccodeEqual);

 private:
  // Shows why a text of the voucher or of its cheque rows cannot be stored
  // (a control character) and answers false; true when all may be stored.
  bool textsStorable(const Voucher& v);
  // The first asset-detail text of the copy that may not be stored, when
  // the voucher files its asset details; empty otherwise.
  QString assetTexts(const Voucher& v);
  bool saveLedger(Voucher& v);
  bool saveOutside(Voucher& v);
  bool takeNewNumber(Voucher& v);
  // One attempt; throws DbError. Answers false when the Save hook refused.
  bool writeLedger(Voucher& v, bool isNew);
  void writeOutside(Voucher& v);
  void failed(const DbError& error);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  VoucherTask& task_;
  QList<ChequeWrite> cheques_;
  QString assetTable_;
  QString sourceTable_;
  BeforeCommit beforeCommit_;
};
