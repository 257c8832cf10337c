// 个人往来催款单 window; see frmGrDun.h.
#include "individual/ui/frmGrDun.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>

#include "bookframe/ui/rMenu.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

// Shows one person's dunning letter from a single query, q_, which the conditions, the account
// list and the person list each write before they call Load_data. The overrides supply the letter,
// the texts, the print keys and the printing of one person. The window owns the condition dialog,
// and rSearch opens that same one again. The base is handed the raw pointer first, which holds
// because bases are constructed before cond_ takes the dialog over.
frmGRWLDZD::frmGRWLDZD(LedgerEnv& env, std::unique_ptr<frmGRWLDZDTJ> cond, const QString& funcId,
                       QWidget* parent)
    : KeyedLetterWindow(env, cond.get(), funcId, QStringLiteral("frmGRWLDZD"),
                        QStringLiteral("个人往来催款单"), QStringLiteral("个人"), parent),
      cond_(std::move(cond)) {
  QWidget* band = heading_->parentWidget();
  km_ = new QComboBox(band);
  km_->setObjectName(QStringLiteral("cboKm"));
  LedgerEnvWidgets::FillKmCombo(env_, km_, 14);
  date_ = new QLabel(band);
  date_->setObjectName(QStringLiteral("lblLastDate"));
  dept_ = new QLabel(band);
  dept_->setObjectName(QStringLiteral("lblDept"));
  picker_ = new QComboBox(band);
  picker_->setObjectName(QStringLiteral("cboPerson"));
  picker_->setMinimumWidth(120);
  title_->addWidget(new QLabel(QStringLiteral("科目"), band), 1, 0);
  title_->addWidget(km_, 1, 1);
  title_->addWidget(date_, 1, 3);
  title_->addWidget(dept_, 2, 1);
  title_->addWidget(new QLabel(QStringLiteral("个人"), band), 2, 2);
  title_->addWidget(picker_, 2, 3);
  using T = individual::ToolSpec<frmGRWLDZD>;
  lock_ = individual::AddTools<frmGRWLDZD>(
      toolbar_, this,
      {T{"setup", "设置", &frmGRWLDZD::rSetup, false}, T{"print", "打印", &frmGRWLDZD::rPrint, false},
       T{"preview", "预览", &frmGRWLDZD::rPreview, false}, T{"dout", "输出", &frmGRWLDZD::rDataOut, true},
       T{"search", "查询", &frmGRWLDZD::rSearch, true}, T{"Lock", "锁定", nullptr, true},
       T{"help", "帮助", &frmGRWLDZD::rHelp, false}, T{"exit", "退出", &frmGRWLDZD::rExit, false}});
  // Locking fixes one more column, four instead of three. The columnQuery slot reads the same
  // action, so the digest column is refused while the lock is on.
  connect(lock_, &QAction::toggled, this, [this](bool on) { grid_->SetFixedCols(on ? 4 : 3); });

  // A column that no branch names keeps the answer the grid came with. letter_.exch is read at
  // each query, so a newly loaded letter needs no new connection.
  connect(grid_, &ReVivo::columnQuery, this, [this](int col, bool* allowed) {
    if (col == individual::KeyedClearWindow::kId)
      *allowed = false;
    else if (col == individual::KeyedClearWindow::kDebitF || col == individual::KeyedClearWindow::kCreditF)
      *allowed = letter_.exch;
    else if (col == individual::KeyedClearWindow::kDigest)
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
  connect(picker_, &QComboBox::activated, this, &frmGRWLDZD::personChosen);
}

frmGRWLDZD::~frmGRWLDZD() = default;

bool frmGRWLDZD::Apply(const frmGRWLDZDTJ::Choice& c) {
  q_ = c.query;
  // findText gives -1 for a text not in the list; the list then keeps its row, while q_ already
  // holds the chosen account.
  const int at = km_->findText(c.kmText);
  if (at >= 0) km_->setCurrentIndex(at);
  dept_->setText(QStringLiteral("部门：") + c.deptName);
  date_->setText(QStringLiteral("截止日期：") + c.dateText);
  // The list is filled from q_.dept, so q_ must be set before, and the person can be sought only
  // after. setCurrentIndex does not emit activated, so neither list starts a load of its own here.
  fillPersons();
  const int p = picker_->findData(q_.person);
  if (p >= 0) picker_->setCurrentIndex(p);
  return Load_data();
}

void frmGRWLDZD::fillPersons() {
  picker_->clear();
  try {
    // The names are fetched before the first one is added, so a failed read leaves the list empty;
    // Apply still goes on to load q_.person.
    for (const auto& [code, name] : GrClear::PersonsOfDept(env_.Conn(), q_.dept))
      picker_->addItem(name, code);
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
  }
}

GrDun::Letter frmGRWLDZD::loadLetter(const QString& key) const {
  GrDun::DunQuery q = q_;
  // An empty key means the person shown. Any other key replaces the person in the copy alone, so
  // printing somebody else's letter leaves q_ as it was.
  if (!key.isEmpty()) q.person = key;
  return GrDun::LoadLetter(env_, q);
}

void frmGRWLDZD::startLoad() { info_->setText(QStringLiteral("正在装入数据请稍候...")); }

void frmGRWLDZD::loaded() { setWindowTitle(letter_.title); }

void frmGRWLDZD::accountChosen(int index) {
  const QString code = otherAccount(km_, index, q_.code);
  if (code.isEmpty()) return;
  q_.code = code;
  Load_data();
}

void frmGRWLDZD::personChosen(int index) {
  const QString code = picker_->itemData(index).toString();
  if (filling_ || code.isEmpty() || code == q_.person) return;
  q_.person = code;
  Load_data();
}

void frmGRWLDZD::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, QStringLiteral("GrCkd")); }

int frmGRWLDZD::printOne(const ReVivo& grid, const QString& person, int action,
                         mdlBmXmPrint::LedgerOutput* output) {
  mdlBmXmPrint::PrintArgs args;
  args.account = q_.code;
  // Drops the three characters of the label that Apply puts in front: "部门：销售部" gives "销售部". The
  // label and this count must change together.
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
  return individual::PrintList(env_, *ctl_, grid, QStringLiteral("GrCkd"), action, heading_->text(),
                               date_->text(), args, this, output);
}

QStringList frmGRWLDZD::letterKeys() const { return GrDun::PersonsOfLetter(env_.Conn(), q_.code, q_.dept); }

QString frmGRWLDZD::printedName(const QString& key) const { return env_.FindGr(key, 1); }

void frmGRWLDZD::rSearch() {
  if (filling_) return;
  // The account and person may have been switched on the window since the dialog was last used, so
  // both are copied back into it first. Cancelling leaves q_ and the letter alone.
  const int at = cond_->cboKm->findText(km_->currentText());
  if (at >= 0) cond_->cboKm->setCurrentIndex(at);
  cond_->txtPerson->setText(picker_->currentText());
  if (cond_->exec() != QDialog::Accepted) return;
  Apply(cond_->Chosen());
}
