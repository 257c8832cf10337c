// The voucher component's public class: a caller sets the environment and the
// login object, runs one task with StartUpPz, and (outside systems) hears of
// every voucher stored through the Save signal inside the storing transaction.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "voucher/PzBatchSave.h"
#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class DbRecordset;
class VoucherEnv;
class VoucherLogin;
class VoucherMessages;

class clsPZ : public QObject {
  Q_OBJECT

 public:
  enum pzStyle { Pz_ZD = 0, Pz_SH, Pz_CX, Pz_LC, Pz_DRJSD, Pz_ZZ, Pz_CNQZ, Pz_Prn };
  // Opens the window of a working mode; registered by the window libraries.
  using WindowRunner = std::function<void(clsPZ& pz, VoucherTask& task)>;

  explicit clsPZ(QObject* parent = nullptr);
  ~clsPZ() override;

  // The caller's objects, kept only for the call (not owned).
  void setZzSys(VoucherEnv* env) { zzSys_ = env; }
  void setZzLogin(VoucherLogin* login) { zzLogin_ = login; }
  void setZzRst(DbRecordset* rst) { zzRst_ = rst; }
  VoucherEnv* zzSys() const { return zzSys_; }
  VoucherLogin* zzLogin() const { return zzLogin_; }
  DbRecordset* zzRst() const { return zzRst_; }
  // Where messages go; without one they are dropped.
  void setMessages(VoucherMessages* msg) { msg_ = msg; }
  VoucherMessages& Messages();

  // Kept for the caller; the component never reads it.
  QString NewFLCode() const { return newFLCode_; }
  void setNewFLCode(const QString& v) { newFLCode_ = v; }

  // Runs one task; returns when it is over.
  void StartUpPz(const QString& SysName, const QString& AuthId, int StyleVal, const QVariant& Version = {},
                 const QVariant& k1 = {}, const QVariant& k2 = {}, const QVariant& k3 = {},
                 const QVariant& k4 = {});

  // Working mode for a system and style; none when refused (with `refusal`
  // set) or for a style outside 0..7 (refusal empty: the previous mode stays).
  static std::optional<PzMode> ChoosePzState(const QString& sysName, int style, QString* refusal);
  static void RegisterWindow(PzMode pzState, WindowRunner runner);
  static void UnregisterWindow(PzMode pzState);

  // Makes a ledger voucher of the outside voucher `v` (PzState 8): stores it
  // as a new voucher, marks its source rows generated and raises Save inside
  // the transaction. True when stored.
  bool GenerateVoucher(Voucher& v);

  const VoucherTask& Task() const { return task_; }
  // The voucher a linked query found (ibook, iperiod, isignseq, ino_id).
  const VouchHead& LinkedHead() const { return linkedHead_; }
  // The vouchers a query mode walks (states 2, 3, 7) and the one to show
  // first: the linked query's list, or the list the caller handed over in
  // zzRst (a row per voucher with ibook, iperiod, isignseq and ino_id). Empty
  // when the window is to ask for conditions (audit, cashier signature and
  // a query without a list).
  const QList<VouchHead>& BrowseRows() const { return browseRows_; }
  int BrowseIndex() const { return browseIndex_; }
  // The outside system's acceptance of a generated voucher: raises Save over
  // the voucher's new lines inside the storing transaction.
  PzBatchSave::SaveHook SaveHook();

 signals:
  // Set *IsSuccess true to accept the voucher; anything else rolls it back.
  void Save(DbRecordset* rstCurrentVouch, bool* IsSuccess);

 private:
  bool lockTask(bool take);
  bool prepareChecks();
  // The browse list of the query modes; false (after its message) when
  // there is nothing to show.
  bool prepareList(PzMode pzState, const QString& sysName, bool linked, const QVariant& k1);

  VoucherEnv* zzSys_ = nullptr;
  VoucherLogin* zzLogin_ = nullptr;
  DbRecordset* zzRst_ = nullptr;
  VoucherMessages* msg_ = nullptr;
  QString newFLCode_;
  QString lanCode_ = QStringLiteral("CN");
  VoucherTask task_;
  VouchHead linkedHead_;
  QList<VouchHead> browseRows_;
  int browseIndex_ = 0;
};
