// The kinds with a trial or overview table; see TransferGenKinds.h.
#include "periodend/ui/TransferGenKinds.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferGen.h"
#include "periodend/TransferGenCorresponding.h"
#include "periodend/TransferGenCost.h"
#include "periodend/TransferGenSellPrice.h"
#include "periodend/ui/basZZUi.h"
#include "periodend/ui/frmHDSYzxssb.h"
#include "periodend/ui/frmSJXSCBJZss.h"
#include "periodend/ui/frmXSJZdy1.h"
#include "periodend/ui/frmZZSC.h"
#include "periodend/ui/frmZZSCKinds.h"

namespace TransferGenKinds {

namespace {

// Runs `body`; a database failure is logged and shown, never lost.
template <typename Body>
void Guarded(QWidget* parent, Body body) {
  // Local objects of the body, such as a trial window, are destroyed before the message appears.
  // The caller then continues after Guarded, so code placed there runs after a failure too.
  // Exceptions other than DbError pass through.
  try {
    body();
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), parent);
  }
}

}  // namespace

void RunExchange(LedgerEnv& env, QWidget* parent, int month, const TransferGen::ExchList& list,
                 const std::vector<TransferGen::ExchListRow>& marked, const TransferTrial::HandOver& handOver) {
  Guarded(parent, [&] {
    WidgetReporter reporter(parent);
    std::vector<TransferGen::ExchTrialRow> rows = TransferGen::ExchangeTrial(env, reporter, month, list, marked);
    // No trial rows, no window. Otherwise the rows are moved into the window and must not be used
    // here afterwards.
    if (rows.empty()) return;
    frmHDSYzxssb table(env, list.entryCode, std::move(rows), handOver, parent);
    table.exec();
  });
}

void RunCostOfSales(LedgerEnv& env, QWidget* parent, int start, int end, const QString& startText,
                    const QString& endText, const TransferTrial::HandOver& handOver) {
  Guarded(parent, [&] {
    WidgetReporter reporter(parent);
    std::optional<TransferGen::CostOverview> ov =
        TransferGen::CostOfSalesRun(env, reporter, start, end, TransferGen::CostOfSalesList(env));
    // Without an overview the run ends here and no window opens.
    if (!ov) return;
    // The month texts serve only the digest; start == end tells CostDigest that the range is a
    // single month.
    frmXSJZdy1 table(env, std::move(*ov), TransferGen::CostDigest(startText, endText, start == end), handOver,
                     parent);
    table.exec();
  });
}

void RunSellPrice(LedgerEnv& env, QWidget* parent, int start, int end, const QString& startText,
                  const QString& endText, const TransferTrial::HandOver& handOver) {
  Guarded(parent, [&] {
    WidgetReporter reporter(parent);
    std::optional<TransferGen::SellPriceRun> run = TransferGen::SellPriceRunFor(env, reporter, start, end);
    if (!run) return;
    // Built in a statement of its own because it reads run->method. Inside the constructor call
    // below, the order of evaluation would not be fixed and the run might already have been moved
    // from.
    const QString digest = TransferGen::CostDigest(startText, endText, start == end, run->method);
    frmSJXSCBJZss table(env, std::move(*run), digest, handOver, parent);
    table.exec();
  });
}

// For example, 3 gives "3月".
QString MonthText(int month) { return QString::number(month) + QStringLiteral("月"); }

namespace {

QString Cell(frmZZSC& w, int row, int col) {
  // item() is null for a cell that was never set; it then reads as "".
  const QTableWidgetItem* item = w.scGrid()->item(row, col);
  return item ? item->text() : QString();
}

TransferTrial::HandOver HandOverFrom(frmZZSC& w, const QString& funcId) {
  // The window is captured by reference and must outlive the closure; it does so here because the
  // trial windows run modally inside the generate call. The function id is copied.
  return [&w, funcId](VouchTemp& table) { ZZSCKinds::HandOver(w, table, funcId); };
}

// ---- corresponding ----------------------------------------------------------------

enum CorrCol { kCorrId = 0, kCorrMark = 10 };

void corrList(frmZZSC& w) {
  // Headings, widths and the cells of AddRow below correspond by position, 25 of each, so a column
  // must be added to all three. The columns from person_id on have width 0 and hold the auxiliary
  // ids of the outgoing side, then those of the incoming side.
  w.SetupGrid(QStringLiteral("编号|凭证类别|摘要|转出科目编码|转出科目名称|转出辅助项|转入科目编码|转入科目名称|转入辅助项|"
                             "附单据数|是否结转|系数|person_id|cus_id|sup_id|dept_id|item_class|item_id|personid|cusid|"
                             "supid|deptid|itemclass|itemid|IS_1")
                  .split(QLatin1Char('|')),
              {800, 500, 1650, 1650, 1650, 1650, 1650, 1650, 1650, 0, 500, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
              kCorrMark);
  w.FillMonths(QStringLiteral("结转月份"), false);
  Guarded(&w, [&w] {
    for (const TransferGen::CorrListRow& r : TransferGen::CorrespondingList(w.Env())) {
      const TransferDef::CorrLine& o = r.outItems;
      const TransferDef::CorrLine& n = r.inItems;
      // The empty text at position 10 is the mark column, so each row starts unmarked.
      w.AddRow({r.tranId, r.sign, r.digest, r.outCode, r.outName, r.outAux, r.inCode, r.inName, r.inAux,
                QString::number(r.idoc), QString(), r.coefficient, o.person, o.cus, o.sup, o.dept, o.itemClass,
                o.item, n.person, n.cus, n.sup, n.dept, n.itemClass, n.item,
                r.sharesAddUp ? QStringLiteral("1") : QStringLiteral("0")});
    }
  });
  // Outside Guarded, so the list is also finished when reading broke off, with the rows added
  // until then.
  w.FinishList();
}

void corrGenerate(frmZZSC& w) {
  // Only the ids come from the grid. The definitions are read again below and picked by id, so
  // several marked rows with one id count once.
  QSet<QString> marked;
  for (int row : w.MarkedRows()) marked.insert(Cell(w, row, kCorrId));
  Guarded(&w, [&] {
    WidgetReporter reporter(&w);
    VouchTemp table(w.Env());
    // This kind writes its vouchers directly, without a trial window, and the table is handed over
    // only if writing returned true.
    if (TransferGen::WriteCorresponding(w.Env(), reporter, w.Month(), TransferGen::CorrespondingList(w.Env()), marked,
                                        table))
      ZZSCKinds::HandOver(w, table, TransferGen::kCorrespondingId);
  });
}

// ---- exchange gain and loss ------------------------------------------------------------

enum ExchCol { kExchCode = 0, kExchCurrency = 2, kExchMark = 3 };

void exchList(frmZZSC& w) {
  // The columns after the mark have width 0; they hold the auxiliary settings and the account
  // type.
  w.SetupGrid(QStringLiteral("科目编码|科目名称|币种|是否结转|个人|客户|供应商|部门|项目|科目类型").split(QLatin1Char('|')),
              {1500, 2000, 700, 1000, 0, 0, 0, 0, 0, 0}, kExchMark);
  w.FillMonths(QStringLiteral("结转月份"), false);
  w.lblWB()->setText(QStringLiteral("外币币种"));
  w.lblWB()->show();
  w.cboWB()->show();
  // Has to be added before the currencies, because the filter takes index 0 to mean every row.
  w.cboWB()->addItem(QStringLiteral("全部"));
  // Another currency than 全部 keeps the rows of that currency.
  w.SetFilter([&w](int index) {
    const QString currency = w.cboWB()->itemText(index);
    // Index and currency are captured by value, so the test for each row does not go back to the
    // combo box.
    w.ShowRows([&w, index, currency](int row) { return index == 0 || currency.contains(Cell(w, row, kExchCurrency)); });
  });
  Guarded(&w, [&w] {
    auto rs = w.Env().Conn().OpenRecordset(QStringLiteral("SELECT cexch_name FROM foreigncurrency ORDER BY cexch_name"));
    for (; !rs->Eof(); rs->MoveNext()) w.cboWB()->addItem(rs->Text(QStringLiteral("cexch_name")));
    const auto yes = [](bool b) { return b ? QStringLiteral("是") : QStringLiteral("否"); };
    for (const TransferGen::ExchListRow& r : TransferGen::ExchangeList(w.Env()).rows) {
      w.AddRow({r.code, r.name, r.currency, QString(), yes(r.person), yes(r.cus), yes(r.sup), yes(r.dept), r.itemClass,
                yes(r.debit)});
    }
  });
  // Also reached after a database failure, so the list starts on 全部 either way.
  w.cboWB()->setCurrentIndex(0);
  w.FinishList();
}

void exchGenerate(frmZZSC& w) {
  // Rows are picked by account code alone. The list is read again below because the trial needs
  // the whole of it, including its entry code, besides the marked rows.
  QStringList codes;
  for (int row : w.MarkedRows()) codes << Cell(w, row, kExchCode);
  Guarded(&w, [&] {
    const TransferGen::ExchList list = TransferGen::ExchangeList(w.Env());
    std::vector<TransferGen::ExchListRow> marked;
    for (const TransferGen::ExchListRow& r : list.rows)
      if (codes.contains(r.code)) marked.push_back(r);
    RunExchange(w.Env(), &w, w.Month(), list, marked, HandOverFrom(w, TransferGen::kExchangeId));
  });
}

// ---- the two cost-of-sales kinds ------------------------------------------------------------

void rangeMonths(frmZZSC& w) {
  // For these two kinds Combo1 holds the start month and cboWB, which the exchange kind fills with
  // currencies, the end month.
  w.FillMonths(QStringLiteral("开始月份"), true);
  w.lblWB()->setText(QStringLiteral("结束月份"));
  w.lblWB()->show();
  w.cboWB()->show();
  // These kinds have no mark column, so there is nothing to select: generation covers the whole
  // list.
  w.cmdSelect()->hide();
  w.cmdUnSelect()->hide();
  // A start month after the end month moves the end month along (wired
  // once per window).
  if (w.property("rangeWired").toBool()) return;
  // The property stays with the window, so listing either kind again does not connect a second
  // handler.
  w.setProperty("rangeWired", true);
  QObject::connect(w.Combo1(), &QComboBox::currentIndexChanged, &w, [&w](int index) {
    // The connection outlives a change of kind. Without this test, a new month under the exchange
    // kind would move the currency choice in cboWB.
    if (w.ChosenKind() != frmZZSC::kCostOfSales && w.ChosenKind() != frmZZSC::kSellingPrice) return;
    // With start index 4 and end index 2 the end moves to 4; an end already at or after the start
    // stays. The count test keeps the index within the list.
    if (index > w.cboWB()->currentIndex() && index < w.cboWB()->count()) w.cboWB()->setCurrentIndex(index);
  });
}

void costList(frmZZSC& w) {
  // The -1 stands in place of a mark column.
  w.SetupGrid(QStringLiteral("成本科目编码|成本科目名称|单位|币种|部门核算|项目核算").split(QLatin1Char('|')),
              {1500, 2000, 800, 800, 0, 0}, -1);
  rangeMonths(w);
  Guarded(&w, [&w] {
    const auto yes = [](bool b) { return b ? QStringLiteral("是") : QStringLiteral("否"); };
    for (const TransferGen::CostListRow& r : TransferGen::CostOfSalesList(w.Env()).rows)
      w.AddRow({r.code, r.name, r.unit, r.currency, yes(r.dept), yes(r.item)});
  });
  w.FinishList();
}

void costGenerate(frmZZSC& w) {
  // Takes only the two months from the window; RunCostOfSales reads the account list again itself.
  RunCostOfSales(w.Env(), &w, w.Month(), w.EndMonth(), MonthText(w.Month()), MonthText(w.EndMonth()),
                 HandOverFrom(w, TransferGen::kCostOfSalesId));
}

void sellList(frmZZSC& w) {
  w.SetupGrid({QStringLiteral("成本科目编码"), QStringLiteral("成本科目名称"), QStringLiteral("计量单位")},
              {1500, 2000, 1000}, -1);
  rangeMonths(w);
  Guarded(&w, [&w] {
    // Cells follow the three headings above: code, name, unit.
    for (const TransferGen::SellPriceListRow& r : TransferGen::SellPriceList(w.Env())) w.AddRow({r.code, r.name, r.unit});
  });
  w.FinishList();
}

void sellGenerate(frmZZSC& w) {
  // Hands over under the same function id as the cost-of-sales kind, not one of its own.
  RunSellPrice(w.Env(), &w, w.Month(), w.EndMonth(), MonthText(w.Month()), MonthText(w.EndMonth()),
               HandOverFrom(w, TransferGen::kCostOfSalesId));
}

}  // namespace

void Install() {
  // Each kind is a pair, first the function that fills the list, then the one that generates.
  // Swapping them would still compile, as both take just the window. They are local to this
  // namespace and reached only through this registration.
  frmZZSC::RegisterKind(frmZZSC::kCorresponding, {&corrList, &corrGenerate});
  frmZZSC::RegisterKind(frmZZSC::kExchange, {&exchList, &exchGenerate});
  frmZZSC::RegisterKind(frmZZSC::kCostOfSales, {&costList, &costGenerate});
  frmZZSC::RegisterKind(frmZZSC::kSellingPrice, {&sellList, &sellGenerate});
}

}  // namespace TransferGenKinds
