// What the voucher engines need of the ledger environment: the account-set
// connection, the operator, options, periods, the chart, the archives and the
// number service. LedgerVoucherEnv answers it from LedgerEnv; tests use a fake.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "outside/Money.h"

class DbConnection;
namespace BillCells {
struct ExchRule;
}

// Account-set options the component reads.
struct VoucherOptions {
  bool ManualProofNo = false;    // numbers typed by hand
  bool MakShtSort = false;       // dates follow numbers within a type
  bool VouchCode = false;        // maker needs an account right
  bool OthCtlSubj = false;       // accounts controlled by other systems allowed
  bool CashierFromBill = false;  // cashier accounts only from payment bills
  bool CtlStlCust = false;       // customer accounts need a customer
  bool CtlStlProvid = false;     // supplier accounts need a supplier
  bool CurRed = false;           // deficit control
  bool Cheque = false;           // cheque control
  bool MakShtCtl = false;        // budget control
  bool PlanCtlStl = false;       // fine budget style
  bool ProofModify = false;      // others' vouchers may be changed
  bool ProofVert = false;        // audit rights by maker
  int QuanDecDgt = 2;
  int PriceDecDgt = 2;
  bool XchgRateStl = false;  // fixed rates of the period; floating day rates otherwise
  int MoneyDecDgt = 2;       // home-amount decimals
};

// The account record as the component reads it.
struct VoucherAccount {
  QString Code, Name, ClassName;
  int Grade = 1;
  bool IsLeaf = true, IsSealed = false;
  bool IsDept = false, IsPerson = false, IsCus = false, IsSup = false;
  bool IsCusDept = false, IsSupDept = false, IsCusOnly = false, IsSupOnly = false;
  QString CusItemClass, SupItemClass;
  QString ItemClass;  // project class kept by the account, empty none
  QString CtrlSys;    // system controlling the account, empty none
  bool IsCashier = false, IsBankBook = false, IsBank = false;
  bool IsDebit = true;               // balance side
  QString Measure;                   // unit of quantity accounting, "" none
  QString CurrencyName;              // foreign currency, "" home currency only
  std::array<bool, 10> UseDefine{};  // user-defined items 1..10 kept on its lines
};

struct VoucherType {
  QString TypeName;
  int SignSeq = 255;
  int LimitType = 0;  // 1 debit must, 2 credit must, 3 neither, 4 voucher must
};

// Closing balance as the deficit control reads it.
struct VoucherBalance {
  QString EndDir;  // "借" or "贷"
  Money EndAmt;
};

class VoucherEnv {
 public:
  virtual ~VoucherEnv() = default;

  virtual DbConnection& Conn() = 0;
  virtual QString UserName() const = 0;
  virtual bool IsMaster() const = 0;
  virtual QString MachineName() const = 0;
  virtual VoucherOptions Options() const = 0;

  virtual QDate StartDate() const = 0;
  // First (which 0) or last (1) day of period index 0..11.
  virtual QDate PeriodDate(int index, int which) const = 0;
  virtual bool Closed(int index) const = 0;
  virtual int GetPeriod(const QDate& date) const = 0;

  virtual QString FindKm(const QString& text) const = 0;  // code, "" when none
  virtual bool GetKmInfo(const QString& code, VoucherAccount& out) const = 0;
  virtual int GradeLen(int grade) const = 0;  // code length up to grade (0-based)
  virtual QStringList GetUpperCodes(const QString& code) const = 0;

  virtual bool IsValidPzlb(const QString& csign) const = 0;
  virtual VoucherType GetPzlbInfo(const QString& csign) const = 0;

  virtual bool IsValidJsfs(const QString& code) const = 0;
  virtual bool IsChequeJsfs(const QString& code) const = 0;
  virtual QString FindBm(const QString& code) const = 0;
  virtual bool BmIsEnd(const QString& code) const = 0;
  virtual QString BmName(const QString& code) const = 0;
  virtual QString FindGr(const QString& code, const QString& dept) const = 0;
  virtual QString FindXm(const QString& itemClass, const QString& code) const = 0;
  virtual bool XmSettled(const QString& itemClass, const QString& code) const = 0;
  virtual QString FindCus(const QString& code) const = 0;
  virtual QString FindVen(const QString& code) const = 0;
  virtual QString GetSysName(const QString& sysId) const = 0;

  // Numbers and locks of the ledger environment.
  virtual int GetNewVouchNo(int period, const QString& csign, bool take, const QString& funcId) = 0;
  virtual bool LockVouch(int period, const QString& type, const QString& no, const QString& funcId,
                         const QString& sys = {}) = 0;
  virtual void LockVouchNo(int period, const QString& type, const QString& no, bool used,
                           const QString& sys = {}) = 0;
  // LockVouch without a message of its own: batch work reports a refusal in
  // its result table.
  virtual bool LockVouchQuiet(int period, const QString& type, const QString& no, const QString& funcId) {
    return LockVouch(period, type, no, funcId);
  }
  // Voucher locks of many vouchers of one period and type (batch work):
  // answers the numbers held afterwards, none shown a message. The ledger
  // environment takes them in one statement; this form, one by one.
  virtual QList<int> LockVouchers(int period, const QString& type, const QList<int>& numbers,
                                  const QString& funcId) {
    QList<int> held;
    for (int n : numbers)
      if (LockVouchQuiet(period, type, QString::number(n), funcId)) held << n;
    return held;
  }
  virtual void UnlockVouchers(int period, const QString& type, const QList<int>& numbers) {
    for (int n : numbers) LockVouchNo(period, type, QString::number(n), false);
  }
  // The session owning this station's number locks (see VoucherLocks); a
  // stand-in environment may let its station name serve.
  virtual QString LockSession() const { return MachineName(); }
  virtual QString GetFuncName(const QString& funcId) const = 0;

  // Closing balance of an account (and of its auxiliary keys), unposted included.
  virtual VoucherBalance GetBalance(const QString& code, int period, const QString& cus, const QString& sup,
                                    const QString& dept, const QString& person, const QString& item) = 0;
  // Display name of an archive entry: kind "person", "cus", "ven", "item"
  // (itemClass given) or "itemclass" (the class title); "persondept" gives
  // the department code of a person. The code itself when unknown.
  virtual QString NameOf(const QString& kind, const QString& code, const QString& itemClass = {}) const {
    Q_UNUSED(kind);
    Q_UNUSED(itemClass);
    return code;
  }
  // User-defined item k (1..10): data type "文本", "日期", "整型" or "数字",
  // text length and caption; false when the item is not defined.
  virtual bool DefineInfo(int k, QString& type, int& length, QString& caption) const {
    Q_UNUSED(k);
    Q_UNUSED(type);
    Q_UNUSED(length);
    Q_UNUSED(caption);
    return false;
  }
  // The operators who hold rights in this account set and year (no
  // administrators): the names the conditions window offers.
  virtual QStringList OperatorNames() const { return {}; }
  // Table of vouchers handed in by outside systems ("" when none).
  virtual QString OutVouchTable() const { return {}; }
  // An account class named "表外科目" exists in the chart.
  virtual bool HasOffBalanceClass() const { return false; }
  // Debit of the year up to the period (budget controls), of one department
  // or one project when given.
  virtual Money SumDebit(const QString& code, int period, const QString& dept, const QString& itemClass = {},
                         const QString& item = {}) = 0;
  // The currency's record (conversion, rate decimals, accepted difference);
  // false when the set has no such currency. Read from Conn() by default.
  virtual bool GetExchInfo(const QString& name, BillCells::ExchRule& out);
  // Rate of a currency: kind 1 the floating rate in force on `date`, kind 2
  // the fixed rate of `period` (1..12); 0 when none is recorded.
  virtual double GetExchRate(const QString& name, int kind, const QDate& date, int period);
};
