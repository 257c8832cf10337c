// Printing of the transfer definitions: page set-up, preview, print and data
// output of a definition window's grid under its print format, with the
// shown head as the title texts.
#pragma once

#include <QStringList>
#include <memory>

class LedgerEnv;
class MemoryPrintGrid;
class QTableView;
class QWidget;

namespace TransferPrint {

// Print kinds: 1 custom definition, 2 corresponding definition, 3 the
// cost-of-sales overview, 4 the exchange trial table, 5 period profit and
// loss definition, 6 the selling-price trial table.
enum Kind {
  kCustom = 1,
  kCorresponding = 2,
  kCostOverview = 3,
  kExchangeTrial = 4,
  kProfitLoss = 5,
  kSellPriceTrial = 6
};

struct Document {
  Kind kind = kCustom;
  // The title texts of the kind: custom number, description and voucher
  // type name; profit and loss: profit account and voucher type name;
  // cost-of-sales overview: stock account, revenue account and voucher type
  // names; exchange trial table: entry account and voucher type name;
  // selling-price trial table: stock, revenue and difference accounts and
  // the voucher type.
  QStringList headerTexts;
};

// The print format (also the key of the saved page settings) of a kind.
QString FormatName(Kind kind);
// The grid as printed: its captions as the heading row, then its lines;
// hidden columns print with width 0.
std::unique_ptr<MemoryPrintGrid> PrintGridOf(const QTableView& grid);

// action 1 page set-up, 2 preview, 3 print, 4 data output (custom and
// corresponding only; nothing for an empty grid). Failures are shown.
void PrintZZ(LedgerEnv& env, const Document& doc, const QTableView& grid, int action, QWidget* parent);

}  // namespace TransferPrint
