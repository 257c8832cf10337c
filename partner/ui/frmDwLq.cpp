// Partner clearing window; see frmDwLq.h.
#include "partner/ui/frmDwLq.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QToolBar>
#include <algorithm>

#include "bookframe/ui/rMenuToolbar.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/PartnerQuery.h"
#include "printctl/TablePrintControl.h"

namespace partner {

// Sets up the clearing window for the side of its condition form; the rows come later, with Take.
// The heading, captions and scope are read from `cond` while the base class is built, before the
// pointer moves into cond_. From there on only cond_ may be used.
frmDwLq::frmDwLq(LedgerEnv& env, std::unique_ptr<frmDwLqCond> cond, const QString& funcId,
                 const QString& runMode, QWidget* parent)
    : KeyedClearWindow(env, nullptr, funcId,
                       {.objectName = QStringLiteral("FrmYeKHQL2"),
                        .heading = cond->Title(),
                        .accountCaption = QStringLiteral("科目"),
                        .secondCaption = QStringLiteral("截止日期:"),
                        .pickerCaption = SideWord(cond->CusorSup),
                        .printKey = QStringLiteral("DwGd"),
                        .scope = ClearScopeOf(cond->CusorSup, runMode)},
                       parent),
      cond_(std::move(cond)),
      runMode_(runMode) {
  setProperty("Tag", QStringLiteral("DWWL") + cond_->Title());
  exportNeedsLine_ = true;
  km_->setObjectName(QStringLiteral("LabItem"));
  second_->setObjectName(QStringLiteral("LblPeriod"));
  picker_->setObjectName(QStringLiteral("CombItem1"));
  picker_->setMinimumWidth(160);
  // A long partner list must not push the texts beside it out of the band.
  picker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  picker_->setMinimumContentsLength(8);

  using T = individual::ToolSpec<frmDwLq>;
  individual::AddTools<frmDwLq>(
      toolbar_, this,
      {T{"TB_Print", "打印", &frmDwLq::rPrint, false}, T{"TB_View", "预览", &frmDwLq::rPreview, false},
       T{"TB_Out", "输出", &frmDwLq::rDataOut, true}, T{"TB_Auto", "自动", &frmDwLq::rAutoCheck, false},
       T{"TB_Undo", "取消", &frmDwLq::rUndoCheck, true}, T{"TB_Check", "检查", &frmDwLq::rCheck, true},
       T{"TB_Find", "查询", &frmDwLq::rSearch, false}, T{"TB_Sum", "总账", &frmDwLq::rDrillZZ, false},
       T{"TB_PZ", "凭证", &frmDwLq::rDrillPZ, true}, T{"TB_Help", "帮助", &frmDwLq::rHelp, false},
       T{"TB_Exit", "退出", &frmDwLq::rExit, false}});
  // Tooltips are matched by the actions' object names, so they must use the same names as the tool
  // list above. Buttons missing from the table keep the tooltip they have.
  for (QAction* a : toolbar_->actions()) {
    static const QHash<QString, QString> tips = {{QStringLiteral("TB_Auto"), QStringLiteral("自动两清")},
                                                 {QStringLiteral("TB_Undo"), QStringLiteral("取消两清")},
                                                 {QStringLiteral("TB_Check"), QStringLiteral("平衡检查")},
                                                 {QStringLiteral("TB_Sum"), QStringLiteral("联查总账")},
                                                 {QStringLiteral("TB_PZ"), QStringLiteral("联查凭证")}};
    if (tips.contains(a->objectName())) a->setToolTip(tips.value(a->objectName()));
  }
  // A right click on the toolbar offers 文字标签, which TBReDraw undoes.
  rMenu::InstallToolbarMenu(this);
  // Only a pick by the user fires activated; refilling the list in fillPartners does not lead back
  // into partnerChosen.
  connect(picker_, &QComboBox::activated, this, &frmDwLq::partnerChosen);
  InitGrid(env_, grid_, false, false);
}

void frmDwLq::TBReDraw() {
  if (QToolBar* bar = rMenu::Toolbar1(this)) individual::RestoreCaptions(bar);
}

frmDwLq::~frmDwLq() = default;

// Describes the rows to load from cur_ alone, so cur_ has to be up to date before each Reload. The
// partner goes in as a list of one.
GrClear::ListQuery frmDwLq::query() const {
  GrClear::ListQuery q{cur_.code, {cur_.partner}, cur_.opts.month, cur_.showCleared};
  q.aux = cur_.aux;
  return q;
}

// cur_ comes first because fillPartners and query() read it, and the account is taken before
// Reload fetches its rows. The month text is read from the form and not from `c`, so the form must
// still show the choice that is passed in.
void frmDwLq::Take(const frmDwLqCond::Choice& c) {
  cur_ = c;
  aux_ = c.aux;
  auxHeading_ = c.auxHeading;
  km_->setText(c.kmName);
  second_->setText(cond_->cboMonth->currentText());
  takeAccount(c.code);
  fillPartners();
  Reload();
  layOutBand();
}

void frmDwLq::fillPartners() { FillPartners(env_, cond_->CusorSup, picker_, cur_.partner); }

void frmDwLq::partnerChosen(int index) {
  const QString code = picker_->itemData(index).toString();
  // Choosing the same partner again is ignored, which saves a reload.
  if (code.isEmpty() || code == cur_.partner) return;
  cur_.partner = code;
  cur_.partnerName = DwName(env_, cond_->CusorSup, code);
  Reload();
}

// Empties the balance before a load, because showBalance writes nothing when there are no lines;
// the figure of the previous partner would otherwise stay on screen.
void frmDwLq::startLoad() { balance_->clear(); }

void frmDwLq::showBalance() {
  if (!lines_.empty()) {
    const GrClear::LineSums s = GrClear::SumLines(lines_);
    // Accounts shown in foreign currency are balanced on the foreign sums, others on the local
    // ones. With 300 debit and 500 credit the difference is -200: the sign chooses 贷 and Abs()
    // drops the minus, so the text reads 贷 followed by 200.
    const Money d = exch_ ? s.mdF - s.mcF : s.md - s.mc;
    balance_->setText(d.IsZero() ? QStringLiteral("平")
                                 : (d.Sign() > 0 ? QStringLiteral("借") : QStringLiteral("贷")) +
                                       d.Abs().Format(2, true));
  }
  layOutBand();
}

void frmDwLq::layOutBand() {
  // The partner box as wide as the partner shown, up to half the band.
  const int wanted = picker_->fontMetrics().horizontalAdvance(picker_->currentText()) + 48;
  picker_->setMinimumWidth(std::clamp(wanted, 160, 480));
  // The window's layout places the band, the band's own layout its texts.
  if (layout()) layout()->activate();
  if (QLayout* band = km_->parentWidget()->layout()) {
    // The band's layout keeps its computed sizes, so they are thrown away before it is run again;
    // otherwise the new minimum width and texts might not be taken into account.
    band->invalidate();
    band->activate();
  }
}

bool frmDwLq::tick(GrClear::ClearLine& l) {
  // The last argument is the state wanted: a line with mark 0 is to be marked, a line with another
  // mark is to be unmarked.
  const GrClear::TickResult r = GrClear::SetMark(env_, scope(), cur_.code, l.id, l.mark == 0);
  if (!r.message.isEmpty()) ZwMain::MsgBox(QMessageBox::Information, r.message, ZwMain::kCaptionInfo, this);
  // The row shows what is stored, also when another station was first.
  if (r.message.isEmpty()) l.mark = r.mark;
  return true;
}

GrClear::AutoResult frmDwLq::runAuto(WidgetReporter& reporter) {
  return partner::AutoClear(env_, cond_->CusorSup, runMode_, cur_.opts, reporter);
}

// Turns each counted key into one row of cells and shows them in a modal window. The cells, the
// headers and the width list describe the same columns, so a change to one needs the others
// changed too.
void frmDwLq::showAutoResult(const GrClear::AutoResult& r) {
  QList<QStringList> rows;
  for (const GrClear::KeyCount& k : r.rows) rows << ResultCells(env_, cond_->CusorSup, k, cur_.opts);
  frmZDGDResult result(env_, r, SideWord(cond_->CusorSup) + QStringLiteral("往来勾对结果"),
                       ResultHeaders(cond_->CusorSup), {2500, 1500, 800, 800, 800, 800, 800, 800}, rows, 2,
                       this);
  result.resize(760, 320);
  result.exec();
}

int frmDwLq::UndoTo(int month) {
  WidgetReporter reporter(this);
  // Stays -1 when UndoToMonth throws, which tells a failure from an undo that found nothing. A
  // result of 0 still reloads the rows.
  int n = -1;
  try {
    n = UndoToMonth(env_, cond_->CusorSup, runMode_, month, reporter);
  } catch (const std::exception& e) {
    reporter.Error(ZwMain::kCaptionInfo, QStringLiteral("反两清失败：") + QString::fromUtf8(e.what()));
  }
  if (n >= 0) Reload();
  return n;
}

void frmDwLq::prepareUndo(frmGrUnGD& dialog) {
  dialog.setWindowTitle(SideWord(cond_->CusorSup) + QStringLiteral("往来反两清"));
}

// Passes exch_ along with the sums, so the check window knows whether the account is shown in
// foreign currency.
void frmDwLq::showUnbalanced(const GrClear::CheckSums& sums) {
  const QString side = SideWord(cond_->CusorSup);
  frmGRWLLQCheck check(env_, cur_.code, km_->text(), cur_.partnerName,
                       side + QStringLiteral("：") + picker_->currentText(), exch_, sums, this,
                       side + QStringLiteral("："), {});
  check.setWindowTitle(side + QStringLiteral("往来两清检查"));
  check.printKey = QStringLiteral("DwQcJz");
  check.exec();
}

mdlBmXmPrint::PrintArgs frmDwLq::printArgs() const {
  mdlBmXmPrint::PrintArgs args;
  args.account = cur_.code;
  // Uses the text of the picker, which matches cur_.partner because fillPartners selects that
  // partner and partnerChosen follows each pick.
  args.person = SideWord(cond_->CusorSup) + QStringLiteral("：") + picker_->currentText();
  return args;
}

void frmDwLq::rCheck() {
  if (filling_) return;
  individual::Busy busy(this);
  CheckBalance();
}

void frmDwLq::rSearch() {
  if (filling_) return;
  if (cond_->exec() != QDialog::Accepted) return;
  // Begun only after the dialog has closed, so it covers the loading and not the time spent
  // entering conditions.
  individual::Busy busy(this);
  Take(cond_->Chosen());
}

// Opens the balance book of the same account and partner, from January to the month of the
// conditions: month 6 gives m1 = 1, m2 = 6 and the text 1月-6月. Code 2 is used for customers and 12
// for suppliers. Without lines or without an OpenBalance callback nothing happens.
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

// F3 and Ctrl+P are handled here and do not reach the base class; other keys do. The modifiers
// must be exactly Ctrl at the moment P is released, so Ctrl+Shift+P, or letting go of Ctrl first,
// does not print from here.
void frmDwLq::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F3) {
    rSearch();
    return;
  }
  if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
    rPrint();
    return;
  }
  KeyedClearWindow::keyReleaseEvent(event);
}

}  // namespace partner
