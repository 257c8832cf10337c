// Data output of the ledger grids; see mdlBmXmDataOut.h.
#include "bookframe/mdlBmXmDataOut.h"

#include "bookframe/ZwMainPrn.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"
#include "printctl/TablePrintControl.h"

namespace mdlBmXmPrint {
namespace {

// Turns the columns of a ledger grid that have a width into an ordered field list and feeds that
// list to the print control. GridFields and HeaderFields both start from OutputColumns and differ
// in where they take the names from; DataOut then sends the finished list.
const QString kDirection = QStringLiteral("方向");

// The output columns of a grid in order: every column whose width is not 0.
QList<OutputField> OutputColumns(const IPrintGrid& grid, const QList<int>& types) {
  QList<OutputField> out;
  for (int c = 0; c < grid.Cols(); ++c) {
    if (grid.ColWidth(c) == 0) continue;
    OutputField f;
    f.col = c;
    // Counts output columns only: with grid column 1 hidden, column 2 gets position 1.
    f.position = static_cast<int>(out.size());
    f.type = types.value(c, 10);
    // Whole-number division: a width of 1800 gives 20, and one below 90 gives 0.
    f.size = grid.ColWidth(c) / 90;
    out << f;
  }
  return out;
}

}  // namespace

QList<OutputField> GridFields(const IPrintGrid& grid, const QList<int>& types, bool amountStyle) {
  static const QStringList values = {QStringLiteral("单价"), QStringLiteral("汇率"), QStringLiteral("外币"),
                                     QStringLiteral("数量"), QStringLiteral("金额")};
  QList<OutputField> out = OutputColumns(grid, types);
  for (OutputField& f : out) {
    const QString top = grid.Rows() > 0 ? grid.TextMatrix(0, f.col) : QString();
    const QString bottom = grid.Rows() > 1 ? grid.TextMatrix(1, f.col) : QString();
    // The direction caption can occur several times in one grid, so the position is added to keep
    // the field names distinct, as in 方向4.
    const QString direction = bottom == kDirection ? kDirection + QString::number(f.position) : QString();
    if (amountStyle || !values.contains(bottom))
      f.name = direction;
    else if (top == QStringLiteral("单价") || top == QStringLiteral("汇率"))
      f.name = bottom;
    else
      f.name = top + bottom;
  }
  return out;
}

QList<OutputField> HeaderFields(const IPrintGrid& grid, const IPrintHeader& header, const QList<int>& types,
                                const std::function<QString(int group)>& upper) {
  QList<OutputField> out = OutputColumns(grid, types);
  int group = 0;
  bool open = false;
  for (OutputField& f : out) {
    const QString lower = header.ColText(f.col);
    const bool amount = lower == QStringLiteral("金额");
    if (lower == QStringLiteral("数量") || lower == QStringLiteral("外币") || amount) {
      // A group opens at its first value column and closes at 金额: the captions 数量, 金额, 金额 get the
      // group numbers 1, 1, 2.
      if (!open) {
        ++group;
        open = true;
      }
      f.name = (upper ? upper(group) : QString()) + lower;
      if (amount) open = false;
    } else {
      f.name = lower == kDirection ? kDirection + QString::number(f.position) : lower;
    }
  }
  return out;
}

int DataOut(TablePrintControl& ctl, IPrintGrid* grid, IPrintHeader* header, const QList<OutputField>& fields,
            IPrintUi* ui) {
  ctl.SetobjrtpBodyGrid(grid);
  ctl.SetobjrtpHeader(header);
  // The calls must keep this order: -1 announces the field count, then come the fields by
  // position, and -2 ends the list and returns the result code.
  ctl.rtpPrintToFile(-1, QString(), 10, static_cast<int>(fields.size()));
  for (const OutputField& f : fields) ctl.rtpPrintToFile(f.position, f.name, f.type, f.size);
  const int code = ctl.rtpPrintToFile(-2, QString(), 0, 0);
  if (code != 0) ZwMain::ShowPrnError(code, PrnAction::DataOut, ui);
  return code;
}

}  // namespace mdlBmXmPrint
