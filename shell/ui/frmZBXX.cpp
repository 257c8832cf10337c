// The options window: four tabs of controls over the option store.
#include "shell/ui/frmZBXX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"

namespace {

// The spelling has to match the text ShowForm() compares with, or a ticked box would come back
// unticked after a store.
QString Flag(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// Cells of the lines-per-page grid, in the order of OptionStore::LineKeys.
const int kLineCells[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1},
                             {1, 2}, {1, 3}, {2, 0}, {3, 0}, {3, 3}};

// The paper and kind buttons of each family (paper A..D, continuous).
const struct {
  // Index into optPage_. The position of a row in this table is the stored family number: row 2 is
  // page 1 without continuous paper. Reordering the rows would give stored numbers another
  // meaning. Page 0 has just one row because that paper exists only as continuous.
  int page;
  bool continuous;
} kFamilies[] = {{0, true}, {1, true}, {1, false}, {2, true}, {2, false}, {3, true}, {3, false}};

}  // namespace

// The tabs are built first, since building them registers the controls in checks_, pairs_ and
// edits_, through which the stored values are shown and read back. After the load come the locks
// that depend on the accounts.
frmZBXX::frmZBXX(LedgerEnv& env, OptionStore::Context ctx, QWidget* parent)
    : QDialog(parent), env_(env), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("frmZBXX"));
  setWindowTitle(QStringLiteral("选项"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->addTab(buildVoucherTab(), QStringLiteral("凭证"));
  SSTab1->addTab(buildBookTab(), QStringLiteral("账簿"));
  SSTab1->addTab(buildCalendarTab(), QStringLiteral("会计日历"));
  // This tab has to stay at index 3, which keyPressEvent() tests for the service keys.
  SSTab1->addTab(buildOtherTab(), QStringLiteral("其他"));
  top->addWidget(SSTab1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Leaving a tab hides the special-edition frame; the toggle keeps its state.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { frameZB_->setVisible(false); });

  try {
    // kept_ stays as loaded while the user edits. Shown() starts from it, and Save() receives it
    // beside the new values.
    kept_ = OptionStore::Load(env_);
    ShowForm(kept_);
    // End-level customer or supplier accounts lock the choice to the ledger.
    const bool cus = OptionStore::HasCustomerAccounts(env_.Conn());
    const bool sup = OptionStore::HasSupplierAccounts(env_.Conn());
    // The parent of a pair's first button is the group box made by pair(), so this disables both
    // buttons and the title together.
    pairs_[QStringLiteral("iCtlStlCust")].first->parentWidget()->setEnabled(!cus);
    pairs_[QStringLiteral("iCtlStlProvid")].first->parentWidget()->setEnabled(!sup);
    // Goes into the stored context because it is used twice: below for the date field and later in
    // the check on 确定. If a read above fails, the value given by the caller stays in force.
    ctx_.startDateEnabled = OptionStore::CanChangeStartDate(env_);
  } catch (const DbError& e) {
    Log::Failure(glShell, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("选项读取失败：") + e.Text(), ZwMain::kCaptionInfo,
                   this);
  }
  // The frames of the current accounts are not offered: both are kept in
  // the ledger (so a store after a set kept them outside moves them in).
  for (const char* k : {"iCtlStlCust", "iCtlStlProvid"}) {
    Pair& p = pairs_[QString::fromLatin1(k)];
    // This has to follow ShowForm(), which checks the button that fits the stored value. kept_ is
    // not changed: if it holds False, Shown() gives True for the key and Save() sees two differing
    // forms.
    p.first->setChecked(true);
    p.first->parentWidget()->setVisible(false);
  }
  edits_[QString::fromLatin1(OptionStore::kStartDate)]->setEnabled(ctx_.startDateEnabled);
  PubMod1::HideWait();
}

// The option key is both the object name and the map key, so a box made here is loaded and read
// back by the loops over checks_ without further code. It has no parent until the caller adds it
// to a page's layout.
QCheckBox* frmZBXX::check(const QString& key, const QString& caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(key);
  checks_.insert(key, box);
  return box;
}

// The two value texts are what the option holds when the first or second button is checked;
// keeping them with the buttons lets one loop handle True/False and 0/1 options alike. Both
// buttons must stay direct children of the frame, because other code reaches the frame through the
// first button's parent.
QGroupBox* frmZBXX::pair(const QString& key, const QString& title, const QString& first,
                         const QString& second, const QString& firstValue, const QString& secondValue) {
  auto* frame = new QGroupBox(title);
  auto* lay = new QHBoxLayout(frame);
  auto* a = new QRadioButton(first, frame);
  auto* b = new QRadioButton(second, frame);
  a->setObjectName(key + QStringLiteral(".1"));
  b->setObjectName(key + QStringLiteral(".2"));
  lay->addWidget(a);
  lay->addWidget(b);
  pairs_.insert(key, {a, b, firstValue, secondValue});
  return frame;
}

// Fills a grid of two columns with one running row counter, which starts again at 0 for the right
// column.
QWidget* frmZBXX::buildVoucherTab() {
  auto* page = new QWidget;
  auto* lay = new QGridLayout(page);
  const QString T = QStringLiteral("True"), F = QStringLiteral("False");
  int row = 0;
  for (const auto& [key, caption] : std::initializer_list<std::pair<const char*, const char*>>{
           {"bMakShtSort", "制单序时控制"},
           {"bCurRed", "资金及往来赤字控制"},
           {"bOthCtlSubj", "可以使用其他系统受控科目"},
           {"bProofModify", "允许修改、作废他人填制的凭证"},
           {"bCheque", "支票控制"},
           {"bVouchCode", "制单权限控制到科目"},
           {"bMakShtCtl", "预算控制"}})
    lay->addWidget(check(QString::fromLatin1(key), QString::fromUtf8(caption)), row++, 0);
  auto* frame2 = pair(QStringLiteral("iPlanCtlStl"), QString(), QStringLiteral("精细预算控制"),
                      QStringLiteral("粗放预算控制"), QStringLiteral("1"), QStringLiteral("0"));
  frame2->setObjectName(QStringLiteral("Frame2"));
  lay->addWidget(frame2, row++, 0);
  check6_ = new QCheckBox(QStringLiteral("外币核算"));
  check6_->setObjectName(QStringLiteral("Check6"));
  // The box mirrors whether the account set has foreign currency. It is not registered in checks_,
  // so Shown() does not read it.
  check6_->setEnabled(false);  // shown only
  lay->addWidget(check6_, row++, 0);
  auto* rate = pair(QStringLiteral("iXchgRateStl"), QStringLiteral("汇率方式"), QStringLiteral("固定汇率"),
                    QStringLiteral("浮动汇率"), T, F);
  lay->addWidget(rate, row++, 0);
  row = 0;
  lay->addWidget(pair(QStringLiteral("iCtlStlCust"), QStringLiteral("客户往来款项"),
                      QStringLiteral("总账系统核算"), QStringLiteral("应收系统核算"), T, F),
                 row++, 1);
  lay->addWidget(pair(QStringLiteral("iCtlStlProvid"), QStringLiteral("供应商往来款项"),
                      QStringLiteral("总账系统核算"), QStringLiteral("应付系统核算"), T, F),
                 row++, 1);
  lay->addWidget(check(QString::fromLatin1(OptionStore::kVoicePrompt), QStringLiteral("凭证语音提示")), row++,
                 1);
  for (const auto& [key, caption] :
       std::initializer_list<std::pair<const char*, const char*>>{{"bProofFoldNote", "打印凭证页脚姓名"},
                                                                  {"bProofVert", "凭证审核控制到操作员"},
                                                                  {"bProofSign", "出纳凭证必须经由出纳签字"}})
    lay->addWidget(check(QString::fromLatin1(key), QString::fromUtf8(caption)), row++, 1);
  lay->addWidget(pair(QStringLiteral("bProofSndSprt"), QStringLiteral("凭证编号方式"),
                      QStringLiteral("手工编号"), QStringLiteral("系统编号"), T, F),
                 row++, 1);
  // Gives the spare height to the first row below both columns. The left column fills rows 0 to 9,
  // so rowCount() is 10, while row has reached only 7 on the right; the larger number, 10, is the
  // empty row.
  lay->setRowStretch(std::max(row, lay->rowCount()), 1);
  // 外币核算 opens the rate method; 预算控制 leaves the budget style as the
  // load set it.
  connect(check6_, &QCheckBox::toggled, rate, &QWidget::setEnabled);
  return page;
}

QWidget* frmZBXX::buildBookTab() {
  auto* page = new QWidget;
  auto* lay = new QGridLayout(page);
  int row = 0;
  for (const auto& [key, caption] : std::initializer_list<std::pair<const char*, const char*>>{
           {"bQryCtlSubj", "明细账查询权限控制到科目"},
           {"bAlgnWithBlk", "明细账(日记账,多栏账)未满页补空行"},
           {"bProofFitPrt", "凭证、账簿套打"},
           {"bPrnNewVer", "使用标准版"}})
    lay->addWidget(check(QString::fromLatin1(key), QString::fromUtf8(caption)), row++, 0);
  lay->addWidget(pair(QStringLiteral("iDatOutStl"), QStringLiteral("明细账(日记账，多栏账)打印方式"),
                      QStringLiteral("按年排页"), QStringLiteral("按月排页"), QStringLiteral("True"),
                      QStringLiteral("False")),
                 row++, 0);
  auto* widths = new QGroupBox(QStringLiteral("打印位数宽度(包括小数点及小数位)"));
  auto* wl = new QFormLayout(widths);
  const char* widthCaptions[] = {"摘要 (汉字)", "外币 (数字)", "数量 (数字)",
                                 "金额 (数字)", "汇率 (数字)", "单价 (数字)"};
  // The captions are matched to WidthKeys() by position. The array has six of them, so the key
  // list must not be longer and must keep the same order.
  for (int i = 0; i < OptionStore::WidthKeys().size(); ++i) {
    auto* e = new QLineEdit;
    e->setObjectName(OptionStore::WidthKeys()[i]);
    edits_.insert(OptionStore::WidthKeys()[i], e);
    wl->addRow(QString::fromUtf8(widthCaptions[i]), e);
  }
  lay->addWidget(widths, row++, 0);

  auto* lines = new QGroupBox(QStringLiteral("凭证(5~20)、正式账每页打印行数(25~60)"));
  auto* ll = new QVBoxLayout(lines);
  grid1_ = new QTableWidget(4, 4, lines);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  grid1_->setHorizontalHeaderLabels({QStringLiteral("金额式"), QStringLiteral("外币金额式"),
                                     QStringLiteral("数量金额式"), QStringLiteral("外币数量式")});
  grid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid1_->setVerticalHeaderLabels(
      {QStringLiteral("明细账"), QStringLiteral("日记账"), QStringLiteral("多栏账"), QStringLiteral("凭证")});
  // All 16 cells start as dashes that can be neither selected nor edited. The loop after this one
  // opens the 11 cells listed in kLineCells, and the other five keep their dashes.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(QStringLiteral("---"));
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(QColor(254, 255, 255));
      grid1_->setItem(r, c, item);
    }
  for (const auto& cell : kLineCells)
    grid1_->item(cell[0], cell[1])->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable);
  ll->addWidget(grid1_);
  // The grid stands to the right of everything placed so far: row is 6 here, so it spans rows 0 to
  // 5 of the second column.
  lay->addWidget(lines, 0, 1, row, 1);

  frame15_ = new QGroupBox(QStringLiteral("套打纸型"));
  frame15_->setObjectName(QStringLiteral("Frame15"));
  auto* pl = new QGridLayout(frame15_);
  const char* pages[] = {"纸型A(岚禾6.0)", "纸型B(岚禾7.0)", "上海版", "岚禾标准表单"};
  // The paper buttons and the kind buttons each get a parent widget of their own. Radio buttons
  // are exclusive per parent, so in a shared one, choosing a paper would uncheck the kind.
  auto* pageBox = new QWidget(frame15_);
  auto* pb = new QVBoxLayout(pageBox);
  for (int i = 0; i < 4; ++i) {
    optPage_[i] = new QRadioButton(QString::fromUtf8(pages[i]), pageBox);
    optPage_[i]->setObjectName(QStringLiteral("OptPage") + QChar(u'A' + i));
    pb->addWidget(optPage_[i]);
    // A change of paper sends toggled twice, once from the button that goes off and once from the
    // one that goes on. Only the second applies the rules.
    connect(optPage_[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) applyPaperRules();
    });
  }
  auto* kindBox = new QWidget(frame15_);
  auto* kb = new QVBoxLayout(kindBox);
  optLX_ = new QRadioButton(QStringLiteral("连续"), kindBox);
  optLX_->setObjectName(QStringLiteral("OptLX"));
  optBLX_ = new QRadioButton(QStringLiteral("簿本"), kindBox);
  optBLX_->setObjectName(QStringLiteral("OptBLX"));
  kb->addWidget(optLX_);
  kb->addWidget(optBLX_);
  pl->addWidget(pageBox, 0, 0);
  pl->addWidget(kindBox, 0, 1);
  auto* tool = new QPushButton(QStringLiteral("总账套打工具"), frame15_);
  tool->setObjectName(QStringLiteral("Command4"));
  // OpenTdTool is an optional callback; when it is not set, the button does nothing.
  connect(tool, &QPushButton::clicked, this, [this] {
    if (OpenTdTool) OpenTdTool(this);
  });
  pl->addWidget(tool, 1, 0, 1, 2);
  // The button is hidden but still exists and can be checked by code. A stored family 3 or 4 is
  // therefore still shown by ShowForm() and found again by PaperChoice().
  optPage_[2]->setVisible(false);  // 上海版 is not offered for a new choice
  lay->addWidget(frame15_, row++, 0, 1, 2);
  connect(checks_[QStringLiteral("bProofFitPrt")], &QCheckBox::toggled, frame15_, &QWidget::setEnabled);
  // Ticking the box rules out the first two papers and moves the choice to the fourth paper with
  // 簿本. Unticking only enables the first two again; the paper and kind then chosen stay as they
  // are.
  connect(checks_[QStringLiteral("bPrnNewVer")], &QCheckBox::toggled, this, [this](bool on) {
    optPage_[0]->setEnabled(!on);
    optPage_[1]->setEnabled(!on);
    if (on) {
      optPage_[3]->setChecked(true);
      optBLX_->setChecked(true);
      optBLX_->setEnabled(true);
      optLX_->setEnabled(true);
    }
  });
  return page;
}

// Runs whenever a paper button becomes checked. For paper A it switches to 连续 and locks 簿本; for
// the others it only unlocks 簿本, so after a move from A to B the kind remains 连续 until the user
// changes it.
void frmZBXX::applyPaperRules() {
  // Paper A exists only as continuous paper.
  if (optPage_[0]->isChecked()) {
    optLX_->setChecked(true);
    optBLX_->setEnabled(false);
  } else {
    optBLX_->setEnabled(true);
  }
}

// Only the start date is registered in edits_ and so takes part in loading and storing. The year
// and the period table are for display.
QWidget* frmZBXX::buildCalendarTab() {
  auto* page = new QWidget;
  auto* lay = new QFormLayout(page);
  auto* year = new QLineEdit(QString::number(env_.StartDate().StartYear), page);
  year->setObjectName(QStringLiteral("Text1"));
  year->setReadOnly(true);
  lay->addRow(QStringLiteral("启用会计年度"), year);
  auto* start = new QLineEdit(page);
  start->setObjectName(QStringLiteral("Text2"));
  edits_.insert(QString::fromLatin1(OptionStore::kStartDate), start);
  lay->addRow(QStringLiteral("启用日期"), start);
  grid2_ = new QTableWidget(12, 3, page);
  grid2_->setObjectName(QStringLiteral("Grid2"));
  grid2_->setHorizontalHeaderLabels(
      {QStringLiteral("会计期间"), QStringLiteral("开始日期"), QStringLiteral("结束日期")});
  grid2_->verticalHeader()->setVisible(false);
  grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int p = 0; p < 12; ++p) {
    // PeriodDate takes the period counted from 0, and 0 or 1 for its first or last day. Period 1
    // is thus read with p = 0.
    const QStringList cells{QString::number(p + 1), env_.DateToStr(env_.Periods().PeriodDate(p, 0)),
                            env_.DateToStr(env_.Periods().PeriodDate(p, 1))};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(Qt::AlignCenter);
      grid2_->setItem(p, c, item);
    }
  }
  lay->addRow(grid2_);
  return page;
}

// Holds two kinds of fields: the account set's data, read-only and not registered, and the fields
// entered in edits_ under their option keys, which are loaded and stored with the rest.
QWidget* frmZBXX::buildOtherTab() {
  auto* page = new QWidget;
  auto* lay = new QGridLayout(page);
  const AccOptions& o = env_.Options();
  auto* info = new QFormLayout;
  const std::pair<const char*, QString> shown[] = {
      {"账套名称", o.AccName()},       {"单位名称", o.UnitName()},   {"账套路径", env_.Paths().AccPath},
      {"行业性质", o.IndustryName()},  {"科目级长", o.CodeScheme()}, {"会计主管", o.Supervisor()},
      {"企业英文名称", o.UnitEnName()}};
  for (const auto& [caption, value] : shown) {
    auto* e = new QLineEdit(value, page);
    e->setReadOnly(true);
    info->addRow(QString::fromUtf8(caption), e);
  }
  const std::pair<const char*, const char*> boxes[] = {{"iQuanDecDgt", "数量小数位"},
                                                       {"iPriceDecDgt", "单价小数位"},
                                                       {"iMoneyDecDgt", "本位币精度"},
                                                       {OptionStore::kCurCode, "本位币: 币符"},
                                                       {OptionStore::kCurName, "本位币: 币名"}};
  for (const auto& [key, caption] : boxes) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QString::fromLatin1(key));
    edits_.insert(QString::fromLatin1(key), e);
    info->addRow(QString::fromUtf8(caption), e);
  }
  lay->addLayout(info, 0, 0, 4, 1);
  int row = 0;
  for (const auto& [key, title] : std::initializer_list<std::pair<const char*, const char*>>{
           {"iDepSrtStl", "部门排序方式"}, {"iPerSrtStl", "个人排序方式"}, {"iItmSrtStl", "项目排序方式"}})
    lay->addWidget(pair(QString::fromLatin1(key), QString::fromUtf8(title), QStringLiteral("按编码排序"),
                        QStringLiteral("按名称排序"), QStringLiteral("0"), QStringLiteral("1")),
                   row++, 1);
  // Kept by the pre-printed format tool, which stores it itself.
  auto* client = new QCheckBox(QStringLiteral("打印设置按客户端保存"), page);
  client->setObjectName(QStringLiteral("chkPrnSaveInClient"));
  client->setEnabled(false);
  lay->addWidget(client, row++, 1);
  frameZB_ = new QGroupBox(QStringLiteral("修改专版信息"), page);
  frameZB_->setObjectName(QStringLiteral("frameZB"));
  auto* zl = new QHBoxLayout(frameZB_);
  const char* editions[] = {"松涛机场专版", "专版2", "专版3", "专版4"};
  // Button i stands for edition i + 1 in the stored option, since 0 means that none is chosen.
  for (int i = 0; i < 4; ++i) {
    optZB_[i] = new QRadioButton(QString::fromUtf8(editions[i]), frameZB_);
    optZB_[i]->setObjectName(QStringLiteral("OptZB%1").arg(i + 1));
    zl->addWidget(optZB_[i]);
  }
  frameZB_->setVisible(false);
  lay->addWidget(frameZB_, row++, 1);
  return page;
}

// Shows a form in the controls. The steps are ordered: ticking the boxes fires their toggled
// handlers, which may change the paper choice and enable or disable frames, so the stored paper
// family and the frame states are set afterwards and win.
void frmZBXX::ShowForm(const OptionStore::Form& f) {
  for (auto it = checks_.begin(); it != checks_.end(); ++it)
    it.value()->setChecked(f.value(it.key()) == "True");
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
    // A value that equals neither text, or a missing key, selects the second button, because only
    // firstValue is compared.
    const bool first = f.value(it.key()) == it->firstValue;
    (first ? it->first : it->second)->setChecked(true);
  }
  for (auto it = edits_.begin(); it != edits_.end(); ++it) it.value()->setText(f.value(it.key()));
  for (int i = 0; i < OptionStore::LineKeys().size(); ++i)
    grid1_->item(kLineCells[i][0], kLineCells[i][1])->setText(f.value(OptionStore::LineKeys()[i]));
  check6_->setChecked(env_.Options().HasFgnCur());
  // Set directly because the connected toggled signal comes only on a change: without foreign
  // currency check6_ is already unchecked, and the rate frame would otherwise stay enabled.
  pairs_[QStringLiteral("iXchgRateStl")].first->parentWidget()->setEnabled(env_.Options().HasFgnCur());
  pairs_[QStringLiteral("iPlanCtlStl")].first->parentWidget()->setEnabled(
      f.value(QStringLiteral("bMakShtCtl")) == "True");
  // Repeats the toggled handler of this option, which does not run if the box was already ticked
  // before the form was shown.
  const bool newVer = f.value(QStringLiteral("bPrnNewVer")) == "True";
  if (newVer) {
    optLX_->setEnabled(true);
    optBLX_->setEnabled(true);
    optPage_[0]->setEnabled(false);
    optPage_[1]->setEnabled(false);
    optPage_[3]->setChecked(true);
    optBLX_->setChecked(true);
  }
  // The number selects a row of kFamilies: 6 gives page 3 with 簿本. PaperChoice() returns 7 when no
  // row fits, and the range test below then leaves the buttons as they are.
  const int family = AccOptions::LeadingNumber(f.value(QString::fromLatin1(OptionStore::kPaperFamily)), 7);
  if (family >= 0 && family < 7) {
    optPage_[kFamilies[family].page]->setChecked(true);
    (kFamilies[family].continuous ? optLX_ : optBLX_)->setChecked(true);
    // With the standard edition ticked, the family is applied after its preset. A stored 5
    // therefore ends on the fourth paper with 连续, although the preset had chosen 簿本.
    optBLX_->setEnabled(family != 0);  // paper A exists only as continuous paper
  }
  frame15_->setEnabled(f.value(QStringLiteral("bProofFitPrt")) == "True");
  const int zb = AccOptions::LeadingNumber(f.value(QString::fromLatin1(OptionStore::kSpecialEdition)), 0);
  // A stored 2 checks optZB_[1]; a 0 matches no button.
  for (int i = 0; i < 4; ++i) optZB_[i]->setChecked(zb == i + 1);
}

// The reverse of the family lookup in ShowForm(): returns the first row whose paper and kind are
// both checked. Paper B with 簿本 fails row 1, which wants 连续, and gives 2. Without a matching row,
// for instance when no paper is chosen, the result is 7.
int frmZBXX::PaperChoice() const {
  for (int f = 0; f < 7; ++f)
    if (optPage_[kFamilies[f].page]->isChecked() && (kFamilies[f].continuous ? optLX_ : optBLX_)->isChecked())
      return f;
  return 7;
}

// Reads the controls back into a form. It starts from a copy of kept_, so options that have no
// control here keep their loaded values.
OptionStore::Form frmZBXX::Shown() const {
  OptionStore::Form f = kept_;
  for (auto it = checks_.begin(); it != checks_.end(); ++it) f[it.key()] = Flag(it.value()->isChecked());
  // If neither button of a pair is checked, the loaded value stays.
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
    if (it->first->isChecked())
      f[it.key()] = it->firstValue;
    else if (it->second->isChecked())
      f[it.key()] = it->secondValue;
  }
  for (auto it = edits_.begin(); it != edits_.end(); ++it) f[it.key()] = it.value()->text();
  // Uses the same position in kLineCells as ShowForm(), so each key is read from the cell it was
  // shown in. The key list must not be longer than the 11 cells.
  for (int i = 0; i < OptionStore::LineKeys().size(); ++i)
    f[OptionStore::LineKeys()[i]] = grid1_->item(kLineCells[i][0], kLineCells[i][1])->text();
  f[QString::fromLatin1(OptionStore::kPaperFamily)] = QString::number(PaperChoice());
  int zb = 0;
  for (int i = 0; i < 4; ++i)
    if (optZB_[i]->isChecked()) zb = i + 1;
  f[QString::fromLatin1(OptionStore::kSpecialEdition)] = QString::number(zb);
  return f;
}

// Checks the shown values, stores them, tells the caller through AfterSave and closes the window.
// A refused or unstored form returns false and keeps the window open with the user's entries.
bool frmZBXX::Command1_Click() {
  const OptionStore::Form shown = Shown();
  // A copy, because the visibility of the special-edition frame is a matter of this click and ctx_
  // should keep what the constructor set.
  OptionStore::Context ctx = ctx_;
  ctx.specialFrameVisible = SpecialFrameVisible();
  const OptionStore::Refusal refusal = OptionStore::Check(env_, shown, ctx);
  if (!refusal.Ok()) {
    ZwMain::MsgBox(QMessageBox::Information, refusal.message, ZwMain::kCaptionInfo, this);
    // QMap::value gives a null pointer for a key without an edit field, such as a check box or a
    // grid cell; the user then gets the message alone.
    if (QLineEdit* e = edits_.value(refusal.key)) {
      SSTab1->setCurrentWidget(e->parentWidget());
      e->setFocus();
    }
    return false;
  }
  WidgetReporter reporter(this);
  const OptionStore::Outcome out = OptionStore::Save(env_, kept_, shown, ctx, reporter);
  if (!out.stored) return false;
  // Optional callback, run after a successful store and before the window closes.
  if (AfterSave) AfterSave(out);
  accept();
  return true;
}

// Does nothing for a user who is not the supervisor. The wanted state is kept in specialShown_
// because the frame is also hidden on each tab change.
void frmZBXX::ToggleSpecialFrame() {
  if (!ctx_.isSupervisor) return;
  specialShown_ = !specialShown_;
  frameZB_->setVisible(specialShown_);
}

// isHidden() tells whether the frame itself was hidden. isVisible() would also be false while a
// parent, such as the tab page or the window, is not on screen.
bool frmZBXX::SpecialFrameVisible() const { return !frameZB_->isHidden(); }

void frmZBXX::keyPressEvent(QKeyEvent* e) {
  // The service keys Ctrl+Z, Ctrl+B on the tab 其他 show or hide the
  // special-edition frame.
  if (SSTab1->currentIndex() == 3 && (e->modifiers() & Qt::ControlModifier)) {
    if (e->key() == Qt::Key_Z) {
      // Ctrl+Z sets the count to 1 whatever it was, and a following Ctrl+B raises it to 2, which
      // toggles the frame and starts over at 0. A Ctrl+B at count 0 only reaches 1 and toggles
      // nothing.
      serviceKeys_ = 1;
      return;
    }
    if (e->key() == Qt::Key_B) {
      if (++serviceKeys_ >= 2) {
        serviceKeys_ = 0;
        ToggleSpecialFrame();
      }
      return;
    }
  }
  // All other keys go to QDialog, which among other things closes the window on Escape. The two
  // service keys return earlier and are not passed on.
  QDialog::keyPressEvent(e);
}
