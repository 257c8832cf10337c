// The voucher engines' view of the program's ledger environment and login
// object: every call is answered by LedgerEnv on its own account-set
// connection (no second connection is ever opened).
#pragma once

#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLogin.h"

// Two adapters stand between the voucher engines' interfaces and the program's session objects, so
// the engines depend on neither LedgerEnv nor LoginSession. Both adapters only borrow what they
// are given: the ledger environment, the login object and the message sink must outlive them. As
// they hold nothing but references and a pointer, forward declarations are enough here, and the
// full headers are needed only in the implementation.
class LedgerEnv;
class LoginSession;
class VoucherMessages;

// Keeps no copies of ledger data, so answers follow the state of the shared LedgerEnv. A const
// method may still change that state, as const does not extend through the reference.
class LedgerVoucherEnv : public VoucherEnv {
 public:
  // msg (optional) shows the refusal of a voucher lock.
  explicit LedgerVoucherEnv(LedgerEnv& env, VoucherMessages* msg = nullptr);

  DbConnection& Conn() override;
  QString UserName() const override;
  bool IsMaster() const override;
  QString MachineName() const override;
  // Call it before the transaction begins: inside one it returns the options last read, without a
  // fresh look at the database.
  VoucherOptions Options() const override;
  QDate StartDate() const override;
  QDate PeriodDate(int index, int which) const override;
  bool Closed(int index) const override;
  int GetPeriod(const QDate& date) const override;
  QString FindKm(const QString& text) const override;
  bool GetKmInfo(const QString& code, VoucherAccount& out) const override;
  int GradeLen(int grade) const override;
  QStringList GetUpperCodes(const QString& code) const override;
  bool IsValidPzlb(const QString& csign) const override;
  VoucherType GetPzlbInfo(const QString& csign) const override;
  bool IsValidJsfs(const QString& code) const override;
  bool IsChequeJsfs(const QString& code) const override;
  QString FindBm(const QString& code) const override;
  bool BmIsEnd(const QString& code) const override;
  QString BmName(const QString& code) const override;
  // Empty both for an unknown person and for one recorded in another department.
  QString FindGr(const QString& code, const QString& dept) const override;
  QString FindXm(const QString& itemClass, const QString& code) const override;
  bool XmSettled(const QString& itemClass, const QString& code) const override;
  QString FindCus(const QString& code) const override;
  QString FindVen(const QString& code) const override;
  QString GetSysName(const QString& sysId) const override;
  QString NameOf(const QString& kind, const QString& code, const QString& itemClass) const override;
  bool HasOffBalanceClass() const override;
  QString OutVouchTable() const override;
  bool DefineInfo(int k, QString& type, int& length, QString& caption) const override;
  int GetNewVouchNo(int period, const QString& csign, bool take, const QString& funcId) override;
  // Handles a DbError itself, whereas LockVouchQuiet leaves it to the caller.
  bool LockVouch(int period, const QString& type, const QString& no, const QString& funcId,
                 const QString& sys) override;
  QStringList OperatorNames() const override;
  bool LockVouchQuiet(int period, const QString& type, const QString& no, const QString& funcId) override;
  QString LockSession() const override;
  QList<int> LockVouchers(int period, const QString& type, const QList<int>& numbers,
                          const QString& funcId) override;
  void UnlockVouchers(int period, const QString& type, const QList<int>& numbers) override;
  void LockVouchNo(int period, const QString& type, const QString& no, bool used,
                   const QString& sys) override;
  QString GetFuncName(const QString& funcId) const override;
  VoucherBalance GetBalance(const QString& code, int period, const QString& cus, const QString& sup,
                            const QString& dept, const QString& person, const QString& item) override;
  Money SumDebit(const QString& code, int period, const QString& dept, const QString& itemClass,
                 const QString& item) override;

 private:
  LedgerEnv& env_;
  // May be null; each use tests it first.
  VoucherMessages* msg_;
};

// The task lock through the login object; error 22 counts as granted.
class SessionVoucherLogin : public VoucherLogin {
 public:
  explicit SessionVoucherLogin(LoginSession& login) : login_(login) {}
  // On false, `refusal` receives the login object's description if the pointer is set.
  bool TaskRequest(const QString& funcId, bool take, QString* refusal) override;

 private:
  LoginSession& login_;
};
