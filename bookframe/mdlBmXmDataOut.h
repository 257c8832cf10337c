// Data output (输出) of the department, project and individual ledger grids:
// which grid columns go to the file, under which field name, type and size,
// handed to the table print control's data-output protocol.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class IPrintGrid;
class IPrintHeader;
class IPrintUi;
class TablePrintControl;

namespace mdlBmXmPrint {

struct OutputField {
  int col = 0;       // grid column
  int position = 0;  // among the output columns, from 0
  QString name;      // "" leaves the name to the print control (the column's caption)
  int type = 10;     // DAO field type: 5 currency, 7 double, 10 text
  int size = 0;      // column width (twips) / 90
};

// The fields of a ledger grid named from its two caption rows (row 0 the
// upper, row 1 the lower captions); `amountStyle`: the window shows 金额式.
// types: one entry per grid column (10 where missing).
QList<OutputField> GridFields(const IPrintGrid& grid, const QList<int>& types, bool amountStyle);

// The fields of a report grid named from its header control: value groups
// (an optional 数量, an optional 外币 and a 金额) take the upper caption
// `upper(group number)` (groups numbered from 1) in front of their lower
// caption. The windows pass their upper captions with their offset.
QList<OutputField> HeaderFields(const IPrintGrid& grid, const IPrintHeader& header, const QList<int>& types,
                                const std::function<QString(int group)>& upper);

// Runs the protocol over `grid` (and `header` for the two report windows);
// a failure of the export is shown as data output. Answers the end call's code.
int DataOut(TablePrintControl& ctl, IPrintGrid* grid, IPrintHeader* header, const QList<OutputField>& fields,
            IPrintUi* ui = nullptr);

}  // namespace mdlBmXmPrint
