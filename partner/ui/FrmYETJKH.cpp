// The partner condition form; see FrmYETJKH.h.
#include "partner/ui/FrmYETJKH.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/ui/PartnerMonths.h"
#include "project/ui/XmFilterRows.h"

namespace partner {

// Builds the condition form of one book code and turns its boxes into a query for a result window.
// Layout creates the boxes and shows those the code's FormSpec asks for; small handlers keep
// dependent boxes in step as the user chooses. Confirm reads the boxes through Input, has
// ResolveQuery check them, makes the window on first use and has it load the query. The function
// id taken by the launcher is given back once, by reject or by the destructor, unless the window
// has taken it over; released_ and an empty funcId_ record that.
FrmYETJKH::FrmYETJKH(LedgerEnv& env, int code, const QString& funcId, WindowMaker maker, QWidget* parent)
    : QDialog(parent),
      Cus_Sup(code),
      CusorSup(SideOf(code)),
      CusStr(GetDwTitle(code)),
      env_(env),
      funcId_(funcId),
      maker_(std::move(maker)) {
  setObjectName(QStringLiteral("FrmYETJKH"));
  setWindowTitle(CusStr);
  setProperty("Tag", ConditionTag(code));
  PubMod1::SetFormIcon(this);
  Layout();
}

FrmYETJKH::~FrmYETJKH() {
  // Skipped when reject has already given the id back, or when HandOverFunction has emptied it
  // because the window now answers for it.
  if (!released_ && !funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
}

// Every box is created whatever the spec says, and those not wanted are only hidden, so Input and
// the handlers can use the pointers without null checks. The row counter moves on only for rows
// actually laid out, which leaves no gaps. Signals are mostly connected after the first fill,
// because their handlers touch widgets created further down.
void FrmYETJKH::Layout() {
  const FormSpec spec = FormSpecOf(Cus_Sup);
  const QString word = SideWord(CusorSup);
  auto* frame = new QGroupBox(QStringLiteral("查询条件"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  auto* grid = new QGridLayout(frame);
  int row = 0;
  auto label = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };

  Combkm = new QComboBox(this);
  Combkm->setObjectName(QStringLiteral("Combkm"));
  Combkm->setMinimumContentsLength(24);
  if (spec.allAccounts) Combkm->addItem(QStringLiteral("全部"));
  QStringList accounts;
  // A failed read is only logged here: accounts stays empty, and the end of Layout then treats it
  // like a book without accounts and disables 确定.
  try {
    accounts = AccountItems(env_, Cus_Sup);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  Combkm->addItems(accounts);
  if (spec.accounts) {
    grid->addWidget(label(QStringLiteral("科目"), "Lblkm"), row, 0);
    grid->addWidget(Combkm, row++, 1, 1, 3);
  } else {
    Combkm->hide();
  }

  Combyf1 = new QComboBox(this);
  Combyf1->setObjectName(QStringLiteral("Combyf1"));
  Combyf2 = new QComboBox(this);
  Combyf2->setObjectName(QStringLiteral("Combyf2"));
  // The two boxes are filled even when hidden, since Input takes the months from their indexes in
  // any case.
  SetUpMonthRange(env_, Combyf1, Combyf2);
  if (spec.months) {
    grid->addWidget(label(QStringLiteral("月份"), "Lblyf"), row, 0);
    grid->addWidget(Combyf1, row, 1);
    grid->addWidget(label(QStringLiteral("___"), "Lblyf1"), row, 2);
    grid->addWidget(Combyf2, row++, 3);
  } else {
    Combyf1->hide();
    Combyf2->hide();
  }

  Txtye1 = edit("Txtye1");
  Txtye2 = edit("Txtye2");
  Chkfx1 = new QCheckBox(QStringLiteral("借方余额"), this);
  Chkfx1->setObjectName(QStringLiteral("Chkfx1"));
  Chkfx2 = new QCheckBox(QStringLiteral("贷方余额"), this);
  Chkfx2->setObjectName(QStringLiteral("Chkfx2"));
  if (spec.balance) {
    grid->addWidget(label(QStringLiteral("余额"), "Lblye"), row, 0);
    grid->addWidget(Txtye1, row, 1);
    grid->addWidget(label(QStringLiteral("___"), "Lblye1"), row, 2);
    grid->addWidget(Txtye2, row++, 3);
    grid->addWidget(label(QStringLiteral("余额方向"), "Lblfx"), row, 0);
    grid->addWidget(Chkfx1, row, 1);
    grid->addWidget(Chkfx2, row++, 3);
  } else {
    for (QWidget* w : {static_cast<QWidget*>(Txtye1), static_cast<QWidget*>(Txtye2),
                       static_cast<QWidget*>(Chkfx1), static_cast<QWidget*>(Chkfx2)})
      w->hide();
  }

  LblItem = label(spec.itemCaption, "LblItem");
  txtItem = edit("txtItem");
  TxtItem1 = edit("TxtItem1");
  TxtItem2 = edit("TxtItem2");
  TxtItem3 = edit("TxtItem3");
  if (spec.item) {
    grid->addWidget(LblItem, row, 0);
    grid->addWidget(txtItem, row, 1);
    // The right-hand box of this row is TxtItem1 when the item has an upper bound of its own,
    // otherwise TxtItem3, which then serves as the second item beside the first.
    if (spec.itemUpper || spec.secondUpper) {
      grid->addWidget(label(QStringLiteral("___"), "lblItem1"), row, 2);
      grid->addWidget(spec.itemUpper ? TxtItem1 : TxtItem3, row, 3);
    }
    ++row;
  } else {
    LblItem->hide();
    txtItem->hide();
  }
  if (!spec.itemUpper) TxtItem1->hide();
  if (spec.secondRange) {
    grid->addWidget(label(word, "lblItem2"), row, 0);
    grid->addWidget(TxtItem2, row, 1);
    grid->addWidget(label(QStringLiteral("___"), "lblItem3"), row, 2);
    grid->addWidget(TxtItem3, row++, 3);
  } else {
    TxtItem2->hide();
    // TxtItem3 may already stand in the item row above, so it is hidden only when that row does
    // not use it.
    if (!spec.secondUpper) TxtItem3->hide();
  }

  OptKH = new QRadioButton(word + QStringLiteral("为统计项"), this);
  OptKH->setObjectName(QStringLiteral("OptKH"));
  OptCXXM = new QRadioButton(spec.otherStatistic, this);
  OptCXXM->setObjectName(QStringLiteral("OptCXXM"));
  OptKH->setChecked(true);
  if (spec.statisticOptions) {
    grid->addWidget(OptKH, row, 1);
    grid->addWidget(OptCXXM, row++, 3);
  } else {
    OptKH->hide();
    OptCXXM->hide();
  }
  OptJe = new QRadioButton(QStringLiteral("金额分析"), this);
  OptJe->setObjectName(QStringLiteral("OptJe"));
  OptYe = new QRadioButton(QStringLiteral("余额分析"), this);
  OptYe->setObjectName(QStringLiteral("OptYe"));
  OptYe->setChecked(true);
  if (spec.analysis) {
    grid->addWidget(OptJe, row, 1);
    grid->addWidget(OptYe, row++, 3);
  } else {
    OptJe->hide();
    OptYe->hide();
  }

  CombItem1 = new QComboBox(this);
  CombItem1->setObjectName(QStringLiteral("CombItem1"));
  CombItem1->addItems(spec.detailItems);
  CombItem1->setEnabled(spec.detailEnabled);
  // Connected after the box is filled: DetailChanged works on ChkXYED, which does not exist yet at
  // this point. Layout calls it once itself at the end.
  connect(CombItem1, &QComboBox::currentTextChanged, this, [this] { DetailChanged(); });
  connect(OptKH, &QRadioButton::toggled, this, [this] { StatisticChanged(); });
  grid->addWidget(label(QStringLiteral("明细对象"), "Label2"), row, 0);
  grid->addWidget(CombItem1, row++, 1);

  CombXM = new QComboBox(this);
  CombXM->setObjectName(QStringLiteral("CombXM"));
  if (spec.projectClass) {
    try {
      CombXM->addItems(ProjectClassItems(env_, Combkm->currentText()));
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
    }
    // The account chosen offers its own project class; "全部" all classes.
    connect(Combkm, &QComboBox::activated, this, [this] {
      try {
        // Read before the box is cleared, so that a database error leaves the old classes
        // standing. Refilling the box changes its text, which in turn reloads the filter rows and
        // refreshes the warning.
        const QStringList classes = ProjectClassItems(env_, Combkm->currentText());
        CombXM->clear();
        CombXM->addItems(classes);
      } catch (const DbError& e) {
        Log::Failure(glBooks, e);
        Reporter().Warning(kCaption, kProjectSetupText);
      }
    });
    grid->addWidget(label(QStringLiteral("项目大类"), "LblXM"), row, 0);
    grid->addWidget(CombXM, row++, 1, 1, 3);
  } else {
    CombXM->hide();
  }

  // 科目范围 and 项目范围 open their frames below the conditions; closed
  // again, nothing of them reaches the query.
  Comdkm = new QPushButton(QStringLiteral("科目范围"), this);
  Comdkm->setObjectName(QStringLiteral("Comdkm"));
  Frame4 = new QGroupBox(QStringLiteral("科目范围"), this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  CtlSelList1 = new QListWidget(Frame4);
  CtlSelList1->setObjectName(QStringLiteral("CtlSelList1"));
  (new QVBoxLayout(Frame4))->addWidget(CtlSelList1);
  try {
    // The range offers accounts derived from the same list as the account box, each starting
    // unticked; Input passes on just the ticked ones.
    for (const QString& a : AccountRangeItems(env_, accounts)) {
      auto* item = new QListWidgetItem(a, CtlSelList1);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  Frame4->hide();
  // Toggles on isHidden, not isVisible: a child of a form that is not on screen counts as not
  // visible even when it was never hidden itself.
  connect(Comdkm, &QPushButton::clicked, this, [this] { Frame4->setVisible(Frame4->isHidden()); });
  ComdXM = new QPushButton(QStringLiteral("项目范围"), this);
  ComdXM->setObjectName(QStringLiteral("ComdXM"));
  XmCombos1 = new XmFilterRows(this);
  XmCombos1->setObjectName(QStringLiteral("XmCombos1"));
  XmCombos1->hide();
  connect(ComdXM, &QPushButton::clicked, this, [this] { XmCombos1->setVisible(XmCombos1->isHidden()); });
  connect(CombXM, &QComboBox::currentTextChanged, this, [this] { ProjectClassChanged(); });
  // The class box was filled before its signal was connected, so the filter rows of the first
  // class are loaded by hand.
  ProjectClassChanged();
  auto* ranges = new QHBoxLayout;
  ranges->addStretch();
  if (spec.accountRange)
    ranges->addWidget(Comdkm);
  else
    Comdkm->hide();
  if (spec.projectRange)
    ranges->addWidget(ComdXM);
  else
    ComdXM->hide();
  grid->addLayout(ranges, row++, 0, 1, 4);
  // Both range frames keep a grid row of their own even while hidden; a hidden widget takes no
  // space, so they open in place below the buttons.
  grid->addWidget(Frame4, row++, 0, 1, 4);
  grid->addWidget(XmCombos1, row++, 0, 1, 4);

  ChkXYED = new QCheckBox(QStringLiteral("显示信用额度"), this);
  ChkXYED->setObjectName(QStringLiteral("ChkXYED"));
  ChkJZPZ = new QCheckBox(QStringLiteral("含未记账凭证"), this);
  ChkJZPZ->setObjectName(QStringLiteral("ChkJZPZ"));
  auto* checks = new QHBoxLayout;
  if (spec.creditLine)
    checks->addWidget(ChkXYED);
  else
    ChkXYED->hide();
  checks->addWidget(ChkJZPZ);
  checks->addStretch();
  grid->addLayout(checks, row++, 0, 1, 4);

  Comdqr = new QPushButton(QStringLiteral("确定"), this);
  Comdqr->setObjectName(QStringLiteral("Comdqr"));
  Comdqx = new QPushButton(QStringLiteral("取消"), this);
  Comdqx->setObjectName(QStringLiteral("Comdqx"));
  Comdqr->setDefault(true);
  connect(Comdqr, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(Comdqx, &QPushButton::clicked, this, [this] { reject(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Comdqr);
  buttons->addWidget(Comdqx);
  // What is missing is said on the form itself, where the user looks.
  lblWarning = new QLabel(this);
  lblWarning->setObjectName(QStringLiteral("lblWarning"));
  lblWarning->setWordWrap(true);
  lblWarning->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  top->addWidget(lblWarning);
  top->addLayout(buttons);
  DetailChanged();
  // Judged by the account list, not by the box, because the box may hold "全部" even when no account
  // was found.
  noAccounts_ = accounts.isEmpty();
  if (noAccounts_) {
    Comdqr->setEnabled(false);
    Comdqr->setToolTip(kNoAccountText);
  }
  // Connected only now that lblWarning exists. The call below sets the first state.
  connect(CombXM, &QComboBox::currentTextChanged, this, [this] { UpdateWarning(); });
  UpdateWarning();
}

// A missing project class takes precedence over missing accounts, as one text is shown at a time.
// This only informs: the missing class does not disable 确定, whereas the missing accounts already
// did so in Layout.
void FrmYETJKH::UpdateWarning() {
  const bool noClass = FormSpecOf(Cus_Sup).projectClass && CombXM->count() == 0;
  const QString why = noClass ? kNoProjectText : noAccounts_ ? kNoAccountText : QString();
  lblWarning->setText(QStringLiteral("⚠ ") + why);
  lblWarning->setVisible(!why.isEmpty());
}

void FrmYETJKH::DetailChanged() {
  // The credit line is a partner's: offered only when the partner is the detail.
  const bool partnerDetail = CombItem1->currentText() == SideWord(CusorSup);
  ChkXYED->setEnabled(partnerDetail);
  // The tick is removed as well as disabled, because Input reads the box whether or not it is
  // enabled.
  if (!partnerDetail) ChkXYED->setChecked(false);
}

// Runs when OptKH is switched on and when it is switched off, and asks for the spec that fits its
// new state.
void FrmYETJKH::StatisticChanged() {
  const FormSpec spec = FormSpecOf(Cus_Sup, OptKH->isChecked());
  // Clearing empties the current text, so DetailChanged runs and drops the credit line tick; it
  // stays off even if the partner comes back as the first detail item.
  CombItem1->clear();
  CombItem1->addItems(spec.detailItems);
}

void FrmYETJKH::ProjectClassChanged() {
  // The class code is the text before the first space: "12 ABC" gives "12". An empty box gives an
  // empty code, and the filter rows are then left as they are.
  const QString cls = CombXM->currentText().trimmed().section(QLatin1Char(' '), 0, 0);
  try {
    if (!cls.isEmpty()) XmCombos1->Reload(env_.Conn(), cls);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Warning(kCaption, kProjectSetupText);
  }
}

// Copies the boxes as they stand, without checking or converting the texts; that is left to
// ResolveQuery. Boxes the spec hides are read too.
FormInput FrmYETJKH::Input() const {
  FormInput in;
  // isHidden tells whether the user closed the frame, regardless of whether the form itself is on
  // screen. Ticks in a closed frame are kept but not passed on.
  if (!Frame4->isHidden())
    for (int i = 0; i < CtlSelList1->count(); ++i)
      if (CtlSelList1->item(i)->checkState() == Qt::Checked) in.accountRange << CtlSelList1->item(i)->text();
  in.projectRows = XmCombos1->Rows();
  in.accountText = Combkm->currentText();
  // The boxes count from 0 and months from 1, so the first entry gives 1 and the twelfth 12; a box
  // with no choice (-1) gives 0.
  in.m1 = Combyf1->currentIndex() + 1;
  in.m2 = Combyf2->currentIndex() + 1;
  in.lowerText = Txtye1->text();
  in.upperText = Txtye2->text();
  in.debitBalances = Chkfx1->isChecked();
  in.creditBalances = Chkfx2->isChecked();
  in.item = txtItem->text();
  in.itemUpper = TxtItem1->text();
  in.item2 = TxtItem2->text();
  in.item3 = TxtItem3->text();
  in.partnerIsStatistic = OptKH->isChecked();
  in.detailText = CombItem1->currentText();
  in.projectClassText = CombXM->currentText();
  in.creditLine = ChkXYED->isChecked();
  in.includeUnposted = ChkJZPZ->isChecked();
  in.amountAnalysis = OptJe->isChecked();
  return in;
}

// Each refusal returns before query_ is touched, so the last query that passed stays in force
// until a new one has been resolved.
bool FrmYETJKH::Confirm() {
  // The count alone is not enough: with "全部" in the box it is 1 even without accounts, and then
  // the disabled button tells.
  if (Combkm->count() == 0 || !Comdqr->isEnabled()) {
    Reporter().Warning(kCaption, kNoAccountText);
    return false;
  }
  PartnerQuery q;
  QueryCheck check;
  try {
    check = ResolveQuery(env_, Cus_Sup, Input(), q);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
    return false;
  }
  if (!check.ok()) {
    QLineEdit* boxes[] = {txtItem, TxtItem1, TxtItem2, TxtItem3};
    // focus counts the item boxes from 1, so 3 leads to TxtItem2; a value outside 1 to 4 means
    // that no box gets the focus.
    QLineEdit* box = check.focus >= 1 && check.focus <= 4 ? boxes[check.focus - 1] : nullptr;
    // A question offers to go on editing: yes returns to the box, no closes the form. Either way
    // this 确定 has not passed. After reject the form still exists until control is back in the
    // event loop, so returning from here is fine.
    if (check.question) {
      if (Reporter().Ask(kCaption, check.message)) {
        if (box) box->setFocus();
      } else {
        reject();
      }
      return false;
    }
    Reporter().Warning(kCaption, check.message);
    if (box) box->setFocus();
    return false;
  }
  // Stored before the maker runs, so that the maker can already read it through Query().
  query_ = q;
  // window_ is a QPointer and turns null when the window is destroyed, so a later 确定 makes a new
  // one; otherwise the existing window is used again. If the maker gives none, the form stays
  // open.
  if (!window_) {
    window_ = maker_ ? maker_(*this) : nullptr;
    if (!window_) return false;
    MeUsedFlag = false;
  }
  hide();
  accept();
  // QueryWindow is no QWidget, so the cast has to cross over at run time. A window that does not
  // implement it is neither loaded nor brought to the front, yet Confirm still returns true.
  if (auto* w = dynamic_cast<QueryWindow*>(window_.data())) {
    w->LoadQuery(query_);
    ZwMain::FrontWindow(window_);
  }
  return true;
}

void FrmYETJKH::reject() {
  // With its window open the form only hides; without one it goes, and
  // with it the function the launcher took.
  if (window_) {
    hide();
    QDialog::reject();
    return;
  }
  QDialog::reject();
  // The id goes back at once, not only when the object is destroyed, and released_ keeps the
  // destructor or a second reject from giving it back again.
  if (!released_ && !funcId_.isEmpty()) ZwMain::CheckTask(funcId_, 0);
  released_ = true;
  // Deferred, because this often runs inside a signal of one of the form's own buttons or from
  // Confirm, which still use the object.
  deleteLater();
}

void FrmYETJKH::closeEvent(QCloseEvent* event) {
  // The event is ignored so that Qt does not close the form itself; reject alone decides between
  // hiding and going, just as for 取消.
  event->ignore();
  reject();
}

}  // namespace partner
