// Audit, cancel of audit, error mark, cashier signature and its cancel, one
// voucher at a time or for a whole list. Every command holds the voucher lock
// while it decides on the stored voucher, and its UPDATE names the state it
// expects (not posted, not void, audited or signed by this operator for a
// cancel): a voucher changed by another station meanwhile changes no row, and
// that is reported as a refusal, never as success.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "voucher/VouchHead.h"
#include "voucher/VoucherQuery.h"

class EngineReporter;
class VoucherEnv;
class TaskHold;
class VoucherLogin;

// The voucher a command works on: its key and the maker as the window shows it.
struct ReviewTarget {
  int ibook = 0, iperiod = 0, isignseq = 0, ino_id = 0;
  QString csign, cbill, dbill_date;
  static ReviewTarget Of(const VouchListRow& r);
  static ReviewTarget Of(const VouchHead& h);
  bool SameVoucher(const ReviewTarget& o) const {
    return ibook == o.ibook && iperiod == o.iperiod && isignseq == o.isignseq && ino_id == o.ino_id;
  }
};

class VoucherReview {
 public:
  enum class Outcome {
    Done,           // written
    MarkedInError,  // audit found the voucher invalid and marked it (iflag 2)
    Refused,        // a rule refused; its message was shown
    Failed,         // the write failed or found the voucher changed; message shown
    Gone,           // the voucher no longer exists; nothing shown
    Locked          // another station holds the voucher; the lock says so
  };

  // A batch's counts, its result rows ("yyyy.mm.dd\tT-0001\tremark") and the
  // vouchers it changed with their new review columns.
  struct Changed {
    ReviewTarget target;
    QVariant ccheck, ccashier;
    VoucherMark iflag = VoucherMark::Valid;
  };
  struct Batch {
    int selected = 0, already = 0, succeeded = 0, failed = 0;
    bool stopped = false;
    QStringList rows;
    QList<Changed> changed;
    QString title;          // result window caption
    QStringList summary;    // the lines of the result label
    bool showGrid = false;  // failures to list
  };

  VoucherReview(VoucherEnv& env, EngineReporter& reporter, const QString& funcId);

  // Audit of the voucher on screen. `billIsValid` validates the voucher as the
  // bill shows it (and says why not); an invalid voucher is marked in error.
  Outcome Audit(const ReviewTarget& t, const std::function<bool()>& billIsValid);
  Outcome CancelAudit(const ReviewTarget& t);
  // Sets or clears the error mark; `iflag` gets the stored mark afterwards.
  Outcome ToggleErrorMark(const ReviewTarget& t, VoucherMark* iflag);
  Outcome Sign(const ReviewTarget& t);
  Outcome CancelSign(const ReviewTarget& t);

  // The list window's cancel of audit and the compare audit's audit: as the
  // single commands, with the named lock "SYSLOCK4" of `login` held around
  // the write. The compare audit validates nothing (the agreement of the
  // typed lines stands for it) and takes the maker from the list row.
  Outcome ListCancelAudit(const ReviewTarget& t, VoucherLogin& login);
  Outcome CompareAudit(const ReviewTarget& t, VoucherLogin& login);

  // The batch commands over a list as the query built it; each voucher is
  // decided on its stored state under its lock, never on the list row.
  Batch BatchAudit(const QList<VouchListRow>& rows);
  Batch BatchCancelAudit(const QList<VouchListRow>& rows);
  Batch BatchSign(const QList<VouchListRow>& rows);
  Batch BatchCancelSign(const QList<VouchListRow>& rows);

  static QString BusyText() { return QStringLiteral("网络上有其他人正在保存凭证，请稍候再试......"); }

  // The guarded UPDATE a batch writes for one kind of write over some
  // vouchers of one chunk: those of the number range (`numberRange`) that
  // are among the `listed` numbers (none: every voucher of the range). Its
  // values in order: the SET's, the period, the type, with `numberRange`
  // the lowest and highest of the numbers, the `listed` numbers, then the
  // guard's.
  static QString ChunkUpdateSql(const QString& set, const QString& expect, qsizetype listed,
                                bool numberRange);

 private:
  struct Stored;
  enum class Kind { Audit, CancelAudit, Sign, CancelSign };  // the order of the batch texts
  bool readStored(const ReviewTarget& t, Stored& s);
  // One guarded UPDATE in its own transaction; the rows it changed, -1 on error.
  int update(const ReviewTarget& t, const QString& set, const QVariantList& setValues, const QString& expect,
             const QVariantList& expectValues);
  Outcome refuse(const QString& text);
  Outcome written(int rows);
  Outcome audit(const ReviewTarget& t, const std::function<bool()>& billIsValid, VoucherLogin* login);
  Outcome cancelAudit(const ReviewTarget& t, VoucherLogin* login);
  // Takes the named lock "SYSLOCK4" (nothing without a login); false (busy
  // shown) when refused. The hold gives it back however the command ends.
  bool takeNamedLock(TaskHold& named);
  // A batch command: per chunk of rows the locks, one read, the decisions,
  // the guarded writes, the unlocks and the tally; then the summary.
  struct BatchWork;
  struct BatchChunk;
  struct BatchRun;
  Batch batch(Kind kind, const QList<VouchListRow>& rows);
  BatchChunk nextChunk(const QList<VouchListRow>& rows, qsizetype& at);
  void lockChunk(BatchChunk& chunk);
  void readChunk(Kind kind, BatchChunk& chunk);
  void decide(BatchRun& run, BatchWork& w, Batch& b);
  // decide(), with a failed read reported as the voucher not updated.
  void decideGuarded(BatchRun& run, BatchWork& w, Batch& b);
  void decideAudit(BatchRun& run, BatchWork& w, Batch& b);
  void decideSign(BatchWork& w, Batch& b);
  void decideCancel(bool audit, BatchWork& w, Batch& b);
  void writeChunk(BatchChunk& chunk);
  bool writeGroups(BatchChunk& chunk);
  void unlockChunk(const BatchChunk& chunk);
  void tally(Kind kind, BatchChunk& chunk, Batch& b);
  static void summarize(Kind kind, Batch& b);
  bool lock(const ReviewTarget& t, bool quiet);
  void unlock(const ReviewTarget& t);
  void releaseStation();

  VoucherEnv& env_;
  EngineReporter& rep_;
  QString funcId_;
  QString op_;
};
