// Answers the voucher engines from LedgerEnv and LoginSession.
#include "voucher/LedgerVoucherEnv.h"

#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"
#include "voucher/VoucherMessages.h"

// Passes the voucher engines' questions to one LedgerEnv and reshapes its answers into the
// engines' own types. Many methods are plain forwards; others add a rule, such as rereading the
// options, deriving account flags or checking a person's department. Database errors are treated
// in two ways: some methods log them and return a fallback (an empty text, the code itself,
// false), while the plain forwards let a DbError through to the caller. The task lock at the end
// works the same way on the login object, which reports through an error number instead.
LedgerVoucherEnv::LedgerVoucherEnv(LedgerEnv& env, VoucherMessages* msg) : env_(env), msg_(msg) {}

DbConnection& LedgerVoucherEnv::Conn() { return env_.Conn(); }
QString LedgerVoucherEnv::UserName() const { return env_.User().UserName; }
bool LedgerVoucherEnv::IsMaster() const { return env_.User().IsMaster; }
QString LedgerVoucherEnv::MachineName() const { return LedgerEnv::MachineName(); }

// Refreshes LedgerEnv's own options from AccInformation, then copies them into a value for the
// engine. Although the method is const, the refresh reaches beyond this object, because env_ is a
// reference.
VoucherOptions LedgerVoucherEnv::Options() const {
  // The checks read the options as stored now: a change saved on another
  // station applies without logging in again. Never inside a transaction:
  // a save reads them before it begins, and a read among its writes would
  // widen what it holds against the other stations' saves.
  if (!env_.Conn().InTransaction()) {
    try {
      auto rs = env_.Conn().OpenRecordset(
          QStringLiteral("SELECT cSysID, cName, cValue FROM AccInformation WHERE cSysID IN ('GL', 'AA')"),
          dbOpenForwardOnly);
      // Each row is applied as it is read, so an error partway leaves the rows already read in
      // force and the other options at their earlier values.
      for (; !rs->Eof(); rs->MoveNext())
        env_.Options().ApplyOption(rs->Text(QStringLiteral("cSysID")).trimmed(),
                                   rs->Text(QStringLiteral("cName")).trimmed(), rs->Text(QStringLiteral("cValue")));
    } catch (const DbError& e) {
      // The checks go on with the options read last.
      Log::Failure(glVoucher, e);
      if (msg_) msg_->Show(QStringLiteral("读取账套选项失败：") + e.Text(), VoucherMessages::Icon::Warning);
    }
  }
  const AccOptions& a = env_.Options();
  VoucherOptions o;
  o.ManualProofNo = a.ManualProofNo();
  o.MakShtSort = a.MakShtSort();
  o.VouchCode = a.VouchCode();
  o.OthCtlSubj = a.OthCtlSubj();
  o.CashierFromBill = a.CashierFromBill();
  o.CtlStlCust = a.CtlStlCust();
  o.CtlStlProvid = a.CtlStlProvid();
  o.CurRed = a.CurRed();
  o.Cheque = a.Cheque();
  o.MakShtCtl = a.MakShtCtl();
  o.PlanCtlStl = a.PlanCtlStl();
  o.ProofModify = a.ProofModify();
  o.ProofVert = a.ProofVert();
  o.QuanDecDgt = a.QuanDecDgt();
  o.PriceDecDgt = a.PriceDecDgt();
  o.XchgRateStl = a.XchgRateStl();
  // Home amounts keep at most the four decimals a Money holds.
  try {
    bool ok = false;
    // Only text that parses as an integer counts. An unset or non-numeric option keeps the default
    // of VoucherOptions, while 6 becomes 4 and -1 becomes 0. The separate try keeps a failure here
    // from losing the options copied above.
    const int moneyDec = env_.GetOption(QStringLiteral("GL"), QStringLiteral("iMoneyDecDgt")).toInt(&ok);
    if (ok) o.MoneyDecDgt = std::clamp(moneyDec, 0, 4);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
  }
  return o;
}

QDate LedgerVoucherEnv::StartDate() const { return env_.StartDate().StartDate; }
QDate LedgerVoucherEnv::PeriodDate(int index, int which) const {
  return env_.Periods().PeriodDate(index, which);
}
bool LedgerVoucherEnv::Closed(int index) const { return env_.Periods().Closed(index); }
int LedgerVoucherEnv::GetPeriod(const QDate& date) const { return env_.GetPeriod(date); }
QString LedgerVoucherEnv::FindKm(const QString& text) const { return env_.FindKm(text, 2, false); }

// For an unknown account this returns false before `out` is touched. Otherwise `out` is reset
// first, so nothing of a previously loaded account survives. A DbError in the last query passes to
// the caller with `out` filled except for CtrlSys.
bool LedgerVoucherEnv::GetKmInfo(const QString& code, VoucherAccount& out) const {
  KmInfo km;
  if (!env_.GetKmInfo(code, km)) return false;
  out = VoucherAccount();
  out.Code = km.Code;
  out.Name = km.Name;
  out.ClassName = km.Class;
  out.Grade = km.Grade;
  out.IsLeaf = km.IsLeaf;
  out.IsSealed = km.IsSealed;
  out.IsDept = km.IsDept;
  out.IsPerson = km.IsPerson;
  out.IsCus = km.IsCus;
  out.IsSup = km.IsSup;
  // The combined flags tell apart accounts that keep a customer or supplier alone from those that
  // keep a department too. With IsCus and IsDept set, IsCusDept is true and IsCusOnly false; with
  // IsCus set, no department and no item class, it is the other way round.
  out.IsCusDept = km.IsCus && km.IsDept;
  out.IsSupDept = km.IsSup && km.IsDept;
  // The same item class is offered under the customer or supplier heading only if the account
  // keeps that party. A customer account with class 05 gets CusItemClass 05 and an empty
  // SupItemClass; ItemClass below carries 05 regardless.
  out.CusItemClass = km.IsCus ? km.ItemClass : QString();
  out.SupItemClass = km.IsSup ? km.ItemClass : QString();
  out.IsCusOnly = km.IsCus && !km.IsDept && km.ItemClass.isEmpty();
  out.IsSupOnly = km.IsSup && !km.IsDept && km.ItemClass.isEmpty();
  out.ItemClass = km.ItemClass;
  // Cash and bank accounts both count as cashier accounts; IsBank is passed on separately so that
  // a check can still tell them apart.
  out.IsCashier = km.IsCash || km.IsBank;
  out.IsBankBook = km.IsBankBook;
  out.IsBank = km.IsBank;
  out.IsDebit = km.IsDebit;
  out.Measure = km.Measure;
  out.CurrencyName = km.CurrencyName;
  out.UseDefine = km.UseDefine;
  // The systems that control the account are kept in the chart row.
  out.CtrlSys =
      env_.Conn().Scalar(QStringLiteral("SELECT cother FROM code WHERE ccode = ?"), {code}).toString();
  return true;
}

int LedgerVoucherEnv::GradeLen(int grade) const { return env_.GradeLen(grade); }
QStringList LedgerVoucherEnv::GetUpperCodes(const QString& code) const { return env_.GetUpperCodes(code); }
bool LedgerVoucherEnv::IsValidPzlb(const QString& csign) const { return env_.IsValidPzlb(csign); }

VoucherType LedgerVoucherEnv::GetPzlbInfo(const QString& csign) const {
  LedgerEnv::PzlbInfo p;
  env_.GetPzlbInfo(csign, p);
  // The braces fill VoucherType by position, so this order has to follow that type when it
  // changes.
  return {p.TypeName, p.SignSeq, p.LimitType};
}

bool LedgerVoucherEnv::IsValidJsfs(const QString& code) const { return env_.IsValidJsfs(code); }
bool LedgerVoucherEnv::IsChequeJsfs(const QString& code) const { return env_.IsChequeJsfs(code); }
QString LedgerVoucherEnv::FindBm(const QString& code) const { return env_.FindBm(code); }

bool LedgerVoucherEnv::BmIsEnd(const QString& code) const {
  BmInfo b;
  // An unknown department answers false, just like a known one whose IsEnd is off.
  return env_.GetBmInfo(code, b) && b.IsEnd;
}

QString LedgerVoucherEnv::BmName(const QString& code) const { return env_.FindBm(code, 1); }

// With `dept` given, a person is found only if recorded in exactly that department: someone in
// 0101 is not found under 01. An empty `dept` skips this check.
QString LedgerVoucherEnv::FindGr(const QString& code, const QString& dept) const {
  const QString found = env_.FindGr(code);
  if (found.isEmpty() || dept.isEmpty()) return found;
  GrInfo g;
  // The record is read by the code FindGr resolved, not by the caller's text.
  return env_.GetGrInfo(found, g) && g.DeptCode == dept ? found : QString();
}

QString LedgerVoucherEnv::FindXm(const QString& itemClass, const QString& code) const {
  try {
    return env_.FindXm(itemClass, code);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return {};
  }
}

// False covers three cases: the item is not settled, is unknown, or could not be read. A caller
// that has to refuse unknown items needs FindXm as well.
bool LedgerVoucherEnv::XmSettled(const QString& itemClass, const QString& code) const {
  XmInfo x;
  try {
    return env_.GetXmInfo(itemClass, code, x) && x.Settled;
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return false;
  }
}

QString LedgerVoucherEnv::FindCus(const QString& code) const { return env_.FindCus(code); }
QString LedgerVoucherEnv::FindVen(const QString& code) const { return env_.FindVen(code); }

// GL gets its fixed text without a query. For other systems a null name or a failed query falls
// back to `sysId`, so the caller has a label to show instead of an error.
QString LedgerVoucherEnv::GetSysName(const QString& sysId) const {
  if (sysId == QLatin1String("GL")) return QStringLiteral("自动转账生成凭证");
  try {
    const QVariant name =
        env_.Conn().Scalar(QStringLiteral("SELECT sysName FROM GL_msysname WHERE sysID = ?"), {sysId});
    if (!name.isNull()) return name.toString();
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
  }
  return sysId;
}

// `kind` picks the lookup, and `itemClass` matters only for "item". "persondept" gives the
// department's code, not its name. An unknown kind, a missing record and a DbError all fall
// through to the end and give back `code`, so a person 007 without a record is shown as 007.
// Getting the code back therefore does not prove that a record exists.
QString LedgerVoucherEnv::NameOf(const QString& kind, const QString& code, const QString& itemClass) const {
  try {
    if (kind == QLatin1String("person")) {
      GrInfo g;
      if (env_.GetGrInfo(code, g)) return g.PersonName;
    } else if (kind == QLatin1String("persondept")) {
      GrInfo g;
      if (env_.GetGrInfo(code, g)) return g.DeptCode;
    } else if (kind == QLatin1String("cus")) {
      CusInfo c;
      if (env_.GetCusInfo(code, c)) return c.CusName;
    } else if (kind == QLatin1String("ven")) {
      VenInfo v;
      if (env_.GetVenInfo(code, v)) return v.VenName;
    } else if (kind == QLatin1String("item")) {
      XmInfo x;
      if (env_.GetXmInfo(itemClass, code, x)) return x.ItemName;
    } else if (kind == QLatin1String("itemclass")) {
      const QVariant t =
          env_.Conn().Scalar(QStringLiteral("SELECT citem_text FROM fitem WHERE citem_class = ?"), {code});
      if (!t.isNull()) return t.toString();
    }
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
  }
  return code;
}

// `k` becomes part of the field name, so 3 asks for cDefine3. The three outputs are written only
// when the field is found.
bool LedgerVoucherEnv::DefineInfo(int k, QString& type, int& length, QString& caption) const {
  ZdyInfo z;
  if (!env_.GetZdyInfo(QStringLiteral("cDefine%1").arg(k), z)) return false;
  type = z.DataType;
  length = z.Length;
  caption = z.Caption;
  return true;
}

QString LedgerVoucherEnv::OutVouchTable() const { return env_.OutVouchTable(); }

bool LedgerVoucherEnv::HasOffBalanceClass() const {
  const KmlxInfo& classes = env_.KmClasses();
  for (int i = 0; i < classes.Count(); ++i)
    if (classes.Name(i) == QStringLiteral("表外科目")) return true;
  return false;
}

int LedgerVoucherEnv::GetNewVouchNo(int period, const QString& csign, bool take, const QString& funcId) {
  return env_.GetNewVouchNo(period, csign, take, funcId);
}

// Tells the user why the lock failed: a warning when it is refused, an error box when the database
// fails. Both return false, so the caller only has to stop. Without msg_ a refusal leaves no trace
// here, while a DbError is still logged.
bool LedgerVoucherEnv::LockVouch(int period, const QString& type, const QString& no, const QString& funcId,
                                 const QString& sys) {
  try {
    if (env_.LockVouch(period, type, no, funcId, sys)) return true;
    if (msg_)
      msg_->Show(QStringLiteral("该凭证已被别的用户锁定,请稍候再试..."), VoucherMessages::Icon::Warning);
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "voucher lock failed:" << Log::Describe(e);
    if (msg_) msg_->Show(QStringLiteral("锁定凭证失败：") + e.Text(), VoucherMessages::Icon::Error);
  }
  return false;
}

QStringList LedgerVoucherEnv::OperatorNames() const {
  QStringList names;
  try {
    // DISTINCT works on id and name together: a user with three UA_HoldAuth rows for this set and
    // year is listed once, but two users who share a name are both listed.
    auto rs = env_.SysConn().OpenRecordset(
        QStringLiteral("SELECT DISTINCT u.cUser_Id, u.cUser_Name FROM UA_User u JOIN UA_HoldAuth h ON h.cUser_Id = "
                       "u.cUser_Id WHERE u.iAdmin = 0 AND h.cAcc_Id = ? AND h.iYear = ? ORDER BY u.cUser_Id"),
        dbOpenSnapshot, {env_.Options().AccId(), env_.LoginDate().Year});
    // Names gathered before an error are kept and returned.
    for (; !rs->Eof(); rs->MoveNext()) names << rs->Text(QStringLiteral("cUser_Name"));
  } catch (const DbError& e) {
    // Without the system database the lists keep their fixed entries.
    Log::Failure(glVoucher, e);
  }
  return names;
}

// Shows nothing and catches nothing: a DbError reaches the caller. No `sys` is passed either, so
// LedgerEnv's default applies.
bool LedgerVoucherEnv::LockVouchQuiet(int period, const QString& type, const QString& no,
                                      const QString& funcId) {
  return env_.LockVouch(period, type, no, funcId);
}
QString LedgerVoucherEnv::LockSession() const { return env_.LockSession(); }
QList<int> LedgerVoucherEnv::LockVouchers(int period, const QString& type, const QList<int>& numbers,
                                          const QString& funcId) {
  return env_.LockVouchNos(period, type, numbers, funcId);
}
void LedgerVoucherEnv::UnlockVouchers(int period, const QString& type, const QList<int>& numbers) {
  env_.UnlockVouchNos(period, type, numbers);
}

void LedgerVoucherEnv::LockVouchNo(int period, const QString& type, const QString& no, bool used,
                                   const QString& sys) {
  env_.LockVouchNo(period, type, no, used, sys);
}

QString LedgerVoucherEnv::GetFuncName(const QString& funcId) const { return env_.GetFuncName(funcId); }

VoucherBalance LedgerVoucherEnv::GetBalance(const QString& code, int period, const QString& cus,
                                            const QString& sup, const QString& dept, const QString& person,
                                            const QString& item) {
  // The direction arrives in EndDir and the size separately in `amount`, as whole ten-thousandths:
  // 125000 becomes 12.5. The five detail codes go by position, so their order must stay customer,
  // supplier, department, person, item.
  VoucherBalance b;
  qint64 amount = 0;
  env_.GetVouchYe(code, period, {cus, sup, dept, person, item}, b.EndDir, amount);
  b.EndAmt = Money::FromUnits(amount);
  return b;
}

Money LedgerVoucherEnv::SumDebit(const QString& code, int period, const QString& dept,
                                 const QString& itemClass, const QString& item) {
  return Money::FromUnits(env_.GetVouchSumDebit(code, period, dept, itemClass, item));
}

// The login object keeps its last error, so it is cleared on both ways out; otherwise a later
// check could find this request's error.
bool SessionVoucherLogin::TaskRequest(const QString& funcId, bool take, QString* refusal) {
  bool ok = false;
  login_.TaskRequest(funcId, take ? -1 : 0, 0, ok);
  if (ok || login_.ErrNumber() == 22) {
    login_.ClearError();
    return true;
  }
  // Copied before ClearError, which would take the text away. `refusal` may be null and is left
  // alone when the task is granted.
  if (refusal) *refusal = login_.ErrDescription();
  login_.ClearError();
  return false;
}
