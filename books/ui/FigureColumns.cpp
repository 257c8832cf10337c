// Figure columns of the book windows; see FigureColumns.h.
#include "books/ui/FigureColumns.h"

#include <QTableView>

namespace books {

int FigureWidth(const QTableView& view) {
  // The cell's margins and focus frame on both sides besides the text.
  return view.fontMetrics().horizontalAdvance(QStringLiteral("-9,999,999,999,999.99")) + 12;
}

void FitFigureColumns(QTableView& view, int columns, const std::function<bool(int)>& isFigure) {
  const int width = FigureWidth(view);
  for (int c = 0; c < columns; ++c)
    if (isFigure(c) && view.columnWidth(c) < width) view.setColumnWidth(c, width);
}

}  // namespace books
