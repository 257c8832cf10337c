// Transfer definitions through the table print control, as the posting
// windows print theirs.
#include "periodend/ui/TransferPrint.h"

#include <QHeaderView>
#include <QTableView>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "periodend/PeriodendLog.h"
#include "posting/ui/PostingPrint.h"
#include "printctl/MemoryPrintGrid.h"
#include "periodend/ui/basZZUi.h"

namespace TransferPrint {

QString FormatName(Kind kind) {
  switch (kind) {
    case kCustom:
      return QStringLiteral("GLZZdef");
    case kCorresponding:
      return QStringLiteral("GLZZDy");
    case kProfitLoss:
      return QStringLiteral("GLZZSy");
    case kCostOverview:
      return QStringLiteral("GLZZCb");
    case kExchangeTrial:
      return QStringLiteral("GLZZHd");
    case kSellPriceTrial:
      return QStringLiteral("GLZZSJCb");
  }
  return {};
}

namespace {

// The header work table of a kind.
QString HeaderBase(Kind kind) {
  switch (kind) {
    case kCustom:
      return QStringLiteral("ZdyTable");
    case kCorresponding:
      return QStringLiteral("DyjzTable");
    case kCostOverview:
      return QStringLiteral("XscbTable");
    case kExchangeTrial:
      return QStringLiteral("HdsyTable");
    case kProfitLoss:
      return QStringLiteral("QjsyTable");
    case kSellPriceTrial:
      return QStringLiteral("SjXscbTable");
  }
  return {};
}

}  // namespace

std::unique_ptr<MemoryPrintGrid> PrintGridOf(const QTableView& grid) {
  const QAbstractItemModel& m = *grid.model();
  auto out = std::make_unique<MemoryPrintGrid>(m.columnCount(), 1);
  QStringList captions;
  for (int c = 0; c < m.columnCount(); ++c) captions << m.headerData(c, Qt::Horizontal).toString();
  out->AddRow(captions);
  for (int r = 0; r < m.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < m.columnCount(); ++c) cells << m.index(r, c).data().toString();
    out->AddRow(cells);
  }
  for (int c = 0; c < m.columnCount(); ++c) {
    out->SetColWidth(c, grid.isColumnHidden(c) ? 0 : grid.columnWidth(c) * 15);
    out->SetColAlignment(c, 1);
  }
  out->SetFont(grid.font());
  return out;
}

void PrintZZ(LedgerEnv& env, const Document& doc, const QTableView& grid, int action, QWidget* parent) {
  const QString format = FormatName(doc.kind);
  try {
    if (action == 1) {
      PostingPrint::Setup(env, format);
      return;
    }
    std::unique_ptr<MemoryPrintGrid> body = PrintGridOf(grid);
    if (action == 4) {
      // Only the definitions are put out as data.
      if (grid.model()->rowCount() == 0 || (doc.kind != kCustom && doc.kind != kCorresponding)) return;
      QList<int> cols;
      QStringList names;
      QList<int> types, sizes;
      for (int c = 0; c < grid.model()->columnCount(); ++c) {
        if (grid.isColumnHidden(c)) continue;
        cols << c;
        names << body->TextMatrix(0, c);
        types << 10;
        sizes << 255;
      }
      std::unique_ptr<MemoryPrintGrid> out = PostingPrint::ColumnsOf(*body, cols);
      PostingPrint::DataOut(*out, names, types, sizes);
      return;
    }
    // The texts are kept whole: a five-digit transfer number prints as typed.
    const QString header = PostingPrint::HeaderTable(
        env, HeaderBase(doc.kind), doc.headerTexts.isEmpty() ? QStringList{QString()} : doc.headerTexts);
    // The leading columns that say what a row is about repeat on every page
    // across: the number and name, for the cost overview also the goods'
    // department and project.
    const int repeatEnd = doc.kind == kCostOverview ? 6 : 1;
    PostingPrint::Run(env, action == 2 ? PostingPrint::Mode::Preview : PostingPrint::Mode::Print, header, *body, format,
                      repeatEnd, parent);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), parent);
  }
}

}  // namespace TransferPrint
