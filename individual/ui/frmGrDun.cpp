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

#include "bookframe/ZwMainPrn.h"
#include "bookframe/ui/BatchDocument.h"
#include "bookframe/ui/rMenu.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

frmGRWLDZD::frmGRWLDZD(LedgerEnv& env, std::unique_ptr<frmGRWLDZDTJ> cond, const QString& funcId,
                       QWidget* parent)
    : QWidget(parent),
      env_(env),
      cond_(std::move(cond)),
      ctl_(std::make_unique<TablePrintControl>()),
      funcId_(funcId) {
  setObjectName(QStringLiteral("frmGRWLDZD"));
  // The window owns its condition dialog: no longer the opener's child,
  // whose end would delete it while the window still holds it.
  if (cond_) cond_->setParent(this, cond_->windowFlags());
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
}

bool frmGRWLDZD::Apply(const frmGRWLDZDTJ::Choice& c) {
  q_ = c.query;
  const int at = km_->findText(c.kmText);
  if (at >= 0) km_->setCurrentIndex(at);
  dept_->setText(QStringLiteral("部门：") + c.deptName);
  date_->setText(QStringLiteral("截止日期：") + c.dateText);
  fillPersons();
  const int p = person_->findData(q_.person);
  if (p >= 0) person_->setCurrentIndex(p);
  return Load_data();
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
  FillGrid(env_, grid_, letter_, lock_->isChecked(), true);
  if (!letter_.lines.empty()) grid_->SetRow(2);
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

void frmGRWLDZD::FillGrid(LedgerEnv& env, ReVivo* grid, const GrDun::Letter& letter, bool locked,
                          bool colours) {
  frmGRWLLQ::InitGrid(env, grid, letter.exch, locked);
  grid->SetRedraw(false);
  const auto add = [&](QStringList cells, int mark) {
    const int row = grid->AddItem(cells.join(QLatin1Char('\t')));
    if (colours) frmGRWLLQ::PaintRow(grid, row, mark);
  };
  for (const GrClear::ClearLine& l : letter.lines) {
    QStringList cells = frmGRWLLQ::LineCells(l);
    cells[frmGRWLLQ::kId].clear();
    add(cells, l.mark);
  }
  if (!letter.lines.empty()) {
    add(GrClear::TotalCells(letter.sums), 0);
    add(GrDun::BalanceCells(letter.sums), 0);
  }
  grid->SetRedraw(true);
}

void frmGRWLDZD::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, QStringLiteral("GrCkd")); }

int frmGRWLDZD::printOne(const ReVivo& grid, const QString& person, int action,
                         mdlBmXmPrint::LedgerOutput* output) {
  mdlBmXmPrint::PrintArgs args;
  args.account = q_.code;
  args.dept = dept_->text().mid(3);
  args.person = person;
  // The letter text as stored at the moment of printing.
  try {
    args.letter = GrDun::LetterText(env_.Conn());
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印数据未能准备：") + e.Text(),
                   ZwMain::kCaptionInfo, this);
    return -1;
  }
  return individual::PrintList(env_, *ctl_, grid, QStringLiteral("GrCkd"), action, header_->text(),
                               date_->text(), args, this, output);
}

namespace individual {

int PrintLetterRun(
    const QString& title, const QStringList& keys, const std::function<GrDun::Letter(const QString&)>& load,
    const std::function<int(const ReVivo&, const QString&, mdlBmXmPrint::LedgerOutput*)>& print,
    LedgerEnv& env, QWidget* window) {
  BatchDocument doc(title);
  ReVivo prn;  // kvGrdPrn: one letter at a time, never shown
  int printed = 0, failed = 0;
  for (const QString& key : keys) {
    try {
      frmGRWLDZD::FillGrid(env, &prn, load(key), false, false);
    } catch (const std::exception& e) {
      ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, window);
      ++failed;
      continue;
    }
    const int code = print(prn, key, &doc);
    // A stop or the printer dialog cancelled at the first letter ends the run.
    if (code == 1000 || code == 1003) break;
    if (code == 0)
      ++printed;
    else if (code != 67)
      ++failed;  // said by the print control's message
  }
  if (const int end = doc.Finish(); end != 0) ZwMain::ShowPrnError(end, PrnAction::Print);
  if (failed > 0)
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("%1份%2未能打印。").arg(failed).arg(title),
                   ZwMain::kCaptionInfo, window);
  return printed;
}

}  // namespace individual

int frmGRWLDZD::PrintLetters(bool allPersons) {
  if (filling_) return 0;
  if (!allPersons)
    return printOne(*grid_, person_->currentText(), mdlBmXmPrint::kPrint, nullptr) == 0 ? 1 : 0;
  QStringList persons;
  try {
    persons = GrDun::PersonsOfLetter(env_.Conn(), q_.code, q_.dept);
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
    return 0;
  }
  if (persons.isEmpty()) return 0;
  return individual::PrintLetterRun(
      letter_.title, persons,
      [this](const QString& person) {
        GrDun::DunQuery q = q_;
        q.person = person;
        return GrDun::LoadLetter(env_, q);
      },
      [this](const ReVivo& grid, const QString& person, mdlBmXmPrint::LedgerOutput* doc) {
        return printOne(grid, env_.FindGr(person, 1), mdlBmXmPrint::kPrint, doc);
      },
      env_, this);
}

void frmGRWLDZD::rPrint() {
  if (filling_) return;
  frmGrDzdPrint scope(this);
  if (scope.exec() != QDialog::Accepted) return;
  PrintLetters(scope.AllPersons());
}

void frmGRWLDZD::rPreview() {
  if (!filling_) printOne(*grid_, person_->currentText(), mdlBmXmPrint::kPreview, nullptr);
}

void frmGRWLDZD::rDataOut() {
  if (!filling_) individual::DataOutList(*ctl_, *grid_);
}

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

void frmGRWLDZD::rExit() { ZwMain::CloseWindow(this); }

void frmGRWLDZD::keyReleaseEvent(QKeyEvent* event) {
  if (!individual::WindowKey(
          event, this, [this] { rPrint(); }, [this] { rSearch(); }))
    QWidget::keyReleaseEvent(event);
}
