// Printing a grid into a PDF file through the table print control, the way
// the print benchmarks measure it: no dialog, a body of a fixed number of
// rows a page, and a first small print that loads fonts, the PDF engine and
// the page set-up store so that no measurement carries them.
#pragma once

#include <QString>
#include <QStringList>

#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace bench {

inline int PrintGrid(IPrintGrid& grid, IPrintHeader* header, const QString& pdf, int rowsPerPage,
                     int repeatEnd = 0) {
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ctl.SetbrtpUseSetupDialog(false);
  ctl.SetlngrtpBorderType(1);
  ctl.SetlngrtpBodyRows(rowsPerPage);
  ctl.SetlngrtpBodyRepeatEnd(repeatEnd);
  ctl.SetobjrtpBodyGrid(&grid);
  ctl.SetobjrtpHeader(header);
  return ctl.rtpPrinting();
}

inline void WarmUpPrinting(const QString& dir, int rowsPerPage) {
  MemoryPrintGrid warm(3, 0);
  warm.AddRow({QStringLiteral("预热"), QStringLiteral("1"), QStringLiteral("2")});
  PrintGrid(warm, nullptr, dir + QStringLiteral("/warm.pdf"), rowsPerPage);
}

}  // namespace bench
