// Printing of the period-end lists (error list, monthly work report): the
// grid with its header row as the body, the title and tail texts in a work
// table, page settings stored under the list's print format.
#pragma once

#include <QStringList>

class LedgerEnv;
class QTableWidget;
class QWidget;

namespace PeriodPrint {

// action 1 print, 2 preview. Failures are shown over `parent`.
void PrintTable(LedgerEnv& env, const QTableWidget& table, const QStringList& titleTexts, const QString& format,
                int action, QWidget* parent);

}  // namespace PeriodPrint
