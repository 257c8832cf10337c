// The chronological ledger window; see frmXsz.h.
#include "books/ui/frmXsz.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"

namespace books {

namespace {
constexpr int kDigestTwips = 3600;
}  // namespace

frmXsz::frmXsz(LedgerEnv& env, std::unique_ptr<frmXszCond> cond, QWidget* parent)
    : BookWindow(env, ColumnSet::Journal, QStringLiteral("序时账"), QStringLiteral("GL0308"), parent),
      cond_(std::move(cond)) {
  setObjectName(QStringLiteral("mxz_x"));
  SetDigestTails(DigestTails::All(env));
  AddQueryCommand([this] {
    if (!running_ && cond_->exec() == QDialog::Accepted) Query();
  });
  QAction* upper = toolbar_->addAction(QStringLiteral("上级"));
  upper->setCheckable(true);
  connect(upper, &QAction::toggled, this, [this](bool on) {
    upper_ = on;
    ShowColumns();
    FillWithDigest();
  });
  lblTitle = new QLabel(QStringLiteral(" 序 时 账 "), this);
  lblTitle->setAlignment(Qt::AlignCenter);
  QFont f = lblTitle->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  lblTitle->setFont(f);
  top_->addWidget(lblTitle);
  lblmonth1 = new QLabel(this);
  lblmonth1->setAlignment(Qt::AlignCenter);
  top_->addWidget(lblmonth1);
  ShowColumns();
  ResetWidths();
  LoadWidths();
  // The grid's width is known once it is laid out, shown or resized.
  grid_->viewport()->installEventFilter(this);
  auto* restore = new QAction(QStringLiteral("还原列宽"), this);
  connect(restore, &QAction::triggered, this, [this] {
    ResetWidths();
    ShowColumns();
  });
  SetMenu({restore});
}

BookResult frmXsz::Query() {
  lblmonth1->setText(cond_->DateLine());
  const BookResult r = Run(cond_->Condition());
  FillWithDigest();
  return r;
}

QStringList frmXsz::TitleTexts() const { return {lblTitle->text().trimmed(), lblmonth1->text()}; }

void frmXsz::ShowColumns() {
  using namespace journal;
  for (int c = 0; c < kColumns; ++c) {
    const bool hidden = c == kPeriod || c == kNameEngl || c == kUnit || c == kCurrencyName || (c == kUpper && !upper_);
    grid_->setColumnHidden(c, hidden);
  }
}

void frmXsz::ResetWidths() {
  // Widths in twips as the printed book has them (fifteen a pixel); the
  // figures as wide as the largest amount a line can carry.
  using namespace journal;
  for (int c = 0; c < kColumns; ++c) {
    int twips = 1200;
    switch (c) {
      case kDate: twips = 1300; break;
      case kVoucher: twips = 900; break;
      case kUpper:
      case kCode: twips = 1300; break;
      case kName:
      case kNameEngl: twips = 2200; break;
      case kDigest: twips = kDigestTwips; break;
      case kDir: twips = 450; break;
      case kQuantity: twips = 1300; break;
      default: break;
    }
    grid_->setColumnWidth(c, twips / 15);
  }
  FitFigures();
  FillWithDigest();
}

void frmXsz::FillWithDigest() {
  // The digest takes what the other shown columns leave of the grid's
  // width, never less than its printed width: it follows the window both
  // ways, so a scroll bar that comes or goes leaves no gap and no overhang.
  const int room = grid_->viewport()->width();
  if (room <= 0) return;
  int others = 0;
  for (int c = 0; c < journal::kColumns; ++c)
    if (c != journal::kDigest && !grid_->isColumnHidden(c)) others += grid_->columnWidth(c);
  grid_->setColumnWidth(journal::kDigest, qMax(kDigestTwips / 15, room - others));
}

bool frmXsz::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_->viewport() && e->type() == QEvent::Resize) FillWithDigest();
  return BookWindow::eventFilter(watched, e);
}

}  // namespace books
