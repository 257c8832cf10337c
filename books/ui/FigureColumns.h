// Money columns of the book windows wide enough for the largest amount a
// line can carry, so that no figure is elided ("123,438,650….").
#pragma once

#include <functional>

class QTableView;

namespace books {

// Pixels a cell of `view` needs for "-9,999,999,999,999.99" in its font,
// its margins and focus frame included.
int FigureWidth(const QTableView& view);
// Widens each of the first `columns` columns of `view` for which
// `isFigure` holds and that is narrower than FigureWidth; a hidden column
// stays hidden and has the width when it shows.
void FitFigureColumns(QTableView& view, int columns, const std::function<bool(int)>& isFigure);
// Widens each of the first `columns` columns of `view` that is narrower
// than its heading needs (each line of a group's caption over the column's
// own), so that no heading is cut.
void FitHeadingColumns(QTableView& view, int columns);

}  // namespace books
