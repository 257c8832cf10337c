// 个人往来两清 window; see frmGrQl.h.
#include "individual/ui/frmGrQl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PubMod1Prn.h"
#include "bookframe/ui/rMenu.h"
#include "individual/ui/frmGrQlCond.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace {

const QColor kOpen(255, 255, 255);
const QColor kCleared(0, 255, 255);

QString DateText(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// Ends the hourglass and enables the window again however the command ends.
class BusyWindow {
 public:
  BusyWindow(QWidget* w, bool disable) : w_(w), disable_(disable) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (disable_) w_->setEnabled(false);
  }
  ~BusyWindow() {
    if (disable_) w_->setEnabled(true);
    QApplication::restoreOverrideCursor();
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  QWidget* w_;
  bool disable_;
};

}  // namespace

frmGRWLLQ::frmGRWLLQ(LedgerEnv& env, std::unique_ptr<frmGRWLLQTJ> cond, const QString& funcId,
                     QWidget* parent)
    : QWidget(parent),
      env_(env),
      cond_(std::move(cond)),
      ctl_(std::make_unique<TablePrintControl>()),
      funcId_(funcId) {
  setObjectName(QStringLiteral("frmGRWLLQ"));
  // The window owns its condition dialog: no longer the opener's child,
  // whose end would delete it while the window still holds it.
  if (cond_) cond_->setParent(this, cond_->windowFlags());
  const individual::ListFrame frame = individual::BuildListFrame(this, QStringLiteral("个人往来两清"));
  toolbar_ = frame.toolbar;
  grid_ = frame.grid;
  info_ = frame.info;
  QWidget* band = frame.heading->parentWidget();
  km_ = new QLabel(band);
  dept_ = new QLabel(band);
  person_ = new QComboBox(band);
  person_->setObjectName(QStringLiteral("cboPerson"));
  person_->setMinimumWidth(120);
  balanceHead_ = new QLabel(QStringLiteral("余额："), band);
  balance_ = new QLabel(band);
  balance_->setObjectName(QStringLiteral("lblYe"));
  QGridLayout* title = frame.title;
  title->addWidget(new QLabel(QStringLiteral("科目："), band), 1, 0);
  title->addWidget(km_, 1, 1);
  title->addWidget(new QLabel(QStringLiteral("部门："), band), 1, 2);
  title->addWidget(dept_, 1, 3);
  title->addWidget(new QLabel(QStringLiteral("个人"), band), 2, 0);
  title->addWidget(person_, 2, 1);
  title->addWidget(balanceHead_, 2, 2);
  title->addWidget(balance_, 2, 3);
  buildToolbar();

  connect(grid_, &ReVivo::columnQuery, this, [this](int col, bool* allowed) {
    if (col == kId)
      *allowed = false;
    else if (col == kDebitF || col == kCreditF)
      *allowed = exch_;
  });
  connect(grid_, &ReVivo::cellActivated, this, [this](int row, int col) {
    if (col == kMark && lineIndexOf(row) >= 0)
      TickRow(row);
    else
      rDrillPZ();
  });
  connect(grid_, &ReVivo::rightClicked, this, [this](int, int, const QPoint&) {
    rMenu::ShowRightMenu(
        {QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
         QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("autocheck"),
         QStringLiteral("undocheck"), QStringLiteral("se10"), QStringLiteral("search"), QStringLiteral("se5"),
         QStringLiteral("lock"), QStringLiteral("se8"), QStringLiteral("check"), QStringLiteral("se7"),
         QStringLiteral("drillzz"), QStringLiteral("drillpz"), QStringLiteral("se9"), QStringLiteral("help")},
        {}, this);
  });
  grid_->installEventFilter(this);
  connect(person_, &QComboBox::activated, this, &frmGRWLLQ::personChosen);
}

frmGRWLLQ::~frmGRWLLQ() {
  if (!funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

void frmGRWLLQ::buildToolbar() {
  using T = individual::ToolSpec<frmGRWLLQ>;
  lock_ = individual::AddTools<frmGRWLLQ>(
      toolbar_, this,
      {T{"setup", "设置", &frmGRWLLQ::rSetup, false}, T{"print", "打印", &frmGRWLLQ::rPrint, false},
       T{"preview", "预览", &frmGRWLLQ::rPreview, false}, T{"dout", "输出", &frmGRWLLQ::rDataOut, true},
       T{"auto", "勾对", &frmGRWLLQ::rAutoCheck, false}, T{"unauto", "取消", &frmGRWLLQ::rUndoCheck, true},
       T{"search", "查询", &frmGRWLLQ::rSearch, true}, T{"lock", "锁定", nullptr, true},
       T{"check", "检查", &frmGRWLLQ::rCheck, true}, T{"zz", "总账", &frmGRWLLQ::rDrillZZ, false},
       T{"pz", "凭证", &frmGRWLLQ::rDrillPZ, true}, T{"help", "帮助", &frmGRWLLQ::rHelp, false},
       T{"exit", "退出", &frmGRWLLQ::rExit, false}});
  connect(lock_, &QAction::toggled, this, [this](bool on) { grid_->SetFixedCols(on ? 4 : 3); });
  // A command closes the person picker's list.
  for (QAction* a : toolbar_->actions())
    connect(a, &QAction::triggered, this, [this] {
      if (person_) person_->hidePopup();
    });
}

void frmGRWLLQ::InitGrid(LedgerEnv& env, ReVivo* g, bool exch, bool locked, const QString& auxHeading) {
  const bool aux = !auxHeading.isEmpty();
  const int cols = kCols + (aux ? kAuxCols : 0);
  const auto at = [aux](Col c) { return AuxShift(c, aux); };
  g->SetRedraw(false);
  g->SetFixedCols(0);
  g->SetCols(cols);
  g->SetRows(2);
  g->SetFixedRows(2);
  g->SetDefaultRowHeight(env.Fonts().RowHeight);
  g->SetHeadFont(QFont(QStringLiteral("宋体"), 9));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < cols; ++c) g->SetJoinCells(r, c, r, c, false);
  const auto both = [g](int col, const QString& text) {
    g->SetTextMatrix(0, col, text);
    g->SetTextMatrix(1, col, text);
    g->SetJoinCells(0, col, 1, col, true);
  };
  const auto pair = [g](int first, const QString& top, const QString& left, const QString& right) {
    g->SetTextMatrix(0, first, top);
    g->SetTextMatrix(0, first + 1, top);
    g->SetJoinCells(0, first, 0, first + 1, true);
    g->SetTextMatrix(1, first, left);
    g->SetTextMatrix(1, first + 1, right);
  };
  both(kId, {});
  both(kDate, QStringLiteral("日期"));
  both(kVoucher, QStringLiteral("凭证号数"));
  both(at(kDigest), QStringLiteral("摘要"));
  both(at(kMark), QStringLiteral("两清"));
  if (aux) pair(kVoucher + 1, auxHeading, QStringLiteral("编号"), QStringLiteral("名称"));
  if (exch) {
    pair(at(kDebitF), QStringLiteral("借方"), QStringLiteral("外币"), QStringLiteral("金额"));
    pair(at(kCreditF), QStringLiteral("贷方"), QStringLiteral("外币"), QStringLiteral("金额"));
  } else {
    both(at(kDebitF), {});
    both(at(kCreditF), {});
    both(at(kDebit), QStringLiteral("借方"));
    both(at(kCredit), QStringLiteral("贷方"));
  }
  // The print widths are set at login; before it the grid takes the widths
  // of a new account set's options.
  const int money = zwconst::gMnyWidth > 0 ? zwconst::gMnyWidth : 1530;
  const int brief = zwconst::gBreifWidth > 0 ? zwconst::gBreifWidth : 3600;
  const int widths[kCols] = {0, 1300, 850, brief, exch ? money : 0, money, exch ? money : 0, money, 300};
  const int align[kCols] = {ReVivo::kAlignText,   ReVivo::kAlignText,   ReVivo::kAlignText,
                            ReVivo::kAlignText,   ReVivo::kAlignNumber, ReVivo::kAlignNumber,
                            ReVivo::kAlignNumber, ReVivo::kAlignNumber, ReVivo::kAlignDirection};
  for (int c = 0; c < kCols; ++c) {
    g->SetColWidth(at(static_cast<Col>(c)), widths[c]);
    g->SetColAlignment(at(static_cast<Col>(c)), align[c]);
  }
  if (aux) {
    // A salesman is named by the line alone: his code column stays empty.
    const bool salesman = auxHeading == QStringLiteral("业务员");
    g->SetColWidth(kVoucher + 1, salesman ? 0 : 1000);
    g->SetColWidth(kVoucher + 2, 1600);
    g->SetColAlignment(kVoucher + 1, ReVivo::kAlignText);
    g->SetColAlignment(kVoucher + 2, ReVivo::kAlignText);
  }
  g->SetFixedCols(locked ? 4 : 3);
  g->SetRedraw(true);
}

QStringList frmGRWLLQ::LineCells(const GrClear::ClearLine& l, bool aux) {
  QStringList cells{QString::number(l.id),
                    DateText(l.date),
                    l.voucher,
                    l.digest,
                    l.mdF.Format(2, true, true),
                    l.md.Format(2, true, true),
                    l.mcF.Format(2, true, true),
                    l.mc.Format(2, true, true),
                    GrClear::MarkText(l.mark)};
  if (aux) {
    cells.insert(kVoucher + 1, l.auxCode);
    cells.insert(kVoucher + 2, l.auxName);
  }
  return cells;
}

void frmGRWLLQ::SetCaptions(const QString& kmName, const QString& deptName, const QString& personName) {
  km_->setText(kmName);
  dept_->setText(deptName);
  const QString currency = env_.GetKmAttr(CurCode, 10).toString();
  exch_ = !currency.isEmpty();
  balanceHead_->setText(exch_ ? QStringLiteral("余额(") + currency + QStringLiteral(")：")
                              : QStringLiteral("余额："));
  fillPersons();
  const int at = person_->findData(CurPerson);
  if (at >= 0)
    person_->setCurrentIndex(at);
  else
    person_->setEditText(personName);
}

void frmGRWLLQ::fillPersons() {
  person_->clear();
  try {
    for (const auto& [code, name] : GrClear::PersonsOfDept(env_.Conn(), CurDept))
      person_->addItem(name, code);
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
  }
}

void frmGRWLLQ::personChosen(int index) {
  const QString code = person_->itemData(index).toString();
  if (code.isEmpty() || code == CurPerson) return;
  CurPerson = code;
  Reload();
}

bool frmGRWLLQ::Reload() {
  filling_ = true;
  InitGrid(env_, grid_, exch_, lock_->isChecked());
  info_->setText(QStringLiteral("正在装入数据请稍候..."));
  try {
    GrClear::ListQuery q{CurCode, {CurDept, CurPerson}, CurIperiod, iDispLQ};
    lines_ = GrClear::LoadLines(env_, GrClear::ClearScope::Individual(), q);
  } catch (const std::exception& e) {
    filling_ = false;
    info_->clear();
    lines_.clear();
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("读取两清数据失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return false;
  }
  grid_->SetRedraw(false);
  for (const GrClear::ClearLine& l : lines_) {
    const int row = grid_->AddItem(LineCells(l).join(QLatin1Char('\t')));
    PaintRow(grid_, row, l.mark);
  }
  if (!lines_.empty()) addTotalRow();
  grid_->SetRedraw(true);
  showBalance();
  info_->clear();
  if (!lines_.empty()) grid_->SetRow(2);
  filling_ = false;
  return true;
}

void frmGRWLLQ::PaintRow(ReVivo* grid, int row, int mark) {
  for (int c = 0; c < grid->Cols(); ++c) grid->SetCellBackColor(row, c, mark ? kCleared : kOpen);
}

void frmGRWLLQ::addTotalRow() {
  const QStringList cells = GrClear::TotalCells(GrClear::SumLines(lines_));
  PaintRow(grid_, grid_->AddItem(cells.join(QLatin1Char('\t'))), 0);
}

void frmGRWLLQ::showBalance() {
  if (lines_.empty()) {
    balance_->clear();
    return;
  }
  YeInfo ye;
  env_.GetGrYe(CurCode, CurIperiod, ye, CurPerson, CurDept);
  const Money amount = Money::FromUnits(exch_ ? ye.EndFc : ye.EndAmt);
  balance_->setText(ye.EndDir + amount.Format(2, true, true));
}

int frmGRWLLQ::lineIndexOf(int row) const {
  const int i = row - grid_->FixedRows();
  return i >= 0 && i < static_cast<int>(lines_.size()) ? i : -1;
}

void frmGRWLLQ::TickRow(int row) {
  const int i = lineIndexOf(row);
  if (i < 0 || filling_) return;
  GrClear::ClearLine& l = lines_[static_cast<size_t>(i)];
  try {
    const GrClear::TickResult r = GrClear::ToggleMark(env_, GrClear::ClearScope::Individual(), CurCode, l.id);
    if (!r.message.isEmpty()) ZwMain::MsgBox(QMessageBox::Information, r.message, ZwMain::kCaptionInfo, this);
    if (!r.done) return;
    l.mark = r.mark;
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("两清标记未能保存：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return;
  }
  grid_->SetTextMatrix(row, kMark, GrClear::MarkText(l.mark));
  PaintRow(grid_, row, l.mark);
}

GrClear::AutoResult frmGRWLLQ::AutoClear() {
  WidgetReporter reporter(this);
  GrClear::AutoResult r;
  try {
    r = GrClear::AutoClear(env_, GrClear::ClearScope::Individual(), GrClear::IndividualPasses(), CurIperiod,
                           reporter);
  } catch (const std::exception& e) {
    reporter.Error(ZwMain::kCaptionInfo, QStringLiteral("自动勾对失败：") + QString::fromUtf8(e.what()));
  }
  return r;
}

int frmGRWLLQ::UndoTo(int month) {
  info_->setText(QStringLiteral("正在进行反两清，请稍候..."));
  WidgetReporter reporter(this);
  int n = -1;
  try {
    n = GrClear::UndoToMonth(env_, GrClear::ClearScope::Individual(), month, reporter);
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

GrClear::CheckSums frmGRWLLQ::CheckBalance() {
  const GrClear::CheckSums sums = GrClear::CheckMarked(lines_, exch_);
  if (sums.Balanced()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("往来两清检查平衡"), ZwMain::kCaptionInfo, this);
  } else {
    frmGRWLLQCheck check(env_, CurCode, km_->text(), dept_->text(), person_->currentText(), exch_, sums,
                         this);
    check.exec();
  }
  return sums;
}

void frmGRWLLQ::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, QStringLiteral("GrGd")); }

void frmGRWLLQ::print(int action) {
  if (filling_) return;
  mdlBmXmPrint::PrintArgs args;
  args.account = CurCode;
  args.dept = dept_->text();
  args.person = person_->currentText();
  individual::PrintList(env_, *ctl_, *grid_, QStringLiteral("GrGd"), action, QStringLiteral("个人往来两清"),
                        balanceHead_->text() + balance_->text(), args, this);
}

void frmGRWLLQ::rPrint() {
  BusyWindow busy(this, true);
  print(mdlBmXmPrint::kPrint);
}

void frmGRWLLQ::rPreview() { print(mdlBmXmPrint::kPreview); }

void frmGRWLLQ::rDataOut() {
  if (filling_) return;
  BusyWindow busy(this, true);
  individual::DataOutList(*ctl_, *grid_);
}

void frmGRWLLQ::rAutoCheck() {
  if (filling_) return;
  GrClear::AutoResult r;
  {
    BusyWindow busy(this, true);
    r = AutoClear();
  }
  if (r.ran) {
    frmZDGDResult result(env_, r, this);
    result.exec();
  }
  Reload();
}

void frmGRWLLQ::rUndoCheck() {
  if (filling_) return;
  frmGrUnGD dialog(env_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The undo reaches beyond this window: every person of every account.
  const int month = dialog.Month();
  if (!ZwMain::AskYesNo(
          QStringLiteral("将取消所有个人往来科目、所有个人%1月及以后的两清标记，是否继续？").arg(month),
          ZwMain::kCaptionInfo, this))
    return;
  BusyWindow busy(this, true);
  UndoTo(month);
}

void frmGRWLLQ::rSearch() {
  if (filling_) return;
  cond_->txtPerson->setText(person_->currentText());
  if (cond_->exec() != QDialog::Accepted) return;
  const frmGRWLLQTJ::Choice& c = cond_->Chosen();
  CurCode = c.code;
  CurDept = c.dept;
  CurPerson = c.person;
  CurIperiod = c.month;
  iDispLQ = c.showCleared;
  SetCaptions(c.kmName, c.deptName, c.personName);
  BusyWindow busy(this, true);
  Reload();
}

void frmGRWLLQ::rLock() { lock_->setChecked(!lock_->isChecked()); }

void frmGRWLLQ::rCheck() {
  if (!filling_) CheckBalance();
}

void frmGRWLLQ::rDrillZZ() {
  if (filling_) return;
  if (lines_.empty()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无发生额，无法联查总账！"), ZwMain::kCaptionInfo,
                   this);
    return;
  }
  WidgetReporter reporter(this);
  LedgerWindows::Open(QStringLiteral("个人往来__部门余额表"),
                      {{QStringLiteral("SelKmCode"), CurCode},
                       {QStringLiteral("SelBmCode"), CurDept},
                       {QStringLiteral("m1"), 1},
                       {QStringLiteral("m2"), CurIperiod},
                       {QStringLiteral("Include"), 0},
                       {QStringLiteral("bookFormat"), QStringLiteral("金额式")}},
                      reporter, this);
}

void frmGRWLLQ::rDrillPZ() {
  if (filling_) return;
  const int i = lineIndexOf(grid_->Row());
  if (i < 0) return;  // the total row carries no voucher
  individual::DrillVoucher(env_, lines_[static_cast<size_t>(i)], this);
}

void frmGRWLLQ::rHelp() { individual::ShowHelp(this); }

void frmGRWLLQ::rExit() { ZwMain::CloseWindow(this); }

void frmGRWLLQ::keyReleaseEvent(QKeyEvent* event) {
  if (!individual::WindowKey(
          event, this, [this] { rPrint(); }, [this] { rSearch(); }))
    QWidget::keyReleaseEvent(event);
}

bool frmGRWLLQ::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && grid_->Col() == kMark) {
      TickRow(grid_->Row());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
