// Dunning letter and statement window; see frmDwCkd.h.
#include "partner/ui/frmDwCkd.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QToolBar>

#include "individual/ui/frmGrDun.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/PartnerQuery.h"
#include "partner/ui/frmDwLqCond.h"
#include "printctl/TablePrintControl.h"

namespace partner {

frmDwCkd::frmDwCkd(LedgerEnv& env, std::unique_ptr<frmDwCkdCond> cond, const QString& funcId, QWidget* parent)
    : QWidget(parent), env_(env), cond_(std::move(cond)), ctl_(std::make_unique<TablePrintControl>()), funcId_(funcId) {
  setObjectName(QStringLiteral("FrmYECKD2"));
  const QString title = ToolTitle(SideTool::Dunning, cond_->CusorSup);
  setWindowTitle(title);
  setProperty("Tag", QStringLiteral("DWWL") + title);
  const individual::ListFrame frame = individual::BuildListFrame(this, DunTitle(cond_->CusorSup));
  heading_ = frame.heading;
  grid_ = frame.grid;
  QWidget* band = heading_->parentWidget();
  km_ = new QComboBox(band);
  km_->setObjectName(QStringLiteral("CombItem"));
  km_->addItems(AccountItems(env_, cond_->CusorSup == Side::Customer ? 1 : 11));
  partner_ = new QComboBox(band);
  partner_->setObjectName(QStringLiteral("CombItem1"));
  partner_->setMinimumWidth(160);
  date_ = new QLabel(band);
  date_->setObjectName(QStringLiteral("LblPeriod"));
  confirm_ = new QLabel(band);
  confirm_->setObjectName(QStringLiteral("lblHzxx"));
  QGridLayout* t = frame.title;
  t->addWidget(new QLabel(QStringLiteral("科目"), band), 1, 0);
  t->addWidget(km_, 1, 1);
  t->addWidget(new QLabel(QStringLiteral("截止日期："), band), 1, 2);
  t->addWidget(date_, 1, 3);
  t->addWidget(new QLabel(SideWord(cond_->CusorSup), band), 2, 0);
  t->addWidget(partner_, 2, 1);
  t->addWidget(confirm_, 2, 2, 1, 2);
  using T = individual::ToolSpec<frmDwCkd>;
  individual::AddTools<frmDwCkd>(frame.toolbar, this,
                                 {T{"TB_Print", "打印", &frmDwCkd::rPrint, false},
                                  T{"TB_View", "预览", &frmDwCkd::rPreview, false},
                                  T{"TB_Out", "输出", &frmDwCkd::rDataOut, true},
                                  T{"TB_Find", "查询", &frmDwCkd::rSearch, true},
                                  T{"TB_Help", "帮助", &frmDwCkd::rHelp, false},
                                  T{"TB_Exit", "退出", &frmDwCkd::rExit, false}});
  connect(km_, &QComboBox::activated, this, [this](int index) {
    const QString code = km_->itemText(index).section(QLatin1Char(' '), 0, 0);
    if (filling_ || code.isEmpty() || code == cur_.query.code) return;
    cur_.query.code = code;
    cur_.kmText = km_->itemText(index);
    Load_data();
  });
  connect(partner_, &QComboBox::activated, this, [this](int index) {
    const QString code = partner_->itemData(index).toString();
    if (filling_ || code.isEmpty() || code == cur_.query.partner) return;
    cur_.query.partner = code;
    cur_.partnerName = DwName(env_, cond_->CusorSup, code);
    Load_data();
  });
}

frmDwCkd::~frmDwCkd() {
  if (!funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

void frmDwCkd::Take(const frmDwCkdCond::Choice& c) {
  cur_ = c;
  km_->setCurrentIndex(km_->findText(c.kmText));
  FillPartners(env_, cond_->CusorSup, partner_, c.query.partner);
  date_->setText(c.query.cutoff.isValid() ? c.query.cutoff.toString(QStringLiteral("yyyy.MM.dd")) : QString());
  confirm_->setText(QStringLiteral("函证信息：") + c.confirm);
  Load_data();
}

bool frmDwCkd::Load_data() {
  filling_ = true;
  try {
    letter_ = LoadDunLetter(env_, cond_->CusorSup, cur_.query);
  } catch (const std::exception& e) {
    filling_ = false;
    letter_ = {};
    frmGRWLDZD::FillGrid(env_, grid_, letter_, false, true);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("读取数据失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
    return false;
  }
  heading_->setText(letter_.title);
  frmGRWLDZD::FillGrid(env_, grid_, letter_, false, true);
  if (!letter_.lines.empty()) grid_->SetRow(2);
  filling_ = false;
  return true;
}

int frmDwCkd::print(const ReVivo& grid, const QString& partner, int action,
                    mdlBmXmPrint::LedgerOutput* output) {
  mdlBmXmPrint::PrintArgs args;
  args.account = cur_.query.code;
  args.person = SideWord(cond_->CusorSup) + QStringLiteral("：") + partner;
  args.letter = cur_.confirm;
  return individual::PrintList(env_, *ctl_, grid, QStringLiteral("DwCkd"), action, letter_.title,
                               QStringLiteral("截止日期：") + date_->text(), args, this, output);
}

int frmDwCkd::PrintLetters(bool allPartners) {
  if (filling_) return 0;
  if (!allPartners) return print(*grid_, partner_->currentText(), mdlBmXmPrint::kPrint, nullptr) == 0 ? 1 : 0;
  QStringList partners;
  try {
    partners = PartnersOfLetter(env_, cond_->CusorSup, cur_.query.code);
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, this);
    return 0;
  }
  if (partners.isEmpty()) return 0;
  return individual::PrintLetterRun(
      letter_.title, partners,
      [this](const QString& partner) {
        DunQuery q = cur_.query;
        q.partner = partner;
        return LoadDunLetter(env_, cond_->CusorSup, q);
      },
      [this](const ReVivo& grid, const QString& partner, mdlBmXmPrint::LedgerOutput* doc) {
        return print(grid, partner + QStringLiteral("  ") + DwName(env_, cond_->CusorSup, partner),
                     mdlBmXmPrint::kPrint, doc);
      },
      env_, this);
}

void frmDwCkd::rPrint() {
  if (filling_) return;
  frmGrDzdPrint scope(this, SideWord(cond_->CusorSup));
  if (scope.exec() != QDialog::Accepted) return;
  PrintLetters(scope.AllPersons());
}

void frmDwCkd::rPreview() {
  if (!filling_) print(*grid_, partner_->currentText(), mdlBmXmPrint::kPreview, nullptr);
}

void frmDwCkd::rDataOut() {
  // Nothing to put out without a line.
  if (filling_ || grid_->Rows() < 3) return;
  individual::DataOutList(*ctl_, *grid_);
}

void frmDwCkd::rSearch() {
  if (filling_) return;
  if (cond_->exec() != QDialog::Accepted) return;
  Take(cond_->Chosen());
}

void frmDwCkd::rHelp() { individual::ShowHelp(this); }
void frmDwCkd::rExit() { ZwMain::CloseWindow(this); }

}  // namespace partner
