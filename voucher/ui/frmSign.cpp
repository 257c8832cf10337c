// The pick list window; see frmSign.h.
#include "voucher/ui/frmSign.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "voucher/PickLists.h"

frmSign::frmSign(DbConnection& conn, int pickKind, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSign"));
  // A bare list under its cell: no caption, no task-bar button.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  List1_ = new QListWidget(this);
  List1_->setObjectName(QStringLiteral("List1"));
  List1_->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(List1_);
  QStringList items;
  try {
    items = PickLists::Items(conn, pickKind);
  } catch (const DbError& e) {
    // Nothing to pick, and the operator is told why.
    Log::Failure(glVoucher, e);
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("读取列表失败：") + e.Text(), ZwMain::kCaptionInfo, parent);
  }
  List1_->addItems(items);
  // One item is not preselected, so Enter alone cannot take it by accident.
  List1_->setCurrentRow(items.size() > 1 ? 0 : -1);
  const int rowHeight =
      List1_->sizeHintForRow(0) > 0 ? List1_->sizeHintForRow(0) : fontMetrics().height() + 4;
  const int visible = std::clamp(static_cast<int>(items.size()), 1, 12);
  const int twips360 = logicalDpiY() * 360 / 1440;
  resize(std::max(List1_->sizeHintForColumn(0) + 32, 160), visible * rowHeight + twips360);
  List1_->installEventFilter(this);
  connect(List1_, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
}

void frmSign::choose() {
  QListWidgetItem* item = List1_->currentItem();
  if (!item || !item->isSelected()) return;
  pickResult1_ = PickLists::Answer(item->text());
  dlgCancel_ = false;
  accept();
}

bool frmSign::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      choose();  // without a selected item the list stays open
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool frmSign::Pick(DbConnection& conn, int pickKind, const QPoint& globalTopLeft, QWidget* parent,
                   QString& result) {
  frmSign dlg(conn, pickKind, parent);
  dlg.move(globalTopLeft);
  dlg.exec();
  if (dlg.DlgCancel()) return false;
  result = dlg.PickResult1();
  return true;
}
