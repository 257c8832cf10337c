// The aging analysis window; see frmGrZlFx.h.
#include "individual/ui/frmGrZlFx.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "individual/ui/frmGrAgeCond.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"

// Takes over the opener's dialog as a child; passing its window flags along keeps it a separate
// window instead of a widget embedded in this one.
frmGrZlFx::frmGrZlFx(LedgerEnv& env, frmGrAgeCond* dialog, QWidget* parent)
    : KeyedClearAge(env, GrAge::kWindowCaption, GrAge::kFunc, QStringLiteral("GrZl"), parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmGRZLFX"));
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "|", "帮助", "退出"});
  auto* keys = new QHBoxLayout;
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "se9", "help", "exit"});
  // The analysis has no book format.
  for (QAction* a : bar_->actions())
    if (bar_->widgetForAction(a) == cboStyle_) a->setVisible(false);
  lblHead_->setText(QStringLiteral("个人往来账龄分析表"));
  Relayout(true);
}

frmGrZlFx::~frmGrZlFx() = default;

frmGrAgeCond* frmGrZlFx::Dialog() {
  if (!dialog_) {
    dialog_ = new frmGrAgeCond(env_, this);
    dialog_->setWindowFlags(Qt::Dialog);
  }
  return dialog_;
}

QDialog* frmGrZlFx::Conditions() { return Dialog(); }

void frmGrZlFx::LoadFromConditions() {
  if (dialog_) frmGRDo(dialog_->query);
}

// Ignores its flag and derives the columns from query_, so query_ must be set first. Five
// headings, for example, get widths 2000, 1000, 1400, 1400, 1400.
void frmGrZlFx::Relayout(bool) {
  const QStringList headings = GrAge::Headings(query_);
  QList<int> widths, align;
  for (int c = 0; c < headings.size(); ++c) {
    widths << (c == 0 ? 2000 : (c == 1 ? 1000 : 1400));
    align << (c < 2 ? 0 : 1);
  }
  ApplyLayout(headings, headings, widths, align, 2);
}

void frmGrZlFx::frmGRDo(const GrAge::AgeQuery& q) {
  // While a fill runs the call is dropped before query_ changes, so the query stays that of the
  // rows being filled.
  if (bInthread) return;
  query_ = q;
  // The heading rows are laid out anew for the mode's columns.
  grid_->SetCols(0);
  Relayout(true);
  // The callbacks compute the rows, give the cells of one row and report a database error. They
  // hold q by reference and must not outlive this call.
  FillAnalysis(
      [&] {
        // Cleared first so that a throw from Analyse leaves no rows of the previous query behind.
        rows_.clear();
        rows_ = GrAge::Analyse(env_, q);
        return rows_.size();
      },
      [&](size_t i) { return GrAge::Cells(rows_[i], q.foreign); },
      [this](const DbError& e) { Reporter().Error(GrAge::kCaption, e.Text()); });
  lblMonth_->setText(QStringLiteral("截止日期：") + env_.DateToStr(q.cutoff));
  lblBm_->setText(QStringLiteral("科目：") + env_.GetKmName(q.account, 4) + QLatin1Char('(') + q.account +
                  QLatin1Char(')'));
  const QString currency = env_.GetKmAttr(q.account, 10).toString();
  // Set to empty text when no currency applies, because the window is reused and would otherwise
  // keep the last account's currency.
  lblwb_->setText(q.foreign && !currency.isEmpty() ? QStringLiteral("外币：") + currency : QString());
}
