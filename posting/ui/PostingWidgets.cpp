// Shared pieces of the posting windows; see PostingWidgets.h.
#include "posting/ui/PostingWidgets.h"

#include <QTableWidgetItem>

#include "outside/DbConnection.h"
#include "outside/ui/WidgetReporter.h"

namespace PostingWidgets {

QTableWidgetItem* Item(const QString& text, Qt::Alignment align) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  item->setTextAlignment(align | Qt::AlignVCenter);
  return item;
}

EngineReporter& Reporter(EngineReporter* given, std::unique_ptr<EngineReporter>& own, QWidget* owner) {
  if (given) return *given;
  if (!own) own = std::make_unique<WidgetReporter>(owner);
  return *own;
}

QString ErrorText(const DbError& e) { return QString::number(e.Number()) + QLatin1Char(' ') + e.Text(); }

}  // namespace PostingWidgets
