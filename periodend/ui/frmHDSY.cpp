// The exchange gain-and-loss definition window.
#include "periodend/ui/frmHDSY.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/basZZUi.h"

using namespace TransferDef;

// Fills the window from the stored definition and writes it back. ReadExchange supplies the entry
// account, the voucher sign and the rows; rows_ then holds the marks, and grid row r mirrors
// rows_[r], so sorting one without the other would mark the wrong account. A double click or Space
// flips a mark through ToggleRow, leaving the entry box runs EntryLeft, and 确定 goes to Confirm,
// which checks again before it saves.
frmHDSY::frmHDSY(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("汇兑损益结转设置 "));
  PubMod1::SetFormIcon(this);
  resize(640, 420);
  combo1_ = new QComboBox(this);
  text1_ = new QLineEdit(this);
  auto* command3 = basZZ::AccountBox(this, env_, text1_);
  grid_ = new QTableWidget(0, 4, this);
  grid_->setHorizontalHeaderLabels({QStringLiteral("外币科目编号"), QStringLiteral("外币科目名称"), QStringLiteral("币种"),
                                    QStringLiteral("是否计算汇兑损益")});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  const int widths[4] = {1500, 1850, 600, 1700};
  // The widths are twips, 1440 to the inch, scaled by the screen's resolution: at 96 dpi 1500
  // becomes 100 pixels and 600 becomes 40.
  for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c, widths[c] * logicalDpiX() / 1440);
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ToggleRow(row); });
  // An empty box may be left without a check; Confirm decides whether it is acceptable, since that
  // depends on the marks.
  connect(text1_, &QLineEdit::editingFinished, this, [this] {
    if (!text1_->text().trimmed().isEmpty()) EntryLeft();
  });
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  // Buttons in a QDialog are auto-default, so Enter in the account box would press one of them
  // instead of just ending the edit.
  for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("汇兑损益入账科目"), this));
  head->addWidget(text1_);
  head->addWidget(command3);
  head->addSpacing(24);
  head->addWidget(new QLabel(QStringLiteral("凭证类别"), this));
  head->addWidget(combo1_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  try {
    combo1_->addItems(VoucherTypeItems(env_.Conn()));
    const ExchangeDefinition def = ReadExchange(env_);
    text1_->setText(def.entryCode);
    rows_ = def.rows;
    // With an empty sign, or one no item carries, the loop selects nothing and the box stays on
    // its first item.
    for (int i = 0; i < combo1_->count(); ++i)
      if (!def.sign.isEmpty() && SignOfItem(combo1_->itemText(i)) == def.sign) {
        combo1_->setCurrentIndex(i);
        break;
      }
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
  }
  grid_->setRowCount(int(rows_.size()));
  for (int r = 0; r < int(rows_.size()); ++r) {
    const ExchangeRow& row = rows_[r];
    const QStringList cells{row.code, row.name, row.currency, row.marked ? QStringLiteral("Y") : QString()};
    for (int c = 0; c < 4; ++c) {
      auto* it = new QTableWidgetItem(cells[c]);
      if (c >= 2) it->setTextAlignment(Qt::AlignCenter);
      grid_->setItem(r, c, it);
    }
  }
}

bool frmHDSY::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == grid_ && key == Qt::Key_Space) {
      // currentRow() is -1 when no cell is current; ToggleRow ignores that.
      ToggleRow(grid_->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmHDSY::ToggleRow(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  rows_[row].marked = !rows_[row].marked;
  grid_->item(row, 3)->setText(rows_[row].marked ? QStringLiteral("Y") : QString());
}

bool frmHDSY::EntryLeft() {
  QString code;
  const QString refusal = CheckEntryAccount(env_, text1_->text(), code);
  // The resolved code replaces the typed text even when a refusal follows. Confirm relies on this,
  // because it saves the text of the box.
  if (!code.isEmpty()) text1_->setText(code);
  if (refusal.isEmpty()) return true;
  basZZ::TransferError(refusal, this);
  text1_->setFocus();
  return false;
}

bool frmHDSY::Confirm() {
  // Both lists go to the store: with rows A, B, C and only B marked, listed is A, B, C and ticked
  // is B.
  QStringList listed, ticked;
  for (const ExchangeRow& r : rows_) {
    listed << r.code;
    if (r.marked) ticked << r.code;
  }
  // An empty entry account passes only while no row is marked; it is then saved as empty, without
  // EntryLeft.
  if (text1_->text().trimmed().isEmpty()) {
    if (!ticked.isEmpty()) {
      basZZ::TransferError(QStringLiteral("有科目进行汇兑损益计算，入账科目不能为空"), this);
      return false;
    }
  } else if (!EntryLeft()) {
    return false;
  }
  if (!basZZ::SaveDefinition(this, [&] {
        SaveExchange(env_.Conn(), SignOfItem(combo1_->currentText()), text1_->text().trimmed(), listed, ticked);
      }))
    return false;
  accept();
  return true;
}
