// Deficit, cheque and budget controls of an entry being committed.
#include "voucher/EntryControls.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

namespace {

// Decides whether one entry may be committed, by working out the figures as they would stand with
// it and asking the user when a limit is reached. CheckFlControl is the way in: it runs the
// deficit check, then, in fill mode, the cheque and budget checks, and stops at the first refusal.
// The figures share one pattern: the database sum without the stored lines of a changed voucher,
// plus its other entries on screen, plus the entry itself. Accepted cheque rows collect in
// cheques_ to be written later with the voucher.
const QString kCrLf = QStringLiteral("\r\n");
const QString kGoOn = QStringLiteral("是否继续");

// Amounts in budget questions: the plain figure, no grouping, no trailing zeros.
QString Plain(Money m) {
  QString t = m.Format(4);
  // Zeros are cut only behind a decimal point, so a whole "100" keeps its digits. "1200.5000"
  // becomes "1200.5"; "1200.0000" is cut to "1200." and the last test drops the point left over.
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  return t;
}

// Strict equality: an empty code agrees only with another empty one, not with every value.
bool SameAux(const VoucherEntry& a, const VoucherEntry& b) {
  return a.ccode == b.ccode && a.ccus_id == b.ccus_id && a.csup_id == b.csup_id && a.cdept_id == b.cdept_id &&
         a.cperson_id == b.cperson_id && a.citem_id == b.citem_id && a.citem_class == b.citem_class;
}

// Month budgets up to `period` with their adjustments, and the alarm margin,
// of the first row of `sql`; false when there is no row or the total is 0.
bool ReadPlan(DbConnection& conn, const QString& sql, const QVariantList& params, int period, Money& total,
              Money& alarm) {
  auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, params);
  if (rs->Eof()) return false;
  // The total runs from the start of the year, not for one month: period 3 adds M1 to M3 and
  // PlusM1 to PlusM3. It is reset first because the caller's variable may hold the sum of a plan
  // tried before. Without a row neither output is touched.
  total = Money();
  for (int m = 1; m <= period && m <= 12; ++m) {
    total += Money::FromDb(rs->Fields(QStringLiteral("M%1").arg(m)));
    total += Money::FromDb(rs->Fields(QStringLiteral("PlusM%1").arg(m)));
  }
  // The margin is taken whole, whatever the period; it is not scaled down to the months summed
  // above.
  alarm = Money::FromDb(rs->Fields(QStringLiteral("YearAlarm")));
  // A total of zero counts as no budget, so the callers go on to the next kind of plan instead of
  // asking about this one.
  return !total.IsZero();
}

// Must name every field ReadPlan fetches: M1, PlusM1 and so on to M12, PlusM12, then YearAlarm. A
// plan table used with it needs all of these columns.
const QString kPlanColumns = [] {
  QStringList c;
  for (int m = 1; m <= 12; ++m) c << QStringLiteral("M%1").arg(m) << QStringLiteral("PlusM%1").arg(m);
  return c.join(QStringLiteral(", ")) + QStringLiteral(", YearAlarm");
}();

}  // namespace

EntryControls::EntryControls(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

// Returns false in every case so that a check can end with "return refuse(e)". The column follows
// the side that carries the amount: a credit of 50 gives 5, while a debit, or an entry with no
// amount, gives 4.
bool EntryControls::refuse(const VoucherEntry& entry) {
  focusColumn_ = entry.mc.IsZero() ? 4 : 5;
  return false;
}

// Leaves the entry being committed out of the sum, since the callers add its new figures
// themselves. With debitOnly the credits are ignored instead of being netted off.
template <typename Match>
Money EntryControls::others(const Voucher& v, const VoucherEntry& entry, bool adding, Match match,
                            bool debitOnly) const {
  Money sum;
  for (const VoucherEntry& e : v.entries) {
    // When an entry is edited, v still holds its earlier figures under the same inid; counting
    // them would add the entry twice. A new entry is not in v yet, so nothing is skipped.
    if (!adding && e.inid == entry.inid) continue;
    if (match(e)) sum += debitOnly ? e.md : e.md - e.mc;
  }
  return sum;
}

// The part of a database sum that comes from this voucher's own saved lines. Callers subtract it
// before adding the lines on screen, with the same match and debitOnly for both, or the two would
// not cancel out.
template <typename Match>
Money EntryControls::stored(const Voucher& v, Match match, bool debitOnly) {
  Money sum;
  // In other edit states nothing is taken out, and the database is not read.
  if (task_.EditState != EditMode::Changed) return sum;
  const VouchHead& h = v.head;
  // The rows are looked up under LoadedNo when it is positive, and under the current ino_id
  // otherwise.
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral(
          "SELECT ccode, md, mc, ccus_id, csup_id, cdept_id, cperson_id, citem_id, citem_class FROM "
          "GL_accvouch WHERE iperiod = ? AND isignseq = ? AND ino_id = ? ORDER BY inid"),
      dbOpenSnapshot, {h.iperiod, h.isignseq, h.LoadedNo > 0 ? h.LoadedNo : h.ino_id});
  // Only the account, the two amounts and the auxiliary codes are filled in, so a match passed to
  // this function must not test other fields such as inid.
  for (; !rs->Eof(); rs->MoveNext()) {
    VoucherEntry e;
    e.ccode = rs->Text(QStringLiteral("ccode"));
    e.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    e.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
    e.ccus_id = rs->Text(QStringLiteral("ccus_id"));
    e.csup_id = rs->Text(QStringLiteral("csup_id"));
    e.cdept_id = rs->Text(QStringLiteral("cdept_id"));
    e.cperson_id = rs->Text(QStringLiteral("cperson_id"));
    e.citem_id = rs->Text(QStringLiteral("citem_id"));
    e.citem_class = rs->Text(QStringLiteral("citem_class"));
    if (match(e)) sum += debitOnly ? e.md : e.md - e.mc;
  }
  return sum;
}

bool EntryControls::CheckFlControl(const Voucher& v, const VoucherEntry& entry, bool adding) {
  // Both requests belong to one commit; without the reset an answer given for an earlier entry
  // would still be reported for this one.
  registration_ = correction_ = false;
  VoucherAccount km;
  env_.GetKmInfo(entry.ccode, km);
  const VoucherOptions o = env_.Options();
  // A cashier account gets the cash and bank test only. Person accounts are tested whenever the
  // option is on, while supplier and customer accounts also need CtlStlProvid or CtlStlCust.
  if (o.CurRed) {
    bool ok = true;
    if (km.IsCashier)
      ok = CheckDeficit(v, entry, true, km, adding);
    else if (km.IsPerson || (km.IsSup && o.CtlStlProvid) || (km.IsCus && o.CtlStlCust))
      ok = CheckDeficit(v, entry, false, km, adding);
    if (!ok) return false;
  }
  // Outside fill mode the deficit question is the only one asked.
  if (task_.PzState != PzMode::Fill) return true;
  // Only a credit to a bank-book account with both settlement method and bill number filled is
  // looked up as a cheque. The look-up of the method comes last, so it is made only when the
  // cheaper tests hold.
  if (o.Cheque && km.IsBankBook && !entry.csettle.isEmpty() && !entry.cn_id.isEmpty() && !entry.mc.IsZero() &&
      env_.IsChequeJsfs(entry.csettle) && !CheckCheque(v, entry))
    return false;
  return o.MakShtCtl ? CheckBudget(v, entry, km, adding) : true;
}

// Works out the closing balance as it would be with the entry, and asks when it falls on the wrong
// side. Example: a cash balance of 1000 debit includes this voucher's stored credit of 300, now
// changed to 1400. Taking the stored line out gives 1300, the new credit gives -100, and the
// question shows a deficit of 100.
bool EntryControls::CheckDeficit(const Voucher& v, const VoucherEntry& e, bool cashier,
                                 const VoucherAccount& km, bool adding) {
  VoucherBalance ye;
  // The branches go from the narrower kinds to the wider ones and the first that fits wins, so the
  // single-partner cases come last. Each passes only the codes its kind of account is kept by; the
  // arguments after the period are customer, supplier, department, person and item.
  if (cashier) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, {}, {}, {}, {}, {});
  } else if (km.IsPerson) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, {}, {}, e.cdept_id, e.cperson_id, {});
  } else if (km.IsCusDept) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, e.ccus_id, {}, e.cdept_id, {}, {});
  } else if (km.IsSupDept) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, {}, e.csup_id, e.cdept_id, {}, {});
  } else if (!km.CusItemClass.isEmpty()) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, e.ccus_id, {}, {}, {}, e.citem_id);
  } else if (!km.SupItemClass.isEmpty()) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, {}, e.csup_id, {}, {}, e.citem_id);
  } else if (km.IsCusOnly) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, e.ccus_id, {}, {}, {}, {});
  } else if (km.IsSupOnly) {
    ye = env_.GetBalance(e.ccode, v.head.iperiod, {}, e.csup_id, {}, {}, {});
  }
  // From here on debit is positive and credit negative, so a closing 500 on the credit side
  // becomes -500 and md - mc can be added directly.
  Money balance = ye.EndDir == QStringLiteral("借") ? ye.EndAmt : -ye.EndAmt;
  // Cash and bank are judged for the account as a whole, so lines with other auxiliary codes count
  // too; a current account counts only lines with identical codes.
  auto match = [&](const VoucherEntry& o) { return cashier ? o.ccode == e.ccode : SameAux(o, e); };
  // A changed voucher's stored lines are in the balance already: take them out
  // before its entries on screen are added.
  balance -= stored(v, match, false);
  balance += others(v, e, adding, match, false);
  balance += e.md - e.mc;
  // Cash, bank and debit-side accounts must not go below zero, credit-side accounts not above it.
  // A balance of exactly zero passes without a question.
  const bool deficit = (cashier || km.IsDebit) ? balance.Sign() < 0 : balance.Sign() > 0;
  if (!deficit) return true;

  // The sign is dropped because the text names the side in words. For cash and bank that side is
  // fixed as credit, since only a negative balance gets this far; for current accounts it is
  // chosen from the sign.
  const QString amount = balance.Abs().Format(2, true);
  QString text;
  if (cashier) {
    text = (km.IsBank ? QStringLiteral("银行科目: ") : QStringLiteral("现金科目: ")) + km.Name +
           QStringLiteral("(") + e.ccode + QStringLiteral(")") + kCrLf + QStringLiteral("赤字金额: 贷 ") +
           amount;
  } else {
    text = QStringLiteral("往来科目: ") + km.Name + QStringLiteral("(") + e.ccode + QStringLiteral(")");
    // Only codes filled in on the entry get a line, so the text fits every kind of current
    // account.
    if (!e.cdept_id.isEmpty()) text += kCrLf + QStringLiteral("部    门: ") + env_.BmName(e.cdept_id);
    if (!e.cperson_id.isEmpty())
      text += kCrLf + QStringLiteral("姓    名: ") + env_.NameOf(QStringLiteral("person"), e.cperson_id);
    if (!e.ccus_id.isEmpty())
      text += kCrLf + QStringLiteral("客    户: ") + env_.NameOf(QStringLiteral("cus"), e.ccus_id);
    if (!e.csup_id.isEmpty())
      text += kCrLf + QStringLiteral("供 应 商: ") + env_.NameOf(QStringLiteral("ven"), e.csup_id);
    if (!e.citem_id.isEmpty())
      text += kCrLf + env_.NameOf(QStringLiteral("itemclass"), e.citem_class) + QStringLiteral(": ") +
              env_.NameOf(QStringLiteral("item"), e.citem_id, e.citem_class);
    text += kCrLf + QStringLiteral("赤字金额: ") +
            (balance.Sign() > 0 ? QStringLiteral("借 ") : QStringLiteral("贷 ")) + amount;
  }
  if (msg_.Ask(text + kCrLf + kGoOn)) return true;
  return refuse(e);
}

// Three cases: not registered, registered but unused, already used. In the first two the answer
// only decides what happens to the cheque, and the entry passes even on No; only No to an already
// used cheque refuses the entry.
bool EntryControls::CheckCheque(const Voucher& v, const VoucherEntry& e) {
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral(
          "SELECT dout FROM RP_cheque WHERE ccode = ? AND ccheque_id = ? ORDER BY ccode, ccheque_id"),
      dbOpenSnapshot, {e.ccode, e.cn_id});
  VoucherAccount km;
  env_.GetKmInfo(e.ccode, km);
  const QString head = QStringLiteral("账号: ") + km.Name + QStringLiteral("(") + e.ccode +
                       QStringLiteral(")") + kCrLf + QStringLiteral("票号: ") + e.cn_id + kCrLf;
  if (rs->Eof()) {
    // Yes is merely noted for the caller, who learns of it through RegistrationRequested; no
    // cheque row is queued here.
    registration_ = msg_.Ask(head + QStringLiteral("此支票尚未登记,是否登记?"));
    return true;
  }
  // An empty dout marks a cheque that is registered but not yet used.
  if (rs->IsNull(QStringLiteral("dout"))) {
    if (msg_.Ask(head + QStringLiteral("此支票已登记过,是否报销?"))) {
      // Marked used together with the voucher, inside its transaction.
      ChequeWrite c;
      // The row is identified by account and cheque number, as in the query above, and dout takes
      // the voucher's date.
      c.ccode = e.ccode;
      c.ccheque_id = e.cn_id;
      c.dout = basPubV::StrToDate(v.head.dbill_date);
      cheques_ << c;
    }
    return true;
  }
  if (msg_.Ask(head + QStringLiteral("此支票已报销,是否正确?"))) return true;
  // This refusal does not go through refuse, so FocusColumn keeps its former value and
  // CorrectionRequested tells the caller what to do.
  correction_ = true;
  return false;
}

// Asks as soon as what is left comes down to the margin, not only when the budget is overspent.
// With a total of 1000 and a margin of 50, a use of 940 passes silently, 950 asks, and 1020 asks
// with an extra line giving 20 over budget.
bool EntryControls::planQuestion(const QString& head, Money total, Money used, Money alarm,
                                 const QString& usedCaption, const VoucherEntry& entry) {
  const Money remaining = total - used;
  if (remaining > alarm) return true;
  QString text = head + QStringLiteral("总预算数(") + Plain(total) + QStringLiteral(") - ") + usedCaption +
                 QStringLiteral("(") + Plain(used) + QStringLiteral(") <= 报警数(") + Plain(alarm) +
                 QStringLiteral(")");
  if (remaining.Sign() < 0) text += kCrLf + QStringLiteral("超预算数: ") + Plain(remaining.Abs());
  if (msg_.Ask(text + kCrLf + kGoOn)) return true;
  return refuse(entry);
}

// At most one budget decides. With PlanCtlStl the department plan of the account is tried first,
// then the project plan, then the account's own plan; without it the overall budgets take the
// place of the first two. The first plan found with a total other than zero gives the answer and
// the later ones are not looked at.
bool EntryControls::CheckBudget(const Voucher& v, const VoucherEntry& e, const VoucherAccount& km,
                                bool adding) {
  DbConnection& conn = env_.Conn();
  const int period = v.head.iperiod;
  Money total, alarm;
  const QString accountLine =
      QStringLiteral("科目: ") + km.Name + QStringLiteral("(") + e.ccode + QStringLiteral(")") + kCrLf;
  const QString usedCaption = QStringLiteral("借方累计发生数");
  if (env_.Options().PlanCtlStl) {
    const bool debitEntry = km.IsDebit && !e.md.IsZero();
    // An entry that also names a person skips the department plan and goes on to the project and
    // account plans.
    if (debitEntry && !e.cdept_id.isEmpty() && e.cperson_id.isEmpty() &&
        ReadPlan(conn,
                 QStringLiteral("SELECT ") + kPlanColumns +
                     QStringLiteral(" FROM CW_DeptPlan WHERE DeptID = ? AND AccountCode = ?"),
                 {e.cdept_id, e.ccode}, period, total, alarm)) {
      auto match = [&](const VoucherEntry& o) { return o.ccode == e.ccode && o.cdept_id == e.cdept_id; };
      // Example: 800 of debits in the database include this voucher's stored 200, and the entry is
      // changed to 350. 800 - 200 + 350 gives a use of 950.
      const Money used = env_.SumDebit(e.ccode, period, e.cdept_id) - stored(v, match, true) +
                         others(v, e, adding, match, true) + e.md;
      return planQuestion(accountLine + QStringLiteral("部门: ") + env_.BmName(e.cdept_id) +
                              QStringLiteral("(") + e.cdept_id + QStringLiteral(")") + kCrLf,
                          total, used, alarm, usedCaption, e);
    }
    if (debitEntry && !e.citem_id.isEmpty() && !e.citem_class.isEmpty() &&
        ReadPlan(conn,
                 QStringLiteral("SELECT ") + kPlanColumns +
                     QStringLiteral(
                         " FROM CW_ProjPlan WHERE ProjectClassID = ? AND ProjectID = ? AND AccountCode = ?"),
                 {e.citem_class, e.citem_id, e.ccode}, period, total, alarm)) {
      auto match = [&](const VoucherEntry& o) {
        return o.ccode == e.ccode && o.citem_id == e.citem_id && o.citem_class == e.citem_class;
      };
      // The project's own use of the account, not every project's.
      const Money used = env_.SumDebit(e.ccode, period, {}, e.citem_class, e.citem_id) -
                         stored(v, match, true) + others(v, e, adding, match, true) + e.md;
      return planQuestion(accountLine + QStringLiteral("项目大类: ") +
                              env_.NameOf(QStringLiteral("itemclass"), e.citem_class) + kCrLf +
                              QStringLiteral("项目名称: ") +
                              env_.NameOf(QStringLiteral("item"), e.citem_id, e.citem_class) +
                              QStringLiteral("(") + e.citem_id + QStringLiteral(")") + kCrLf,
                          total, used, alarm, usedCaption, e);
    }
  } else {
    bool answered = false;
    // The result alone cannot tell a budget that passed from one that did not apply, hence
    // answered. Only in the second case does the account plan still get its turn.
    const bool ok = CheckBudgetWide(v, e, adding, answered);
    if (answered) return ok;
  }
  return CheckCodePlan(v, e, km, adding);
}

// Adds up, over the listed accounts, the one measure each is listed with. Example for a debit
// account listed by balance: closing 500, unposted debits 200 and credits 50, and an entry of 100
// give 500 + 150 + 100 = 750.
Money EntryControls::wideUse(const Voucher& v, const VoucherEntry& e, bool adding, bool project) {
  DbConnection& conn = env_.Conn();
  const int period = v.head.iperiod;
  // The listed accounts of the department (or project) and what counts of each.
  auto listed =
      project ? conn.OpenRecordset(QStringLiteral("SELECT AccountCode, Direction FROM CW_WideProjCode "
                                                  "WHERE ProjectClassID = ? AND ProjectID = ?"),
                                   dbOpenSnapshot, {e.citem_class, e.citem_id})
              : conn.OpenRecordset(
                    QStringLiteral("SELECT AccountCode, Direction FROM CW_WideDeptCode WHERE DeptID = ?"),
                    dbOpenSnapshot, {e.cdept_id});
  // The condition and its parameters must stay in the same order, since the placeholders are
  // filled by position; each query below puts its account and period first.
  const QString auxWhere =
      project ? QStringLiteral(" AND citem_class = ? AND citem_id = ?") : QStringLiteral(" AND cdept_id = ?");
  const QVariantList auxParams = project ? QVariantList{e.citem_class, e.citem_id} : QVariantList{e.cdept_id};
  auto sameAux = [&](const VoucherEntry& o) {
    return project ? o.citem_class == e.citem_class && o.citem_id == e.citem_id : o.cdept_id == e.cdept_id;
  };
  Money used;
  for (; !listed->Eof(); listed->MoveNext()) {
    const QString code = listed->Text(QStringLiteral("AccountCode"));
    const QString dir = listed->Text(QStringLiteral("Direction"));
    VoucherAccount km;
    env_.GetKmInfo(code, km);
    // Picks debit movement, credit movement or balance by the text in Direction. An account with
    // another text there adds nothing to the use.
    auto measure = [&](Money md, Money mc, Money balance) {
      if (dir == QStringLiteral("借方发生额")) return md;
      if (dir == QStringLiteral("贷方发生额")) return mc;
      if (dir == QStringLiteral("余额")) return balance;
      return Money();
    };
    // Posted: movements of periods 1..p and the closing balance of p.
    auto posted = conn.OpenRecordset(
        QStringLiteral(
            "SELECT COALESCE(SUM(md), 0) AS smd, COALESCE(SUM(mc), 0) AS smc FROM GL_accass WHERE ccode "
            "= ? AND iperiod BETWEEN 1 AND ?") +
            auxWhere,
        dbOpenSnapshot, QVariantList{code, period} + auxParams);
    auto closing = conn.OpenRecordset(
        QStringLiteral("SELECT me, cendd_c FROM GL_accass WHERE ccode = ? AND iperiod = ?") + auxWhere,
        dbOpenSnapshot, QVariantList{code, period} + auxParams);
    Money me;
    for (; !closing->Eof(); closing->MoveNext()) {
      const Money m = Money::FromDb(closing->Fields(QStringLiteral("me")));
      const bool debitDir = closing->Text(QStringLiteral("cendd_c")) == QStringLiteral("借");
      // The balance is signed from the account's own side: a credit-side account closing 300 in
      // credit counts +300, one closing in debit counts -300. Several rows may match, so they are
      // summed.
      me += (debitDir == km.IsDebit) ? m : -m;
    }
    used += measure(Money::FromDb(posted->Fields(QStringLiteral("smd"))),
                    Money::FromDb(posted->Fields(QStringLiteral("smc"))), me);
    // Unposted lines, without the stored lines of the voucher being changed.
    QString unpostedSql = QStringLiteral(
                              "SELECT COALESCE(SUM(md), 0) AS smd, COALESCE(SUM(mc), 0) AS smc FROM "
                              "GL_accvouch WHERE ccode = ? AND "
                              "iperiod BETWEEN 1 AND ? AND ibook = 0 AND (iflag IS NULL OR iflag = 2)") +
                          auxWhere;
    QVariantList unpostedParams = QVariantList{code, period} + auxParams;
    // The saved lines are kept out by the query itself, so stored() is not needed here. The added
    // placeholders come after those of auxWhere, and so must their values.
    if (task_.EditState != EditMode::New) {
      unpostedSql += QStringLiteral(" AND NOT (iperiod = ? AND csign = ? AND ino_id = ?)");
      unpostedParams << v.head.iperiod << v.head.csign
                     << (v.head.LoadedNo > 0 ? v.head.LoadedNo : v.head.ino_id);
    }
    auto unposted = conn.OpenRecordset(unpostedSql, dbOpenSnapshot, unpostedParams);
    const Money umd = Money::FromDb(unposted->Fields(QStringLiteral("smd")));
    const Money umc = Money::FromDb(unposted->Fields(QStringLiteral("smc")));
    used += measure(umd, umc, km.IsDebit ? umd - umc : umc - umd);
    // The voucher's other entries on screen, then the entry itself.
    Money wmd, wmc;
    for (const VoucherEntry& o : v.entries) {
      // Drops the earlier figures of an edited entry, as others() does, and lines of other
      // accounts or of another department or project.
      if ((!adding && o.inid == e.inid) || o.ccode != code || !sameAux(o)) continue;
      wmd += o.md;
      wmc += o.mc;
    }
    // The entry counts only under its own account; its auxiliary codes need no test, as they are
    // the ones being compared with.
    if (e.ccode == code) {
      wmd += e.md;
      wmc += e.mc;
    }
    used += measure(wmd, wmc, km.IsDebit ? wmd - wmc : wmc - wmd);
  }
  return used;
}

// A budget applies only if the entry's account is on the list of its department or project and the
// plan row with account '*' has a total. The side of the entry does not matter here, since a
// listed account may be measured by credit or balance. The department budget comes first, and when
// it applies the project is not checked.
bool EntryControls::CheckBudgetWide(const Voucher& v, const VoucherEntry& e, bool adding, bool& answered) {
  DbConnection& conn = env_.Conn();
  const int period = v.head.iperiod;
  Money total, alarm;
  answered = false;
  const QString caption = QStringLiteral("累计发生数及余额");
  if (!e.cdept_id.isEmpty() &&
      conn.Exists(QStringLiteral("SELECT 1 FROM CW_WideDeptCode WHERE DeptID = ? AND AccountCode = ?"),
                  {e.cdept_id, e.ccode}) &&
      ReadPlan(conn,
               QStringLiteral("SELECT ") + kPlanColumns +
                   QStringLiteral(" FROM CW_DeptPlan WHERE DeptID = ? AND AccountCode = '*'"),
               {e.cdept_id}, period, total, alarm)) {
    answered = true;
    return planQuestion(QStringLiteral("部门: ") + env_.BmName(e.cdept_id) + QStringLiteral("(") +
                            e.cdept_id + QStringLiteral(")") + kCrLf,
                        total, wideUse(v, e, adding, false), alarm, caption, e);
  }
  if (!e.citem_id.isEmpty() && !e.citem_class.isEmpty() &&
      conn.Exists(
          QStringLiteral("SELECT 1 FROM CW_WideProjCode WHERE ProjectClassID = ? AND ProjectID = ? AND "
                         "AccountCode = ?"),
          {e.citem_class, e.citem_id, e.ccode}) &&
      ReadPlan(conn,
               QStringLiteral("SELECT ") + kPlanColumns +
                   QStringLiteral(
                       " FROM CW_ProjPlan WHERE ProjectClassID = ? AND ProjectID = ? AND AccountCode = '*'"),
               {e.citem_class, e.citem_id}, period, total, alarm)) {
    answered = true;
    return planQuestion(
        QStringLiteral("项目大类: ") + env_.NameOf(QStringLiteral("itemclass"), e.citem_class) + kCrLf +
            QStringLiteral("项目名称: ") + env_.NameOf(QStringLiteral("item"), e.citem_id, e.citem_class) +
            QStringLiteral("(") + e.citem_id + QStringLiteral(")") + kCrLf,
        total, wideUse(v, e, adding, true), alarm, caption, e);
  }
  return true;
}

// Covers debits to debit-side accounts only; other entries pass at once.
bool EntryControls::CheckCodePlan(const Voucher& v, const VoucherEntry& e, const VoucherAccount& km,
                                  bool adding) {
  if (e.md.IsZero() || !km.IsDebit) return true;
  const int period = v.head.iperiod;
  const QStringList codes = env_.GetUpperCodes(e.ccode);
  // Goes through the codes from the end of the list and stops at the first with a plan, so plans
  // on the remaining codes are not asked about.
  for (int i = static_cast<int>(codes.size()) - 1; i >= 0; --i) {
    const QString code = codes[i];
    Money total, alarm;
    if (!ReadPlan(env_.Conn(),
                  QStringLiteral("SELECT ") + kPlanColumns +
                      QStringLiteral(" FROM CW_CodePlan WHERE AccountCode = ?"),
                  {code}, period, total, alarm))
      continue;
    // A plan on an upper account covers all its sub-accounts.
    auto match = [&](const VoucherEntry& o) { return o.ccode.startsWith(code); };
    const Money used =
        env_.SumDebit(code, period, {}) - stored(v, match, true) + others(v, e, adding, match, true) + e.md;
    VoucherAccount planKm;
    env_.GetKmInfo(code, planKm);
    return planQuestion(
        QStringLiteral("科目: ") + planKm.Name + QStringLiteral("(") + code + QStringLiteral(")") + kCrLf,
        total, used, alarm, QStringLiteral("借方累计发生数"), e);
  }
  return true;
}
