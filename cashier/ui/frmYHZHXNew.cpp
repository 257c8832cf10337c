/*
 * Ties the 确定 button and the Alt+U shortcut to two calls into the write-off engine for the account
 * selected in the drop-down list. The constructor fills that list with the account codes as item
 * data, and both handlers pass this code on together with the same function id and a reporter
 * parented to the window. Database errors are caught in each handler, logged and shown, so they do
 * not escape into Qt's signal delivery. An empty list disables the button, and that state also
 * blocks the undo. Neither handler closes the dialog, so several accounts can be handled in turn.
 */
#include "cashier/ui/frmYHZHXNew.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "cashier/Adjust.h"
#include "cashier/CashierLog.h"
#include "cashier/WriteOff.h"
#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

frmYHZHXNew::frmYHZHXNew(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("核销银行账"));
  auto* top = new QVBoxLayout(this);
  auto* accountBox = new QGroupBox(this);
  auto* row = new QHBoxLayout(accountBox);
  row->addWidget(new QLabel(QStringLiteral("核销银行科目"), accountBox));
  combo_ = new QComboBox(accountBox);
  combo_->setObjectName(QStringLiteral("Combo1"));
  row->addWidget(combo_, 1);
  top->addWidget(accountBox);
  auto* noteBox = new QGroupBox(this);
  auto* noteLayout = new QVBoxLayout(noteBox);
  auto* note = new QLabel(QStringLiteral("     核销已达账将删除已两清的单位日记账和银行对账单，在进行核销之前，请作好数据的备份工作，"
                                         "防止因误清理而带来的工作不便。"),
                          noteBox);
  note->setWordWrap(true);
  noteLayout->addWidget(note);
  top->addWidget(noteBox);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = new QPushButton(QStringLiteral("确定"), this);
  ok_->setObjectName(QStringLiteral("Command2"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("Command3"));
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &frmYHZHXNew::WriteOff);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* undo = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this);
  undo->setContext(Qt::WindowShortcut);
  connect(undo, &QShortcut::activated, this, &frmYHZHXNew::UndoWriteOff);

  // A failed read is caught here so that the window still opens; its list is then empty and the
  // button below is disabled.
  try {
    for (const Adjust::BankAccount& a : Adjust::BankAccounts(env_)) combo_->addItem(a.text, a.code);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
  ok_->setEnabled(combo_->count() > 0);
}

// The leading :: in the call names the engine's namespace, which shares its name with this method.
void frmYHZHXNew::WriteOff() {
  if (combo_->currentIndex() < 0) return;
  WidgetReporter rep(this);
  try {
    ::WriteOff::Run(env_, rep, combo_->currentData().toString(), YhPubMod::FunctionId(env_, QStringLiteral("040706")));
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, QStringLiteral("银行账核销没有完成，数据未作改动：") + e.Text());
  }
}

void frmYHZHXNew::UndoWriteOff() {
  // The shortcut belongs to the window and not to the button, so a disabled button would not stop
  // it; the state has to be tested here.
  if (!ok_->isEnabled() || combo_->currentIndex() < 0) return;
  QString name, code;
  // The undo also wants the account name, which is taken out of the entry's text; the code it gets
  // comes from the item data, as in WriteOff().
  YhPubMod::SplitKmText(combo_->currentText(), name, code);
  WidgetReporter rep(this);
  try {
    ::WriteOff::Undo(env_, rep, combo_->currentData().toString(), name,
                   YhPubMod::FunctionId(env_, QStringLiteral("040706")));
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, QStringLiteral("反核销没有完成，数据未作改动：") + e.Text());
  }
}
