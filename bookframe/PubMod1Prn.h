// Print templates of a report (table PrintEx) and the print widths of the
// book grids derived from the account set's print-width options.
#pragma once

#include <QString>
#include <QStringList>

class AccOptions;
struct PrnBindEnv;

namespace zwconst {
// Column widths of printed books, in twips.
extern int gBreifWidth;
extern int gMnyWidth;
extern int gExchWidth;
extern int gFgnCurWidth;
extern int gQuanWidth;
extern int gPriceWidth;
}  // namespace zwconst

namespace PubMod1 {
// names: 0 = ititleres as text, 1 = title template, 2 = tail template; both
// templates are "printdef" when ititleres is 1. Without a row the user is
// told "没找到" + format + "的模板" (once a session, when the environment
// keeps what was said) and `names` stays as it was.
void GetPrintTemplate(const QString& formatName, QStringList& names, const PrnBindEnv& env);
// Recomputes the six widths: summary 180 twips a character, the others 90 a digit.
void InitPrnWidths(const AccOptions& options);
// Whether the print-width options make some book column wider than a new
// account set's defaults do: widths of the user's own.
bool OwnPrnWidths(const AccOptions& options);
}  // namespace PubMod1
