// Checks and write-back of the auxiliary-item dialog.
#include "voucher/AuxConfirm.h"

#include <cmath>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherValidator.h"
#include "voucher/basPubV.h"

namespace {
// Checks the 21 boxes of the auxiliary-item dialog and carries them into a voucher entry. Confirm
// runs check first and writeBack only if every check passed. check also rewrites the boxes,
// replacing typed names by the codes it found and trimming texts, and writeBack relies on that
// form. The state of a box steers both steps: only Value boxes are checked and copied, NotKept
// clears the entry's item and ReadOnly leaves it. A refusal goes through fail, which records the
// box index and shows the message.
bool Numeric(const QString& t, double* v = nullptr) {
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  if (v) *v = ok ? d : 0;
  return ok;
}
// A marker (not kept, read-only) reads as 0.
double Number(const AuxField& f) {
  // Text that is no number also gives 0, so callers that must tell it from a real zero have to
  // look at the text.
  double v = 0;
  if (f.state == AuxField::Value) Numeric(f.text, &v);
  return v;
}
bool IsEmpty(const AuxField& f) { return f.state == AuxField::Value && f.text.trimmed().isEmpty(); }
// Tells numbered project classes from named ones: "01" passes, "ch" and an empty class do not.
bool IsNumericClass(const QString& s) {
  bool ok = false;
  s.toLongLong(&ok);
  return ok;
}
}  // namespace

AuxConfirm::AuxConfirm(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

// Returns false in every case, so a check can refuse with a single return statement.
bool AuxConfirm::fail(int index, const QString& text, const QString& title) {
  failed_ = index;
  msg_.Show(text, VoucherMessages::Icon::Error, title);
  return false;
}

bool AuxConfirm::check(AuxFields& f, const VoucherAccount& km, const QString& billDate,
                       const VoucherEntry& entry) {
  const QDate voucherDate = basPubV::StrToDate(billDate);
  VoucherValidator stops(env_, msg_, task_);
  const VoucherOptions o = env_.Options();
  auto isValue = [&f](int i) { return f[i].state == AuxField::Value; };
  // Ascending order matters: the price check multiplies by the quantity already checked, and the
  // person check uses the department already turned into its code.
  for (int i = 0; i < 21; ++i) {
    if (!isValue(i)) continue;
    QString t = f[i].text.trimmed();
    switch (i) {
      case 0:
        if (!t.isEmpty() && !Numeric(t)) return fail(0, QStringLiteral("数量必须为数值"));
        break;
      case 1: {
        double p = 0;
        if (!t.isEmpty() && !Numeric(t, &p)) return fail(1, QStringLiteral("单价必须为数值"));
        if (!t.isEmpty() && p < 0) return fail(1, QStringLiteral("单价必须大于0"));
        if (!std::isfinite(Number(f[0]) * p) || std::fabs(Number(f[0]) * p) >= 9999999999999.99)
          return fail(1, QStringLiteral("数量乘单价的结果超范围!"));
        break;
      }
      case 2:
        if (t.isEmpty()) {
          // The person check below fills an empty department.
          if (f[3].state == AuxField::NotKept) return fail(2, QStringLiteral("部门不能为空!"), QString());
          break;
        }
        // From here on t is the department code, which replaces the typed text at the end of the
        // loop.
        t = env_.FindBm(t);
        if (t.isEmpty()) return fail(2, QStringLiteral("输入的部门不合法!"), QString());
        // Accounts kept by person accept a department that is not at the lowest level.
        if (!km.IsPerson && !env_.BmIsEnd(t)) return fail(2, QStringLiteral("不是末级部门"));
        break;
      case 3: {
        if (t.isEmpty()) return fail(3, QStringLiteral("姓名不能为空!"));
        const bool deptEmpty = IsEmpty(f[2]);
        // A locked box carries no text, so the department is taken from the entry itself.
        const QString dept = f[2].state == AuxField::ReadOnly ? entry.cdept_id : f[2].text;
        // With a department given, the person must belong to it; with an empty one the search is
        // over all departments.
        const QString found = env_.FindGr(t, deptEmpty ? QString() : dept);
        if (found.isEmpty())
          return fail(3,
                      deptEmpty ? QStringLiteral("输入的姓名不合法!") : QStringLiteral("该人不属于此部门!"));
        // Box 2 was already passed in this loop, so its text is set directly from the person
        // found.
        if (deptEmpty) f[2].text = env_.NameOf(QStringLiteral("persondept"), found);
        t = found;
        break;
      }
      case 4: {
        if (t.isEmpty()) return fail(4, QStringLiteral("项目不能为空"));
        const QString found = env_.FindXm(km.ItemClass, t);
        if (found.isEmpty()) return fail(4, QStringLiteral("项目不合法"));
        // Items of class "ch" are looked up in Inventory, and their stop date is held against the
        // voucher date.
        if (km.ItemClass == QLatin1String("ch") &&
            !stops.StopDateValid(found, QStringLiteral("dEDate"), QStringLiteral("cInvCode"),
                                 QStringLiteral("Inventory"), voucherDate))
          return fail(4, QStringLiteral("制单日期应小于存货停用日期"));
        if (IsNumericClass(km.ItemClass) && env_.XmSettled(km.ItemClass, found))
          return fail(4, QStringLiteral("项目已结算"));
        t = found;
        break;
      }
      case 5:
      case 6: {
        const bool cus = i == 5;
        // For vouchers in the two outside modes the entry's own flag decides. Otherwise an empty
        // box is accepted only when the option for this partner kind is off and OthCtlSubj is on:
        // CtlStlCust off with OthCtlSubj on lets the customer stay empty, any other pairing
        // demands one.
        const bool required = (task_.PzState == PzMode::OutsideQuery || task_.PzState == PzMode::OutsideFill)
                                  ? entry.bCusSupInput
                                  : !(!(cus ? o.CtlStlCust : o.CtlStlProvid) && o.OthCtlSubj);
        if (t.isEmpty()) {
          if (required)
            return fail(i, cus ? QStringLiteral("客户不能为空!") : QStringLiteral("供应商不能为空!"));
          break;
        }
        const QString found = cus ? env_.FindCus(t) : env_.FindVen(t);
        if (found.isEmpty())
          return fail(i, cus ? QStringLiteral("输入的客户不合法!") : QStringLiteral("输入的供应商不合法!"));
        const bool stopped =
            cus ? !stops.StopDateValid(found, QStringLiteral("dEndDate"), QStringLiteral("cCusCode"),
                                       QStringLiteral("Customer"), voucherDate)
                : !stops.StopDateValid(found, QStringLiteral("dEndDate"), QStringLiteral("cVenCode"),
                                       QStringLiteral("Vendor"), voucherDate);
        if (stopped)
          return fail(i, cus ? QStringLiteral("制单日期应小于客户停用日期")
                             : QStringLiteral("制单日期应小于供应商停用日期"));
        t = found;
        break;
      }
      case 7: {
        // The salesman is free text: a person who is found is stored by name, and an unknown entry
        // is kept as typed.
        const QString found = t.isEmpty() ? QString() : env_.FindGr(t, QString());
        if (!found.isEmpty()) t = env_.NameOf(QStringLiteral("person"), found);
        break;
      }
      case 8: {
        if (t.isEmpty()) break;
        auto rs = env_.Conn().OpenRecordset(
            QStringLiteral("SELECT bssend FROM SettleStyle WHERE cSSCode = ? ORDER BY cSSCode"),
            dbOpenSnapshot, {t});
        if (!env_.IsValidJsfs(t) || rs->Eof()) return fail(8, QStringLiteral("输入的结算方式号不对!"));
        if (rs->Int(QStringLiteral("bssend")) == 0) return fail(8, QStringLiteral("结算方式非末级!"));
        break;
      }
      case 10:
        if (t.isEmpty()) break;
        if (!basPubV::CheckDate(t)) return fail(10, QStringLiteral("非法日期！"));
        // An occurrence date equal to the voucher date is accepted.
        if (basPubV::StrToDate(t) > voucherDate) return fail(10, QStringLiteral("发生日期不能大于制单日期!"));
        break;
      default:
        // Box 9 also lands in this default branch, but has no rule and is only trimmed. Boxes 11
        // to 20 map to user-defined items 1 to 10.
        if (i > 10) {
          QString type, caption;
          int length = 0;
          env_.DefineInfo(i - 10, type, length, caption);
          double v = 0;
          if (type == QStringLiteral("文本") && basPubV::GetByteLen(t) > length) {
            return fail(i, QStringLiteral("字符型自由项超过设置长度[") + QString::number(length) +
                               QStringLiteral("]"));
          } else if (type == QStringLiteral("日期") && !t.isEmpty() && !basPubV::CheckDate(t)) {
            return fail(i, QStringLiteral("日期型自由项日期值不合法"));
          } else if (type == QStringLiteral("整型") && !t.isEmpty()) {
            if (!Numeric(t, &v)) return fail(i, QStringLiteral("整型自由项必须为数值"));
            if (v < -2147483648.0 || v > 2147483647.0)
              return fail(i, QStringLiteral("整型自由项数值范围必须在[-2147483648,2147483647]"));
          } else if (type == QStringLiteral("数字") && !t.isEmpty() && !Numeric(t)) {
            return fail(i, QStringLiteral("实型自由项必须为数值"));
          }
        }
        break;
    }
    // Stored box by box, so after a refusal the earlier boxes already hold their codes although
    // the entry is untouched.
    f[i].text = t;
  }
  return true;
}

void AuxConfirm::writeBack(const AuxFields& f, const VoucherAccount& km, VoucherEntry& e, int moneyDecimals) {
  // A ReadOnly box matches neither test, which leaves the target as it was.
  auto apply = [&f](int i, QString& target) {
    if (f[i].state == AuxField::NotKept) target.clear();
    if (f[i].state == AuxField::Value) target = f[i].text;
  };
  apply(2, e.cdept_id);
  apply(3, e.cperson_id);
  apply(4, e.citem_id);
  // The item class follows the item's box: cleared with it, set from the account with it,
  // untouched when it is locked.
  if (f[4].state == AuxField::NotKept) e.citem_class.clear();
  if (f[4].state == AuxField::Value) e.citem_class = km.ItemClass;
  apply(5, e.ccus_id);
  apply(6, e.csup_id);
  apply(7, e.cname);
  apply(8, e.csettle);
  apply(9, e.cn_id);
  if (f[10].state == AuxField::NotKept) e.dt_date = QDate();
  if (f[10].state == AuxField::Value) e.dt_date = basPubV::StrToDate(f[10].text);
  for (int k = 1; k <= 10; ++k) {
    // Item k sits in box 10 + k but in cDefine[k - 1]: item 1 is box 11 and cDefine[0].
    const AuxField& d = f[10 + k];
    if (d.state == AuxField::NotKept) e.cDefine[k - 1] = QVariant();
    if (d.state != AuxField::Value) continue;
    QString type, caption;
    int length = 0;
    env_.DefineInfo(k, type, length, caption);
    // An empty box becomes an invalid QVariant, so no empty string or 0 is stored in its place.
    if (d.text.isEmpty()) {
      e.cDefine[k - 1] = QVariant();
    } else if (type == QStringLiteral("日期")) {
      e.cDefine[k - 1] = basPubV::StrToDate(d.text);
    } else if (type == QStringLiteral("整型")) {
      e.cDefine[k - 1] = d.text.toInt();
    } else if (type == QStringLiteral("数字")) {
      e.cDefine[k - 1] = d.text.toDouble();
    } else {
      e.cDefine[k - 1] = d.text;
    }
  }

  // Quantity and amounts from quantity x unit price.
  const int qd = env_.Options().QuanDecDgt;
  // Rounds half away from zero at qd decimals: with qd 2, 3.14159 becomes 314.159, then 314, then
  // 3.14.
  auto roundQ = [qd](double q) { return std::round(q * std::pow(10.0, qd)) / std::pow(10.0, qd); };
  priceText_.clear();
  const AuxField& q = f[0];
  const AuxField& p = f[1];
  if (q.state == AuxField::NotKept) {
    e.nd_s = e.nc_s = 0;
  } else if (q.state == AuxField::Value && p.state == AuxField::Value) {
    // A plain isEmpty is enough because check has trimmed both texts.
    const bool qEmpty = q.text.isEmpty(), pEmpty = p.text.isEmpty();
    const double Q = Number(q), P = Number(p);
    // An entry with both amounts still zero counts as debit; only one with a credit amount and no
    // debit amount goes to the credit side.
    const bool debit = !e.md.IsZero() || e.mc.IsZero();
    // The checks refused a product out of range; FitsDouble keeps a figure
    // that slipped past them from becoming an amount.
    if (!qEmpty && !pEmpty && Q * P != 0 && Money::FitsDouble(Q * P)) {
      // Quantity 3 at price 2.5 puts 7.50 on the chosen side, replacing the amount that stood
      // there.
      const Money a = Money::FromDouble(Q * P, 2).Round(moneyDecimals);
      (debit ? e.nd_s : e.nc_s) = roundQ(Q);
      (debit ? e.md : e.mc) = a;
      priceText_ = p.text;
    } else if (!qEmpty && pEmpty && Q != 0) {
      // The amount stays and only the displayed price is derived: 100.00 with quantity 8 shows
      // "12.50". The quantity goes to the side that holds the amount, and the other side's is
      // zeroed.
      const bool credit = !e.mc.IsZero();
      (credit ? e.nc_s : e.nd_s) = roundQ(Q);
      (credit ? e.nd_s : e.nc_s) = 0;
      priceText_ = QString::number((credit ? e.mc : e.md).ToDouble() / Q, 'f', 2);
    } else if (qEmpty && !pEmpty && P != 0) {
      // The quantity is derived from the amount: 100.00 at price 12.5 gives 8.
      const bool credit = !e.mc.IsZero();
      (credit ? e.nc_s : e.nd_s) = roundQ((credit ? e.mc : e.md).ToDouble() / P);
      (credit ? e.nd_s : e.nc_s) = 0;
      priceText_ = p.text;
    } else if (qEmpty && pEmpty) {
      e.nd_s = e.nc_s = 0;
    }
  }
  // Both sides are rounded even when quantity and price changed nothing.
  e.md = e.md.Round(moneyDecimals);
  e.mc = e.mc.Round(moneyDecimals);
}

bool AuxConfirm::Confirm(AuxFields& fields, const VoucherAccount& km, const QString& billDate,
                         VoucherEntry& entry, int moneyDecimals) {
  failed_ = -1;
  try {
    if (!check(fields, km, billDate, entry)) return false;
  } catch (const DbError& e) {
    // A database error during the checks has no box of its own and is reported on box 0.
    return fail(0, e.Text());
  }
  writeBack(fields, km, entry, moneyDecimals);
  return true;
}
