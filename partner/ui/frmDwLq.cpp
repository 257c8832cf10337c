// Partner clearing window; see frmDwLq.h.
#include "partner/ui/frmDwLq.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QToolBar>
#include <algorithm>

#include "bookframe/ui/rMenuToolbar.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/PartnerQuery.h"
#include "printctl/TablePrintControl.h"

namespace partner {

namespace {

using Col = frmGRWLLQ::Col;

// The hourglass, and the window disabled, for as long as a command runs.
class Busy {
 public:
  explicit Busy(QWidget* w) : w_(w) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w_->setEnabled(false);
  }
  ~Busy() {
    w_->setEnabled(true);
    QApplication::restoreOverrideCursor();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  QWidget* w_;
};

}  // namespace

frmDwLq::frmDwLq(LedgerEnv& env, std::unique_ptr<frmDwLqCond> cond, const QString& funcId,
                 const QString& runMode, QWidget* parent)
    : QWidget(parent),
      env_(env),
      cond_(std::move(cond)),
      ctl_(std::make_unique<TablePrintControl>()),
      funcId_(funcId),
      runMode_(runMode) {
  setObjectName(QStringLiteral("FrmYeKHQL2"));
  const QString title = cond_->Title();
  setWindowTitle(title);
  setProperty("Tag", QStringLiteral("DWWL") + title);
  const individual::ListFrame frame = individual::BuildListFrame(this, title);
  grid_ = frame.grid;
  info_ = frame.info;
  QWidget* band = frame.heading->parentWidget();
  km_ = new QLabel(band);
  km_->setObjectName(QStringLiteral("LabItem"));
  period_ = new QLabel(band);
  period_->setObjectName(QStringLiteral("LblPeriod"));
  partner_ = new QComboBox(band);
  partner_->setObjectName(QStringLiteral("CombItem1"));
  partner_->setMinimumWidth(160);
  // A long partner list must not push the texts beside it out of the band.
  partner_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  partner_->setMinimumContentsLength(8);
  balanceHead_ = new QLabel(QStringLiteral("余额："), band);
  balance_ = new QLabel(band);
  balance_->setObjectName(QStringLiteral("lblYe"));
  QGridLayout* t = frame.title;
  t->addWidget(new QLabel(QStringLiteral("科目"), band), 1, 0);
  t->addWidget(km_, 1, 1);
  t->addWidget(new QLabel(QStringLiteral("截止日期:"), band), 1, 2);
  t->addWidget(period_, 1, 3);
  t->addWidget(new QLabel(SideWord(cond_->CusorSup), band), 2, 0);
  t->addWidget(partner_, 2, 1);
  t->addWidget(balanceHead_, 2, 2);
  t->addWidget(balance_, 2, 3);

  using T = individual::ToolSpec<frmDwLq>;
  individual::AddTools<frmDwLq>(
      frame.toolbar, this,
      {T{"TB_Print", "打印", &frmDwLq::rPrint, false}, T{"TB_View", "预览", &frmDwLq::rPreview, false},
       T{"TB_Out", "输出", &frmDwLq::rDataOut, true}, T{"TB_Auto", "自动", &frmDwLq::rAutoCheck, false},
       T{"TB_Undo", "取消", &frmDwLq::rUndoCheck, true}, T{"TB_Check", "检查", &frmDwLq::rCheck, true},
       T{"TB_Find", "查询", &frmDwLq::rSearch, false}, T{"TB_Sum", "总账", &frmDwLq::rDrillZZ, false},
       T{"TB_PZ", "凭证", &frmDwLq::rDrillPZ, true}, T{"TB_Help", "帮助", &frmDwLq::rHelp, false},
       T{"TB_Exit", "退出", &frmDwLq::rExit, false}});
  for (QAction* a : frame.toolbar->actions()) {
    static const QHash<QString, QString> tips = {{QStringLiteral("TB_Auto"), QStringLiteral("自动两清")},
                                                 {QStringLiteral("TB_Undo"), QStringLiteral("取消两清")},
                                                 {QStringLiteral("TB_Check"), QStringLiteral("平衡检查")},
                                                 {QStringLiteral("TB_Sum"), QStringLiteral("联查总账")},
                                                 {QStringLiteral("TB_PZ"), QStringLiteral("联查凭证")}};
    if (tips.contains(a->objectName())) a->setToolTip(tips.value(a->objectName()));
  }
  // A right click on the toolbar offers 文字标签, which TBReDraw undoes.
  rMenu::InstallToolbarMenu(this);

  connect(grid_, &ReVivo::columnQuery, this, [this](int col, bool* allowed) {
    const bool aux = cur_.aux != GrClear::ClearAux::None;
    if (col == Col::kId)
      *allowed = false;
    else if (col == At(Col::kDebitF) || col == At(Col::kCreditF))
      *allowed = exch_;
    else if (aux && col == Col::kVoucher + 1)
      *allowed = cur_.aux != GrClear::ClearAux::Salesman;
  });
  connect(grid_, &ReVivo::cellActivated, this, [this](int row, int col) {
    if (col == At(Col::kMark) && lineIndexOf(row) >= 0)
      TickRow(row);
    else
      rDrillPZ();
  });
  grid_->installEventFilter(this);
  connect(partner_, &QComboBox::activated, this, &frmDwLq::partnerChosen);
  frmGRWLLQ::InitGrid(env_, grid_, false, false);
}

void frmDwLq::TBReDraw() {
  if (QToolBar* bar = rMenu::Toolbar1(this)) individual::RestoreCaptions(bar);
}

frmDwLq::~frmDwLq() {
  if (!funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

void frmDwLq::Take(const frmDwLqCond::Choice& c) {
  cur_ = c;
  km_->setText(c.kmName);
  period_->setText(cond_->cboMonth->currentText());
  const QString currency = env_.GetKmAttr(c.code, 10).toString();
  exch_ = !currency.isEmpty();
  balanceHead_->setText(exch_ ? QStringLiteral("余额(") + currency + QStringLiteral(")：")
                              : QStringLiteral("余额："));
  fillPartners();
  Reload();
  layOutBand();
}

void frmDwLq::fillPartners() { FillPartners(env_, cond_->CusorSup, partner_, cur_.partner); }

void frmDwLq::partnerChosen(int index) {
  const QString code = partner_->itemData(index).toString();
  if (code.isEmpty() || code == cur_.partner) return;
  cur_.partner = code;
  cur_.partnerName = DwName(env_, cond_->CusorSup, code);
  Reload();
}

bool frmDwLq::Reload() {
  filling_ = true;
  const bool aux = cur_.aux != GrClear::ClearAux::None;
  frmGRWLLQ::InitGrid(env_, grid_, exch_, false, cur_.auxHeading);
  balance_->clear();
  try {
    GrClear::ListQuery q{cur_.code, {cur_.partner}, cur_.opts.month, cur_.showCleared};
    q.aux = cur_.aux;
    lines_ = GrClear::LoadLines(env_, ClearScopeOf(cond_->CusorSup, runMode_), q);
  } catch (const std::exception& e) {
    filling_ = false;
    lines_.clear();
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("读取两清数据失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return false;
  }
  grid_->SetRedraw(false);
  for (const GrClear::ClearLine& l : lines_)
    frmGRWLLQ::PaintRow(grid_, grid_->AddItem(frmGRWLLQ::LineCells(l, aux).join(QLatin1Char('\t'))), l.mark);
  if (!lines_.empty()) {
    const GrClear::LineSums s = GrClear::SumLines(lines_);
    QStringList total = GrClear::TotalCells(s);
    if (aux)
      for (int i = 0; i < frmGRWLLQ::kAuxCols; ++i) total.insert(Col::kVoucher + 1, QString());
    frmGRWLLQ::PaintRow(grid_, grid_->AddItem(total.join(QLatin1Char('\t'))), 0);
    const Money d = exch_ ? s.mdF - s.mcF : s.md - s.mc;
    balance_->setText(d.IsZero() ? QStringLiteral("平")
                                 : (d.Sign() > 0 ? QStringLiteral("借") : QStringLiteral("贷")) +
                                       d.Abs().Format(2, true));
  }
  grid_->SetRedraw(true);
  if (!lines_.empty()) grid_->SetRow(2);
  filling_ = false;
  layOutBand();
  return true;
}

void frmDwLq::layOutBand() {
  // The partner box as wide as the partner shown, up to half the band.
  const int wanted = partner_->fontMetrics().horizontalAdvance(partner_->currentText()) + 48;
  partner_->setMinimumWidth(std::clamp(wanted, 160, 480));
  // The window's layout places the band, the band's own layout its texts.
  if (layout()) layout()->activate();
  if (QLayout* band = km_->parentWidget()->layout()) {
    band->invalidate();
    band->activate();
  }
}

int frmDwLq::lineIndexOf(int row) const {
  const int i = row - grid_->FixedRows();
  return i >= 0 && i < static_cast<int>(lines_.size()) ? i : -1;
}

void frmDwLq::TickRow(int row) {
  const int i = lineIndexOf(row);
  if (i < 0 || filling_) return;
  GrClear::ClearLine& l = lines_[static_cast<size_t>(i)];
  try {
    const GrClear::TickResult r =
        GrClear::SetMark(env_, ClearScopeOf(cond_->CusorSup, runMode_), cur_.code, l.id, l.mark == 0);
    if (!r.message.isEmpty()) ZwMain::MsgBox(QMessageBox::Information, r.message, ZwMain::kCaptionInfo, this);
    // The row shows what is stored, also when another station was first.
    if (r.message.isEmpty()) l.mark = r.mark;
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("两清标记未能保存：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return;
  }
  grid_->SetTextMatrix(row, At(Col::kMark), GrClear::MarkText(l.mark));
  frmGRWLLQ::PaintRow(grid_, row, l.mark);
}

GrClear::AutoResult frmDwLq::AutoClear() {
  WidgetReporter reporter(this);
  GrClear::AutoResult r;
  try {
    r = partner::AutoClear(env_, cond_->CusorSup, runMode_, cur_.opts, reporter);
  } catch (const std::exception& e) {
    reporter.Error(ZwMain::kCaptionInfo, QStringLiteral("自动勾对失败：") + QString::fromUtf8(e.what()));
  }
  return r;
}

int frmDwLq::UndoTo(int month) {
  WidgetReporter reporter(this);
  int n = -1;
  try {
    n = UndoToMonth(env_, cond_->CusorSup, runMode_, month, reporter);
  } catch (const std::exception& e) {
    reporter.Error(ZwMain::kCaptionInfo, QStringLiteral("反两清失败：") + QString::fromUtf8(e.what()));
  }
  if (n >= 0) Reload();
  return n;
}

GrClear::CheckSums frmDwLq::CheckBalance() {
  const GrClear::CheckSums sums = GrClear::CheckMarked(lines_, exch_);
  if (sums.Balanced()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("往来两清检查平衡"), ZwMain::kCaptionInfo, this);
  } else {
    const QString side = SideWord(cond_->CusorSup);
    frmGRWLLQCheck check(env_, cur_.code, km_->text(), cur_.partnerName,
                         side + QStringLiteral("：") + partner_->currentText(), exch_, sums, this,
                         side + QStringLiteral("："), {});
    check.setWindowTitle(side + QStringLiteral("往来两清检查"));
    check.printKey = QStringLiteral("DwQcJz");
    check.exec();
  }
  return sums;
}

void frmDwLq::print(int action) {
  if (filling_) return;
  mdlBmXmPrint::PrintArgs args;
  args.account = cur_.code;
  args.person = SideWord(cond_->CusorSup) + QStringLiteral("：") + partner_->currentText();
  individual::PrintList(env_, *ctl_, *grid_, QStringLiteral("DwGd"), action, cond_->Title(),
                        balanceHead_->text() + balance_->text(), args, this);
}

void frmDwLq::rPrint() {
  Busy busy(this);
  print(mdlBmXmPrint::kPrint);
}

void frmDwLq::rPreview() { print(mdlBmXmPrint::kPreview); }

void frmDwLq::rDataOut() {
  if (filling_ || grid_->Rows() < 3) return;
  Busy busy(this);
  QList<int> amounts;
  for (int c : {Col::kDebitF, Col::kDebit, Col::kCreditF, Col::kCredit}) amounts << At(c);
  individual::DataOutList(*ctl_, *grid_, amounts);
}

int frmDwLq::At(int col) const {
  return frmGRWLLQ::AuxShift(static_cast<Col>(col), cur_.aux != GrClear::ClearAux::None);
}

void frmDwLq::rAutoCheck() {
  if (filling_) return;
  GrClear::AutoResult r;
  {
    Busy busy(this);
    r = AutoClear();
  }
  if (r.ran) {
    QList<QStringList> rows;
    for (const GrClear::KeyCount& k : r.rows) rows << ResultCells(env_, cond_->CusorSup, k, cur_.opts);
    frmZDGDResult result(env_, r, SideWord(cond_->CusorSup) + QStringLiteral("往来勾对结果"),
                         ResultHeaders(cond_->CusorSup), {2500, 1500, 800, 800, 800, 800, 800, 800}, rows, 2,
                         this);
    result.resize(760, 320);
    result.exec();
  }
  Reload();
}

void frmDwLq::rUndoCheck() {
  if (filling_) return;
  frmGrUnGD dialog(env_, this);
  dialog.setWindowTitle(SideWord(cond_->CusorSup) + QStringLiteral("往来反两清"));
  if (dialog.exec() != QDialog::Accepted) return;
  Busy busy(this);
  UndoTo(dialog.Month());
}

void frmDwLq::rCheck() {
  if (filling_) return;
  Busy busy(this);
  CheckBalance();
}

void frmDwLq::rSearch() {
  if (filling_) return;
  if (cond_->exec() != QDialog::Accepted) return;
  Busy busy(this);
  Take(cond_->Chosen());
}

void frmDwLq::rDrillZZ() {
  if (filling_ || lines_.empty() || !OpenBalance) return;
  PartnerQuery q;
  q.code = cond_->CusorSup == Side::Customer ? 2 : 12;
  q.account = cur_.code;
  q.m1 = 1;
  q.m2 = cur_.opts.month;
  q.partner = cur_.partner;
  q.periodText = QStringLiteral("1月-%1月").arg(cur_.opts.month);
  OpenBalance(q);
}

void frmDwLq::rDrillPZ() {
  if (filling_) return;
  const int i = lineIndexOf(grid_->Row());
  if (i < 0) return;
  individual::DrillVoucher(env_, lines_[static_cast<size_t>(i)], this);
}

void frmDwLq::rHelp() { individual::ShowHelp(this); }

void frmDwLq::rExit() { ZwMain::CloseWindow(this); }

void frmDwLq::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F3) {
    rSearch();
    return;
  }
  if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
    rPrint();
    return;
  }
  if (!individual::WindowKey(
          event, this, [this] { rPrint(); }, [this] { rSearch(); }))
    QWidget::keyReleaseEvent(event);
}

bool frmDwLq::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && grid_->Col() == At(Col::kMark)) {
      TickRow(grid_->Row());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace partner
