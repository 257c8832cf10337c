// Helpers of the amount cells: F2 on the rate cell offers the rates recorded
// for the line's currency, F9 writes the calculator's result into the amount
// cell under the cursor, and "-" in an amount cell turns the quantity's sign.
#include <QApplication>

#include "outside/DbConnection.h"
#include "outside/RefLists.h"
#include "outside/ui/CalculatorPad.h"
#include "outside/ui/RefListDialog.h"
#include "voucher/BillCells.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"
#include "voucher/ui/FrmPzCells.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

bool frmPz::pickRate(int line, QString& value) {
  const int row = bill_->TopRow() + line;
  // An outside system's entry may forbid its values to change.
  if (OtherSystem(task_.PzState) && row <= static_cast<int>(lines_.size()) && !lines_[row - 1].bvalueedit &&
      row != newRow_)
    return false;
  const QString currency = bill_->CurrencyText(line).trimmed();
  std::vector<RefLists::Rate> rates;
  try {
    rates = RefLists::Rates(env_.Conn(), currency);
  } catch (const DbError& e) {
    msg_.Show(e.Text(), VoucherMessages::Icon::Error, QStringLiteral("凭证"));
    return false;
  }
  RefListDialog dlg(this);
  dlg.setWindowTitle(QStringLiteral("汇率参照"));
  dlg.SetColumns(
      {QStringLiteral("币种"), QStringLiteral("期间"), QStringLiteral("日期"), QStringLiteral("汇率")});
  std::vector<QStringList> cells;
  // Opens on the rate in force for the voucher: the day rate on or before its
  // date, else the fixed rate of its period.
  const QDate date = basPubV::StrToDate(v_.head.dbill_date);
  int start = -1;
  int fixedStart = -1;
  for (int i = 0; i < static_cast<int>(rates.size()); ++i) {
    const RefLists::Rate& r = rates[i];
    cells.push_back(
        {currency, QString::number(r.period), basPubV::DateToStr(r.date), QString::number(r.rate, 'g', 15)});
    if (r.date.isValid() && r.date <= date) start = i;
    if (!r.date.isValid() && r.period == v_.head.iperiod) fixedStart = i;
  }
  dlg.SetRows(cells);
  const bool fixed = env_.Options().XchgRateStl;
  dlg.SetCurrentRow(fixed && fixedStart >= 0 ? fixedStart : start >= 0 ? start : fixedStart);
  dlg.exec();
  activateWindow();
  const int chosen = dlg.ChosenRow();
  if (chosen < 0) return false;
  value = QString::number(rates[chosen].rate, 'g', 15);
  return true;
}

void frmPz::ShowCalculator() {
  CalculatorPad pad;
  pad.Left = width() / 6;
  pad.Top = bill_->y();
  const int line = bill_->Line();
  const int col = bill_->Col();
  const PzMode ps = task_.PzState;
  const bool amountCell = line >= 0 && col >= PZBill::ColForeign && col <= PZBill::ColCredit &&
                          (ps == PzMode::Fill || ps == PzMode::Transfer || ps == PzMode::OutsideQuery || ps == PzMode::OutsideFill) && !bill_->BodyLocked();
  if (!amountCell) {
    pad.Show(this);
    return;
  }
  switch (col) {
    case PZBill::ColForeign:
      pad.Value = bill_->ForeignAmount(line).ToDouble();
      break;
    case PZBill::ColRate:
      pad.Value = FrmPzCells::CellNumber(bill_->RateText(line));
      break;
    case PZBill::ColDebit:
      pad.Value = bill_->DebitAmount(line).ToDouble();
      break;
    default:
      pad.Value = bill_->CreditAmount(line).ToDouble();
      break;
  }
  const double start = pad.Value;
  const double x = pad.Show(this);
  activateWindow();
  if (x == start) return;
  if (!Money::FitsDouble(x)) {
    msg_.Show(QStringLiteral("数据溢出，请重输"), VoucherMessages::Icon::Warning, QStringLiteral("凭证"));
    return;
  }
  // The result changes the voucher as a typed value would.
  if (!task_.Editing()) {
    int ok = -1;
    onBeforeEdit(ok);
    if (ok == 0 || !task_.Editing()) return;
  }
  const Money amount = Money::FromDouble(x, 4);
  VoucherEntry& e = entryAt(bill_->TopRow() + line);
  FrmPzCells::Filling hold(*bill_);
  switch (col) {
    case PZBill::ColForeign:
      bill_->SetForeignAmount(line, amount);
      break;
    case PZBill::ColRate:
      bill_->SetRateText(line, x == 0 ? QString() : QString::number(x, 'g', 15));
      break;
    case PZBill::ColDebit:
      bill_->SetDebitAmount(line, amount);
      if (x != 0) {
        // The foreign amount and quantity go to the side of the amount.
        if (!e.mc_f.IsZero()) e.md_f = e.mc_f;
        if (e.nc_s != 0) e.nd_s = e.nc_s;
        e.mc_f = Money();
        e.nc_s = 0;
      }
      break;
    default:
      bill_->SetCreditAmount(line, amount);
      if (x != 0) {
        if (!e.md_f.IsZero()) e.mc_f = e.md_f;
        if (e.nd_s != 0) e.nc_s = e.nd_s;
        e.md_f = Money();
        e.nd_s = 0;
      }
      break;
  }
}

void frmPz::minusKey(int line, int col) {
  // Only where the voucher lets its values be edited as the source allows.
  const PzMode ps = task_.PzState;
  if ((ps != PzMode::Fill && ps != PzMode::OutsideFill) || !v_.head.bvouchedit || bill_->BodyLocked()) return;
  VoucherEntry& e = entryAt(bill_->TopRow() + line);
  BillCells::EntryFigures f;
  f.debit = bill_->DebitAmount(line);
  f.credit = bill_->CreditAmount(line);
  f.nd_s = e.nd_s;
  f.nc_s = e.nc_s;
  f.quantity = FrmPzCells::CellNumber(bill_->AuxText(2));
  const auto side = col == PZBill::ColDebit ? BillCells::Side::Debit : BillCells::Side::Credit;
  if (!BillCells::MinusKey(f, side).changed) return;
  e.nd_s = f.nd_s;
  e.nc_s = f.nc_s;
  if (f.quantity != 0) {
    FrmPzCells::Filling hold(*bill_);
    bill_->SetAuxText(2, BillCells::QuantityText(f.quantity, env_.Options().QuanDecDgt).trimmed());
  }
}
