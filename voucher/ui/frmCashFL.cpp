// Cash-flow split dialog: a grid of items and amounts over the split engine.
#include "voucher/ui/frmCashFL.h"

#include <QHBoxLayout>
#include <QHeaderView>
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

  connect(cmdAdd_, &QPushButton::clicked, this, [this] {
    grid_->insertRow(grid_->rowCount());
    grid_->setCurrentCell(grid_->rowCount() - 1, 0);
    changed_ = true;
  });
  connect(cmdDel_, &QPushButton::clicked, this, [this] {
    if (grid_->currentRow() < 0) return;
    grid_->removeRow(grid_->currentRow());
    changed_ = true;
  });
  connect(cmdSave_, &QPushButton::clicked, this, [this] {
    if (SaveSplit()) accept();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &frmCashFL::reject);
  connect(grid_, &QTableWidget::itemChanged, this, [this] { changed_ = true; });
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
    grid_->setItem(row, 1, new QTableWidgetItem(r.name));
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
  grid_->setItem(row, 1, new QTableWidgetItem(name));
  grid_->setItem(row, 2, new QTableWidgetItem(amount));
  return true;
}

bool frmCashFL::SaveSplit() {
  QList<CashFlowRow> rows;
  for (int r = 0; r < grid_->rowCount(); ++r) {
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
