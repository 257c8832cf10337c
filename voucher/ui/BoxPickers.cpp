// The box pickers; see BoxPickers.h.
#include "voucher/ui/BoxPickers.h"

#include <QLineEdit>
#include <vector>

#include "outside/ui/CalculatorPad.h"
#include "outside/ui/CalendarPad.h"
#include "outside/ui/RefListDialog.h"

namespace BoxPickers {

QPoint Place(const QWidget* window, const QWidget* box, int abovePx) {
  const QPoint at = box->mapTo(window, QPoint(0, 0));
  const int tall = window->logicalDpiY() * 2200 / 1440;
  if (at.y() > window->height() / 2 && window->height() > tall) return {at.x(), at.y() - abovePx};
  return {at.x(), at.y() + box->height()};
}

void Date(QWidget* window, QLineEdit* box) {
  CalendarPad pad;
  const QPoint at = Place(window, box, pad.Height() + window->logicalDpiY() * 300 / 1440);
  pad.Left = at.x();
  pad.Top = at.y();
  pad.Separator = QStringLiteral(".");
  pad.DateText = box->text().trimmed();
  pad.Caption = QStringLiteral("日历");
  box->setText(pad.Show(window));
}

void Calculate(QWidget* window, QLineEdit* box, const std::function<QString(double)>& text) {
  CalculatorPad pad;
  const QPoint at = Place(window, box, window->logicalDpiY() * 2850 / 1440);
  pad.Left = at.x();
  pad.Top = at.y();
  pad.Value = box->text().trimmed().toDouble();
  pad.Caption = QStringLiteral("计算器");
  box->setText(text(pad.Show(window)));
}

void Value(QWidget* window, QLineEdit* box, const QString& caption, const QStringList& values) {
  RefListDialog dlg(window);
  dlg.setWindowTitle(QStringLiteral("参照"));
  // The item's caption heads the list; it is never part of a statement.
  dlg.SetColumns({caption});
  std::vector<QStringList> rows;
  for (const QString& v : values) rows.push_back({v});
  dlg.SetRows(rows);
  dlg.exec();
  if (dlg.ChosenRow() >= 0) box->setText(values[dlg.ChosenRow()]);
}

}  // namespace BoxPickers
