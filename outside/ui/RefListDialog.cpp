// The list window of the references; see RefListDialog.h.
#include "outside/ui/RefListDialog.h"

#include "outside/DbConnection.h"
#include "outside/LedgerRecords.h"
#include "outside/Log.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

RefListDialog::RefListDialog(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* seekRow = new QHBoxLayout;
  seekRow->addWidget(new QLabel(QStringLiteral("查找:"), this));
  seekEdit_ = new QLineEdit(this);
  seekEdit_->setObjectName(QStringLiteral("editSeek"));
  seekRow->addWidget(seekEdit_);
  layout->addLayout(seekRow);

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("tableRows"));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table_);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  auto* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  layout->addWidget(buttons);

  connect(seekEdit_, &QLineEdit::textEdited, this, &RefListDialog::seek);
  connect(seekEdit_, &QLineEdit::returnPressed, this, &RefListDialog::choose);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { choose(); });
  connect(ok, &QPushButton::clicked, this, &RefListDialog::choose);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(460, 380);
}

void RefListDialog::SetColumns(const QStringList& titles) {
  table_->setColumnCount(titles.size());
  table_->setHorizontalHeaderLabels(titles);
}

void RefListDialog::SetRows(const std::vector<QStringList>& rows) {
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < rows[r].size() && c < table_->columnCount(); ++c) {
      table_->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
  }
  table_->resizeColumnsToContents();
  if (!rows.empty()) SetCurrentRow(0);
}

void RefListDialog::SetSeekText(const QString& text) {
  seekEdit_->setText(text);
  seek(text);
}

int RefListDialog::CurrentRow() const {
  const auto rows = table_->selectionModel() ? table_->selectionModel()->selectedRows() : QModelIndexList();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void RefListDialog::SetCurrentRow(int row) {
  if (row < 0 || row >= table_->rowCount()) {
    table_->clearSelection();
    return;
  }
  table_->selectRow(row);
  table_->scrollToItem(table_->item(row, 0));
}

void RefListDialog::seek(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return;
  auto cell = [this](int r, int c) { return table_->item(r, c) ? table_->item(r, c)->text() : QString(); };
  const int cols = qMin(2, table_->columnCount());
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r < table_->rowCount(); ++r) {
      for (int c = 0; c < cols; ++c) {
        const QString v = cell(r, c);
        if (pass == 0 ? v == t : v.startsWith(t)) {
          SetCurrentRow(r);
          return;
        }
      }
    }
  }
}

void RefListDialog::choose() {
  const int row = CurrentRow();
  if (row < 0) return;
  chosen_ = row;
  accept();
}

bool RefListDialog::ReadRows(QWidget* owner, const QString& title,
                             const std::function<std::vector<RefLists::Row>()>& read,
                             std::vector<RefLists::Row>& rows) {
  try {
    rows = read();
    return true;
  } catch (const DbError& e) {
    rows.clear();
    qCWarning(glOutside).noquote() << "reading the rows of" << title << "failed:" << Log::Describe(e);
    QMessageBox::critical(owner, QStringLiteral("提示信息"),
                          QStringLiteral("读取%1失败：%2").arg(title, e.Text()));
    return false;
  }
}

int RefListDialog::PickCodeName(QWidget* owner, const QString& title, const QStringList& columns,
                                const std::vector<RefLists::Row>& rows, const QString& seekText) {
  RefListDialog dlg(owner);
  dlg.setWindowTitle(title);
  dlg.SetColumns(columns);
  std::vector<QStringList> cells;
  cells.reserve(rows.size());
  for (const auto& r : rows) cells.push_back({r.code, r.name});
  dlg.SetRows(cells);
  dlg.SetSeekText(seekText);
  dlg.exec();
  return dlg.ChosenRow();
}

void RefListDialog::ReturnCodeName(const std::vector<RefLists::Row>& rows, int chosen, ViewPara& para) {
  para.IsReturn = chosen >= 0 && chosen < static_cast<int>(rows.size());
  para.Viewreturn1 = para.IsReturn ? rows[chosen].code : QString();
  para.Viewreturn2 = para.IsReturn ? rows[chosen].name : QString();
}
