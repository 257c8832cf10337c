// The voucher print dialog; see frmPZprn.h.
#include "voucher/ui/frmPZprn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bookframe/ZwMainBooks.h"
#include "bookframe/ZwMainPrn.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/ui/WindowBusy.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"
#include "printctl/ui/PrintUi.h"
#include "voucher/PickLists.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherExport.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNoList.h"

namespace {

const QString kCaption = QStringLiteral("凭证");

// The engines' reporter over the component's message boxes; progress keeps
// the dialog responsive and answers the stop button.
class DialogReporter : public EngineReporter {
 public:
  // Holds references only, so the reporter must not outlive the dialog or the message object.
  // RunPrint and exportRun each keep one on the stack for the length of a build.
  DialogReporter(VoucherMessages& msg, frmPZprn& dlg) : msg_(msg), dlg_(dlg) {}
  void Show(Icon icon, const QString& caption, const QString& text) override {
    // Error is the fallback: an icon that is neither Warning nor Information is shown as an error.
    VoucherMessages::Icon i = VoucherMessages::Icon::Error;
    if (icon == Icon::Warning) i = VoucherMessages::Icon::Warning;
    if (icon == Icon::Information) i = VoucherMessages::Icon::Information;
    msg_.Show(text, i, caption);
  }
  bool Ask(const QString& caption, const QString& text) override { return msg_.Ask(text, caption); }
  void BeginProgress(const QString&, qint64) override {}
  bool StepProgress(qint64) override {
    // The slot of the stop button runs inside this call, so the stop request is asked for
    // afterwards and a click takes effect in the same step. False tells the engine to give up.
    // Other slots of the dialog can run here too, which is why idle_ guards RunPrint, PageSetup
    // and closing during a print build.
    QApplication::processEvents();
    return !dlg_.StopRequested();
  }
  void EndProgress() override {}
  // Left empty because the callers show the busy state themselves around the whole build: RunPrint
  // through setBusy and WaitCursor, exportRun through WindowBusy.
  void SetBusy(bool) override {}

 private:
  VoucherMessages& msg_;
  frmPZprn& dlg_;
};

}  // namespace

frmPZprn::frmPZprn(VoucherPrintEnv& env, VoucherMessages& msg, const PzPrnContext& ctx, int tyIndex,
                   QWidget* parent)
    : QDialog(parent),
      env_(env),
      msg_(msg),
      ctx_(ctx),
      tyIndex_(tyIndex),
      ctl_(std::make_unique<TablePrintControl>()) {
  // The order of the steps below matters. The control needs its UI before loadChoices, which ends
  // by sending paper settings to it, and loadChoices fills and checks widgets that buildUi has to
  // create first. tyIndex_ is already set, as buildUi hides buttons by it.
  setObjectName(QStringLiteral("frmPZprn"));
  setWindowTitle(QStringLiteral("凭证打印"));
  ownUi_ = std::make_unique<PrintUi>(this);
  ctl_->SetUi(ownUi_.get());
  buildUi();
  loadChoices();
}

// Defaulted here, where TablePrintControl and PrintUi are complete types; unique_ptr needs that to
// delete them.
frmPZprn::~frmPZprn() = default;

// Replaces the UI the constructor gave the control. The pointer is passed on as it is and not
// owned here, so the caller keeps the object alive while the control uses it; ownUi_ stays
// allocated but is no longer the one in use.
void frmPZprn::SetPrintUi(IPrintUi* ui) { ctl_->SetUi(ui); }

void frmPZprn::buildUi() {
  auto* top = new QVBoxLayout(this);
  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  // The object names Frame1, Frame2 and Frame4 are more than labels: enableInputs finds these
  // containers by name, so a renamed one would stay usable during a build.
  range->setObjectName(QStringLiteral("Frame2"));
  auto* rg = new QGridLayout(range);
  types_ = new QComboBox(range);
  types_->setObjectName(QStringLiteral("Combo2_0"));
  firstMonth_ = new QComboBox(range);
  firstMonth_->setObjectName(QStringLiteral("Combo2_1"));
  lastMonth_ = new QComboBox(range);
  lastMonth_->setObjectName(QStringLiteral("Combo2_2"));
  byRange_ = new QRadioButton(QStringLiteral("凭证范围"), range);
  byRange_->setObjectName(QStringLiteral("Option3_0"));
  byCurrent_ = new QRadioButton(QStringLiteral("当前凭证"), range);
  byCurrent_->setObjectName(QStringLiteral("Option3_1"));
  numbers_ = new QLineEdit(range);
  numbers_->setObjectName(QStringLiteral("text1_0"));
  sheets_ = new QLineEdit(range);
  sheets_->setObjectName(QStringLiteral("text1_1"));
  queryResult_ = new QCheckBox(QStringLiteral("打印查询结果"), range);
  queryResult_->setObjectName(QStringLiteral("Check2"));
  hint_ = new QLabel(range);
  hint_->setObjectName(QStringLiteral("Label4"));
  rg->addWidget(new QLabel(QStringLiteral("凭证类别"), range), 0, 0);
  rg->addWidget(types_, 0, 1, 1, 3);
  rg->addWidget(new QLabel(QStringLiteral("期间范围"), range), 1, 0);
  rg->addWidget(firstMonth_, 1, 1);
  rg->addWidget(new QLabel(QStringLiteral("至"), range), 1, 2);
  rg->addWidget(lastMonth_, 1, 3);
  rg->addWidget(byRange_, 2, 0);
  rg->addWidget(numbers_, 2, 1, 1, 3);
  rg->addWidget(byCurrent_, 3, 0);
  rg->addWidget(sheets_, 3, 1, 1, 3);
  rg->addWidget(hint_, 4, 0, 1, 4);
  rg->addWidget(queryResult_, 5, 0, 1, 4);
  top->addWidget(range);

  auto* format = new QGroupBox(QStringLiteral("凭证格式"), this);
  format->setObjectName(QStringLiteral("Frame4"));
  auto* fl = new QGridLayout(format);
  amount_ = new QRadioButton(QStringLiteral("金额式"), format);
  amount_->setObjectName(QStringLiteral("Option1"));
  quantity_ = new QRadioButton(QStringLiteral("数量外币式"), format);
  quantity_->setObjectName(QStringLiteral("Option4"));
  fl->addWidget(amount_, 0, 0);
  fl->addWidget(quantity_, 0, 1);
  // The two filter buttons belong to no button group. They exclude each other because Qt makes
  // radio buttons under one parent exclusive, as it also does for byRange_ and byCurrent_ in the
  // range box.
  auto* filter = new QWidget(format);
  filter->setObjectName(QStringLiteral("Frame1"));
  auto* fil = new QVBoxLayout(filter);
  fil->setContentsMargins(0, 0, 0, 0);
  onlyMatching_ = new QRadioButton(QStringLiteral("只打印符合指定格式的凭证"), filter);
  onlyMatching_->setObjectName(QStringLiteral("Option6"));
  allInFormat_ = new QRadioButton(QStringLiteral("所选凭证按指定格式打印"), filter);
  allInFormat_->setObjectName(QStringLiteral("Option7"));
  fil->addWidget(onlyMatching_);
  fil->addWidget(allInFormat_);
  fl->addWidget(filter, 1, 0, 1, 2);
  top->addWidget(format);
  auto* formatGroup = new QButtonGroup(this);
  formatGroup->addButton(amount_);
  formatGroup->addButton(quantity_);

  auto* other = new QGridLayout;
  withCodes_ = new QCheckBox(QStringLiteral("打印科目编码"), this);
  withCodes_->setObjectName(QStringLiteral("Check1"));
  maker_ = new QComboBox(this);
  maker_->setObjectName(QStringLiteral("Combo3"));
  posted_ = new QRadioButton(QStringLiteral("已记账凭证"), this);
  posted_->setObjectName(QStringLiteral("Option2"));
  unposted_ = new QRadioButton(QStringLiteral("未记账凭证"), this);
  unposted_->setObjectName(QStringLiteral("Option5"));
  auto* postedGroup = new QButtonGroup(this);
  postedGroup->addButton(posted_);
  postedGroup->addButton(unposted_);
  other->addWidget(withCodes_, 0, 0);
  other->addWidget(new QLabel(QStringLiteral("制单人"), this), 1, 0);
  other->addWidget(maker_, 1, 1);
  other->addWidget(posted_, 2, 0);
  other->addWidget(unposted_, 2, 1);
  top->addLayout(other);

  banner_ = new QLabel(QStringLiteral("正在进行数据准备，请等待..."), this);
  banner_->setObjectName(QStringLiteral("Command6"));
  banner_->setAlignment(Qt::AlignCenter);
  banner_->hide();
  top->addWidget(banner_);

  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  stopButton_ = button("cmdStop", "停止处理");
  QPushButton* setup = button("Command7", "设置");
  QPushButton* print = button("Command2", "打印");
  QPushButton* preview = button("Command3", "预览");
  QPushButton* out = button("Command4", "输出");
  QPushButton* cancel = button("Command5", "取消");
  top->addLayout(buttons);
  stopButton_->hide();
  // Opened from a menu, the dialog offers that menu's command only.
  print->setVisible(tyIndex_ == 0 || tyIndex_ == 2);
  preview->setVisible(tyIndex_ == 0 || tyIndex_ == 3);
  out->setVisible(tyIndex_ == 0 || tyIndex_ == 4);

  // Only raises a flag. The build notices it at its next StepProgress and ends by itself; nothing
  // is interrupted here.
  connect(stopButton_, &QPushButton::clicked, this, [this] { stop_ = true; });
  connect(setup, &QPushButton::clicked, this, [this] { PageSetup(); });
  // The argument is RunPrint's own code: 1 print, 2 preview, 3 output. It is one less than the
  // tyIndex_ that shows the same button, so tyIndex_ 3 leaves the preview button, which calls
  // RunPrint(2).
  connect(print, &QPushButton::clicked, this, [this] { RunPrint(1); });
  connect(preview, &QPushButton::clicked, this, [this] { RunPrint(2); });
  connect(out, &QPushButton::clicked, this, [this] { RunPrint(3); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (idle_) reject();
  });
  // Connected to clicked and not to toggled, so the setChecked calls in loadChoices do not run
  // these handlers. They would overwrite the enabled states that loadChoices sets for each mode.
  connect(byRange_, &QRadioButton::clicked, this, [this] { onRangeOption(); });
  connect(byCurrent_, &QRadioButton::clicked, this, [this] { onRangeOption(); });
  connect(queryResult_, &QCheckBox::clicked, this, [this] { onQueryResult(); });
  connect(amount_, &QRadioButton::clicked, this, [this] { onFormat(); });
  connect(quantity_, &QRadioButton::clicked, this, [this] { onFormat(); });
  numbers_->installEventFilter(this);
  sheets_->installEventFilter(this);
  rangeInputs_ = {types_, firstMonth_, lastMonth_, byRange_, byCurrent_, numbers_, sheets_, queryResult_};
  formatInputs_ = {amount_, quantity_};
}

void frmPZprn::loadChoices() {
  DbConnection& conn = env_.env->Conn();
  // The blank first entry stands for no type chosen. The loops that look for the type of the
  // current voucher therefore start at index 1.
  types_->addItem(QString());
  types_->addItems(PickLists::Items(conn, PickLists::VoucherTypes));
  const QStringList months = PickLists::Months(*env_.env);
  firstMonth_->addItems(months);
  lastMonth_->addItems(months);
  maker_->addItem(QString());
  try {
    // makers is optional. Without it, or when it throws a DbError, the list keeps its blank entry
    // and the dialog still opens.
    if (env_.makers) maker_->addItems(env_.makers());
  } catch (const DbError& e) {
    msg_.Show(e.Text());
  }

  // Sorts the modes into four start states. Fill counts as entry, unless a list is being browsed,
  // when it counts as listed; a mode in none of the three named sets is printStyle. choice()
  // repeats the entry and fixedOne tests, so a new PzMode has to be placed in both methods.
  const PzMode s = ctx_.pzState;
  const bool entry = s == PzMode::Fill && !ctx_.listBrowse;
  const bool fixedOne = s == PzMode::Linked || s == PzMode::Transfer || s == PzMode::OutsideFill;
  const bool listed = s == PzMode::Audit || s == PzMode::Query || s == PzMode::CashierSign || s == PzMode::OutsideQuery || (s == PzMode::Fill && ctx_.listBrowse);
  const bool printStyle = !entry && !fixedOne && !listed;
  hint_->setText(QStringLiteral("输入凭证分单范围(如:1,5,7-9,2)"));
  allInFormat_->setChecked(true);
  withCodes_->setChecked(false);
  if (printStyle || !ctx_.hasCurrent) {
    // Periods count from 1 and combo entries from 0. The clamp keeps odd periods in range: 0 gives
    // index 0, 5 gives 4 and 13 gives 11.
    const int p = std::clamp(env_.options.loginPeriod, 1, 12) - 1;
    firstMonth_->setCurrentIndex(p);
    lastMonth_->setCurrentIndex(p);
    byRange_->setChecked(true);
    byCurrent_->setEnabled(false);
    sheets_->setEnabled(false);
    queryResult_->setEnabled(false);
    amount_->setChecked(true);
    posted_->setChecked(true);
    hint_->setText(QStringLiteral("输入凭证号范围(如:1,5,7-9,2)"));
  } else {
    // Without a match the type stays 0, the blank entry. The loop does not stop at a hit, so the
    // last of several equal codes wins.
    int type = 0;
    for (int i = 1; i < types_->count(); ++i)
      if (PickLists::Answer(types_->itemText(i)) == ctx_.current.csign) type = i;
    types_->setCurrentIndex(type);
    firstMonth_->setCurrentIndex(std::clamp(ctx_.current.iperiod, 1, 12) - 1);
    lastMonth_->setCurrentIndex(std::clamp(ctx_.current.iperiod, 1, 12) - 1);
    for (QWidget* w : {static_cast<QWidget*>(types_), static_cast<QWidget*>(firstMonth_),
                       static_cast<QWidget*>(lastMonth_), static_cast<QWidget*>(numbers_)})
      w->setEnabled(false);
    // In the listed modes this button is checked as well, but it has no effect there: queryResult_
    // is checked too, and choice() looks at that first. Only entry leaves byRange_ enabled, so
    // only there can the user switch to a range.
    byCurrent_->setChecked(true);
    byRange_->setEnabled(entry);
    byCurrent_->setEnabled(!listed);
    sheets_->setEnabled(!listed);
    queryResult_->setChecked(listed);
    queryResult_->setEnabled(false);
    // A list always starts in the amount layout; a single voucher starts in the layout it has on
    // screen.
    const bool q = listed ? false : ctx_.quantityLayout;
    (q ? quantity_ : amount_)->setChecked(true);
    onlyMatching_->setEnabled(listed && tyIndex_ != 4);
    allInFormat_->setEnabled(listed && tyIndex_ != 4);
    for (int i = 0; i < maker_->count(); ++i)
      if (maker_->itemText(i).toUpper() == ctx_.current.cbill.toUpper()) maker_->setCurrentIndex(i);
    maker_->setEnabled(false);
    // The query modes count as posted whatever the voucher says. The fixed modes go by ibook, and
    // the rest, entry and audit among them, start as unposted.
    const bool postedVoucher = (s == PzMode::Query || s == PzMode::OutsideQuery) || (fixedOne && ctx_.current.ibook != 0);
    (postedVoucher ? posted_ : unposted_)->setChecked(true);
    posted_->setEnabled(false);
    unposted_->setEnabled(false);
  }
  // Output freezes these options at the values set above. Disabled buttons keep their checked
  // state, so choice() still reads them.
  if (tyIndex_ == 4) {
    for (QWidget* w :
         {static_cast<QWidget*>(amount_), static_cast<QWidget*>(quantity_), static_cast<QWidget*>(withCodes_),
          static_cast<QWidget*>(posted_), static_cast<QWidget*>(unposted_)})
      w->setEnabled(false);
  }
  // An option that cannot be read counts as the continuous Y5 family.
  family_ = env_.options.pageFamilyReadable ? ZwMain::TdFormatCode(env_.options.pageFamilyText) : 5;
  ctl_->SetbFitPrintFlag(env_.options.proofFitPrt);
  // Comes last because CurrentKind reads quantity_, which is set above. Silent, so a missing
  // pre-printed paper is not reported on opening; RunPrint reports it.
  applyPaper(CurrentKind(), true);
}

VoucherPaper::Kind frmPZprn::CurrentKind() const {
  return VoucherPaper::KindOf(env_.options.proofFitPrt, quantity_->isChecked());
}

void frmPZprn::onRangeOption() {
  const bool current = byCurrent_->isChecked();
  hint_->setText(current ? QStringLiteral("输入凭证分单范围(如:1,5,7-9,2)")
                         : QStringLiteral("输入凭证号范围(如:1,5,7-9,2)"));
  types_->setEnabled(!current);
  firstMonth_->setEnabled(!current);
  lastMonth_->setEnabled(!current);
  // Going back to the current voucher undoes a type or period picked while the range was active. A
  // type code that is not in the list leaves the selection as it is.
  if (current) {
    for (int i = 1; i < types_->count(); ++i)
      if (PickLists::Answer(types_->itemText(i)) == ctx_.current.csign) types_->setCurrentIndex(i);
    firstMonth_->setCurrentIndex(std::clamp(ctx_.current.iperiod, 1, 12) - 1);
    lastMonth_->setCurrentIndex(std::clamp(ctx_.current.iperiod, 1, 12) - 1);
  }
  numbers_->setEnabled(!current);
  sheets_->setEnabled(current);
  if (!current) sheets_->clear();
  maker_->setEnabled(!current);
  const PzMode s = ctx_.pzState;
  if (s == PzMode::Query || s == PzMode::Linked || s == PzMode::OutsideQuery) {
    posted_->setEnabled(!current);
    unposted_->setEnabled(!current);
  }
  onlyMatching_->setEnabled(!current && tyIndex_ != 4);
  allInFormat_->setEnabled(!current && tyIndex_ != 4);
}

void frmPZprn::onQueryResult() {
  if (queryResult_->isChecked()) {
    for (QWidget* w : {static_cast<QWidget*>(types_), static_cast<QWidget*>(firstMonth_),
                       static_cast<QWidget*>(lastMonth_), static_cast<QWidget*>(byRange_),
                       static_cast<QWidget*>(byCurrent_), static_cast<QWidget*>(numbers_),
                       static_cast<QWidget*>(sheets_), static_cast<QWidget*>(maker_)})
      w->setEnabled(false);
    const PzMode s = ctx_.pzState;
    if (s == PzMode::Query || s == PzMode::Linked || s == PzMode::OutsideQuery) {
      posted_->setEnabled(false);
      unposted_->setEnabled(false);
    }
    return;
  }
  byRange_->setEnabled(true);
  byCurrent_->setEnabled(ctx_.hasCurrent);
  // onRangeOption rewrites the hint to suit the radio buttons. The text is saved and put back, so
  // unchecking the box changes the enabled states but not the hint.
  const QString hint = hint_->text();
  onRangeOption();
  hint_->setText(hint);
  if (byRange_->isChecked()) {
    onlyMatching_->setEnabled(true);
    allInFormat_->setEnabled(true);
  }
}

// Each layout has its own stored paper, so a change of layout reloads it. The user may still
// change back, so nothing is said about a missing one.
void frmPZprn::onFormat() { applyPaper(CurrentKind(), true); }

// Returning false lets the edit box handle the key; returning true swallows it. Enter moves on to
// the next field. Editing keys and keys without text, such as Shift, pass through, and anything
// else must be one character that AcceptsKey allows after the text so far, or it beeps. Text
// pasted from the context menu does not come this way, so RunPrint parses the sheet numbers in
// full.
bool frmPZprn::eventFilter(QObject* o, QEvent* e) {
  if ((o == numbers_ || o == sheets_) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
        k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Delete ||
        k->text().isEmpty())
      return false;
    auto* box = static_cast<QLineEdit*>(o);
    if (k->text().size() == 1 && VoucherNoList::AcceptsKey(box->text(), k->text().at(0))) return false;
    QApplication::beep();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void frmPZprn::enableInputs(bool on) {
  // The frames are switched as a whole. Qt remembers a child that was disabled on its own, so
  // enabling a frame again leaves the fields inside it that loadChoices locked still locked.
  for (QWidget* w : findChildren<QWidget*>(QStringLiteral("Frame1"))) w->setEnabled(on);
  for (QWidget* w : findChildren<QWidget*>(QStringLiteral("Frame2"))) w->setEnabled(on);
  for (QWidget* w : findChildren<QWidget*>(QStringLiteral("Frame4"))) w->setEnabled(on);
  posted_->setEnabled(on);
  unposted_->setEnabled(on);
  maker_->setEnabled(on);
}

void frmPZprn::setBusy(bool busy) {
  // idle_ is the guard against re-entry while the build handles events. stop_ is cleared on both
  // edges, so a click from one run cannot end the next one at its first step.
  idle_ = !busy;
  stop_ = false;
  stopButton_->setVisible(busy);
  banner_->setVisible(busy);
}

void frmPZprn::setControlPaper(const VoucherPaper::Paper& p) {
  ctl_->SetlngrtpPaperSize(p.paper);
  ctl_->SetlngrtpPaperOrient(p.portrait ? 1 : 0);
  ctl_->rtpSetMargin(p.left, p.top, p.right, p.bottom);
  // Paper code 256 is the one whose size comes from selfWidth and selfHeight. For other codes the
  // stored size is not sent.
  if (p.paper == 256) {
    // The continuous pre-printed family takes its size through its own call.
    if (family_ == 5)
      ctl_->rtpSetSelfDefPaper2(p.selfWidth, p.selfHeight);
    else
      ctl_->rtpSetSelfDefPaper(p.selfWidth, p.selfHeight);
  }
}

// Loads the stored paper of a kind into the control. When a pre-printed kind has none, the plain
// kind is applied instead; that inner call is silent, so the user sees one warning at most. silent
// covers only this warning: a DbError is always shown. If nothing could be read, the control and
// remembered_ keep their former paper.
void frmPZprn::applyPaper(VoucherPaper::Kind kind, bool silent) {
  std::optional<VoucherPaper::Paper> p;
  try {
    p = VoucherPaper::Read(env_.env->Conn(), kind);
    if (!p && VoucherPaper::IsFit(kind)) {
      if (!silent)
        msg_.Show(kind == VoucherPaper::FitAmount ? QStringLiteral("金额式凭证没有套打纸型")
                                                  : QStringLiteral("数量外币式凭证没有套打纸型"),
                  VoucherMessages::Icon::Warning, kCaption);
      applyPaper(VoucherPaper::PlainOf(kind), true);
      return;
    }
  } catch (const DbError& e) {
    msg_.Show(e.Text());
  }
  if (p) {
    setControlPaper(*p);
    // The control may adjust what it is given, so orientation and margins are read back from it.
    // PageSetup compares against these values, and an adjustment made by the control is then not
    // mistaken for a change by the user.
    remembered_ = *p;
    // What the control took: a later change is measured against it.
    remembered_.portrait = ctl_->lngrtpPaperOrient() == 1;
    ctl_->rtpGetMargin(&remembered_.left, &remembered_.top, &remembered_.right, &remembered_.bottom);
  }
  ctl_->rtpSetProofParam(remembered_.spacing, false, 23, QStringLiteral("1,2"));
}

// The order of the tests decides. Fixed modes, and entry without a range, give the current
// voucher; Print gives a range; a checked queryResult_ then wins over the radio buttons. In Query,
// for example, byCurrent_ and queryResult_ are both checked at the start, and the result is List.
VoucherPrintChoice frmPZprn::choice() const {
  VoucherPrintChoice c;
  const PzMode s = ctx_.pzState;
  const bool entry = s == PzMode::Fill && !ctx_.listBrowse;
  const bool fixedOne = s == PzMode::Linked || s == PzMode::Transfer || s == PzMode::OutsideFill;
  if (fixedOne || (entry && !byRange_->isChecked()))
    c.mode = VoucherChoice::Mode::Current;
  else if (s == PzMode::Print)
    c.mode = VoucherChoice::Mode::Range;
  else if (queryResult_->isChecked())
    c.mode = VoucherChoice::Mode::List;
  else
    c.mode = byCurrent_->isChecked() ? VoucherChoice::Mode::Current : VoucherChoice::Mode::Range;
  c.current = ctx_.current;
  c.list = ctx_.list;
  c.csign = PickLists::Answer(types_->currentText());
  // Back from combo index to period: index 0 is period 1, index 11 is period 12.
  c.firstPeriod = firstMonth_->currentIndex() + 1;
  c.lastPeriod = lastMonth_->currentIndex() + 1;
  c.numbers = numbers_->text().trimmed();
  c.maker = maker_->currentText();
  c.posted = posted_->isChecked();
  c.quantityFormat = quantity_->isChecked();
  c.onlyMatchingFormat = onlyMatching_->isChecked();
  c.withCodes = withCodes_->isChecked();
  return c;
}

// Builds the voucher table, sets up the control and prints or previews. Returns -1 when it stops
// before the control runs (busy, build not ok, no rows, bad sheet numbers, database error),
// otherwise the control's own code, where 0 brings no message. Type 3 goes to exportRun, which
// does not touch the paper settings.
int frmPZprn::RunPrint(int type) {
  if (!idle_) return -1;
  if (type == 3) return exportRun();
  const VoucherPaper::Kind kind = CurrentKind();
  ctl_->SetbFitPrintFlag(env_.options.proofFitPrt);
  // Reads the paper afresh for each run, this time with the warning if the pre-printed paper is
  // missing.
  applyPaper(kind, false);
  // Must come before Build, which handles events while it works: from here on a second print, the
  // page setup and closing are refused, and the stop button can be seen.
  setBusy(true);
  WaitCursor wait;
  enableInputs(false);
  DialogReporter rep(msg_, *this);
  try {
    lastBuild_ = VoucherPrintTable::Build(env_, choice(), rep, [this](const QString& text) {
      banner_->setText(text);
      QFont f = banner_->font();
      f.setPointSize(9);
      banner_->setFont(f);
    });
    banner_->setText(QStringLiteral("正在进行数据准备，请等待..."));
  } catch (const DbError& e) {
    // After a throw lastBuild_ would still describe the table of an earlier run, and the tests of
    // ok and rows below would take it for this one.
    lastBuild_ = {};
    // Ends the wait cursor before the message box opens. On this path End is called a second time
    // below, so it has to bear that.
    wait.End();
    msg_.Show(e.Text());
  }
  enableInputs(true);
  setBusy(false);
  wait.End();
  if (!lastBuild_.ok) return -1;
  if (lastBuild_.rows == 0) {
    msg_.Show(QStringLiteral("没有需要打印的数据"), VoucherMessages::Icon::Warning, kCaption);
    return -1;
  }
  const int lines = quantity_->isChecked() ? env_.options.quanLines : env_.options.mnyLines;
  // Set by TitleTemplate to turn pre-printed output off for this run alone. The flag sent to the
  // control below needs both the option on and fitOff false.
  bool fitOff = false;
  QString title;
  try {
    title = VoucherPaper::TitleTemplate(env_.env->Conn(), kind, env_.repDir, lines, &fitOff);
  } catch (const DbError& e) {
    msg_.Show(e.Text());
    return -1;
  }
  ctl_->SetstrrtpTempBase(env_.workDbPath);
  // The control is kept between runs, so grid, header and tail settings are cleared here and the
  // table named below is what it prints.
  ctl_->SetobjrtpBodyGrid(nullptr);
  ctl_->SetobjrtpHeader(nullptr);
  ctl_->SetstrrtpTailTempletFile(QString());
  ctl_->SetstrrtpTailTempTable(QString());
  ctl_->SetlngrtpType(2);
  ctl_->SetbFitPrintFlag(env_.options.proofFitPrt && !fitOff);
  ctl_->SetstrrtpTitleTempletFile(title);
  ctl_->SetstrrtpTitleTempTable(lastBuild_.table);
  const QString subs = sheets_->text().trimmed();
  // Sheet numbers count only for a single voucher; for a range or a list the text in sheets_ is
  // ignored.
  const bool oneVoucher = choice().mode == VoucherChoice::Mode::Current;
  if (oneVoucher && !subs.isEmpty()) {
    const auto list = VoucherNoList::Parse(subs);
    if (!list) {
      msg_.Show(QStringLiteral("分单号输入不合法！"), VoucherMessages::Icon::Warning, kCaption);
      return -1;
    }
    const int count = VoucherPrintTable::SheetCount(lastBuild_.rows, lines);
    // The whole list is checked before anything is printed. With 3 sheets, the input 1,2,5 is
    // refused at 5 and sheets 1 and 2 are not printed either.
    for (int n : *list) {
      if (n > count) {
        msg_.Show(QStringLiteral("分单号不能超过[ %1 ]").arg(count), VoucherMessages::Icon::Warning,
                  kCaption);
        return -1;
      }
    }
    // The voucher on screen is the first (and only) voucher of the table.
    ctl_->rtpSetProofParam(remembered_.spacing, true, 1, subs);
  } else {
    ctl_->rtpSetProofParam(remembered_.spacing, false, 23, QStringLiteral("1,2"));
  }
  int code;
  if (type == 1) {
    code = ctl_->rtpPrinting();
  } else {
    ctl_->rtpSetParent(this);
    code = ctl_->rtpPrintPreview();
  }
  if (code != 0) PrintErrMsg(code, type);
  return code;
}

// Builds the export table in the work database, copies it into a grid in memory and hands that to
// the control's data output. Returns as RunPrint does: -1 when nothing was handed over, otherwise
// the control's code.
int frmPZprn::exportRun() {
  WindowBusy busy(this, WindowBusy::Cursor::Wait);
  banner_->show();
  DialogReporter rep(msg_, *this);
  VoucherExport::Result res;
  VoucherChoice c = choice();
  // A component run for another system exports that system's vouchers only.
  c.sysName = ctx_.sysName;
  c.onlyOwnSystem = true;
  try {
    res = VoucherExport::Build(env_, c, rep);
  } catch (const DbError& e) {
    msg_.Show(e.Text());
  }
  // Banner and wait state end before the result is looked at, so the early return below leaves
  // neither behind.
  banner_->hide();
  busy.End();
  if (!res.ok) return -1;
  // The table goes to the control's data output as a grid: a header row of
  // the file's column names, then one row per table row.
  const int cols = static_cast<int>(res.columns.size());
  MemoryPrintGrid grid(cols, 1);
  QStringList head;
  for (const VoucherExport::Column& col : std::as_const(res.columns)) head << col.fileName;
  grid.AddRow(head);
  try {
    // SQL promises no row order without ORDER BY; rowid gives a fixed one. Fields are read by
    // position, so the table's columns must stand in the order of res.columns.
    auto rs = env_.workDb->OpenRecordset(QStringLiteral("SELECT * FROM ") + res.table +
                                         QStringLiteral(" ORDER BY rowid"));
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList row;
      for (int i = 0; i < cols; ++i) {
        // An empty value stays empty in a yes/no column and does not become FALSE; 0 gives FALSE
        // and any other number TRUE.
        QString v = rs->Fields(i).toString();
        // Yes/no columns hold 1 and 0; the data output reads the words.
        if (res.columns[i].type == 1 && !v.isEmpty())
          v = v.toInt() != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        row << v;
      }
      grid.AddRow(row);
    }
  } catch (const DbError& e) {
    msg_.Show(e.Text());
    return -1;
  }
  ctl_->SetobjrtpBodyGrid(&grid);
  ctl_->SetobjrtpHeader(nullptr);
  // The output takes a sequence of calls told apart by the first argument: -1 opens with the
  // column count, 0 to cols-1 describe one column each, and -2 finishes. Three columns make the
  // calls -1, 0, 1, 2, -2. Only the code of the last call is looked at.
  ctl_->rtpPrintToFile(-1, QString(), 0, cols);
  for (int i = 0; i < cols; ++i) {
    const VoucherExport::Column& col = res.columns[i];
    ctl_->rtpPrintToFile(i, col.fileName, col.type, col.size);
  }
  const int code = ctl_->rtpPrintToFile(-2, QString(), 0, cols);
  // grid is a local object, so the control has to let go of its pointer before this method
  // returns.
  ctl_->SetobjrtpBodyGrid(nullptr);
  if (code != 0) PrintErrMsg(code, 3);
  return code;
}

void frmPZprn::PageSetup() {
  if (!idle_) return;
  const VoucherPaper::Kind kind = CurrentKind();
  std::optional<VoucherPaper::Paper> stored;
  try {
    stored = VoucherPaper::Read(env_.env->Conn(), kind);
  } catch (const DbError& e) {
    msg_.Show(e.Text());
    return;
  }
  if (!stored) {
    msg_.Show(QStringLiteral("没找到凭证的纸型设置!"), VoucherMessages::Icon::Information,
              QStringLiteral("提示信息"));
    return;
  }
  // The page setup starts from the stored paper of the current kind, not from whatever the control
  // held before.
  setControlPaper(*stored);
  int lp1 = 1, lp2 = 1;
  QString form;
  const int result = ctl_->rtpPageSetup(&lp1, &lp2, &form);
  // Leaves without saving. The test looks at the low 16 bits because a good result carries the
  // orientation above them.
  if (result == -1 || (result & 0xFFFF) >= 1000) return;
  // Saving: paper and orientation without asking, margins, spacing and the
  // self-defined size after a question each.
  int w = 0, h = 0;
  const int now = ctl_->rtpPageSetup(&w, &h, &form);
  VoucherPaper::Paper p = *stored;
  // The result packs two values: the paper code in the low 16 bits and the orientation above, 1
  // for portrait. 65792, for example, is 65536 + 256, so paper 256 in portrait.
  p.paper = now & 0xFFFF;
  p.portrait = (now >> 16) == 1;
  ctl_->rtpGetMargin(&p.left, &p.top, &p.right, &p.bottom);
  p.spacing = ctl_->rtpGetProofDist();
  const QString caption = VoucherPaper::IsFit(kind) ? QStringLiteral("凭证打印") : QString();
  const QString marginQ = VoucherPaper::MarginQuestion(remembered_, p);
  // An empty question means no difference, and then nothing is asked and the margins count as not
  // to be saved.
  const bool margins = !marginQ.isEmpty() && msg_.Ask(marginQ, caption);
  bool size = false;
  if (p.paper == 256 && family_ != 5) {
    p.selfWidth = w;
    p.selfHeight = h;
    const QString sizeQ = VoucherPaper::SizeQuestion(*stored, w, h);
    size = !sizeQ.isEmpty() && msg_.Ask(sizeQ, QStringLiteral("凭证打印"));
  }
  // A refused question also covers the spacing. The stored values go back into p, while the new
  // paper and orientation stay in it.
  if (!margins) {
    p.left = stored->left;
    p.top = stored->top;
    p.right = stored->right;
    p.bottom = stored->bottom;
    p.spacing = stored->spacing;
  }
  try {
    VoucherPaper::Store(env_.env->Conn(), kind, p, margins, size);
  } catch (const DbError& e) {
    msg_.Show(QStringLiteral("凭证的纸型设置未能保存：") + e.Text());
    return;
  }
  // Reached only once Store has gone through, so remembered_ follows what was saved; refused
  // margins leave its old ones in place.
  remembered_.paper = p.paper;
  remembered_.portrait = p.portrait;
  if (margins) {
    remembered_.left = p.left;
    remembered_.top = p.top;
    remembered_.right = p.right;
    remembered_.bottom = p.bottom;
    remembered_.spacing = p.spacing;
  }
}

QString frmPZprn::PrintErrText(int code) {
  // The book table serves the voucher print too; the voucher print names
  // two codes the books keep silent and one they do not know.
  switch (code) {
    case -107:
      return QStringLiteral("页面纸张（可打印区域）太小");
    case 6:
      return QStringLiteral("无法执行 StartPage 方法");
    case 67:
      return QStringLiteral("NoContent");
    default:
      return ZwMain::PrnErrorText(code);
  }
}

// An empty text from PrintErrText marks a code to pass over in silence. Otherwise the code is
// added to the text: code 6 from a preview shows 无法执行 StartPage 方法(6) under the caption 预览.
void frmPZprn::PrintErrMsg(int code, int prType) {
  if (prType == 0 || code == 0) return;
  const QString text = PrintErrText(code);
  if (text.isEmpty()) return;
  const QString caption = prType == 2   ? QStringLiteral("预览")
                          : prType == 3 ? QStringLiteral("输出")
                                        : QStringLiteral("打印");
  msg_.Show(text + QStringLiteral("(%1)").arg(code), VoucherMessages::Icon::Error, caption);
}

// RunPrint is still on the call stack while its build handles events, and its reporter refers to
// this dialog. A close is therefore ignored until idle_ is true again.
void frmPZprn::closeEvent(QCloseEvent* e) {
  if (!idle_)
    e->ignore();
  else
    QDialog::closeEvent(e);
}
