// Dunning letter and statement window; see frmDwCkd.h.
#include "partner/ui/frmDwCkd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>

#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "partner/PartnerQuery.h"
#include "partner/ui/frmDwLqCond.h"
#include "printctl/TablePrintControl.h"

namespace partner {

// Builds the letter window around conditions that were already filled in, but loads nothing: the
// first letter appears when Take is called. The base class is initialised first and still reads
// the side from `cond`; after the move into cond_ the parameter is empty, so the body has to use
// cond_.
frmDwCkd::frmDwCkd(LedgerEnv& env, std::unique_ptr<frmDwCkdCond> cond, const QString& funcId, QWidget* parent)
    : KeyedLetterWindow(env, nullptr, funcId, QStringLiteral("FrmYECKD2"), DunTitle(cond->CusorSup),
                        SideWord(cond->CusorSup), parent),
      cond_(std::move(cond)) {
  // The prefix keeps this tag apart from that of the condition form, which is the tool title
  // alone.
  setProperty("Tag", QStringLiteral("DWWL") + ToolTitle(SideTool::Dunning, cond_->CusorSup));
  exportNeedsLine_ = true;
  QWidget* band = heading_->parentWidget();
  km_ = new QComboBox(band);
  km_->setObjectName(QStringLiteral("CombItem"));
  km_->addItems(AccountItems(env_, cond_->CusorSup == Side::Customer ? 1 : 11));
  picker_ = new QComboBox(band);
  picker_->setObjectName(QStringLiteral("CombItem1"));
  picker_->setMinimumWidth(160);
  date_ = new QLabel(band);
  date_->setObjectName(QStringLiteral("LblPeriod"));
  confirm_ = new QLabel(band);
  confirm_->setObjectName(QStringLiteral("lblHzxx"));
  title_->addWidget(new QLabel(QStringLiteral("科目"), band), 1, 0);
  title_->addWidget(km_, 1, 1);
  title_->addWidget(new QLabel(QStringLiteral("截止日期："), band), 1, 2);
  title_->addWidget(date_, 1, 3);
  title_->addWidget(new QLabel(SideWord(cond_->CusorSup), band), 2, 0);
  title_->addWidget(picker_, 2, 1);
  title_->addWidget(confirm_, 2, 2, 1, 2);
  using T = individual::ToolSpec<frmDwCkd>;
  individual::AddTools<frmDwCkd>(
      toolbar_, this,
      {T{"TB_Print", "打印", &frmDwCkd::rPrint, false}, T{"TB_View", "预览", &frmDwCkd::rPreview, false},
       T{"TB_Out", "输出", &frmDwCkd::rDataOut, true}, T{"TB_Find", "查询", &frmDwCkd::rSearch, true},
       T{"TB_Help", "帮助", &frmDwCkd::rHelp, false}, T{"TB_Exit", "退出", &frmDwCkd::rExit, false}});
  // activated fires only when the user picks an entry, so Take can set the boxes without starting
  // another load. An empty answer from otherAccount leaves the query and the letter alone.
  connect(km_, &QComboBox::activated, this, [this](int index) {
    const QString code = otherAccount(km_, index, cur_.query.code);
    if (code.isEmpty()) return;
    cur_.query.code = code;
    cur_.kmText = km_->itemText(index);
    Load_data();
  });
  connect(picker_, &QComboBox::activated, this, [this](int index) {
    const QString code = picker_->itemData(index).toString();
    // Picking the partner already shown does not read the letter again, and nothing changes cur_
    // while a fill is running.
    if (filling_ || code.isEmpty() || code == cur_.query.partner) return;
    cur_.query.partner = code;
    cur_.partnerName = DwName(env_, cond_->CusorSup, code);
    Load_data();
  });
}

frmDwCkd::~frmDwCkd() = default;

// cur_ is set first because loadLetter reads its query from there. The labels are filled before
// Load_data too. An account text not in the list leaves the box without a choice, and an invalid
// cutoff leaves the date blank.
void frmDwCkd::Take(const frmDwCkdCond::Choice& c) {
  cur_ = c;
  km_->setCurrentIndex(km_->findText(c.kmText));
  FillPartners(env_, cond_->CusorSup, picker_, c.query.partner);
  date_->setText(c.query.cutoff.isValid() ? c.query.cutoff.toString(QStringLiteral("yyyy.MM.dd")) : QString());
  confirm_->setText(QStringLiteral("函证信息：") + c.confirm);
  Load_data();
}

GrDun::Letter frmDwCkd::loadLetter(const QString& key) const {
  // Works on a copy, so loading the letters of other partners for a batch leaves the query of the
  // shown one untouched. An empty key means the partner on screen.
  DunQuery q = cur_.query;
  if (!key.isEmpty()) q.partner = key;
  return LoadDunLetter(env_, cond_->CusorSup, q);
}

// Prints the grid it is given under `partner`, while account, confirmation text, title and cutoff
// come from the window's present state. The confirmation is taken from cur_, not from the label,
// which has the caption in front of it.
int frmDwCkd::printOne(const ReVivo& grid, const QString& partner, int action,
                       mdlBmXmPrint::LedgerOutput* output) {
  mdlBmXmPrint::PrintArgs args;
  args.account = cur_.query.code;
  args.person = SideWord(cond_->CusorSup) + QStringLiteral("：") + partner;
  args.letter = cur_.confirm;
  return individual::PrintList(env_, *ctl_, grid, QStringLiteral("DwCkd"), action, letter_.title,
                               QStringLiteral("截止日期：") + date_->text(), args, this, output);
}

// The keys are the partners of the account now chosen; each is handed to loadLetter as the partner
// code and to printedName for its caption.
QStringList frmDwCkd::letterKeys() const { return PartnersOfLetter(env_, cond_->CusorSup, cur_.query.code); }

QString frmDwCkd::printedName(const QString& key) const {
  return key + QStringLiteral("  ") + DwName(env_, cond_->CusorSup, key);
}

// Calls QWidget directly and so passes over the key handling of the letter frame in between.
void frmDwCkd::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }

void frmDwCkd::rSearch() {
  if (filling_) return;
  // The same form object is run each time, so it opens with the entries of the last search.
  // Cancelling keeps the letter as it is.
  if (cond_->exec() != QDialog::Accepted) return;
  Take(cond_->Chosen());
}

}  // namespace partner
