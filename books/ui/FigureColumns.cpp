// Figure columns of the book windows; see FigureColumns.h.
#include "books/ui/FigureColumns.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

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

void FitHeadingColumns(QTableView& view, int columns) {
  QHeaderView* header = view.horizontalHeader();
  // The style's margin on both sides of the text, and the grid line and
  // focus frame besides: a section just as wide as its size hint still
  // clips the last character of a centred caption.
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
  for (int c = 0; c < columns; ++c) {
    int width = header->sectionSizeHint(c);
    const QString caption = view.model()->headerData(c, Qt::Horizontal).toString();
    for (const QString& line : caption.split(QLatin1Char('\n')))
      width = std::max(width, header->fontMetrics().horizontalAdvance(line) + margins);
    if (view.columnWidth(c) < width) view.setColumnWidth(c, width);
  }
}

}  // namespace books
