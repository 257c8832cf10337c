// Boxes, opening texts and the foreign-currency confirmation of the
// auxiliary-item dialog.
#include "voucher/AuxInput.h"

#include <algorithm>
#include <cmath>

#include "outside/DbConnection.h"
#include "outside/DbLike.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

namespace {
// Largest amount a Money holds, in yuan, with a margin for rounding.
constexpr double kMoneyLimit = 9.0e14;

double Number(const AuxField& f) {
  if (f.state != AuxField::Value) return 0;
  bool ok = false;
  const double v = f.text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}
QString DateText(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}
QString DefineText(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return DateText(v.toDate());
  return v.toString();
}
}  // namespace

AuxInput::AuxInput(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

AuxFlags AuxInput::ShownBoxes(const AuxAccount& a) {
  const VoucherAccount& k = a.km;
  AuxFlags s{};
  s[0] = s[1] = !a.Measure.isEmpty();
  s[2] = k.IsDept || k.IsPerson;
  s[3] = k.IsPerson;
  s[4] = !k.ItemClass.isEmpty();
  s[5] = k.IsCus;
  s[6] = k.IsSup;
  s[7] = k.IsCus || k.IsSup;
  s[8] = k.IsBankBook;
  s[9] = s[10] = k.IsPerson || k.IsCus || k.IsSup || k.IsBankBook;
  for (int i = 0; i < 10; ++i) s[11 + i] = a.UseDefine[i];
  return s;
}

AuxFlags AuxInput::ReadOnlyBoxes(const AuxAccount& a, const VoucherEntry& e) const {
  const VoucherAccount& k = a.km;
  AuxFlags ro{};
  auto lock = [&ro](std::initializer_list<int> boxes, bool locked) {
    for (int i : boxes) ro[i] = locked;
  };
  if (task_.PzState == PzMode::OutsideQuery || task_.PzState == PzMode::OutsideFill) {
    // An outside system's voucher: the entry's edit rights decide.
    if (k.IsDept) lock({2}, !e.bDeptedit);
    if (k.IsPerson) lock({2, 3, 9, 10}, !e.bPCSedit);
    if (k.IsCus) lock({5, 7, 9, 10}, !e.bPCSedit);
    if (k.IsSup) lock({6, 7, 9, 10}, !e.bPCSedit);
    if (!k.ItemClass.isEmpty()) lock({4}, !e.bItemedit);
    lock({0, 1}, !e.bvalueedit);
  } else {
    const VoucherOptions o = env_.Options();
    if (k.IsCus && k.CtrlSys == QLatin1String("AR") && !o.CtlStlCust && !o.OthCtlSubj)
      lock({5, 7, 9, 10}, true);
    if (k.IsSup && k.CtrlSys == QLatin1String("AP") && !o.CtlStlProvid && !o.OthCtlSubj)
      lock({6, 7, 9, 10}, true);
  }
  if (k.IsBankBook) lock({9, 10}, false);
  const AuxFlags shown = ShownBoxes(a);
  for (int i = 0; i < 21; ++i) ro[i] = ro[i] && shown[i];
  return ro;
}

AuxTexts AuxInput::LoadTexts(const AuxAccount& a, const VoucherEntry& e, bool reopened,
                             const VoucherEntry* above, const QDate& billDate) const {
  AuxTexts t;
  const int qd = env_.Options().QuanDecDgt;
  const double q = e.nd_s != 0 ? e.nd_s : e.nc_s;
  if (q != 0) {
    t[0] = BillCells::QuantityText(q, qd).trimmed();
    const bool foreign = !a.CurrencyName.isEmpty();
    const Money amount = foreign ? (e.md_f.IsZero() ? e.mc_f : e.md_f) : (e.md.IsZero() ? e.mc : e.md);
    const int pd = env_.Options().PriceDecDgt;
    t[1] = BillCells::PriceText(BillCells::PriceFrom(amount, q, pd), pd).trimmed();
  }
  // A new entry below another starts from that entry's objects and date.
  const VoucherEntry& src = (!reopened && above) ? *above : e;
  if (!src.cdept_id.isEmpty()) t[2] = env_.BmName(src.cdept_id);
  if (!src.cperson_id.isEmpty()) t[3] = env_.NameOf(QStringLiteral("person"), src.cperson_id);
  if (!src.citem_id.isEmpty()) t[4] = env_.NameOf(QStringLiteral("item"), src.citem_id, src.citem_class);
  if (!src.ccus_id.isEmpty()) t[5] = env_.NameOf(QStringLiteral("cus"), src.ccus_id);
  if (!src.csup_id.isEmpty()) t[6] = env_.NameOf(QStringLiteral("ven"), src.csup_id);
  t[7] = e.cname;
  t[8] = e.csettle;
  t[9] = e.cn_id;
  if (reopened)
    t[10] = DateText(e.dt_date);
  else
    t[10] = (above && above->dt_date.isValid()) ? DateText(above->dt_date) : DateText(billDate);
  for (int k = 0; k < 10; ++k) t[11 + k] = DefineText(e.cDefine[k]);
  const AuxFlags shown = ShownBoxes(a);
  for (int i = 0; i < 21; ++i)
    if (!shown[i]) t[i].clear();
  return t;
}

QString AuxInput::ContactPerson(bool customer, const QString& text) const {
  const QString code = customer ? env_.FindCus(text.trimmed()) : env_.FindVen(text.trimmed());
  if (code.isEmpty()) return {};
  const QString sql = customer ? QStringLiteral(
                                     "SELECT p.cPersonName FROM Customer c JOIN person p ON "
                                     "p.cPersonCode = c.ccuspperson WHERE c.cCusCode = ?")
                               : QStringLiteral(
                                     "SELECT p.cPersonName FROM Vendor v JOIN person p ON "
                                     "p.cPersonCode = v.cvenpperson WHERE v.cVenCode = ?");
  try {
    auto rs = env_.Conn().OpenRecordset(sql, dbOpenSnapshot, {code});
    return rs->Eof() ? QString() : rs->Text(QStringLiteral("cPersonName"));
  } catch (const DbError& e) {
    // The salesman stays empty for the operator to type, and the operator
    // learns why it was not filled.
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("读取业务员失败：") + e.Text(), VoucherMessages::Icon::Warning);
    return {};
  }
}

bool AuxInput::Confirm(AuxFields& fields, const AuxAccount& a, const BillCells::ExchRule& exch,
                       const QString& billDate, bool isNew, VoucherEntry& entry, int moneyDecimals) {
  failed_ = -1;
  priceText_.clear();
  VoucherEntry work = entry;
  AuxConfirm confirm(env_, msg_, task_);
  if (!confirm.Confirm(fields, a.km, billDate, work, moneyDecimals)) {
    failed_ = confirm.FailedIndex();
    return false;
  }
  if (!a.CurrencyName.isEmpty()) {
    // The home-currency write-back does not apply to foreign amounts: start
    // again from the entry's own figures.
    work.md = entry.md;
    work.mc = entry.mc;
    work.md_f = entry.md_f;
    work.mc_f = entry.mc_f;
    work.nd_s = entry.nd_s;
    work.nc_s = entry.nc_s;
    if (!foreignAmounts(fields, exch, isNew, work, moneyDecimals)) return false;
    work.md = work.md.Round(moneyDecimals);
    work.mc = work.mc.Round(moneyDecimals);
  } else {
    priceText_ = confirm.PriceText();
  }
  entry = work;
  return true;
}

bool AuxInput::foreignAmounts(const AuxFields& f, const BillCells::ExchRule& exch, bool isNew,
                              VoucherEntry& e, int moneyDecimals) {
  const AuxField& q = f[0];
  const AuxField& p = f[1];
  if (q.state == AuxField::NotKept) {
    e.nd_s = e.nc_s = 0;
    return true;
  }
  if (q.state != AuxField::Value || p.state != AuxField::Value) return true;
  const int qd = env_.Options().QuanDecDgt;
  const int pd = env_.Options().PriceDecDgt;
  const bool qEmpty = q.text.isEmpty(), pEmpty = p.text.isEmpty();
  const double Q = Number(q), P = Number(p);
  const bool debit = !e.md.IsZero() || e.mc.IsZero();
  if (!qEmpty && !pEmpty && Q * P != 0) {
    const double a = BillCells::RoundTo(Q * P, 2);
    const double rate = e.nfrat;
    const double h = exch.CalcByMul ? a * rate : (rate == 0 ? 0 : a / rate);
    if (!std::isfinite(a) || !std::isfinite(h) || std::fabs(a) >= kMoneyLimit ||
        std::fabs(h) >= kMoneyLimit) {
      failed_ = 1;
      msg_.Show(QStringLiteral("数据溢出，请重输"), VoucherMessages::Icon::Warning, QStringLiteral("凭证"));
      return false;
    }
    const Money A = Money::FromDouble(a, 2);
    const Money H = Money::FromDouble(h, 2);
    if (isNew) {
      (debit ? e.md : e.mc) = H.Round(moneyDecimals);
    } else {
      const Money held = e.md + e.mc;
      const Money diff = held > H ? held - H : H - held;
      if (diff > Money::FromDouble(std::fabs(exch.ErrLimit), 4)) {
        const QString sign = exch.CalcByMul ? QStringLiteral("*") : QStringLiteral("/");
        const QString text =
            QStringLiteral("[金额 - 外币") + sign + QStringLiteral("汇率]超出误差, 是否确认?") +
            QLatin1Char('\n') + QLatin1Char('[') + held.Format(2) + QStringLiteral(" - ") + A.Format(2) +
            sign + QString::number(rate, 'f', exch.RateDecDgt) + QLatin1Char(']') + QLatin1Char('\n') +
            QLatin1Char('\n') + QStringLiteral("(注：确认后可在需调整误差处按<F11>进行反算)");
        if (!msg_.Ask(text, QStringLiteral("误差提示"))) {
          failed_ = 1;
          return false;
        }
      }
    }
    (debit ? e.nd_s : e.nc_s) = BillCells::RoundTo(Q, qd);
    (debit ? e.md_f : e.mc_f) = A;
    priceText_ = BillCells::PriceText(P, pd).trimmed();
  } else if (!qEmpty && pEmpty && Q != 0) {
    const bool credit = !e.mc.IsZero();
    (credit ? e.nc_s : e.nd_s) = BillCells::RoundTo(Q, qd);
    (credit ? e.nd_s : e.nc_s) = 0;
    priceText_ = BillCells::PriceText(std::fabs((credit ? e.mc_f : e.md_f).ToDouble() / Q), pd).trimmed();
  } else if (qEmpty && !pEmpty && P != 0) {
    const bool credit = !e.mc_f.IsZero();
    (credit ? e.nc_s : e.nd_s) = BillCells::QuantityFrom(credit ? e.mc_f : e.md_f, P, qd);
    (credit ? e.nd_s : e.nc_s) = 0;
    priceText_ = BillCells::PriceText(P, pd).trimmed();
  } else if (qEmpty && pEmpty) {
    e.nd_s = e.nc_s = 0;
  }
  return true;
}

QStringList AuxInput::DefineValues(int k, const QString& typed) const {
  DbConnection& conn = env_.Conn();
  if (k < 1 || k > 10 || !conn.TableExists(QStringLiteral("UserDef")) ||
      !conn.TableExists(QStringLiteral("UserDefine")))
    return {};
  const QVariant id = conn.Scalar(QStringLiteral("SELECT cID FROM UserDef WHERE LOWER(cItem) = ?"),
                                  {QStringLiteral("cdefine%1").arg(k)});
  if (id.isNull()) return {};
  auto read = [&conn, &id](const QString& filter) {
    QString sql = QStringLiteral("SELECT cValue FROM UserDefine WHERE cID = ?");
    QVariantList params{id};
    // The typed text as it is: its '_' and '%' no wildcards, either case
    // alike on both engines.
    if (!filter.isEmpty()) {
      sql += QStringLiteral(" AND ") + DbLike::ContainsSql(QStringLiteral("cValue"), filter);
      params << DbLike::ContainsPattern(filter);
    }
    QStringList values;
    for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext())
      values << rs->Text(QStringLiteral("cValue"));
    return values;
  };
  const QString filter = typed.trimmed();
  QStringList values = read(filter);
  if (values.isEmpty() && !filter.isEmpty()) values = read(QString());
  return values;
}

QString AuxInput::CalculatorText(int box, double value) const {
  if (value == 0) return {};
  // Plain decimal text, never an exponent.
  QString text = QString::number(value, 'f', 10);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (box != 1) return text;
  text = text.left(10);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  const int decimals = std::max(0, env_.Options().PriceDecDgt);
  if (point >= 0 && text.size() - point - 1 > decimals)
    text = text.left(point + (decimals > 0 ? decimals + 1 : 0));
  return text;
}

std::vector<RefLists::Row> AuxInput::ProjectItems(const QString& itemClass) const {
  try {
    if (itemClass != QLatin1String("ch")) return RefLists::ProjectItems(env_.Conn(), itemClass);
    std::vector<RefLists::Row> rows;
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT cInvCode, cInvName FROM Inventory ORDER BY cInvCode"), dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext())
      rows.push_back({rs->Text(QStringLiteral("cInvCode")), rs->Text(QStringLiteral("cInvName")), {}});
    return rows;
  } catch (const DbError& e) {
    // An empty list, said, rather than one that looks like no items.
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("读取项目目录失败：") + e.Text(), VoucherMessages::Icon::Warning);
    return {};
  }
}
