// 个人往来两清 window; see frmGrQl.h.
#include "individual/ui/frmGrQl.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>

#include "bookframe/LedgerWindows.h"
#include "bookframe/ui/rMenu.h"
#include "individual/ui/frmGrQlCond.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

// Supplies what the keyed clearing frame needs for one person of one department in one account:
// captions, toolbar and overrides that hand the window's keys to GrClear for listing, ticking,
// automatic clearing and undo. The public Cur… fields and iDispLQ are the shared state. Whoever
// changes them sets them all first, then calls SetCaptions, which reads them, then Reload. The
// dialog pointer goes to the base before cond_ takes ownership, which works because bases are
// initialised before members.
frmGRWLLQ::frmGRWLLQ(LedgerEnv& env, std::unique_ptr<frmGRWLLQTJ> cond, const QString& funcId,
                     QWidget* parent)
    : KeyedClearWindow(env, cond.get(), funcId,
                       {.objectName = QStringLiteral("frmGRWLLQ"),
                        .heading = QStringLiteral("个人往来两清"),
                        .accountCaption = QStringLiteral("科目："),
                        .secondCaption = QStringLiteral("部门："),
                        .pickerCaption = QStringLiteral("个人"),
                        .printKey = QStringLiteral("GrGd"),
                        .scope = GrClear::ClearScope::Individual(),
                        .loading = QStringLiteral("正在装入数据请稍候...")},
                       parent),
      cond_(std::move(cond)) {
  picker_->setObjectName(QStringLiteral("cboPerson"));
  picker_->setMinimumWidth(120);
  using T = individual::ToolSpec<frmGRWLLQ>;
  // The lock entry has no handler of its own; the action kept in lock_ works through its toggled
  // signal, connected below.
  lock_ = individual::AddTools<frmGRWLLQ>(
      toolbar_, this,
      {T{"setup", "设置", &frmGRWLLQ::rSetup, false}, T{"print", "打印", &frmGRWLLQ::rPrint, false},
       T{"preview", "预览", &frmGRWLLQ::rPreview, false}, T{"dout", "输出", &frmGRWLLQ::rDataOut, true},
       T{"auto", "勾对", &frmGRWLLQ::rAutoCheck, false}, T{"unauto", "取消", &frmGRWLLQ::rUndoCheck, true},
       T{"search", "查询", &frmGRWLLQ::rSearch, true}, T{"lock", "锁定", nullptr, true},
       T{"check", "检查", &frmGRWLLQ::rCheck, true}, T{"zz", "总账", &frmGRWLLQ::rDrillZZ, false},
       T{"pz", "凭证", &frmGRWLLQ::rDrillPZ, true}, T{"help", "帮助", &frmGRWLLQ::rHelp, false},
       T{"exit", "退出", &frmGRWLLQ::rExit, false}});
  // Locking holds a fourth column fixed beside the usual three.
  connect(lock_, &QAction::toggled, this, [this](bool on) { grid_->SetFixedCols(on ? 4 : 3); });
  // A command closes the person picker's list.
  for (QAction* a : toolbar_->actions())
    connect(a, &QAction::triggered, this, [this] { picker_->hidePopup(); });

  connect(grid_, &ReVivo::rightClicked, this, [this](int, int, const QPoint&) {
    rMenu::ShowRightMenu(
        {QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
         QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("autocheck"),
         QStringLiteral("undocheck"), QStringLiteral("se10"), QStringLiteral("search"), QStringLiteral("se5"),
         QStringLiteral("lock"), QStringLiteral("se8"), QStringLiteral("check"), QStringLiteral("se7"),
         QStringLiteral("drillzz"), QStringLiteral("drillpz"), QStringLiteral("se9"), QStringLiteral("help")},
        {}, this);
  });
  // activated comes from the user's choice and not from clear or setCurrentIndex, so refilling the
  // picker in SetCaptions starts no extra Reload.
  connect(picker_, &QComboBox::activated, this, &frmGRWLLQ::personChosen);
}

// Defined here because the header merely declares frmGRWLLQTJ, and unique_ptr needs the complete
// type to delete it.
frmGRWLLQ::~frmGRWLLQ() = default;

// The keys go department first, then person, the order in which the automatic result's rows are
// read too.
GrClear::ListQuery frmGRWLLQ::query() const {
  return GrClear::ListQuery{CurCode, {CurDept, CurPerson}, CurIperiod, iDispLQ};
}

// CurCode, CurDept and CurPerson must be set before this runs: the names given are for display,
// while the account, the person list and the selection come from those fields.
void frmGRWLLQ::SetCaptions(const QString& kmName, const QString& deptName, const QString& personName) {
  km_->setText(kmName);
  second_->setText(deptName);
  takeAccount(CurCode);
  fillPersons();
  // Looked up by the code stored with each item, since two persons of a department may share a
  // name.
  const int at = picker_->findData(CurPerson);
  // A person missing from the list, as after a failed read, still appears by name, though no item
  // is then selected for that code.
  if (at >= 0)
    picker_->setCurrentIndex(at);
  else
    picker_->setEditText(personName);
}

void frmGRWLLQ::fillPersons() {
  // Cleared before the read, so a failure cannot leave persons of the previous department to
  // choose from.
  picker_->clear();
  try {
    for (const auto& [code, name] : GrClear::PersonsOfDept(env_.Conn(), CurDept))
      picker_->addItem(name, code);
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
  }
}

void frmGRWLLQ::personChosen(int index) {
  const QString code = picker_->itemData(index).toString();
  // An item without a code and the person already shown both leave the list as it is. Otherwise
  // the account, department and month stay and the person alone changes.
  if (code.isEmpty() || code == CurPerson) return;
  CurPerson = code;
  Reload();
}

void frmGRWLLQ::showBalance() {
  // An empty list shows a blank balance, not a zero.
  if (lines_.empty()) {
    balance_->clear();
    return;
  }
  YeInfo ye;
  // The balance is asked for by key and month rather than summed from the lines. Person stands
  // before department here, the reverse of query(); both are strings, so a swap would still
  // compile.
  env_.GetGrYe(CurCode, CurIperiod, ye, CurPerson, CurDept);
  const Money amount = Money::FromUnits(exch_ ? ye.EndFc : ye.EndAmt);
  balance_->setText(ye.EndDir + amount.Format(2, true, true));
}

// A message and success are independent: a tick may be made and still have something to tell. The
// line takes the mark GrClear returned, and only when the tick was done, so a refused tick leaves
// the row as it was.
bool frmGRWLLQ::tick(GrClear::ClearLine& l) {
  const GrClear::TickResult r = GrClear::ToggleMark(env_, scope(), CurCode, l.id);
  if (!r.message.isEmpty()) ZwMain::MsgBox(QMessageBox::Information, r.message, ZwMain::kCaptionInfo, this);
  if (!r.done) return false;
  l.mark = r.mark;
  return true;
}

// Neither the account nor the person shown is passed, so the run is bounded by the scope and the
// cut-off month, not by the list on screen.
GrClear::AutoResult frmGRWLLQ::runAuto(WidgetReporter& reporter) {
  return GrClear::AutoClear(env_, scope(), GrClear::IndividualPasses(), CurIperiod, reporter);
}

void frmGRWLLQ::showAutoResult(const GrClear::AutoResult& r) {
  frmZDGDResult result(env_, r, this);
  result.exec();
}

int frmGRWLLQ::UndoTo(int month) {
  info_->setText(QStringLiteral("正在进行反两清，请稍候..."));
  WidgetReporter reporter(this);
  // Stays -1 when the undo throws, which keeps failure apart from a count of 0. The list reloads
  // for 0 and above, and the caller gets the same number.
  int n = -1;
  try {
    n = GrClear::UndoToMonth(env_, scope(), month, reporter);
  } catch (const DbError& e) {
    reporter.Error(QStringLiteral("网络信息"), e.IsRetryable() ? QStringLiteral("网络共享冲突，请稍候再试！")
                                                               : QStringLiteral("反两清失败：") + e.Text());
  } catch (const std::exception& e) {
    reporter.Error(QStringLiteral("网络信息"), QStringLiteral("反两清失败：") + QString::fromUtf8(e.what()));
  }
  info_->clear();
  if (n >= 0) Reload();
  return n;
}

bool frmGRWLLQ::confirmUndo(int month) {
  // The undo reaches beyond this window: every person of every account.
  return ZwMain::AskYesNo(
      QStringLiteral("将取消所有个人往来科目、所有个人%1月及以后的两清标记，是否继续？").arg(month),
      ZwMain::kCaptionInfo, this);
}

void frmGRWLLQ::showUnbalanced(const GrClear::CheckSums& sums) {
  frmGRWLLQCheck check(env_, CurCode, km_->text(), second_->text(), picker_->currentText(), exch_, sums,
                       this);
  check.exec();
}

mdlBmXmPrint::PrintArgs frmGRWLLQ::printArgs() const {
  mdlBmXmPrint::PrintArgs args;
  args.account = CurCode;
  args.dept = second_->text();
  args.person = picker_->currentText();
  return args;
}

void frmGRWLLQ::rSearch() {
  // A search during a fill would change the keys under it and start a second Reload.
  if (filling_) return;
  // The picker may have moved to another person since the dialog was last accepted; the other
  // boxes keep their entries.
  cond_->txtPerson->setText(picker_->currentText());
  // Cancelling returns before any field changes, so the keys still match the lines on screen.
  if (cond_->exec() != QDialog::Accepted) return;
  const frmGRWLLQTJ::Choice& c = cond_->Chosen();
  CurCode = c.code;
  CurDept = c.dept;
  CurPerson = c.person;
  CurIperiod = c.month;
  iDispLQ = c.showCleared;
  SetCaptions(c.kmName, c.deptName, c.personName);
  // Created after the dialog has closed and kept to the end of the function, so it spans the
  // reload alone.
  individual::Busy busy(this);
  Reload();
}

void frmGRWLLQ::rCheck() {
  if (!filling_) CheckBalance();
}

void frmGRWLLQ::rDrillZZ() {
  if (filling_) return;
  // An empty list stops the drill, even where the lines are missing just because cleared ones are
  // hidden.
  if (lines_.empty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无发生额，无法联查总账！"), ZwMain::kCaptionInfo,
                   this);
    return;
  }
  WidgetReporter reporter(this);
  // The table opens from month 1 to the cut-off: with CurIperiod 6, m1 is 1 and m2 is 6. The
  // person is not passed, as the table is chosen by account and department.
  LedgerWindows::Open(QStringLiteral("个人往来__部门余额表"),
                      {{QStringLiteral("SelKmCode"), CurCode},
                       {QStringLiteral("SelBmCode"), CurDept},
                       {QStringLiteral("m1"), 1},
                       {QStringLiteral("m2"), CurIperiod},
                       {QStringLiteral("Include"), 0},
                       {QStringLiteral("bookFormat"), QStringLiteral("金额式")}},
                      reporter, this);
}
