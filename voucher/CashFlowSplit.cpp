// Cash-flow split rules and the split dialog's checks.
#include "voucher/CashFlowSplit.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/AmountText.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherMessages.h"

namespace {
using Icon = VoucherMessages::Icon;
const QString kFunction = QStringLiteral("GL0077");
// Item class of the cash-flow items. The existence test, FindXm and NameOf all have to use the
// same class, or a code accepted by one would be unknown to the next.
const QString kClass = QStringLiteral("98");
}  // namespace

CashFlowSplit::CashFlowSplit(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

bool CashFlowSplit::AskCashFlow(const Voucher& v, int inid, VoucherLogin& login,
                                const std::function<bool()>& openDialog) {
  const VoucherEntry* entry = nullptr;
  for (const VoucherEntry& e : v.entries)
    if (e.inid == inid) entry = &e;
  // An entry number the voucher does not hold passes, as there is nothing to split.
  if (!entry) return true;
  DbConnection& conn = env_.Conn();
  // The column is looked for first because the query below would fail on a code table without it.
  // Such a ledger asks for no split.
  if (!conn.ColumnExists(QStringLiteral("code"), QStringLiteral("bcashitem"))) return true;
  const QVariant flag =
      conn.Scalar(QStringLiteral("SELECT bcashitem FROM code WHERE ccode = ?"), {entry->ccode});
  if (flag.isNull() || flag.toInt() == 0) return true;
  // Without any item in the class the dialog could accept no row, so the entry is refused before
  // it opens.
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM fitem WHERE citem_class = ?"), {kClass})) {
    msg_.Show(QStringLiteral("现金流量项目大类没有预制，请你预制！"), Icon::Information);
    return false;
  }
  // An existing split passes here whatever its total; comparing that total with the amount is left
  // to CheckCashSum.
  for (const CashSplit& c : v.cash)
    if (c.inid == inid) return true;
  QString refusal;
  if (!login.TaskRequest(kFunction, true, &refusal)) return true;  // no right: no split asked
  const bool saved = openDialog();
  // The lock is held while the dialog is open and given back whether or not a split was stored.
  // Any new way out after the grant must release it as well.
  login.TaskRequest(kFunction, false, nullptr);
  return saved;
}

bool CashFlowSplit::CheckCashSum(const Voucher& v, int inid, Money amount, bool debitSide) {
  if (amount.IsZero()) return true;
  bool any = false;
  Money sum;
  for (const CashSplit& c : v.cash) {
    if (c.inid != inid) continue;
    any = true;
    sum += c.Je;
  }
  // An entry without rows passes, since AskCashFlow decides whether a split is needed. Both sides
  // are rounded to cents first, so 99.996 matches 100.00.
  if (!any || sum.Round(2) == amount.Round(2)) return true;
  msg_.Show(debitSide ? QStringLiteral("现金流量总金额与录入的借方金额不等,请重新输入现金流量")
                      : QStringLiteral("现金流量总金额与录入的贷方金额不等,请重新输入现金流量"),
            Icon::Information);
  return false;
}

QList<CashFlowRow> CashFlowSplit::Load(const Voucher& v, int inid) const {
  QList<CashFlowRow> rows;
  for (const CashSplit& c : v.cash) {
    if (c.inid != inid) continue;
    rows.append({c.cCashItem, env_.NameOf(QStringLiteral("item"), c.cCashItem, kClass), c.Je});
  }
  return rows;
}

bool CashFlowSplit::CheckItem(QString& code, QString& name) {
  const QString text = code.trimmed();
  if (text.isEmpty()) {
    msg_.Show(QStringLiteral("现金流量项目不能为空"));
    return false;
  }
  const QString found = env_.FindXm(kClass, text);
  if (found.isEmpty()) {
    msg_.Show(QStringLiteral("项目非法"), Icon::Error, QStringLiteral("警告"));
    return false;
  }
  // The typed text is replaced by the code FindXm answers, so the row carries a code the class
  // knows. On a refusal both arguments stay as they were.
  code = found;
  name = env_.NameOf(QStringLiteral("item"), found, kClass);
  return true;
}

QString CashFlowSplit::ItemName(const QString& code) const {
  const QString text = code.trimmed();
  if (text.isEmpty()) return {};
  const QString found = env_.FindXm(kClass, text);
  // Same lookup as CheckItem, but it shows no message and leaves the code cell alone.
  return found.isEmpty() ? QString() : env_.NameOf(QStringLiteral("item"), found, kClass);
}

bool CashFlowSplit::CheckAmount(QString& text) {
  bool ok = false;
  const Money m = Money::Parse(text.trimmed(), &ok);
  // Text that is no number is refused with the same message as a zero.
  if (!ok || m.IsZero()) {
    msg_.Show(QStringLiteral("金额不能为零！"));
    return false;
  }
  text = m.Format(2, true);
  return true;
}

bool CashFlowSplit::Save(Voucher& v, int inid, const QList<CashFlowRow>& rows, Money entryAmount) {
  Money sum;
  for (const CashFlowRow& r : rows) sum += r.amount;
  // Tested before v is touched, so a refusal leaves the old split whole. The totals must match
  // exactly here, without the rounding of CheckCashSum.
  if (!rows.isEmpty() && sum != entryAmount) {
    msg_.Show(QStringLiteral("现金流量总金额不正确，不能保存！"), Icon::Information);
    return false;
  }
  // The list is rebuilt: rows of other entries keep their order and this entry's new rows follow
  // them, so saving twice does not double the split.
  QList<CashSplit> kept;
  for (const CashSplit& c : v.cash)
    if (c.inid != inid) kept << c;
  for (const CashFlowRow& r : rows) kept.append({inid, r.code, r.amount});
  v.cash = kept;
  // Only the two states that merely show a voucher turn into Changed; any other edit state is
  // kept.
  if (task_.EditState == EditMode::Shown || task_.EditState == EditMode::OutsideShown) task_.EditState = EditMode::Changed;
  return true;
}
