// The kinds with a trial or overview table; see TransferGenKinds.h.
#include "periodend/ui/TransferGenKinds.h"

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferGenCost.h"
#include "periodend/TransferGenSellPrice.h"
#include "periodend/ui/basZZUi.h"
#include "periodend/ui/frmHDSYzxssb.h"
#include "periodend/ui/frmSJXSCBJZss.h"
#include "periodend/ui/frmXSJZdy1.h"

namespace TransferGenKinds {

namespace {

// Runs `body`; a database failure is logged and shown, never lost.
template <typename Body>
void Guarded(QWidget* parent, Body body) {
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
    if (!ov) return;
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
    const QString digest = TransferGen::CostDigest(startText, endText, start == end, run->method);
    frmSJXSCBJZss table(env, std::move(*run), digest, handOver, parent);
    table.exec();
  });
}

}  // namespace TransferGenKinds
