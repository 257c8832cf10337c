// Cash-flow split dialog: a grid of items and amounts over the split engine.
#include "voucher/ui/frmCashFL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "voucher/AmountText.h"
#include "voucher/CashFlowSplit.h"
#include "voucher/VoucherMessages.h"

frmCashFL::frmCashFL(CashFlowSplit& engine, VoucherMessages& msg, Voucher& v, int inid, bool edit,
                     const QString& accountText, QWidget* parent)
    : QDialog(parent), engine_(engine), msg_(msg), v_(v), inid_(inid), edit_(edit) {
  setWindowTitle(QStringLiteral("现金流量表"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  lblCode_ = new QLabel(QStringLiteral("科 目 ：") + accountText, this);
  lblJe_ =
      new QLabel(QStringLiteral("金 额 ：") + basOperate::FormatJe(QVariant::fromValue(entryAmount())), this);
  grid_ = new QTableWidget(0, 3, this);
  grid_->setHorizontalHeaderLabels(
      {QStringLiteral("项目编码"), QStringLiteral("项目名称"), QStringLiteral("金 额")});
  grid_->horizontalHeader()->setStretchLastSection(true);
  cmdAdd_ = new QPushButton(QStringLiteral("增加"), this);
  cmdDel_ = new QPushButton(QStringLiteral("删除"), this);
  cmdSave_ = new QPushButton(QStringLiteral("保存"), this);
  cmdCancel_ = new QPushButton(QStringLiteral("退出"), this);
  auto* top = new QHBoxLayout;
  top->addWidget(lblCode_);
  top->addStretch();
  top->addWidget(lblJe_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdAdd_, cmdDel_, cmdSave_, cmdCancel_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  // Enter belongs to the grid: no button takes it as the default.
  for (QPushButton* b : {cmdAdd_, cmdDel_, cmdSave_, cmdCancel_}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  connect(cmdAdd_, &QPushButton::clicked, this, [this] { addRow(); });
  connect(cmdDel_, &QPushButton::clicked, this, [this] {
    if (grid_->currentRow() < 0) return;
    grid_->removeRow(grid_->currentRow());
    changed_ = true;
  });
  connect(cmdSave_, &QPushButton::clicked, this, [this] {
    if (SaveSplit()) accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &frmCashFL::reject);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    changed_ = true;
    // The item's name shows as soon as its code is chosen.
    if (item->column() == 0) setNameCell(item->row(), engine_.ItemName(item->text()));
  });
  LoadData();
}

Money frmCashFL::entryAmount() const {
  for (const VoucherEntry& e : v_.entries)
    if (e.inid == inid_) return e.md.IsZero() ? e.mc : e.md;
  return {};
}

void frmCashFL::LoadData() {
  const QSignalBlocker block(grid_);
  grid_->setRowCount(0);
  for (const CashFlowRow& r : engine_.Load(v_, inid_)) {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    grid_->setItem(row, 0, new QTableWidgetItem(r.code));
    setNameCell(row, r.name);
    grid_->setItem(row, 2, new QTableWidgetItem(basOperate::FormatJe(QVariant::fromValue(r.amount))));
  }
  cmdAdd_->setEnabled(edit_);
  cmdDel_->setEnabled(edit_);
  cmdSave_->setEnabled(edit_);
  grid_->setEditTriggers(edit_ ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  changed_ = false;
}

bool frmCashFL::checkRow(int row) {
  auto text = [this, row](int col) {
    return grid_->item(row, col) ? grid_->item(row, col)->text() : QString();
  };
  QString code = text(0), name;
  if (!engine_.CheckItem(code, name)) {
    grid_->setCurrentCell(row, 0);
    return false;
  }
  QString amount = text(2);
  if (!engine_.CheckAmount(amount)) {
    grid_->setCurrentCell(row, 2);
    return false;
  }
  const QSignalBlocker block(grid_);
  grid_->setItem(row, 0, new QTableWidgetItem(code));
  setNameCell(row, name);
  grid_->setItem(row, 2, new QTableWidgetItem(amount));
  return true;
}

void frmCashFL::addRow() {
  const int row = grid_->rowCount();
  grid_->insertRow(row);
  setNameCell(row, QString());
  grid_->setCurrentCell(row, 0);
  changed_ = true;
}

// The name follows the code: the user never types it.
void frmCashFL::setNameCell(int row, const QString& name) {
  const QSignalBlocker block(grid_);
  auto* item = new QTableWidgetItem(name);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  grid_->setItem(row, 1, item);
}

// A key the grid has not taken reaches its viewport (an open cell editor
// passes Enter on) or the grid itself; either way Enter moves on here.
bool frmCashFL::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == grid_ || watched == grid_->viewport())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (edit_) nextCell();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Code, then amount (the name is skipped), then the next row's code; past
// the last amount a new row opens.
void frmCashFL::nextCell() {
  const int row = grid_->currentRow();
  const int col = grid_->currentColumn();
  if (row < 0) {
    addRow();
  } else if (col < 2) {
    grid_->setCurrentCell(row, 2);
  } else if (row + 1 < grid_->rowCount()) {
    grid_->setCurrentCell(row + 1, 0);
  } else {
    addRow();
  }
  grid_->setFocus();
}

bool frmCashFL::SaveSplit() {
  QList<CashFlowRow> rows;
  for (int r = 0; r < grid_->rowCount(); ++r) {
    // A row left blank (Enter past the last amount opens one) is no item.
    auto blank = [this, r](int col) { return !grid_->item(r, col) || grid_->item(r, col)->text().trimmed().isEmpty(); };
    if (blank(0) && blank(2)) continue;
    if (!checkRow(r)) return false;
    bool ok = false;
    const Money m = Money::Parse(grid_->item(r, 2)->text(), &ok);
    rows.append({grid_->item(r, 0)->text(), grid_->item(r, 1)->text(), m});
  }
  if (!changed_) return true;
  // A refused total keeps the dialog open with what was typed.
  if (!engine_.Save(v_, inid_, rows, entryAmount())) return false;
  changed_ = false;
  saved_ = true;
  return true;
}

void frmCashFL::reject() {
  if (changed_ && edit_ && msg_.Ask(QStringLiteral("数据已经修改，你要保存吗？")) && !SaveSplit()) return;
  QDialog::reject();
}
