// The journal window; see frmRjz.h.
#include "books/ui/frmRjz.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "books/RjzColumns.h"
#include "books/ui/BookPrint.h"
#include "books/ui/RjzPrint.h"
#include "books/ui/frmDigestOpt.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"

namespace books {

// Shows one account's journal and loads it again when the account or the conditions change.
// ShowAccount copies the dialog's confirmed conditions to shown_, puts in the account, refits
// formats and style and hands the query to Run. The titles, the filter's bounds and the ledger
// drill read shown_, so they describe the journal on screen and not later changes in the dialog.
// running_ turns away a second query or filter during a run, and filling_ marks combo changes made
// by code, so that their signals start nothing.
frmRjz::frmRjz(LedgerEnv& env, std::unique_ptr<frmRjzCond> cond, const QString& funcId, QWidget* parent)
    : BookWindow(env, ColumnSet::Rjz, rjz::Caption(cond->Kind()), funcId, parent),
      kind_(cond->Kind()),
      cond_(std::move(cond)) {
  setObjectName(QStringLiteral("rjz"));
  // The dialog lives as long as the window that asks it again.
  cond_->setParent(this, cond_->windowFlags());
  model_->SetYear(env.LoginDate().Year);
  SetDigestTails(DigestTails::ForBook(env, rjz::Caption(kind_)));
  AddQueryCommand([this] { AskAgain(); });
  QAction* filter = toolbar_->addAction(QStringLiteral("过滤"), this, [this] { AskFilter(); });
  QAction* unfilter = toolbar_->addAction(QStringLiteral("取消过滤"), this, [this] {
    if (!running_) ClearFilter();
  });
  toolbar_->addAction(QStringLiteral("摘要"), this, [this] {
    frmDigestOpt dlg(env_, rjz::Caption(kind_), Model().Style().tails.get(), this);
    if (dlg.exec() == QDialog::Accepted) SetDigestTails(DigestTails::WithOptions(env_, dlg.Options()));
  });
  // Month, day and voucher stay in place; the digest too while 锁定 is
  // pressed. Another account or format keeps the choice.
  QAction* lock = AddLock(4, 5);
  toolbar_->addAction(QStringLiteral("总账"), this, [this] {
    // shown_ has no account until ShowAccount has run, so the drill does nothing before the first
    // journal.
    if (running_ || shown_.account.isEmpty()) return;
    WidgetReporter reporter(this);
    LedgerWindows::Open(
        LedgerWindows::kGeneralLedger,
        {{QStringLiteral("account"), shown_.account}, {QStringLiteral("include"), shown_.includeUnposted}},
        reporter, this);
  });
  lblTitle = new QLabel(kind_ == rjz::Kind::General ? QStringLiteral("日 记 账") : rjz::Caption(kind_), this);
  lblTitle->setAlignment(Qt::AlignCenter);
  QFont f = lblTitle->font();
  f.setPointSize(f.pointSize() + 6);
  lblTitle->setFont(f);
  top_->addWidget(lblTitle);
  auto* row = new QHBoxLayout;
  lbldate = new QLabel(this);
  row->addWidget(lbldate, 1);
  row->addWidget(new QLabel(QStringLiteral("科目"), this));
  cboKm = new QComboBox(this);
  cboKm->setMinimumContentsLength(24);
  for (const AccountEntry& a : rjz::Accounts(env, kind_))
    cboKm->addItem(a.code + QLatin1Char(' ') + a.name, a.code);
  row->addWidget(cboKm, 1);
  cboStyle = new QComboBox(this);
  row->addWidget(cboStyle);
  top_->addLayout(row);
  // Connected only after the combo is filled: the first item added becomes the current one and
  // would start a query from within the constructor.
  connect(cboKm, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_ && i >= 0) ShowAccount(cboKm->itemData(i).toString());
  });
  // The format only shows or hides columns; the rows stay.
  connect(cboStyle, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_ && i >= 0) ApplyStyle(i);
  });
  ShowColumns();
  // The defaults go in before LoadWidths; the other way round they would overwrite the widths it
  // sets.
  ResetWidths();
  LoadWidths();
  // The empty code stands for no account yet, which offers all four formats.
  FillStyles({});
  auto* ask = new QAction(QStringLiteral("查询"), this);
  connect(ask, &QAction::triggered, this, [this] { AskAgain(); });
  SetMenu({ask, filter, unfilter, nullptr, lock});
  // F7 the accounting calendar, F9 the calculator.
  ZwMain::AddPadKeys(this);
}

void frmRjz::OutputField(int col, int twips, QString& name, int& type, int& size) const {
  const QString group = model_->Group(col);
  // Columns after kRi carry their group heading before the caption, which keeps equal captions
  // under different groups apart.
  name = (group.isEmpty() || col <= rjz::kRi ? QString() : group) + model_->Caption(col);
  // Texts up to the counter account and the direction, figures after.
  const bool text = col <= rjz::kCounter || col == rjz::kDir;
  const bool money = col == rjz::kDebitFc || col == rjz::kDebitAmt || col == rjz::kCreditFc ||
                     col == rjz::kCreditAmt || col == rjz::kBalFc || col == rjz::kBalAmt;
  type = text ? 10 : money ? 5 : 7;
  // Whole-number division: 1800 twips give a size of 20.
  size = twips / 90;
}

// Rebuilds the format list for one account. Quantity formats need a unit of measure, foreign ones
// a currency name, and the combined one both; an empty or unknown code counts as having both. The
// format in use is kept when the new list still offers it.
void frmRjz::FillStyles(const QString& code) {
  KmInfo k;
  const bool known = !code.isEmpty() && env_.GetKmInfo(code, k);
  const bool qty = !known || !k.Measure.isEmpty();
  const bool fc = !known || !k.CurrencyName.isEmpty();
  const BookFormat current = model_->Format();
  // Clearing and refilling move the current index several times; with filling_ set, the handler
  // does not take these moves for the user's choice.
  filling_ = true;
  cboStyle->clear();
  cboStyle->addItem(BookFormatText(BookFormat::Amount), static_cast<int>(BookFormat::Amount));
  if (qty)
    cboStyle->addItem(BookFormatText(BookFormat::QuantityAmount),
                      static_cast<int>(BookFormat::QuantityAmount));
  if (fc)
    cboStyle->addItem(BookFormatText(BookFormat::ForeignAmount), static_cast<int>(BookFormat::ForeignAmount));
  if (qty && fc)
    cboStyle->addItem(BookFormatText(BookFormat::QuantityForeign),
                      static_cast<int>(BookFormat::QuantityForeign));
  filling_ = false;
  // An expanded journal shows in the amount format alone.
  const bool expand = cond_->Conditions().expandCounter;
  cboStyle->setEnabled(!expand);
  // findData gives -1 when the format in use is no longer offered, and qMax turns that into entry
  // 0, the amount format. An account without a currency thus takes a window showing ForeignAmount
  // back to Amount.
  const int keep = qMax(0, expand ? 0 : cboStyle->findData(static_cast<int>(current)));
  filling_ = true;
  cboStyle->setCurrentIndex(keep);
  filling_ = false;
  // Called by hand, because filling_ has just kept the combo's signal from doing it.
  ApplyStyle(keep);
}

void frmRjz::ApplyStyle(int index) {
  const auto format = static_cast<BookFormat>(cboStyle->itemData(index).toInt());
  // An unchanged format needs no work unless the digest column is hidden; then the columns are set
  // up afresh all the same.
  if (format == model_->Format() && !grid_->isColumnHidden(rjz::kDigest)) return;
  // Saving comes first, since ResetWidths below replaces the widths on the grid with the defaults.
  SaveWidths();
  model_->SetFormat(format);
  ShowColumns();
  ResetWidths();
  LoadWidths();
}

void frmRjz::AskAgain() {
  if (running_) return;
  // The window's combo may have moved to another account since the dialog was confirmed, so the
  // dialog is set to the one on screen. A code it does not list leaves its choice alone.
  cond_->SelectAccount(shown_.account);
  if (cond_->exec() == QDialog::Accepted) Query();
}

BookResult frmRjz::Query() { return ShowAccount(cond_->Conditions().account); }

BookResult frmRjz::ShowAccount(const QString& code) {
  // A call during a run is refused, not queued, and the journal on screen keeps its conditions.
  if (running_) return {RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  int index = cboKm->findData(code);
  // An account outside the kind's list is appended so that the combo can show it. filling_ matters
  // here too: an item added to an empty combo becomes current and would call this method again.
  if (index < 0) {
    filling_ = true;
    cboKm->addItem(code + QLatin1Char(' ') + env_.GetKmName(code), code);
    filling_ = false;
    index = cboKm->count() - 1;
  }
  if (cboKm->currentIndex() != index) {
    filling_ = true;
    cboKm->setCurrentIndex(index);
    filling_ = false;
  }
  cboKm->setToolTip(cboKm->currentText());
  // Only the account differs from the confirmed conditions. The date label, the style and the
  // query below all read shown_, so it has to be complete before them.
  shown_ = cond_->Conditions();
  shown_.account = code;
  lbldate->setText(rjz::DateLabel(env_, shown_));
  FillStyles(code);
  BookStyle style = rjz::StyleOf(env_, shown_);
  // StyleOf makes a new style, so the digest options in use are carried over by hand.
  style.tails = model_->Style().tails;
  model_->SetStyle(std::move(style));
  // Disabled until Run returns, so the user cannot pick another account while lines load.
  cboKm->setEnabled(false);
  const BookResult r = Run(rjz::ToBook(env_, shown_));
  cboKm->setEnabled(true);
  return r;
}

void frmRjz::AskFilter() {
  if (running_ || model_->rowCount() == 0) return;
  // Made on the first use and kept for the later ones.
  if (!filter_) filter_ = std::make_unique<frmRjzFilter>(env_, this);
  PrepareFilter(*filter_, rjz::FirstDate(env_, shown_), rjz::LastDate(env_, shown_), shown_.account);
  if (filter_->exec() == QDialog::Accepted) Filter(filter_->Filter());
}

void frmRjz::Filter(const RowFilter& filter) {
  if (running_) return;
  RowFilter f = filter;
  // Set on a copy, so amounts are compared this way whatever the caller passed, and the caller's
  // filter stays unchanged.
  f.amountBySize = true;
  ApplyFilter(f);
  // A filter that keeps no figure leaves its 合计 row hidden too.
  const int last = model_->rowCount() - 1;
  const BookRow total = model_->Row(last);
  // Both sides must be zero for the row to go: a debit of 100 with a credit of 0 keeps it visible.
  grid_->setRowHidden(last, total.debit.IsZero() && total.credit.IsZero());
  RowsShown();
}

// The key rests on the kind alone, while the print format's name below also depends on the book
// format.
QString frmRjz::WidthKey() const { return rjz::WidthKey(kind_); }

QString frmRjz::PrintFormat() const { return PrintFormatName(QStringLiteral("GLRjz"), model_->Format()); }

QStringList frmRjz::TitleTexts() const {
  QString title = rjz::Caption(kind_);
  // The first grade's code is a prefix of the account's: with a first grade of four digits, 100201
  // is looked up as 1002 and that name precedes the caption.
  if (kind_ == rjz::Kind::General) title = env_.GetKmName(shown_.account.left(env_.GradeLen(0))) + title;
  QString subject = QStringLiteral("科目：") + env_.GetKmName(shown_.account, 4) + QLatin1Char('(') +
                    shown_.account + QLatin1Char(')');
  // A name too wide for the title line falls back to its short form.
  if (LedgerEnv::TextWidth(subject) > 90)
    subject = QStringLiteral("科目：") + env_.GetKmName(shown_.account, 5) + QLatin1Char('(') +
              shown_.account + QLatin1Char(')');
  return {title, subject, lbldate->text(), QStringLiteral("本币名称：") + env_.Options().CurName()};
}

// Decides every column anew from the model's format, so a format change must reach the model
// before this is called.
void frmRjz::ShowColumns() {
  for (int c = 0; c < rjz::kColumns; ++c) grid_->setColumnHidden(c, !rjz::Shown(c, model_->Format(), kind_));
}

void frmRjz::ResetWidths() {
  // Widths in twips, as the printed book has them; the screen shows
  // fifteen twips a pixel.
  for (int c = 0; c < rjz::kHeaderColumns; ++c) {
    const int twips = rjz::DefaultWidth(c, env_.Options());
    // The two-row captions need a little more than the printed width.
    if (twips > 0) grid_->setColumnWidth(c, qMax(twips / 15, 42));
  }
  FitFigures();
}

}  // namespace books
