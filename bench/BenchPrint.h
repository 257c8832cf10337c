// Printing a grid into a PDF file through the table print control, the way
// the print benchmarks measure it: no dialog, a body of a fixed number of
// rows a page, and a first small print that loads fonts, the PDF engine and
// the page set-up store so that no measurement carries them; and the check
// that the print templates are where the program looks for them.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace bench {

// The books' and vouchers' prints read their title and tail templates from
// rep/ beside the program (build/bin has it). A print bench run from
// another folder would time a print that fails on its first template, or
// wait for an answer to the failure's question that no one can give: it
// ends at once instead, naming the folder, with exit code 2.
inline void RequireTemplates(const char* bench) {
  const QDir rep(QCoreApplication::applicationDirPath() + QStringLiteral("/rep"));
  if (rep.exists() && !rep.entryList({QStringLiteral("*.rep")}, QDir::Files).isEmpty()) return;
  std::fprintf(stderr,
               "%s: the print templates' folder %s is missing or holds no .rep file; run the bench from the "
               "build's bin/ folder, or put its rep/ folder beside the program\n",
               bench, qPrintable(QDir::toNativeSeparators(rep.absolutePath())));
  std::exit(2);
}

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
