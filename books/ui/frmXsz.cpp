// The chronological ledger window; see frmXsz.h.
#include "books/ui/frmXsz.h"

#include <QAction>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>

#include "outside/LedgerEnv.h"

namespace books {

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
  });
  ShowColumns();
  LoadWidths();
  auto* restore = new QAction(QStringLiteral("还原列宽"), this);
  connect(restore, &QAction::triggered, this, [this] {
    ResetWidths();
    ShowColumns();
  });
  SetMenu({restore});
}

BookResult frmXsz::Query() { return Run(cond_->Condition()); }

QStringList frmXsz::TitleTexts() const {
  return {QStringLiteral("序时账"), cond_->txtBeginDate->text() + QStringLiteral(" - ") + cond_->txtEndDate->text()};
}

void frmXsz::ShowColumns() {
  using namespace journal;
  for (int c = 0; c < kColumns; ++c) {
    const bool hidden = c == kPeriod || c == kNameEngl || c == kUnit || c == kCurrencyName || (c == kUpper && !upper_);
    grid_->setColumnHidden(c, hidden);
  }
}

}  // namespace books
