/*
 * Shows the reconciliation opening of a bank account: a start date, two balances to type in and
 * six derived figures. state_ holds what was loaded last, and Show writes it to the widgets. An
 * edit goes the other way: SaveOpening reads the boxes, checks and stores them, loads state_ again
 * and calls Show, so the figures follow each accepted edit. A change of direction and both item
 * windows save first and reload afterwards. Printing and export take their texts from the screen
 * through FiguresGrid. LoadData has to come first, since saving needs the account code in state_.
 */
#include "cashier/ui/frmYHDZQCNew.h"

#include <QCloseEvent>
#include <memory>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "cashier/CashierLog.h"
#include "cashier/ui/CashierPrint.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/MoneyBox.h"
#include "cashier/ui/frmQYFQCNew.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/YhPubModUi.h"
#include "outside/ui/ZwMainUi.h"

using CashierWidgets::Fmt;

frmYHDZQCNew::frmYHDZQCNew(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("银行对账期初"));
  auto* layout = new QVBoxLayout(this);
  QToolBar* bar = CashierWidgets::MakeToolbar(this);
  CashierWidgets::AddPrintTools(bar, this);
  CashierWidgets::AddTool(bar, QStringLiteral("edit"), QStringLiteral("方向"), QStringLiteral("借贷方向"),
                          [this] { rBankDirec(); });
  CashierWidgets::AddTool(bar, QStringLiteral("exit"), QStringLiteral("退出"), QStringLiteral("退出"), [this] { rExit(); });

  account_ = new QLabel(this);
  layout->addWidget(account_);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(new QLabel(QStringLiteral("启用日期："), this));
  date_ = new QLineEdit(this);
  date_->setObjectName(QStringLiteral("text11"));
  date_->setMaxLength(10);
  YhPubMod::InstallDateKeyFilter(date_);
  dateRow->addWidget(date_);
  auto* calendar = new QPushButton(QStringLiteral("..."), this);
  calendar->setObjectName(QStringLiteral("Command3"));
  dateRow->addWidget(calendar);
  dateRow->addStretch();
  layout->addLayout(dateRow);
  direction_ = new QLabel(this);
  layout->addWidget(direction_);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel(QStringLiteral("单位日记账"), frame), 0, 0, 1, 2, Qt::AlignCenter);
  grid->addWidget(new QLabel(QStringLiteral("银行对账单"), frame), 0, 2, 1, 2, Qt::AlignCenter);
  const QString captions[] = {QStringLiteral("调整前余额"),
                              QStringLiteral("调整前余额"),
                              QStringLiteral("加：银行已收     企业未收"),
                              QStringLiteral("加：企业已收     银行未收"),
                              QStringLiteral("减：银行已付     企业未付"),
                              QStringLiteral("减：企业已付     银行未付"),
                              QStringLiteral("调整后余额"),
                              QStringLiteral("调整后余额")};
  // The captions run row by row, journal side before statement side: index 3 lands in row 2,
  // column 2. Row 0 holds the two headings.
  for (int i = 0; i < 8; ++i) grid->addWidget(new QLabel(captions[i], frame), 1 + i / 2, (i % 2) * 2);
  journal_ = new QLineEdit(frame);
  journal_->setObjectName(QStringLiteral("Text1"));
  statement_ = new QLineEdit(frame);
  statement_->setObjectName(QStringLiteral("Text5"));
  for (QLineEdit* box : {journal_, statement_}) {
    box->setAlignment(Qt::AlignRight);
    MoneyBox::InstallKeyFilter(box);
    connect(box, &QLineEdit::editingFinished, this, [this, box] {
      // editingFinished also comes when the focus leaves an untouched box; isModified lets only
      // typed changes through, as setText clears that flag. It is reset before saving because a
      // message box opened there takes the focus and can raise the signal again.
      if (!box->isModified()) return;
      box->setModified(false);
      SaveOpening();
    });
  }
  grid->addWidget(journal_, 1, 1);
  grid->addWidget(statement_, 1, 3);
  // Puts each figure beside its caption: index 3 goes to row 3, column 3. Even indexes are the
  // journal side, odd ones the statement side, and Show has to fill labels_ in this order.
  for (int i = 0; i < 6; ++i) {
    labels_[i] = new QLabel(frame);
    labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(labels_[i], 2 + i / 2, 1 + (i % 2) * 2);
  }
  layout->addWidget(frame);
  CashierWidgets::AddRightMenu(this, {this, frame},
                               CashierWidgets::PrintMenu({QStringLiteral("direc"), QStringLiteral("se9"),
                                                          QStringLiteral("help"), QStringLiteral("exit")}));
  auto* buttons = new QHBoxLayout;
  bankItems_ = new QPushButton(QStringLiteral("对账单期初未达项"), this);
  bankItems_->setObjectName(QStringLiteral("Command1"));
  journalItems_ = new QPushButton(QStringLiteral("日记账期初未达项"), this);
  journalItems_->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(bankItems_);
  buttons->addWidget(journalItems_);
  layout->addLayout(buttons);
  // In a QDialog, Enter in a line edit would otherwise click an auto-default button and open the
  // calendar or an item window when the user only confirms a value.
  for (QPushButton* b : {bankItems_, journalItems_, calendar}) b->setAutoDefault(false);
  connect(bankItems_, &QPushButton::clicked, this, &frmYHDZQCNew::ShowStatementItems);
  connect(journalItems_, &QPushButton::clicked, this, &frmYHDZQCNew::ShowJournalItems);
  // Text set from code does not count as modified, so the editingFinished slot of date_ would pass
  // over it; the save is called directly.
  connect(calendar, &QPushButton::clicked, this, [this] {
    YhPubMod::ShowCalendar(env_, date_, this);
    SaveOpening();
  });
  connect(date_, &QLineEdit::editingFinished, this, [this] {
    if (!date_->isModified()) return;
    date_->setModified(false);
    SaveOpening();
  });
  resize(620, 360);
}

// After a DbError state_ keeps its previous content, and Show puts that back into the boxes. code
// may refer to state_.code itself, so it can change once state_ is assigned.
void frmYHDZQCNew::LoadData(const QString& code) {
  WidgetReporter rep(this);
  try {
    state_ = Opening::Load(env_, rep, code);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, e.Text());
  }
  Show();
}

// Fills the widgets from state_; unlike QWidget::show() it does not make the window visible. Text
// typed but not yet saved is overwritten.
void frmYHDZQCNew::Show() {
  const Opening::Figures& f = state_.figures;
  account_->setText(QStringLiteral("科目：") + state_.accountText);
  date_->setText(env_.DateToStr(state_.start));
  direction_->setText(f.debitDir ? QStringLiteral("对账单余额方向为借方") : QStringLiteral("对账单余额方向为贷方"));
  journal_->setText(Fmt(f.journalOpening));
  statement_->setText(Fmt(f.statementOpening));
  // Same order as labels_. The journal's own open items correct the statement side: journalDebit
  // is added there and journalCredit subtracted.
  const Money figures[] = {f.JournalAdd(),      f.journalDebit,        f.JournalSub(),
                           f.journalCredit,     f.JournalAdjusted(),   f.StatementAdjusted()};
  for (int i = 0; i < 6; ++i) labels_[i]->setText(Fmt(figures[i]));
}

// Positions 0 and 1 are the typed balances, 2 to 7 the labels; FiguresGrid picks the texts by
// these positions.
QStringList frmYHDZQCNew::FigureTexts() const {
  QStringList out{journal_->text(), statement_->text()};
  for (const QLabel* l : labels_) out << l->text();
  return out;
}

// Answers true only when the values were stored and loaded again; closing and the item windows
// stop on false. An empty date is passed on as an invalid QDate and an empty amount as zero, while
// text that cannot be read is refused with a message before anything is written.
bool frmYHDZQCNew::SaveOpening() {
  WidgetReporter rep(this);
  const QString dateText = date_->text().trimmed();
  const QDate start = dateText.isEmpty() ? QDate() : env_.StrToDate(dateText);
  bool okJ = true, okS = true;
  const Money j0 = journal_->text().trimmed().isEmpty() ? Money() : Money::Parse(journal_->text(), &okJ);
  const Money s0 = statement_->text().trimmed().isEmpty() ? Money() : Money::Parse(statement_->text(), &okS);
  if (!dateText.isEmpty() && (!start.isValid() || start == LedgerEnv::NoDate())) {
    rep.Info(ZwMain::kCaptionInfo, QStringLiteral("日期非法"));
    return false;
  }
  if (!okJ || !okS) {
    rep.Info(ZwMain::kCaptionInfo, QStringLiteral("金额非法"));
    return false;
  }
  try {
    // Both amounts are rounded to two decimals on the way in. state_ is left alone on a refusal,
    // so it still holds the stored start date to compare with.
    if (!Opening::Save(env_, rep, state_.code, start, j0.Round(2), s0.Round(2))) {
      // A refused new date goes back to the stored one, so that the amounts
      // can still be kept.
      if (start.isValid() && start != state_.start) date_->setText(env_.DateToStr(state_.start));
      return false;
    }
    // The figures follow the date shown, so that they never speak of
    // another start than the one on the screen.
    state_ = Opening::Load(env_, rep, state_.code);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, QStringLiteral("银行对账期初没有保存：") + e.Text());
    return false;
  }
  Show();
  return true;
}

// Saves on closing even when no box was touched, and a refused save keeps the window open. With no
// account loaded the code is empty and the window closes without saving.
void frmYHDZQCNew::closeEvent(QCloseEvent* event) {
  if (!state_.code.isEmpty() && !SaveOpening()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void frmYHDZQCNew::rBankDirec() {
  SaveOpening();
  WidgetReporter rep(this);
  try {
    bool debit = state_.figures.debitDir;
    // debit goes in as the direction of the loaded state; the figures are loaded again only when
    // ChangeDirection answers true.
    if (Opening::ChangeDirection(env_, rep, state_.code, debit)) LoadData(state_.code);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    rep.Error(ZwMain::kCaptionInfo, e.Text());
  }
}

// Saving first means the item window gets its start date from the reloaded state_ and not from
// unsaved text. exec() returns when that window closes, and the reload then picks up figures
// altered by its items.
void frmYHDZQCNew::ShowStatementItems() {
  if (!SaveOpening()) return;
  bankItems_->setEnabled(false);
  frmYHFQCNew items(env_, this);
  items.LoadData(state_.code, state_.start, state_.figures.debitDir);
  items.exec();
  bankItems_->setEnabled(true);
  LoadData(state_.code);
}

// Takes the same course as ShowStatementItems, but hands over the account's currency instead of
// the balance direction.
void frmYHDZQCNew::ShowJournalItems() {
  if (!SaveOpening()) return;
  journalItems_->setEnabled(false);
  frmQYFQCNew items(env_, this);
  items.LoadData(state_.code, state_.start, state_.currency);
  items.exec();
  journalItems_->setEnabled(true);
  LoadData(state_.code);
}

// Copies the texts on the screen into a hidden table. The caller has to delete it: as a child of
// this window it would otherwise remain until the window itself is destroyed.
QTableWidget* frmYHDZQCNew::FiguresGrid() {
  auto* grid = new QTableWidget(4, 4, this);
  grid->hide();
  // The sides' captions head the print, as the window shows them above
  // their figures; the print control needs a heading row to print a table.
  grid->setHorizontalHeaderLabels({QStringLiteral("单位日记账"), QString(), QStringLiteral("银行对账单"), QString()});
  const QStringList t = FigureTexts();
  const QStringList cells = {QStringLiteral("调整前余额："), t[0], QStringLiteral("调整前余额："), t[1],
                             QStringLiteral("加：银行已收，企业未收"), t[2], QStringLiteral("加：企业已收，银行未收"), t[3],
                             QStringLiteral("减：银行已付，企业未付"), t[4], QStringLiteral("减：企业已付，银行未付"), t[5],
                             QStringLiteral("调整后余额："), t[6], QStringLiteral("调整后余额："), t[7]};
  // The cells run row by row: index 6 goes to row 1, column 2. Even columns hold captions, odd
  // ones amounts aligned right.
  for (int i = 0; i < cells.size(); ++i)
    grid->setItem(i / 4, i % 4, CashierWidgets::Cell(cells[i], i % 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft));
  for (int c = 0; c < 4; ++c) grid->setColumnWidth(c, c % 2 ? 130 : 180);
  return grid;
}

// The name has to stay the same as the one PrintOpening passes, so that setup and print concern
// the same form.
void frmYHDZQCNew::rSetup() { CashierPrint::Setup(env_, QStringLiteral("GLYhQc"), this); }

// The table lives only for this call. The date is taken from the box, like the amounts, and so may
// not be saved yet.
void frmYHDZQCNew::PrintOpening(int mode) {
  std::unique_ptr<QTableWidget> grid(FiguresGrid());
  CashierPrint::Print(env_, *grid,
                      {QStringLiteral("银行对账期初"), QStringLiteral("银行科目：") + state_.accountText,
                       QStringLiteral("启用日期：") + date_->text()},
                      QStringLiteral("GLYhQc"), mode, this);
}

// Each list holds one entry per exported column, so a change of columns touches all of them.
void frmYHDZQCNew::rDataOut() {
  std::unique_ptr<QTableWidget> grid(FiguresGrid());
  CashierPrint::DataOut(*grid, {0, 1, 2, 3},
                        {QStringLiteral("单位日记账项目"), QStringLiteral("单位日记账余额"), QStringLiteral("银行对账单项目"),
                         QStringLiteral("银行对账单余额")},
                        {10, 5, 10, 5}, {30, 16, 30, 16}, false);
}
