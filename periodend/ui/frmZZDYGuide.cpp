// The two pages of the formula wizard in one modal window.
#include "periodend/ui/frmZZDYGuide.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/ui/basZZUi.h"

using namespace FormulaWizard;

namespace {

// Reference fields of the argument page (the auxiliary boxes are 0 to 4).
enum RefField { kRefAccount = 10, kRefFile = 11 };

// F2 in a box presses its reference button.
class F2Filter : public QObject {
 public:
  // The filter is made a child of the box it watches, so it is destroyed together with that box
  // and nobody has to keep a pointer to it.
  F2Filter(QObject* parent, std::function<void()> act) : QObject(parent), act_(std::move(act)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // F2 is swallowed here, so the box itself does not see it. Other keys and events return false
    // and go on to the box as usual.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
      act_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> act_;
};


// Adding the two widgets to the layout makes them children of the returned container. That
// container, and not the box inside it, is the form's field, so code that shows a row or looks up
// its label must pass the container.
QWidget* BoxWithButton(QWidget* parent, QLineEdit* box, QToolButton* button) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(box);
  l->addWidget(button);
  return w;
}

}  // namespace

// The building order fixes the page numbers: the function page is 0 and the argument page is 1,
// which OnArgumentPage and the page switches rely on. The back button starts disabled because no
// term has been confirmed yet.
frmZZDYGuide1::frmZZDYGuide1(LedgerEnv& env, QWidget* parent, const QStringList& line)
    : QDialog(parent), env_(env), line_(line) {
  setWindowTitle(QStringLiteral("公式向导"));
  PubMod1::SetFormIcon(this);
  terms_.Reset();
  pages_ = new QStackedWidget(this);
  buildFunctionPage();
  buildArgumentPage();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  SelectFunction(0);
  pages_->setCurrentIndex(0);
  funcBack_->setEnabled(false);
}

void frmZZDYGuide1::buildFunctionPage() {
  auto* page = new QWidget(pages_);
  list1_ = new QListWidget(page);
  list2_ = new QListWidget(page);
  // The row number in both lists is the function number given to FunctionAt, so the two lists must
  // keep this same order and must not be sorted.
  for (int r = 0; r < kFunctionCount; ++r) {
    list1_->addItem(FunctionAt(r).name);
    list2_->addItem(FunctionAt(r).pattern);
  }
  // The lists mirror each other through SelectFunction. Clicking row 5 on the left sets row 5 on
  // the right, which signals again; this second call finds both lists at 5 and changes nothing, so
  // the exchange ends.
  connect(list1_, &QListWidget::currentRowChanged, this, [this](int r) { SelectFunction(r); });
  connect(list2_, &QListWidget::currentRowChanged, this, [this](int r) { SelectFunction(r); });
  // Each scroll bar drives the other. This settles at once because setValue signals only when the
  // value really changes.
  connect(list1_->verticalScrollBar(), &QScrollBar::valueChanged, list2_->verticalScrollBar(), &QScrollBar::setValue);
  connect(list2_->verticalScrollBar(), &QScrollBar::valueChanged, list1_->verticalScrollBar(), &QScrollBar::setValue);
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { NextFromFunctions(); });
  connect(list2_, &QListWidget::itemDoubleClicked, this, [this] { NextFromFunctions(); });
  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("公式名称"), page));
  left->addWidget(list1_);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("函数名"), page));
  right->addWidget(list2_);
  lists->addLayout(left, 3);
  lists->addLayout(right, 2);
  funcBack_ = new QPushButton(QStringLiteral("上一步"), page);
  auto* next = new QPushButton(QStringLiteral("下一步"), page);
  auto* cancel = new QPushButton(QStringLiteral("取消"), page);
  connect(funcBack_, &QPushButton::clicked, this, [this] { BackFromFunctions(); });
  connect(next, &QPushButton::clicked, this, [this] { NextFromFunctions(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(funcBack_);
  buttons->addWidget(next);
  buttons->addWidget(cancel);
  auto* v = new QVBoxLayout(page);
  v->addLayout(lists);
  v->addLayout(buttons);
  pages_->addWidget(page);
}

void frmZZDYGuide1::buildArgumentPage() {
  auto* page = new QWidget(pages_);
  auto* helpFrame = new QGroupBox(QStringLiteral("公式说明"), page);
  help_ = new QLabel(helpFrame);
  help_->setObjectName(QStringLiteral("lblGsSm"));
  (new QVBoxLayout(helpFrame))->addWidget(help_);

  form_ = new QFormLayout;
  txtKm_ = new QLineEdit(page);
  auto* cmdKm = basZZ::RefButton(page);
  connect(cmdKm, &QToolButton::clicked, this, [this] { reference(kRefAccount); });
  txtKm_->installEventFilter(new F2Filter(txtKm_, [this] { reference(kRefAccount); }));
  // Enter or loss of focus ends the editing. A setText from code does not raise this signal, which
  // is why reference() calls accountLeft itself.
  connect(txtKm_, &QLineEdit::editingFinished, this, [this] { accountLeft(); });
  kmRow_ = BoxWithButton(page, txtKm_, cmdKm);
  form_->addRow(QStringLiteral("科  目"), kmRow_);
  cboQJ_ = new QComboBox(page);
  cboQJ_->addItems({QStringLiteral("月"), QStringLiteral("年")});
  form_->addRow(QStringLiteral("期  间"), cboQJ_);
  cboFx_ = new QComboBox(page);
  cboFx_->addItems({QString(), QStringLiteral("借"), QStringLiteral("贷")});
  form_->addRow(QStringLiteral("方 向"), cboFx_);
  // The captions follow the index of aux_, which is department, person, customer, supplier,
  // project. The same order is repeated in ArgumentFields, SetArgumentFields, openAuxFields and
  // setupArguments, so a change here has to be made there too.
  const char* auxCaptions[5] = {"部  门", "个  人", "客  户", "供应商", "项  目"};
  for (int i = 0; i < 5; ++i) {
    aux_[i] = new QLineEdit(page);
    auxRef_[i] = basZZ::RefButton(page);
    connect(auxRef_[i], &QToolButton::clicked, this, [this, i] { reference(i); });
    // A closed field has its button disabled, but F2 still reaches the box, so the read-only state
    // is checked here as well.
    aux_[i]->installEventFilter(new F2Filter(aux_[i], [this, i] {
      if (!aux_[i]->isReadOnly()) reference(i);
    }));
    auxRow_[i] = BoxWithButton(page, aux_[i], auxRef_[i]);
  }
  // Customer, supplier, department, person and project, as the page shows them.
  for (int i : {2, 3, 0, 1, 4}) form_->addRow(QString::fromUtf8(auxCaptions[i]), auxRow_[i]);
  // The two radio buttons get a container of their own. It makes them exclusive to each other
  // only, and it lets the form show or hide them as one row.
  options_ = new QWidget(page);
  option2_ = new QRadioButton(QStringLiteral("按科目(辅助项)总数取数"), options_);
  option3_ = new QRadioButton(QStringLiteral("按默认值取数"), options_);
  auto* ol = new QHBoxLayout(options_);
  ol->setContentsMargins(0, 0, 0, 0);
  ol->addWidget(option2_);
  ol->addWidget(option3_);
  option3_->setChecked(true);
  form_->addRow(QString(), options_);

  txtKmc_ = new QLineEdit(page);
  txtKmc_->setMaxLength(200);
  auto* cmdKmc = basZZ::RefButton(page);
  connect(cmdKmc, &QToolButton::clicked, this, [this] { reference(kRefFile); });
  txtKmc_->installEventFilter(new F2Filter(txtKmc_, [this] { reference(kRefFile); }));
  kmcRow_ = BoxWithButton(page, txtKmc_, cmdKmc);
  form_->addRow(QStringLiteral("数据库文件名"), kmcRow_);
  txtBmc_ = new QLineEdit(page);
  form_->addRow(QStringLiteral("表  名"), txtBmc_);
  txtBds_ = new QLineEdit(page);
  form_->addRow(QStringLiteral("计算表达式"), txtBds_);
  txtTj_ = new QLineEdit(page);
  form_->addRow(QStringLiteral("条  件"), txtTj_);
  cbKey_ = new QComboBox(page);
  cbKey_->addItems({QString(), QStringLiteral("单位名称"), QStringLiteral("单位编号"), QStringLiteral("年"),
                    QStringLiteral("季"), QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("自定义")});
  form_->addRow(QStringLiteral("关键字"), cbKey_);
  // One box serves two pages: it holds the constant on the constant page and the keyword's value
  // on the page that shows the keyword list.
  txtCs_ = new QLineEdit(page);
  form_->addRow(QStringLiteral("常  数"), txtCs_);

  check1_ = new QCheckBox(QStringLiteral("继续输入公式"), page);
  frame1_ = new QGroupBox(QStringLiteral("运算符："), page);
  const char* ops[4] = {"+(加)", "-(减)", "*(乘)", "/(除)"};
  auto* fl = new QHBoxLayout(frame1_);
  for (int i = 0; i < 4; ++i) {
    option1_[i] = new QRadioButton(QString::fromUtf8(ops[i]), frame1_);
    fl->addWidget(option1_[i]);
  }
  frame1_->hide();
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { SetContinue(on); });

  auto* back = new QPushButton(QStringLiteral("上一步"), page);
  confirm_ = new QPushButton(QStringLiteral("完成"), page);
  auto* cancel = new QPushButton(QStringLiteral("取消"), page);
  connect(back, &QPushButton::clicked, this, [this] { BackFromArguments(); });
  connect(confirm_, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back);
  buttons->addWidget(confirm_);
  buttons->addWidget(cancel);

  auto* v = new QVBoxLayout(page);
  v->addWidget(helpFrame);
  v->addLayout(form_);
  v->addWidget(check1_);
  v->addWidget(frame1_);
  v->addLayout(buttons);
  pages_->addWidget(page);
}

bool frmZZDYGuide1::OnArgumentPage() const { return pages_->currentIndex() == 1; }

// The lists report -1 when they have no current row, and such values are ignored here, so index_
// stays a valid function number.
void frmZZDYGuide1::SelectFunction(int row) {
  if (row < 0 || row >= kFunctionCount) return;
  index_ = row;
  if (list1_->currentRow() != row) list1_->setCurrentRow(row);
  if (list2_->currentRow() != row) list2_->setCurrentRow(row);
}

// The head is pushed before the arguments are known. Confirm then completes the term with
// PushArgs, or BackFromArguments takes the head off again, so the two stacks stay in step.
void frmZZDYGuide1::NextFromFunctions() {
  index_ = list1_->currentRow() < 0 ? 0 : list1_->currentRow();
  terms_.PushHead(FunctionAt(index_).head);
  check1_->setChecked(false);
  // Called in addition to setChecked, which signals nothing when the box was already unchecked.
  // The operator frame and the button text are thus reset in either case.
  SetContinue(false);
  setupArguments(true);
  pages_->setCurrentIndex(1);
}

// Reopens the last confirmed term. Only its argument text is popped; its head stays on the stack,
// so confirming again pushes just the arguments, while going back once more removes the head as
// well.
void frmZZDYGuide1::BackFromFunctions() {
  if (terms_.ArgTexts() <= 1) return;
  const QString stored = terms_.PopArgs();
  // The row is found from head and text together, because the debit and credit variants of a
  // function share one head. The text was pushed by Confirm with its operator at the end.
  const int row = RowOfTerm(terms_.LastHead(), stored);
  SelectFunction(row);
  // The steps build on each other: the row must be selected first because both following calls
  // read index_, and the page must be set up before the restored values are put in. Defaults are
  // left out since those values replace them.
  setupArguments(false);
  SetArgumentFields(RestoreArgs(env_, row, stored));
  // The operator of the reopened term is not brought back. Ticking the box again starts from plus.
  check1_->setChecked(false);
  SetContinue(false);
  pages_->setCurrentIndex(1);
}

void frmZZDYGuide1::BackFromArguments() {
  // The function of this page is selected again (debit and credit rows
  // share their head, so the head alone would not tell).
  if (terms_.Heads() > 1) {
    SelectFunction(index_);
    terms_.PopHead();
  }
  // The head of the abandoned term is gone by now, so the button is enabled only when an earlier
  // term is left to return to.
  funcBack_->setEnabled(terms_.Heads() > 1);
  pages_->setCurrentIndex(0);
}

// When the check box changes, its signal runs this method a second time with operator 0, before
// the rest of the outer call. For SetContinue(true, 2) the inner call picks plus and the outer one
// then picks multiply, so the requested operator wins. Operator numbers outside 0 to 3 are pulled
// to the nearest end.
void frmZZDYGuide1::SetContinue(bool on, int operatorIndex) {
  if (check1_->isChecked() != on) check1_->setChecked(on);
  frame1_->setVisible(on);
  if (on) option1_[std::clamp(operatorIndex, 0, 3)]->setChecked(true);
  confirm_->setText(on ? QStringLiteral("下一步") : QStringLiteral("完成"));
}

// A refusal by the composer and a database error both end up as a message. In either case nothing
// is pushed and the page keeps its entries, so the user can correct them and confirm again.
bool frmZZDYGuide1::Confirm() {
  QString message;
  QString text;
  try {
    text = ComposeArgs(env_, index_, ArgumentFields(), message);
  } catch (const DbError& e) {
    message = e.Text();
  }
  if (!message.isEmpty()) {
    basZZ::TransferError(message, this);
    return false;
  }
  if (check1_->isChecked()) {
    int op = 0;
    for (int i = 0; i < 4; ++i)
      if (option1_[i]->isChecked()) op = i;
    // The operator is stored at the end of this term's text, in front of the head that the next
    // pass through the function page will push.
    terms_.PushArgs(text + OperatorText(op));
    funcBack_->setEnabled(true);
    pages_->setCurrentIndex(0);
    return true;
  }
  terms_.PushArgs(text);
  formula_ = terms_.Join();
  // The result is left both in Formula() and in the shared reference record. It is written last
  // because each reference lookup on the page empties that record.
  ViewPara& ref = env_.RefPara();
  ref.IsReturn = true;
  ref.Viewreturn1 = formula_;
  accept();
  return true;
}

// Reads the fields whether they are shown or not. Which of them count is decided by the function
// number that Confirm hands to ComposeArgs together with them.
Args frmZZDYGuide1::ArgumentFields() const {
  Args a;
  a.account = txtKm_->text();
  a.period = cboQJ_->currentText();
  a.direction = cboFx_->currentText();
  a.dept = aux_[0]->text();
  a.person = aux_[1]->text();
  a.cus = aux_[2]->text();
  a.sup = aux_[3]->text();
  a.item = aux_[4]->text();
  a.totals = option2_->isChecked();
  a.file = txtKmc_->text();
  a.table = txtBmc_->text();
  a.expr = txtBds_->text();
  a.cond = txtTj_->text();
  a.keyword = cbKey_->currentText();
  // The same text goes into both members, since the box means one or the other depending on the
  // page.
  a.keywordValue = txtCs_->text();
  a.constant = txtCs_->text();
  return a;
}

// Expects index_ to name the function of these arguments and setupArguments to have run for it.
void frmZZDYGuide1::SetArgumentFields(const Args& a) {
  const Page page = FunctionAt(index_).page;
  txtKm_->setText(a.account);
  cboQJ_->setCurrentIndex(a.period == QStringLiteral("年") ? 1 : 0);
  // A function with a fixed direction keeps the one setupArguments chose. Otherwise an unknown
  // direction gives -1 from findText, which is raised to 0, the empty entry.
  if (FunctionAt(index_).direction.isEmpty()) cboFx_->setCurrentIndex(std::max(0, cboFx_->findText(a.direction)));
  // The fields are opened before they are filled, because openAuxFields clears the boxes it
  // closes.
  if (page == Page::Balance) openAuxFields(FieldsOf(env_, a.account));
  const QString values[5] = {a.dept, a.person, a.cus, a.sup, a.item};
  for (int i = 0; i < 5; ++i) aux_[i]->setText(values[i]);
  (a.totals ? option2_ : option3_)->setChecked(true);
  txtKmc_->setText(a.file);
  txtBmc_->setText(a.table);
  txtBds_->setText(a.expr);
  txtTj_->setText(a.cond);
  cbKey_->setCurrentIndex(std::max(0, cbKey_->findText(a.keyword)));
  txtCs_->setText(page == Page::Constant ? a.constant : a.keywordValue);
}

// A field that stays open keeps its text, so changing the account loses only the entries the new
// account does not allow.
void frmZZDYGuide1::openAuxFields(const OpenFields& open) {
  const bool on[5] = {open.dept, open.person, open.cus, open.sup, open.item};
  for (int i = 0; i < 5; ++i) {
    if (!on[i]) aux_[i]->clear();
    aux_[i]->setReadOnly(!on[i]);
    auxRef_[i]->setEnabled(on[i]);
    // The label belongs to the row container, so looking it up by the line edit would find
    // nothing.
    if (QWidget* label = form_->labelForField(auxRow_[i])) label->setEnabled(on[i]);
  }
}

// Fits the argument page to the function in index_. With withDefaults a balance function also
// takes account and auxiliary names from the definition line; without it the caller fills the
// fields itself.
void frmZZDYGuide1::setupArguments(bool withDefaults) {
  const Function& f = FunctionAt(index_);
  // The help text separates its lines with carriage returns, and these are turned into line feeds
  // for the label.
  help_->setText(HelpText(index_).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  const bool balance = f.page == Page::Balance;
  const bool file = f.page == Page::Ty || f.page == Page::Kvo;
  const bool kvo = f.page == Page::Kvo;
  form_->setRowVisible(kmRow_, balance || f.page == Page::AccountOnly);
  form_->setRowVisible(cboQJ_, balance);
  form_->setRowVisible(cboFx_, balance && f.hasDirection);
  for (QWidget* w : auxRow_) form_->setRowVisible(w, balance);
  form_->setRowVisible(options_, balance);
  for (QWidget* w : {kmcRow_, static_cast<QWidget*>(txtBmc_), static_cast<QWidget*>(txtBds_),
                     static_cast<QWidget*>(txtTj_)})
    form_->setRowVisible(w, file);
  form_->setRowVisible(cbKey_, kvo);
  form_->setRowVisible(txtCs_, kvo || f.page == Page::Constant);
  if (file) {
    // Two pages share these four rows, so captions and length limits are set anew each time.
    // Shortening a limit cuts text already in the box: a 20-character expression is down to 4
    // after switching to the Kvo page.
    const struct {
      QWidget* field;
      const char* ty;
      const char* kvo;
      int tyLen;
      int kvoLen;
    } captions[] = {{kmcRow_, "数据库文件名", "KVO报表文件名", 200, 200},
                    {txtBmc_, "表  名", "页  号", 30, 4},
                    {txtBds_, "计算表达式", "行  号", 200, 4},
                    {txtTj_, "条  件", "列  号", 200, 4}};
    for (const auto& c : captions) {
      if (auto* label = qobject_cast<QLabel*>(form_->labelForField(c.field)))
        label->setText(QString::fromUtf8(kvo ? c.kvo : c.ty));
      // The file row is a container and not a line edit, so the cast yields null and its box keeps
      // the limit of 200 given when it was built.
      if (auto* box = qobject_cast<QLineEdit*>(c.field)) box->setMaxLength(kvo ? c.kvoLen : c.tyLen);
    }
  }
  txtCs_->setMaxLength(kvo ? 4 : 32767);
  // Only balance functions have defaults. On the other pages the boxes keep what they last held.
  if (!balance) return;
  // A function that carries its own direction shows it locked; the others start at the empty
  // entry.
  cboFx_->setEnabled(f.direction.isEmpty());
  cboFx_->setCurrentIndex(f.direction.isEmpty() ? 0 : cboFx_->findText(f.direction));
  if (!withDefaults) return;
  option3_->setChecked(true);
  // QStringList::value gives an empty string for a missing cell, so a wizard opened without a
  // definition line simply starts with a blank account.
  txtKm_->setText(line_.value(TransferDef::kColCode));
  if (txtKm_->text().trimmed().isEmpty()) {
    openAuxFields(OpenFields{});
    return;
  }
  KmInfo km;
  env_.GetKmInfo(env_.FindKm(txtKm_->text().trimmed(), 2), km);
  // An account without auxiliary accounting has nothing to enter in the five boxes, so they are
  // closed and the option for totals is chosen instead of the default one.
  if (!km.HasAss) {
    openAuxFields(OpenFields{false, false, false, false, false});
    option2_->setChecked(true);
    return;
  }
  openAuxFields(FieldsOf(env_, txtKm_->text()));
  const int lineCols[5] = {TransferDef::kColDept, TransferDef::kColPerson, TransferDef::kColCus, TransferDef::kColSup,
                           TransferDef::kColItem};
  // Only open boxes take the names of the line. The closed ones were just cleared and must stay
  // empty.
  for (int i = 0; i < 5; ++i)
    if (!aux_[i]->isReadOnly()) aux_[i]->setText(line_.value(lineCols[i]));
}

// Checks the account once it has been entered and opens the auxiliary fields that fit it. A blank
// account passes the check; an unknown one brings a message and the focus back, leaving the
// auxiliary fields as they were.
void frmZZDYGuide1::accountLeft() {
  // The box is shared with the account-only page, where no auxiliary fields are shown, so only
  // balance functions go on from here.
  if (!OnArgumentPage() || FunctionAt(index_).page != Page::Balance) return;
  const QString text = txtKm_->text().trimmed();
  if (!text.isEmpty() && env_.FindKm(text, 2).isEmpty()) {
    basZZ::TransferError(QStringLiteral("科目不合法"), this);
    txtKm_->setFocus();
    return;
  }
  openAuxFields(FieldsOf(env_, text));
}

// The walk goes up through the row container and the page and stops at the page stack. A hidden
// row therefore counts, while the state of the window around the stack does not.
bool frmZZDYGuide1::FieldShown(const QWidget* field) const {
  for (QWidget* w = const_cast<QWidget*>(field); w; w = w->parentWidget()) {
    if (w == pages_) return true;
    if (w->isHidden()) return false;
  }
  return true;
}

QLineEdit* frmZZDYGuide1::AuxBox(int index) const { return index >= 0 && index < 5 ? aux_[index] : nullptr; }

// Numbers 0 to 4 are the auxiliary boxes, and the two larger ones stand for the account and the
// file.
void frmZZDYGuide1::reference(int field) {
  ViewPara& ref = env_.RefPara();
  // The shared record is emptied first so that nothing from an earlier lookup can be taken for
  // this one's result. The variable is a reference, so it shows what the lookup below has
  // returned.
  ref = ViewPara{};
  if (field == kRefAccount) {
    const QString code = basZZ::ShowKmRef(this, env_, txtKm_->text());
    if (!code.isEmpty()) {
      txtKm_->setText(code);
      accountLeft();
    }
    txtKm_->setFocus();
    return;
  }
  if (field == kRefFile) {
    const bool ty = FunctionAt(index_).page == Page::Ty;
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), txtKmc_->text(), ty ? QStringLiteral("SQLite 数据库 (*)") : QStringLiteral("报表文件 (*.rep *)"));
    if (!chosen.isEmpty()) txtKmc_->setText(chosen);
    return;
  }
  QLineEdit* box = aux_[field];
  // The list of projects depends on the item class of the account, so the account has to be
  // entered first.
  if (field == 4) {
    if (txtKm_->text().trimmed().isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先输入科目"), QStringLiteral("转账"), this);
      return;
    }
    KmInfo km;
    env_.GetKmInfo(env_.FindKm(txtKm_->text().trimmed(), 2), km);
    if (basZZ::ShowXmRef(this, env_, km.ItemClass, box->text())) box->setText(ref.Viewreturn2);
    box->setFocus();
    return;
  }
  const int kinds[4] = {EntRefDlg::kDepartment, EntRefDlg::kPersonOfDept, EntRefDlg::kCustomer, EntRefDlg::kVendor};
  // Customer and supplier (fields 2 and 3) take a different return value than department and
  // person (0 and 1).
  if (basZZ::ShowEntRef(this, env_, kinds[field], box->text()))
    box->setText(field >= 2 ? ref.Viewreturn4 : ref.Viewreturn2);
  box->setFocus();
}
