// Voucher validation: the rules an entry, a header and a whole voucher must
// pass before the voucher is stored, and the silent check of stored vouchers.
#include "voucher/VoucherValidator.h"

#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLimits.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherRules.h"
#include "voucher/basPubV.h"

namespace {
// The class name is compared as exact text with the class read for each account; PzValid and
// CPPzValid look at it only when the task's HasOffBalance is set.
const QString kOffBalance = QStringLiteral("表外科目");
// Entry numbers count from 1, so 3 gives "第 3 条分录: ". Callers leave the prefix out when the entry
// is the one being typed.
QString EntryPrefix(int n) {
  return QStringLiteral("第 ") + QString::number(n) + QStringLiteral(" 条分录: ");
}
// The conversion fails on empty text, on letters and on a decimal point, so "00" counts as a
// number while "ch" and "1.5" do not.
bool IsNumeric(const QString& s) {
  bool ok = false;
  s.toLongLong(&ok);
  return ok;
}
}  // namespace

// The task is held by reference, not copied: a change of mode or loaded sums takes effect at the
// next check, and the environment, messages and task must all outlive the validator.
VoucherValidator::VoucherValidator(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

// Returns false in every case, so that a rule can show its text and end its check in one return
// statement.
bool VoucherValidator::fail(const QString& text, bool quiet) {
  if (!quiet) msg_.Show(text);
  return false;
}

// Goes from the whole voucher to its lines: amount limits, account classes, balance, held total,
// header, entries and last the type's account rule. The voucher is not const because HeadValid may
// rewrite the date text. An empty voucher is refused without a message.
bool VoucherValidator::PzValid(Voucher& v, bool sos) {
  if (v.entries.isEmpty() && !task_.HasOffBalance) return false;
  // Before any total is taken: an amount no line can carry is refused on
  // every way in, a generated or outside voucher's too.
  if (const QString big = VoucherLimits::CheckAmounts(v); !big.isEmpty()) return fail(big, false);
  if ((task_.PzState == PzMode::Transfer || task_.PzState == PzMode::OutsideFill) && !sos) return true;
  // Stays false when the account set has no off-balance class, so the balance rule below then
  // applies to every voucher that gets this far.
  bool offBalance = false;
  if (task_.HasOffBalance) {
    if (v.entries.isEmpty()) return false;
    bool other = false;
    for (const VoucherEntry& e : v.entries) {
      // Lines without amounts do not count, so a blank line on an off-balance account does not
      // turn an ordinary voucher into a mixed one.
      if (!e.HasAmount()) continue;
      VoucherAccount km;
      env_.GetKmInfo(e.ccode, km);
      (km.ClassName == kOffBalance ? offBalance : other) = true;
    }
    if (offBalance && other)
      return fail(QStringLiteral("一张凭证或者只含非表外科目，或者只\r\n含表外科目，不能同时含有两类科目!"),
                  false);
  }
  // Off-balance vouchers may be one-sided: a single debit of 100 passes here, while on ordinary
  // accounts the difference of 100 is refused.
  if (!offBalance && !(v.DebitTotal() - v.CreditTotal()).IsNegligible())
    return fail(QStringLiteral("此凭证借贷不平衡"), false);
  if ((task_.PzState == PzMode::OutsideQuery || task_.PzState == PzMode::OutsideFill) && v.head.bvouchmoneyhold) {
    // The larger sum is taken because a voucher may have been loaded with one side only. Loaded
    // with debit 0 and credit 500, it must still total 500; a debit total of 600 leaves 100 and is
    // refused.
    const Money kept = std::max(task_.LoadedDebitSum, task_.LoadedCreditSum);
    if (!(v.DebitTotal() - kept).IsNegligible())
      return fail(QStringLiteral("不能改变此凭证的合计金额"), false);
  }
  if (!HeadValid(v.head)) return false;
  bool anyAmount = false;
  int n = 0;
  for (const VoucherEntry& e : v.entries) {
    ++n;
    if (!e.HasAmount()) continue;
    anyAmount = true;
    if (!FlValid(e, v.head, n, false)) return false;
  }
  // A voucher whose lines all lack amounts fails here without a message, before the type rule is
  // asked.
  return anyAmount && VouchTypeKmLimit(v.head.csign, v.entries);
}

bool VoucherValidator::HeadValid(VouchHead& head) {
  if (!env_.IsValidPzlb(head.csign)) return fail(QStringLiteral("凭证类别不合法"), false);
  if (!basPubV::CheckDate(head.dbill_date)) return fail(QStringLiteral("不是合法的公历日期"), false);
  // Parsed only after CheckDate has accepted the text; the range comparisons below rely on a real
  // date.
  const QDate date = basPubV::StrToDate(head.dbill_date);
  if (date < env_.StartDate()) return fail(QStringLiteral("日期不能超前建账日期"), false);
  // PeriodDate counts periods from 0, so 0 and 11 are the first and last of the year. Both end
  // days are allowed.
  if (date < env_.PeriodDate(0, 0) || date > env_.PeriodDate(11, 1))
    return fail(QStringLiteral("日期必须在当前会计年度内"), false);
  // Auditing skips the system date and the closed month, but the type, the year's bounds and the
  // date order still apply.
  if (task_.PzState != PzMode::Audit) {
    if (date > QDate::currentDate()) return fail(QStringLiteral("日期不能滞后系统日期"), false);
    const int period = env_.GetPeriod(date);
    if (head.IsOutside()) {
      try {
        // A column name cannot be bound as a parameter, so the system name goes through
        // CheckIdentifier before it becomes part of the statement. An outside voucher is judged by
        // its own system's flag, not by Closed(); where GL_mend has no such column, no month
        // counts as closed for that system.
        const QString column = QStringLiteral("bflag_") + DbConnection::CheckIdentifier(head.coutsysname);
        if (env_.Conn().ColumnExists(QStringLiteral("GL_mend"), column)) {
          const QVariant closed = env_.Conn().Scalar(
              QStringLiteral("SELECT ") + column + QStringLiteral(" FROM GL_mend WHERE iperiod = ?"),
              {period});
          // A null flag converts to 0 and so counts as an open month.
          if (closed.toInt() != 0)
            return fail(QStringLiteral("制单日期所在月份已经结账[") + env_.GetSysName(head.coutsysname) +
                            QStringLiteral("]，请重新输入日期"),
                        false);
        }
      } catch (const DbError& e) {
        return fail(e.Text(), false);
      }
    } else if (period >= 1 && env_.Closed(period - 1)) {
      return fail(QStringLiteral("制单日期所在月份已经结账，请重新输入日期"), false);
    }
  }
  // IsSerial is handed the message object, so a refusal adds no text here.
  if (env_.Options().MakShtSort && !basOperate::IsSerial(env_, msg_, task_, head, head.csign, date))
    return false;
  return true;
}

// Gives back the first fault as text instead of showing it, so that flValid can add the entry
// number and CPPzValid can stay silent. With full off, the stop dates of stock items, customers
// and suppliers are not looked at, so a stored voucher does not fail because its customer was
// stopped later.
QString VoucherValidator::auxFault(const VoucherEntry& e, const VoucherAccount& km, const QDate& billDate,
                                   bool full) {
  // Decides who says whether a customer or supplier is mandatory: the account set's options in the
  // ledger's modes, the entry's own two flags for other systems and printing.
  const bool ledgerModes = !OtherSystem(task_.PzState) && task_.PzState != PzMode::Print;
  const bool outsideInput = e.bPCSedit && e.bCusSupInput;
  if (km.IsDept || km.IsPerson) {
    if (e.cdept_id.isEmpty()) return QStringLiteral("部门核算或个人往来科目的部门不能为空");
    if (env_.FindBm(e.cdept_id).isEmpty()) return QStringLiteral("部门不合法");
    // Only a pure department account insists on a last-level department; an account that also
    // keeps persons accepts a higher one.
    if (!km.IsPerson && !env_.BmIsEnd(e.cdept_id)) return QStringLiteral("不是末级部门");
  }
  if (km.IsPerson) {
    if (e.cperson_id.isEmpty()) return QStringLiteral("个人往来科目的姓名不能为空");
    // The person is looked up together with the entry's department, which is why the department
    // has been checked first.
    if (env_.FindGr(e.cperson_id, e.cdept_id).isEmpty()) return QStringLiteral("职员不合法");
  }
  if (!km.ItemClass.isEmpty()) {
    if (e.citem_id.isEmpty()) return QStringLiteral("项目核算科目的项目不能为空");
    if (env_.FindXm(e.citem_class, e.citem_id).isEmpty()) return QStringLiteral("项目不合法");
    if (full && e.citem_class == QLatin1String("ch") &&
        !StopDateValid(e.citem_id, QStringLiteral("dEDate"), QStringLiteral("cInvCode"),
                       QStringLiteral("Inventory"), billDate))
      return QStringLiteral("制单日期应小于存货停用日期");
    // Only classes with a numeric code are asked whether the project is settled; the stock class
    // "ch" is not a number and passes by.
    if (IsNumeric(km.ItemClass) && env_.XmSettled(e.citem_class, e.citem_id))
      return QStringLiteral("项目已结算");
  }
  if (km.IsCus) {
    const bool required = ledgerModes ? env_.Options().CtlStlCust : outsideInput;
    if (required && e.ccus_id.isEmpty()) return QStringLiteral("客户往来科目的客户不能为空");
    // A customer that is not required may be left empty, but one that is given must exist in any
    // mode.
    if (!e.ccus_id.isEmpty()) {
      if (env_.FindCus(e.ccus_id).isEmpty()) return QStringLiteral("客户不合法");
      if (full && !StopDateValid(e.ccus_id, QStringLiteral("dEndDate"), QStringLiteral("cCusCode"),
                                 QStringLiteral("Customer"), billDate))
        return QStringLiteral("制单日期应小于客户停用日期");
    }
  }
  if (km.IsSup) {
    const bool required = ledgerModes ? env_.Options().CtlStlProvid : outsideInput;
    if (required && e.csup_id.isEmpty()) return QStringLiteral("供应商往来科目的供应商不能为空");
    if (!e.csup_id.isEmpty()) {
      if (env_.FindVen(e.csup_id).isEmpty()) return QStringLiteral("供应商不合法");
      if (full && !StopDateValid(e.csup_id, QStringLiteral("dEndDate"), QStringLiteral("cVenCode"),
                                 QStringLiteral("Vendor"), billDate))
        return QStringLiteral("制单日期应小于供应商停用日期");
    }
  }
  return {};
}

// Turns a database error into a message and a refusal. fault is written only when a rule refuses;
// on a pass, or on an error caught here, it keeps the caller's value, so callers should set it
// beforehand.
bool VoucherValidator::FlValid(const VoucherEntry& e, const VouchHead& head, int n, bool fromEntry,
                               int* fault) {
  try {
    return flValid(e, head, n, fromEntry, fault);
  } catch (const DbError& err) {
    return fail(err.Text(), false);
  }
}

bool VoucherValidator::flValid(const VoucherEntry& e, const VouchHead& head, int n, bool fromEntry,
                               int* fault) {
  const QString prefix = fromEntry ? QString() : EntryPrefix(n);
  int f = 1;
  auto refuse = [&](const QString& text, int column) {
    f = column;
    if (fault) *fault = f;
    return fail(prefix + text, false);
  };
  if (e.cdigest.isEmpty()) return refuse(QStringLiteral("摘要不能为空"), 0);
  // Equal zero tests mean both amounts are empty or both are filled: 0 and 0 is refused, as is 50
  // and 50, while 50 and 0 passes. The next rule, for stored rows, refuses only the second case.
  if (fromEntry && (e.md.IsZero() == e.mc.IsZero()))
    return refuse(QStringLiteral("借方金额和贷方金额不能同时为0或不为0"), 4);
  if (!fromEntry && !e.md.IsZero() && !e.mc.IsZero())
    return refuse(QStringLiteral("借方金额和贷方金额不能同时不为0"), 4);
  // The foreign currency amounts must fit the line limit as well, not just the two ledger amounts.
  for (const Money m : {e.md, e.mc, e.md_f, e.mc_f})
    if (!AmountLimits::FitsLine(m)) return refuse(AmountLimits::LineLimitText(), 4);
  if (e.ccode.isEmpty()) return refuse(QStringLiteral("科目为空,请输入科目"), 1);
  // KmValid shows its own message, so only the column is set here; going through refuse would show
  // a second one. Entry number 0 drops the prefix for an entry being typed.
  if (!KmValid(e.ccode, e.ccodecontrol, fromEntry ? 0 : n)) {
    if (fault) *fault = 1;
    return false;
  }
  if (!e.csettle.isEmpty()) {
    auto rs = env_.Conn().OpenRecordset(QStringLiteral("SELECT bssend FROM SettleStyle WHERE cSSCode = ?"),
                                        dbOpenSnapshot, {e.csettle});
    // The row must be known to exist before bssend is read from it.
    if (!env_.IsValidJsfs(e.csettle) || rs->Eof()) return refuse(QStringLiteral("结算方式不合法"), 1);
    if (rs->Int(QStringLiteral("bssend")) == 0) return refuse(QStringLiteral("结算方式非末级"), 1);
  }
  VoucherAccount km;
  // The account text is resolved by FindKm again, as in KmValid, so that the auxiliary rules see
  // the same account it has just accepted.
  env_.GetKmInfo(env_.FindKm(e.ccode), km);
  const QString aux = auxFault(e, km, basPubV::StrToDate(head.dbill_date), true);
  if (!aux.isEmpty()) return refuse(aux, 1);
  return true;
}

// In the control text '#' admits accounts without a controlling system and '*' those with one, so
// both together, like an empty text, admit everything. A leading '!' turns the list of systems
// into a list of refused ones. The reason is written to why only on a refusal.
bool VoucherValidator::controlStringAllows(const VoucherAccount& km, const QString& control, QString& why) {
  if (control.isEmpty() || (control.contains(QLatin1Char('*')) && control.contains(QLatin1Char('#'))))
    return true;
  const VoucherOptions o = env_.Options();
  if (km.CtrlSys.isEmpty()) {
    const bool bang = control.contains(QLatin1Char('!'));
    if (control.contains(QLatin1Char('#'))) return true;
    if (bang && control.contains(QLatin1String("AR")) && !km.IsCus) return true;
    if (!bang && control.contains(QLatin1String("AR")) && km.IsCus && o.CtlStlCust) return true;
    if (bang && control.contains(QLatin1String("AP")) && !km.IsSup) return true;
    if (!bang && control.contains(QLatin1String("AP")) && km.IsSup && o.CtlStlProvid) return true;
    // When none of the clauses above admitted the account, only AR and AP refuse it; another
    // system may use it. For example, AR with control "AR", the customer option on and a
    // non-customer account ends in the first of the two texts.
    if (task_.CurSysName == QLatin1String("AR") || task_.CurSysName == QLatin1String("AP")) {
      why = ((o.CtlStlCust && !km.IsCus) || (o.CtlStlProvid && !km.IsSup))
                ? QStringLiteral("不能使用非往来科目")
                : QStringLiteral("不能使用非受控科目");
      return false;
    }
    return true;
  }
  if (control.contains(QLatin1Char('*'))) return true;
  const bool refusedList = control.startsWith(QLatin1Char('!'));
  const bool listed =
      refusedList ? control.contains(km.CtrlSys, Qt::CaseInsensitive) : control.contains(km.CtrlSys);
  // Allowed when exactly one of the two holds. For an AR account, "AR" admits (false, true) and
  // "!AR" refuses (true, true); for an AP account, "AR" refuses (false, false) and "!AR" admits
  // (true, false).
  if (refusedList != listed) return true;
  why = QStringLiteral("不能使用[") + env_.GetSysName(km.CtrlSys) + QStringLiteral("]的受控科目");
  return false;
}

std::optional<bool> VoucherValidator::projectClassMissing(const QString& code) {
  if (keepChart_) {
    // Found or not is decided by the iterator, not by the value, because a kept nullopt is a valid
    // answer meaning the account is not in the chart.
    const auto it = projectClassMissing_.constFind(code);
    if (it != projectClassMissing_.constEnd()) return it.value();
  }
  auto rs = env_.Conn().OpenRecordset(QStringLiteral("SELECT bitem, cass_item FROM code WHERE ccode = ?"),
                                      dbOpenSnapshot, {code});
  std::optional<bool> missing;
  if (!rs->Eof()) missing = rs->Int(QStringLiteral("bitem")) != 0 && rs->IsNull(QStringLiteral("cass_item"));
  if (keepChart_) projectClassMissing_.insert(code, missing);
  return missing;
}

// Resolves the text to a code first, then tests seal, project class, leaf level, the user's right
// and last the limits of the working mode. Database errors are caught here, so callers see them as
// a refusal.
bool VoucherValidator::KmValid(const QString& accountText, const QString& control, int entryNo, bool quiet) {
  const QString prefix = entryNo ? EntryPrefix(entryNo) : QString();
  try {
    const QString code = env_.FindKm(accountText);
    if (code.isEmpty()) return fail(prefix + QStringLiteral("科目为空或不是合法科目,请输入科目"), quiet);
    VoucherAccount km;
    env_.GetKmInfo(code, km);
    if (km.IsSealed) return fail(prefix + QStringLiteral("不能使用已封存科目"), quiet);
    const std::optional<bool> noClass = projectClassMissing(code);
    if (!noClass) return false;
    if (*noClass) return fail(prefix + QStringLiteral("此项目核算科目没有指定项目大类"), quiet);
    if (!km.IsLeaf) return fail(prefix + QStringLiteral("不是末级科目"), quiet);
    const VoucherOptions o = env_.Options();
    // The right is asked only when the option is on, and neither for the master user nor while
    // auditing.
    if (o.VouchCode && !env_.IsMaster() && task_.PzState != PzMode::Audit) {
      QStringList marks;
      QVariantList params = {env_.UserName()};
      // Collects the account's own code and those of its parents, since a right on a parent covers
      // its sub-accounts. With grade lengths 3, 5 and 7, account 1010203 of grade 3 asks for 101,
      // 10102 and 1010203. The user name stays first in params to match the first placeholder.
      for (int g = 1; g <= km.Grade; ++g) {
        marks << QStringLiteral("?");
        params << code.left(env_.GradeLen(g - 1));
      }
      if (!env_.Conn().Exists(
              QStringLiteral("SELECT 1 FROM GL_mcodeauth WHERE username = ? AND itype = 3 AND "
                             "cauth IN (") +
                  marks.join(QLatin1Char(',')) + QStringLiteral(")"),
              params))
        return fail(prefix + QStringLiteral("没有使用此科目进行制单的权限"), quiet);
    }
    const PzMode ps = task_.PzState;
    // Each mode has its own limit on controlled accounts; modes not named in this chain have none.
    // The RP branch must stand before the general one for other systems, or its accounts would be
    // judged by the control text instead.
    if (ps == PzMode::Fill || ps == PzMode::Transfer) {
      if (!o.OthCtlSubj && !km.CtrlSys.isEmpty())
        return fail(prefix + QStringLiteral("总账系统不能使用其他系统的受控科目"), quiet);
      if (o.CashierFromBill && km.IsCashier)
        return fail(prefix + QStringLiteral("出纳凭证只能从收付款单生成"), quiet);
    } else if (ps == PzMode::OutsideQuery && task_.CurSysName == QLatin1String("RP")) {
      if (!o.OthCtlSubj && !km.CtrlSys.isEmpty())
        return fail(prefix + QStringLiteral("读入结算单时不能使用其他系统的受控科目"), quiet);
    } else if (ps == PzMode::OutsideQuery || ps == PzMode::OutsideFill) {
      QString why;
      if (!controlStringAllows(km, control, why)) return fail(prefix + why, quiet);
    }
    return true;
  } catch (const DbError& e) {
    if (!quiet) msg_.Show(e.Text(), VoucherMessages::Icon::Error, QStringLiteral("Km_Valid"));
    return false;
  }
}

// Limit 1 needs a listed account on the debit side, 2 on the credit side, 4 on either side, and 3
// forbids one on either side. Any other value means the type has no restriction. With no accounts
// listed, types 1, 2 and 4 refuse every voucher and 3 accepts every one.
bool VoucherValidator::VouchTypeKmLimit(const QString& csign, const QList<VoucherEntry>& entries,
                                        bool quiet) {
  if (!env_.IsValidPzlb(csign)) return fail(QStringLiteral("凭证类别不合法"), quiet);
  const int limit = env_.GetPzlbInfo(csign).LimitType;
  if (limit < 1 || limit > 4) return true;
  QStringList prefixes;
  try {
    auto rs = env_.Conn().OpenRecordset(QStringLiteral("SELECT ccode FROM dsigns WHERE csign = ?"),
                                        dbOpenSnapshot, {csign});
    for (; !rs->Eof(); rs->MoveNext()) prefixes << rs->Text(QStringLiteral("ccode"));
  } catch (const DbError& e) {
    if (!quiet) msg_.Show(e.Text(), VoucherMessages::Icon::Error, QStringLiteral("VouchTypeKmLimit"));
    return false;
  }
  // A listed account covers all its sub-accounts.
  auto listed = [&prefixes](const QString& code) {
    for (const QString& p : prefixes)
      if (code.startsWith(p)) return true;
    return false;
  };
  bool found = false;
  for (const VoucherEntry& e : entries) {
    // An entry without amounts is not stored: it neither meets nor breaks the rule.
    if (!e.HasAmount()) continue;
    // With limit 1 and 1001 listed, a debit of 50 on 100101 meets the rule; the same amount as a
    // credit does not count.
    const bool side = limit == 1 ? !e.md.IsZero() : limit == 2 ? !e.mc.IsZero() : true;
    if (side && listed(e.ccode)) found = true;
  }
  switch (limit) {
    case 1:
      return found || fail(QStringLiteral("不满足借方必有条件"), quiet);
    case 2:
      return found || fail(QStringLiteral("不满足贷方必有条件"), quiet);
    case 3:
      return !found || fail(QStringLiteral("不满足借贷必无条件"), quiet);
    default:
      return found || fail(QStringLiteral("不满足凭证必有条件"), quiet);
  }
}

// Column and table names cannot be bound, so they pass CheckIdentifier; the code is bound. A
// database error is logged and answered with false, which the caller reports as a stopped item.
bool VoucherValidator::StopDateValid(const QString& code, const QString& dateColumn,
                                     const QString& codeColumn, const QString& table, const QDate& billDate) {
  try {
    const QVariant stop =
        env_.Conn().Scalar(QStringLiteral("SELECT ") + DbConnection::CheckIdentifier(dateColumn) +
                               QStringLiteral(" FROM ") + DbConnection::CheckIdentifier(table) +
                               QStringLiteral(" WHERE ") + DbConnection::CheckIdentifier(codeColumn) +
                               QStringLiteral(" = ? AND ") + dateColumn + QStringLiteral(" IS NOT NULL"),
                           {code});
    if (stop.isNull()) return true;
    // Text in year-month-day form sorts like the dates themselves, and the first ten characters
    // drop any time of day. A bill dated on the stop day itself is refused.
    return billDate.toString(QStringLiteral("yyyy-MM-dd")) < stop.toString().left(10);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return false;
  }
}

// Repeats the rules of PzValid, HeadValid and flValid without messages, so a change to a rule
// there usually has to be made here too. It differs in places: a line with both amounts 0 fails
// instead of being skipped, and neither the system date nor stop dates are tested.
bool VoucherValidator::CPPzValid(const Voucher& v) {
  const VouchHead& h = v.head;
  if (!VoucherLimits::CheckAmounts(v).isEmpty()) return false;
  try {
    if (h.csign.isEmpty() || !env_.IsValidPzlb(h.csign)) return false;
    // The voucher is const here, so the date text is not normalised; text that gives no valid date
    // fails at once.
    const QDate date = basPubV::StrToDate(h.dbill_date);
    if (!date.isValid() || date < env_.StartDate()) return false;
    if (date < env_.PeriodDate(0, 0) || date > env_.PeriodDate(11, 1)) return false;
    if (task_.PzState != PzMode::Audit) {
      const int period = env_.GetPeriod(date);
      if (!h.IsOutside()) {
        if (period >= 1 && env_.Closed(period - 1)) return false;
      } else {
        const QString column = QStringLiteral("bflag_") + DbConnection::CheckIdentifier(h.coutsysname);
        if (env_.Conn().ColumnExists(QStringLiteral("GL_mend"), column) &&
            env_.Conn()
                    .Scalar(QStringLiteral("SELECT ") + column +
                                QStringLiteral(" FROM GL_mend WHERE iperiod = ?"),
                            {period})
                    .toInt() != 0)
          return false;
      }
      // Stands in for msg_, so that the date order check cannot open a message during a silent
      // run.
      SilentMessages quiet;
      if (env_.Options().MakShtSort && !basOperate::IsSerial(env_, quiet, task_, h, h.csign, date, true))
        return false;
    }
    bool off = false, other = false;
    Money diff;
    for (const VoucherEntry& e : v.entries) {
      VoucherAccount km;
      if (task_.HasOffBalance) {
        env_.GetKmInfo(e.ccode, km);
        (km.ClassName == kOffBalance ? off : other) = true;
      }
      if (e.cdigest.isEmpty() || e.md.IsZero() == e.mc.IsZero() || e.ccode.isEmpty()) return false;
      if (!KmValid(e.ccode, e.ccodecontrol, 0, true)) return false;
      if (!e.csettle.isEmpty() && !env_.IsValidJsfs(e.csettle)) return false;
      env_.GetKmInfo(env_.FindKm(e.ccode), km);
      if (!auxFault(e, km, date, false).isEmpty()) return false;
      // Summed as signed differences, so a balanced voucher ends near 0: debit 80, debit 20 and
      // credit 100 give 80, 100, 0.
      diff += e.md - e.mc;
    }
    if (off && other) return false;
    if (!off && !diff.IsNegligible()) return false;
    return VouchTypeKmLimit(h.csign, v.entries, true);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    return false;
  }
}

// A common voucher is a pattern to fill in later: date, balance and missing amounts are not
// tested. Each line still needs a digest and a known account, and any other code must exist if
// given, though the account may not call for it.
bool VoucherValidator::CyPzValid(const Voucher& v) {
  if (!env_.IsValidPzlb(v.head.csign)) return fail(QStringLiteral("凭证类别不合法"), false);
  int n = 0;
  for (const VoucherEntry& e : v.entries) {
    const QString p = QStringLiteral("第 ") + QString::number(++n);
    if (e.cdigest.isEmpty()) return fail(p + QStringLiteral(" 条分录: 摘要不能为空"), false);
    if (!e.md.IsZero() && !e.mc.IsZero())
      return fail(p + QStringLiteral(" 条分录: 金额双方不能同时不为零"), false);
    if (e.ccode.isEmpty()) return fail(p + QStringLiteral(" 条分录: 科目为空,请输入科目"), false);
    if (env_.FindKm(e.ccode).isEmpty()) return fail(p + QStringLiteral(" 条分录: 科目不合法"), false);
    if (!e.csettle.isEmpty() && !env_.IsValidJsfs(e.csettle))
      return fail(p + QStringLiteral(" 条分录: 结算方式不合法"), false);
    if (!e.cdept_id.isEmpty() && env_.FindBm(e.cdept_id).isEmpty())
      return fail(p + QStringLiteral(" 条分录: 部门不合法"), false);
    // The department is passed empty, unlike in auxFault, because a common voucher's line may name
    // a person without one.
    if (!e.cperson_id.isEmpty() && env_.FindGr(e.cperson_id, QString()).isEmpty())
      return fail(p + QStringLiteral(" 条分录: 职员不合法"), false);
    if (!e.citem_id.isEmpty() && env_.FindXm(e.citem_class, e.citem_id).isEmpty())
      return fail(p + QStringLiteral(" 条分录: 项目不合法"), false);
    if (!e.ccus_id.isEmpty() && env_.FindCus(e.ccus_id).isEmpty())
      return fail(p + QStringLiteral(" 条分录: 客户不合法"), false);
    if (!e.csup_id.isEmpty() && env_.FindVen(e.csup_id).isEmpty())
      return fail(p + QStringLiteral(" 条分录: 供应商不合法"), false);
  }
  return true;
}
