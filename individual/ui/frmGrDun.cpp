// 个人往来催款单 window; see frmGrDun.h.
#include "individual/ui/frmGrDun.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/ui/rMenu.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

frmGRWLDZD::frmGRWLDZD(LedgerEnv& env, std::unique_ptr<frmGRWLDZDTJ> cond, const QString& funcId,
                       QWidget* parent)
    : QWidget(parent), env_(env), cond_(std::move(cond)), funcId_(funcId) {
  setObjectName(QStringLiteral("frmGRWLDZD"));
  const individual::ListFrame frame = individual::BuildListFrame(this, QStringLiteral("个人往来催款单"));
  toolbar_ = frame.toolbar;
  grid_ = frame.grid;
  info_ = frame.info;
  header_ = frame.heading;
  QWidget* band = header_->parentWidget();
  km_ = new QComboBox(band);
  km_->setObjectName(QStringLiteral("cboKm"));
  LedgerEnvWidgets::FillKmCombo(env_, km_, 14);
  date_ = new QLabel(band);
  date_->setObjectName(QStringLiteral("lblLastDate"));
  dept_ = new QLabel(band);
  dept_->setObjectName(QStringLiteral("lblDept"));
  person_ = new QComboBox(band);
  person_->setObjectName(QStringLiteral("cboPerson"));
  person_->setMinimumWidth(120);
  QGridLayout* title = frame.title;
  title->addWidget(new QLabel(QStringLiteral("科目"), band), 1, 0);
  title->addWidget(km_, 1, 1);
  title->addWidget(date_, 1, 3);
  title->addWidget(dept_, 2, 1);
  title->addWidget(new QLabel(QStringLiteral("个人"), band), 2, 2);
  title->addWidget(person_, 2, 3);
  buildToolbar();

  connect(grid_, &ReVivo::columnQuery, this, [this](int col, bool* allowed) {
    if (col == frmGRWLLQ::kId)
      *allowed = false;
    else if (col == frmGRWLLQ::kDebitF || col == frmGRWLLQ::kCreditF)
      *allowed = letter_.exch;
    else if (col == frmGRWLLQ::kDigest)
      *allowed = !lock_->isChecked();
  });
  connect(grid_, &ReVivo::rightClicked, this, [this](int, int, const QPoint&) {
    rMenu::ShowRightMenu(
        {QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
         QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("search"), QStringLiteral("se5"),
         QStringLiteral("lock"), QStringLiteral("se8"), QStringLiteral("help")},
        {QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
         QStringLiteral("dataout")},
        this);
  });
  connect(km_, &QComboBox::activated, this, &frmGRWLDZD::accountChosen);
  connect(person_, &QComboBox::activated, this, &frmGRWLDZD::personChosen);
}

frmGRWLDZD::~frmGRWLDZD() {
  if (!funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

void frmGRWLDZD::buildToolbar() {
  using T = individual::ToolSpec<frmGRWLDZD>;
  lock_ = individual::AddTools<frmGRWLDZD>(
      toolbar_, this,
      {T{"setup", "设置", &frmGRWLDZD::rSetup, false}, T{"print", "打印", &frmGRWLDZD::rPrint, false},
       T{"preview", "预览", &frmGRWLDZD::rPreview, false}, T{"dout", "输出", &frmGRWLDZD::rDataOut, true},
       T{"search", "查询", &frmGRWLDZD::rSearch, true}, T{"Lock", "锁定", nullptr, true},
       T{"help", "帮助", &frmGRWLDZD::rHelp, false}, T{"exit", "退出", &frmGRWLDZD::rExit, false}});
  connect(lock_, &QAction::toggled, this, [this](bool on) { grid_->SetFixedCols(on ? 4 : 3); });
  individual::DisablePrintTools(toolbar_, QStringLiteral("催款单的打印尚未提供"));
}

void frmGRWLDZD::Apply(const frmGRWLDZDTJ::Choice& c) {
  q_ = c.query;
  const int at = km_->findText(c.kmText);
  if (at >= 0) km_->setCurrentIndex(at);
  dept_->setText(QStringLiteral("部门：") + c.deptName);
  date_->setText(QStringLiteral("截止日期：") + c.dateText);
  fillPersons();
  const int p = person_->findData(q_.person);
  if (p >= 0) person_->setCurrentIndex(p);
  Load_data();
}

void frmGRWLDZD::fillPersons() {
  person_->clear();
  try {
    for (const auto& [code, name] : GrClear::PersonsOfDept(env_.Conn(), q_.dept))
      person_->addItem(name, code);
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
  }
}

bool frmGRWLDZD::Load_data() {
  filling_ = true;
  info_->setText(QStringLiteral("正在装入数据请稍候..."));
  try {
    letter_ = GrDun::LoadLetter(env_, q_);
  } catch (const std::exception& e) {
    filling_ = false;
    info_->clear();
    letter_ = {};
    frmGRWLLQ::InitGrid(env_, grid_, false, lock_->isChecked());
    ZwMain::MsgBox(QMessageBox::Critical,
                   QStringLiteral("读取催款单数据失败：") + QString::fromUtf8(e.what()), ZwMain::kCaptionInfo,
                   this);
    return false;
  }
  header_->setText(letter_.title);
  setWindowTitle(letter_.title);
  frmGRWLLQ::InitGrid(env_, grid_, letter_.exch, lock_->isChecked());
  grid_->SetRedraw(false);
  for (const GrClear::ClearLine& l : letter_.lines) {
    QStringList cells = frmGRWLLQ::LineCells(l);
    cells[frmGRWLLQ::kId].clear();
    frmGRWLLQ::PaintRow(grid_, grid_->AddItem(cells.join(QLatin1Char('\t'))), l.mark);
  }
  if (!letter_.lines.empty()) {
    frmGRWLLQ::PaintRow(grid_, grid_->AddItem(GrClear::TotalCells(letter_.sums).join(QLatin1Char('\t'))), 0);
    frmGRWLLQ::PaintRow(grid_, grid_->AddItem(GrDun::BalanceCells(letter_.sums).join(QLatin1Char('\t'))), 0);
    grid_->SetRow(2);
  }
  grid_->SetRedraw(true);
  info_->clear();
  filling_ = false;
  return true;
}

void frmGRWLDZD::accountChosen(int index) {
  const QString code = km_->itemText(index).section(QLatin1Char(' '), 0, 0);
  if (filling_ || code.isEmpty() || code == q_.code) return;
  q_.code = code;
  Load_data();
}

void frmGRWLDZD::personChosen(int index) {
  const QString code = person_->itemData(index).toString();
  if (filling_ || code.isEmpty() || code == q_.person) return;
  q_.person = code;
  Load_data();
}

void frmGRWLDZD::rSetup() {}
void frmGRWLDZD::rPrint() {}
void frmGRWLDZD::rPreview() {}
void frmGRWLDZD::rDataOut() {}

void frmGRWLDZD::rSearch() {
  if (filling_) return;
  const int at = cond_->cboKm->findText(km_->currentText());
  if (at >= 0) cond_->cboKm->setCurrentIndex(at);
  cond_->txtPerson->setText(person_->currentText());
  if (cond_->exec() != QDialog::Accepted) return;
  Apply(cond_->Chosen());
}

void frmGRWLDZD::rLock() { lock_->setChecked(!lock_->isChecked()); }

void frmGRWLDZD::rHelp() { individual::ShowHelp(this); }

void frmGRWLDZD::rExit() { close(); }

void frmGRWLDZD::keyReleaseEvent(QKeyEvent* event) {
  if (!individual::WindowKey(event, this, [this] { rSearch(); })) QWidget::keyReleaseEvent(event);
}
