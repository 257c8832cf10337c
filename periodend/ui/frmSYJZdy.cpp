// The profit-and-loss definition window.
#include "periodend/ui/frmSYJZdy.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/TransferPrint.h"
#include "periodend/ui/basZZUi.h"

using namespace TransferDef;

namespace {

// Lets the user pair profit-and-loss accounts with the profit accounts they are carried to, one
// grid row for each entry of rows_. The grid row number is the index into rows_, and the column
// order here must match the headers, the widths and the cell list in showRow. A new account in the
// box passes through ProfitBoxLeft, which refills all the rows; an edit in a single row passes
// through checkCell. Both write rows_ first and the grid's derived columns from it. Confirm checks
// rows_ and stores the pairs from there, not from the grid.
enum Col { kPl = 0, kPlName, kPlKind, kPlClass, kProfitCol, kProfitName, kProfitKind, kProfitClass, kCols };

}  // namespace

frmSYJZdy::frmSYJZdy(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  words_ = WordsOf(env.Options().IndustryType());
  setWindowTitle(words_.caption);
  PubMod1::SetFormIcon(this);
  resize(900, 520);
  txtLrKm_ = new QLineEdit(this);
  txtLrKm_->setObjectName(QStringLiteral("txtLrKm"));
  auto* cmdKM = basZZ::RefButton(this);
  cboPZLB_ = new QComboBox(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(words_.profitWord, this));
  head->addWidget(txtLrKm_);
  head->addWidget(cmdKM);
  head->addSpacing(24);
  head->addWidget(new QLabel(QStringLiteral("凭证类别"), this));
  head->addWidget(cboPZLB_);
  head->addStretch();

  grid_ = new EditGrid(this);
  const QString pl = words_.plWord, profit = words_.profitWord;
  grid_->SetHeaders({pl + QStringLiteral("编号"), pl + QStringLiteral("名称"), pl + QStringLiteral("账类"),
                     pl + QStringLiteral("大类"), profit + QStringLiteral("编码"), profit + QStringLiteral("名称"),
                     profit + QStringLiteral("账类"), profit + QStringLiteral("大类")});
  const int widths[kCols] = {1300, 1300, 1300, 0, 1500, 1500, 1500, 0};
  for (int c = 0; c < kCols; ++c) {
    // The profit code is the one column that takes input; the rest is read-only and follows from
    // the row's accounts.
    grid_->SetColFormat(c, c == kProfitCol ? 60 : 0, c == kProfitCol ? EditGrid::ColKind::Reference : EditGrid::ColKind::ReadOnly);
    grid_->SetColWidthTwips(c, widths[c]);
  }
  grid_->cellCheck = [this](int row, int col, QString& text) { return checkCell(row, col, text); };
  connect(grid_, &EditGrid::editStarted, this, [this] {
    // A profit account of a row needs the box's account first.
    if (txtLrKm_->text().trimmed().isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先输入本年利润科目"), QStringLiteral("转账"), this);
      // The edit is still being opened when this signal arrives, so ending it is queued until
      // control is back in the event loop.
      QMetaObject::invokeMethod(grid_, [this] { grid_->EndEdit(); }, Qt::QueuedConnection);
    }
  });
  connect(grid_, &EditGrid::cellReference, this, [this](int row, int col) {
    const QString code = basZZ::ShowKmRef(this, env_, grid_->Text(row, col));
    // An empty code means nothing was chosen, and the cell keeps its text.
    if (!code.isEmpty()) grid_->AcceptText(row, col, code);
  });

  label1_ = new QLabel(this);
  label1_->setText(QStringLiteral("每个") + pl + QStringLiteral("的期末余额将结转到与其同一行的") + profit +
                   QStringLiteral("中.\r\n若") + pl + QStringLiteral("与之对应的") + profit +
                   QStringLiteral("都有辅助核算,那么两个科目的辅助账类必须相同.\r\n") + profit + QStringLiteral("为空的") +
                   pl + QStringLiteral("将不参与") +
                   (words_.caption == QStringLiteral("期间损益结转设置") ? QStringLiteral("期间损益结转")
                                                                          : QStringLiteral("自动结转收支")));
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  auto* print = new QPushButton(QStringLiteral("打印"), this);
  auto* preview = new QPushButton(QStringLiteral("预览"), this);
  // Without this, Enter in the account box could press one of these buttons, since push buttons in
  // a QDialog are auto-default.
  for (QPushButton* b : {ok, cancel, print, preview}) b->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(print, &QPushButton::clicked, this, [this] { Print(3); });
  connect(preview, &QPushButton::clicked, this, [this] { Print(2); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(label1_, 1);
  for (QPushButton* b : {print, preview, ok, cancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  connect(cmdKM, &QToolButton::clicked, this, [this] {
    const QString code = basZZ::ShowKmRef(this, env_, txtLrKm_->text());
    if (!code.isEmpty()) txtLrKm_->setText(code);
    txtLrKm_->setFocus();
    // setText does not send editingFinished, so a picked account has to be checked by an explicit
    // call.
    ProfitBoxLeft();
  });
  connect(txtLrKm_, &QLineEdit::editingFinished, this, [this] { ProfitBoxLeft(); });

  try {
    cboPZLB_->addItems(VoucherTypeItems(env_.Conn()));
    const PlDefinition def = ReadPlDefinition(env_);
    // rows_ is filled before the grid and is not resized afterwards, which keeps row numbers valid
    // as indexes in showRow and checkCell.
    rows_ = def.rows;
    for (int i = 0; i < cboPZLB_->count(); ++i)
      if (!def.sign.isEmpty() && SignOfItem(cboPZLB_->itemText(i)) == def.sign) {
        // If no item carries the stored sign, or none is stored, the box stays on its first item.
        cboPZLB_->setCurrentIndex(i);
        break;
      }
    txtLrKm_->setText(def.profitCode);
    openedProfit_ = def.profitCode;
    // Marks the loaded account as already checked. Otherwise merely leaving the box would
    // overwrite the profit accounts stored for the single rows.
    checkedText_ = def.profitCode;
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    grid_->AddItem({});
    showRow(int(r));
  }
}

void frmSYJZdy::showRow(int row) {
  const PlRow& r = rows_[row];
  const QStringList cells{r.code,       r.name,       r.kindName,   r.itemClass,
                          r.profitCode, r.profitName, r.profitKind, r.profitClass};
  // Copies one entry of rows_ to the grid. The profit code cell keeps its own colour; the
  // read-only cells are set to white.
  for (int c = 0; c < kCols; ++c) {
    grid_->SetText(row, c, cells[c]);
    if (c != kProfitCol) grid_->SetCellColor(row, c, Qt::white);
  }
}

// Compares the trimmed text with checkedText_ and acts just on a change, so the signal, the
// reference button and Confirm can all call it. With a leaf account every row gets that code; with
// an empty box or a parent account every row's profit account is cleared, including codes typed by
// hand.
bool frmSYJZdy::ProfitBoxLeft() {
  const QString text = txtLrKm_->text().trimmed();
  if (text == checkedText_) return true;
  QString fill;
  if (!text.isEmpty()) {
    const QString code = env_.FindKm(text, 2);
    if (code.isEmpty()) {
      basZZ::TransferError(QStringLiteral("科目不合法"), this);
      txtLrKm_->setFocus();
      // checkedText_ is left as it was, so the refused text is checked again at the next call and
      // Confirm cannot get past it.
      return false;
    }
    KmInfo km;
    env_.GetKmInfo(code, km);
    // A parent leaves each row to get a leaf sub-account of it.
    if (km.IsLeaf) fill = code;
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    SetProfit(env_, rows_[r], fill);
    showRow(int(r));
  }
  checkedText_ = text;
  return true;
}

// Returns true to accept the cell and false to refuse it, and may change text on the way. An
// accepted code goes into rows_, which is what Confirm stores.
bool frmSYJZdy::checkCell(int row, int col, QString& text) {
  if (col != kProfitCol) return true;
  // The box is looked up anew here, because its text may have changed since the last check.
  const QString boxCode = env_.FindKm(txtLrKm_->text().trimmed(), 2);
  // A stored pair left while no account holds the profit role stays as it
  // is when its cell is left unchanged.
  if (boxCode.isEmpty() && !text.trimmed().isEmpty() && text.trimmed() == rows_[row].profitCode) {
    text = text.trimmed();
    return true;
  }
  const QString refusal = CheckProfitCell(env_, boxCode, text);
  if (!refusal.isEmpty()) {
    // The wording of the refusal selects the kind of message box, so these strings must stay
    // identical to the ones CheckProfitCell returns.
    if (refusal == QStringLiteral("科目不合法"))
      ZwMain::MsgBox(QMessageBox::NoIcon, refusal, ZwMain::kCaptionInfo, this);
    else if (refusal == QStringLiteral("请先输入本年利润科目"))
      ZwMain::MsgBox(QMessageBox::Information, refusal, QStringLiteral("转账"), this);
    else
      basZZ::TransferError(refusal, this);
    return false;
  }
  SetProfit(env_, rows_[row], text);
  // SetProfit has updated the row's name, kind and class; the grid still shows the old ones until
  // they are copied.
  grid_->SetText(row, kProfitName, rows_[row].profitName);
  grid_->SetText(row, kProfitKind, rows_[row].profitKind);
  grid_->SetText(row, kProfitClass, rows_[row].profitClass);
  return true;
}

bool frmSYJZdy::finishAndCheck() {
  // An open edit has to be closed first, since its text reaches rows_ through checkCell and
  // CheckPlRows would otherwise judge the previous value.
  if (grid_->EndEdit() == EditGrid::kRefused) {
    grid_->setFocus();
    return false;
  }
  QString refusal;
  try {
    refusal = CheckPlRows(env_, rows_);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    // A failed check counts as a refusal, so nothing is stored or printed on unchecked rows.
    refusal = e.Text();
  }
  if (!refusal.isEmpty()) {
    basZZ::TransferError(refusal, this);
    return false;
  }
  return true;
}

bool frmSYJZdy::Confirm() {
  // The order matters: ProfitBoxLeft may rewrite all the rows, so it has to come before the check
  // of those rows.
  if (!ProfitBoxLeft() || !finishAndCheck()) return false;
  std::vector<PlPair> pairs;
  // Rows with an empty profit code are passed on too, so the list has one pair for each row.
  for (const PlRow& r : rows_) pairs.push_back({r.code, r.profitCode});
  // A false return keeps the window open with the user's entries; accept() is reached after a
  // successful save.
  if (!basZZ::SaveDefinition(this, [&] {
        SaveProfitLoss(env_.Conn(), SignOfItem(cboPZLB_->currentText()), pairs,
                       env_.FindKm(txtLrKm_->text().trimmed(), 2));
      }))
    return false;
  accept();
  return true;
}

void frmSYJZdy::Print(int action) {
  if (!finishAndCheck()) return;
  TransferPrint::Document doc;
  doc.kind = TransferPrint::kProfitLoss;
  const QString sign = cboPZLB_->currentText();
  // The voucher type is printed without its sign: everything after the first blank of the item is
  // kept, so "A B C" gives "B C". An item without a blank prints nothing there.
  doc.headerTexts = {words_.caption, words_.profitWord + QStringLiteral("：") + txtLrKm_->text(),
                     QStringLiteral("凭证类别：") + (sign.contains(QLatin1Char(' ')) ? sign.section(QLatin1Char(' '), 1) : QString())};
  TransferPrint::PrintZZ(env_, doc, *grid_, action, this);
}
