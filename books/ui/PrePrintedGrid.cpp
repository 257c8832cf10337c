// The body of a book on pre-printed paper; see PrePrintedGrid.h.
#include "books/ui/PrePrintedGrid.h"

#include <QApplication>

#include "books/Mmxz.h"
#include "outside/LedgerEnv.h"

namespace books {

// Presents a book's rows to the print control as the fields of a paper layout, and lends books the
// job setup, title and tail texts that go with it.
PrePrintedGrid::PrePrintedGrid(preprinted::Book book, const preprinted::Layout& layout, int rows, Cell cell)
    : book_(book), layout_(layout), rows_(rows), cell_(std::move(cell)) {}

int PrePrintedGrid::ColAlignment(int col) const {
  return preprinted::FieldAlignment(book_, layout_.fields.value(col).kind);
}

QFont PrePrintedGrid::Font() const { return QApplication::font(); }

void FitJobToLayout(PrintJob& job, const PrePrintedGrid& grid, int layout) {
  // Setting this number is what sends PrintGrid down its pre-printed path.
  job.prePrintedLayout = layout;
  job.fitColumns.clear();
  for (int i = 0; i < grid.Cols(); ++i) job.fitColumns.append({grid.ColWidth(i), grid.ColAlignment(i)});
}

QString AccountTitle(LedgerEnv& env, const QString& code) {
  const QString tail = QLatin1Char('(') + code + QLatin1Char(')');
  const QString full = env.GetKmName(code, 4) + tail;
  // The tail counts towards the limit: a name of 85 with "(1001)" makes 91 and takes style 5,
  // which is not measured again.
  return LedgerEnv::TextWidth(full) > 90 ? env.GetKmName(code, 5) + tail : full;
}

QStringList PrePrintedTail(LedgerEnv& env) {
  return {env.Options().UnitName().trimmed(), env.User().UserName.trimmed(),
          mmxz::DateToDot(env, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))};
}

}  // namespace books
