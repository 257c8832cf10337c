// The detail ledger window; see frmMxz.h.
#include "books/ui/frmMxz.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "books/ui/BookPrint.h"
#include "books/ui/frmDigestOpt.h"
#include "books/MonthlyLedger.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Shows the detail ledger of one account, or a monthly ledger under a top account, as the
// condition dialog asks. Query fills the account combo and hands the first account to ShowAccount,
// or goes to ShowMonthly; both settle heading and formats before they start the run. filling_ is
// raised whenever code changes a combo, so that only the operator's choices reach the change
// handlers. monthly_, the leaf choice and the format decide which columns and stored widths apply,
// so widths are saved before these states are switched.
frmMxz::frmMxz(LedgerEnv& env, std::unique_ptr<frmMxzCond> cond, QWidget* parent)
    : BookWindow(env, ColumnSet::Detail, QStringLiteral("明细账"), QStringLiteral("GL0305"), parent),
      cond_(std::move(cond)) {
  setObjectName(QStringLiteral("mxz"));
  SetDigestTails(DigestTails::ForBook(env, QStringLiteral("明细账")));
  AddQueryCommand([this] { AskAgain(); });
  toolbar_->addAction(QStringLiteral("总账"), this, [this] {
    WidgetReporter reporter(this);
    LedgerWindows::Open(LedgerWindows::kGeneralLedger,
                        {{QStringLiteral("account"), cboKm->currentData()},
                         {QStringLiteral("include"), cond_->Condition().includeUnposted}},
                        reporter, this);
  });
  QAction* filter = toolbar_->addAction(QStringLiteral("过滤"), this, [this] {
    if (running_) return;
    if (model_->rowCount() == 0) return;
    // Made on first use and kept for later filters.
    if (!find_) find_ = std::make_unique<frmMxzFind>(env_, this);
    const BookCondition& c = cond_->Condition();
    // Periods are counted from 0 here, so month 3 is passed as 2.
    PrepareFilter(*find_, env_.Periods().PeriodDate(c.monthFrom - 1, 0), env_.Periods().PeriodDate(c.monthTo - 1, 1),
                  cboKm->currentData().toString());
    if (find_->exec() == QDialog::Accepted) ApplyFilter(find_->Filter());
  });
  toolbar_->addAction(QStringLiteral("取消过滤"), this, [this] { ClearFilter(); });
  toolbar_->addAction(QStringLiteral("摘要"), this, [this] {
    // Starts from the options this window is using, which may differ from the stored ones after an
    // earlier confirmation.
    frmDigestOpt dlg(env_, QStringLiteral("明细账"), Model().Style().tails.get(), this);
    if (dlg.exec() == QDialog::Accepted) SetDigestTails(DigestTails::WithOptions(env_, dlg.Options()));
  });
  // Month, day, voucher and account stay in place; the digest and the
  // columns up to it too while 锁定 is pressed.
  QAction* lock = AddLock(4, 7);
  lblHeader = new QLabel(QStringLiteral("明细账"), this);
  lblHeader->setAlignment(Qt::AlignCenter);
  QFont f = lblHeader->font();
  f.setPointSize(f.pointSize() + 6);
  lblHeader->setFont(f);
  top_->addWidget(lblHeader);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("科目"), this));
  cboKm = new QComboBox(this);
  cboKm->setMinimumContentsLength(24);
  row->addWidget(cboKm, 1);
  cboStyle = new QComboBox(this);
  // Each item carries its format value as data; FormatChanged and OfferFormats work with that, not
  // with the text.
  for (BookFormat fmt : {BookFormat::Amount, BookFormat::QuantityAmount, BookFormat::ForeignAmount,
                         BookFormat::QuantityForeign})
    cboStyle->addItem(BookFormatText(fmt), static_cast<int>(fmt));
  row->addWidget(cboStyle);
  top_->addLayout(row);
  // Connected only after the widgets are filled; later refills are held back by filling_, or each
  // added item could start a load.
  connect(cboKm, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_ && i >= 0) ShowAccount(cboKm->itemData(i).toString());
  });
  connect(cboStyle, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) FormatChanged();
  });
  // Defaults come first, then the stored widths are loaded over them.
  ShowColumns();
  ResetWidths();
  LoadWidths();
  auto* ask = new QAction(QStringLiteral("查询"), this);
  connect(ask, &QAction::triggered, this, [this] {
    if (!running_ && cond_->exec() == QDialog::Accepted) Query();
  });
  auto* restore = new QAction(QStringLiteral("还原列宽"), this);
  connect(restore, &QAction::triggered, this, [this] {
    ResetWidths();
    ShowColumns();
  });
  SetMenu({ask, filter, nullptr, lock, restore});
}

void frmMxz::FormatChanged() {
  // Widths are saved while the model still has the old format and loaded once it has the new one.
  SaveWidths();
  model_->SetFormat(static_cast<BookFormat>(cboStyle->currentData().toInt()));
  ShowColumns();
  LoadWidths();
}

void frmMxz::OfferFormats(const QList<BookFormat>& formats) {
  // The format in use stays when the account offers it, else the first.
  const BookFormat current = model_->Format();
  filling_ = true;
  cboStyle->clear();
  for (BookFormat f : formats) cboStyle->addItem(BookFormatText(f), static_cast<int>(f));
  // findData gives -1 for a format no longer offered, and qMax turns that into 0, the first one.
  cboStyle->setCurrentIndex(qMax(0, cboStyle->findData(static_cast<int>(current))));
  filling_ = false;
  // The guard swallowed the combo's signal, so a fallback is passed on by hand. If foreign amount
  // was shown and only amount is offered, the model switches here; if the format stayed, nothing
  // is reloaded.
  if (static_cast<BookFormat>(cboStyle->currentData().toInt()) != current) FormatChanged();
}

void frmMxz::ResetWidths() {
  // Widths in twips, as the printed book has them; the screen shows
  // fifteen twips a pixel.
  using namespace detail;
  for (int c = 0; c < kColumns; ++c) {
    // Columns without a case of their own keep 1500 twips, which is 100 pixels.
    int twips = 1500;
    switch (c) {
      case kMonth:
      case kDay: twips = 400; break;
      case kVoucher: twips = 900; break;
      case kName: twips = 2200; break;
      case kDigest: twips = 3000; break;
      case kCounter: twips = 1440; break;
      case kPrice:
      case kRate:
      case kDebitQty:
      case kCreditQty:
      case kBalQty:
      case kBalPrice:
      case kBalRate: twips = 1100; break;
      case kDir: twips = 450; break;
      default: break;
    }
    // This division drops the remainder: 400 twips become 26 pixels.
    grid_->setColumnWidth(c, twips / 15);
  }
  FitFigures();
}

QString frmMxz::WidthKey() const {
  // Monthly, leaf by leaf and merged ledgers each keep their own widths. As monthly_ is read here,
  // SetMonthly has to save before it changes the flag.
  if (monthly_) return QStringLiteral("GL03051");
  return cond_->EachLeaf() ? QStringLiteral("GL03052") : QStringLiteral("GL03053");
}

QString frmMxz::PrintFormat() const { return PrintFormatName(QStringLiteral("GLMxz"), model_->Format()); }

QStringList frmMxz::TitleTexts() const {
  // The months come from whichever condition is in force; 3 and 5 read "3月-5月".
  const int from = monthly_ ? cond_->MonthlyCond().monthFrom : cond_->Condition().monthFrom;
  const int to = monthly_ ? cond_->MonthlyCond().monthTo : cond_->Condition().monthTo;
  return {lblHeader->text(), cboKm->currentText(), QStringLiteral("%1月-%2月").arg(from).arg(to),
          BookFormatText(model_->Format())};
}

void frmMxz::ShowColumns() {
  // The counter account columns are never asked for in a monthly ledger, whatever the condition
  // says.
  const bool counter = !monthly_ && cond_->ExpandCounter();
  for (int c = 0; c < detail::kColumns; ++c)
    grid_->setColumnHidden(c, !DetailColumnShown(c, model_->Format(), counter));
}

void frmMxz::AskAgain() {
  if (running_) return;
  if (cond_->exec() == QDialog::Accepted) Query();
}

bool frmMxz::Query() {
  // The monthly branch answers whether the run was complete; the account branch answers true once
  // an account was found, whatever its run returned.
  if (cond_->Monthly()) return ShowMonthly().IsComplete();
  SetMonthly(false);
  accounts_ = RangeAccounts(env_.Conn(), cond_->Condition());
  // The first item added becomes current at once; without the guard that would already load it,
  // before ShowAccount below does.
  filling_ = true;
  cboKm->clear();
  for (const AccountEntry& a : accounts_) cboKm->addItem(a.code + QLatin1Char(' ') + a.name, a.code);
  filling_ = false;
  if (accounts_.isEmpty()) {
    model_->Clear();
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("所选条件范围内没有合法科目"), ZwMain::kCaptionInfo, this);
    return false;
  }
  ShowAccount(accounts_.first().code);
  return true;
}

void frmMxz::SetMonthly(bool on) {
  if (monthly_ != on) SaveWidths();
  monthly_ = on;
  // The style is copied, changed in one field and set again, so that its other settings, such as
  // the digest tails, are kept.
  BookStyle style = model_->Style();
  style.monthly = on;
  model_->SetStyle(std::move(style));
  // A monthly ledger covers a single top account, so there is nothing to choose.
  cboKm->setEnabled(!on);
  if (on) LoadWidths();
}

BookResult frmMxz::ShowMonthly() {
  SetMonthly(true);
  OfferFormats(SupportedFormats(true, true));
  const MonthlyCondition& m = cond_->MonthlyCond();
  const QString name = env_.GetKmName(m.topAccount);
  filling_ = true;
  cboKm->clear();
  cboKm->addItem(m.topAccount + QLatin1Char(' ') + name, m.topAccount);
  filling_ = false;
  lblHeader->setText(name + QStringLiteral("明细账"));
  bool hasEnd = false;
  try {
    // Asked before the run, so that a range without end accounts gets its own message and not an
    // empty book.
    hasEnd = HasEndAccounts(env_.Conn(), m);
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("查询失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return {RunStatus::Failed, QString::fromUtf8(e.what()), 0, 0};
  }
  if (!hasEnd) {
    model_->Clear();
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("该范围内没有末级科目"), ZwMain::kCaptionInfo, this);
    return {RunStatus::Failed, QStringLiteral("该范围内没有末级科目"), 0, 0};
  }
  // m is captured by value: the run works on its own copy of the condition, not on the dialog's.
  return RunWith([this, m](BookSink& sink, const std::function<bool(qint64)>& progress) {
    return RunMonthlyLedger(env_.Conn(), m, sink, progress);
  });
}

BookResult frmMxz::ShowAccount(const QString& code) {
  int index = cboKm->findData(code);
  AccountEntry entry{code, env_.GetKmName(code), true};
  KmInfo k;
  // If the account is not found, the entry keeps its default of leaf and k stays empty, so it is
  // treated as a leaf without measure or currency.
  if (env_.GetKmInfo(code, k)) entry.leaf = k.IsLeaf;
  // An account outside the queried list is added to the end of the combo, so it can be shown and
  // chosen again.
  if (index < 0) {
    filling_ = true;
    cboKm->addItem(code + QLatin1Char(' ') + entry.name, code);
    index = cboKm->count() - 1;
    filling_ = false;
  }
  if (cboKm->currentIndex() != index) {
    // Without the guard, moving the combo would call ShowAccount again from within itself.
    filling_ = true;
    cboKm->setCurrentIndex(index);
    filling_ = false;
  }
  lblHeader->setText(entry.name + QStringLiteral("明细账"));
  // A leaf or a merged parent offers the formats it keeps; each leaf in
  // turn may keep any of them.
  if (!entry.leaf && cond_->EachLeaf())
    OfferFormats(SupportedFormats(true, true));
  else
    OfferFormats(SupportedFormats(!k.Measure.isEmpty(), !k.CurrencyName.isEmpty()));
  BookStyle style = model_->Style();
  style.counterFirstGrade = cond_->CounterFirstGrade();
  model_->SetStyle(std::move(style));
  ShowColumns();
  // A parent shown leaf by leaf needs at least one leaf. Both ways out clear the model, so the
  // previous account's lines do not stay under the new heading.
  if (!entry.leaf && cond_->EachLeaf()) {
    bool hasLeaf = false;
    try {
      hasLeaf = HasLeafUnder(env_.Conn(), code);
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
      model_->Clear();
      ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("查询失败：") + e.Text(), ZwMain::kCaptionInfo, this);
      return {RunStatus::Failed, e.Text(), 0, 0};
    }
    if (!hasLeaf) {
      model_->Clear();
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("该科目下没有末级科目"), ZwMain::kCaptionInfo, this);
      return {RunStatus::Failed, QStringLiteral("该科目下没有末级科目"), 0, 0};
    }
  }
  // A copy narrowed to this account; the dialog's own condition stays as entered for the next
  // account.
  BookCondition c = AccountLedger(cond_->Condition(), entry, cond_->EachLeaf());
  c.expandCounter = cond_->ExpandCounter();
  return Run(c);
}

}  // namespace books
