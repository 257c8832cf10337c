// The voucher query conditions window: lists, checks and resolution of the
// typed values; the search itself is the query engine's.
#include "voucher/ui/frmpzcx.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerRecords.h"
#include "outside/Log.h"
#include "outside/RefLists.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/RefListDialog.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"
#include "voucher/PickLists.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"
#include "voucher/ui/BoxPickers.h"
#include "voucher/ui/frmZYX.h"

namespace {
using Icon = VoucherMessages::Icon;

// A maxLength of 0 leaves the line edit's own limit in place; the amount and quantity boxes use
// this and are bounded by their validators.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength = 0) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  if (maxLength > 0) e->setMaxLength(maxLength);
  return e;
}

QComboBox* List(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(QLatin1String(name));
  return r;
}

// The text of a list entry before its first blank.
QString Word(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0).trimmed(); }
}  // namespace

// Builds the widgets first, then fills the lists, then fits the window to the task's state. The
// line panel starts hidden. env, msg and what the lists are read from must be valid here, as the
// database is read during construction.
frmpzcx::frmpzcx(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, int loginPeriod, int shownBook,
                 QWidget* parent)
    : QDialog(parent), env_(env), msg_(msg), task_(task) {
  setObjectName(QStringLiteral("frmpzcx"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const PzMode ps = task_.PzState;
  setWindowTitle(ps == PzMode::Audit ? QStringLiteral("凭证审核") : ps == PzMode::CashierSign ? QStringLiteral("出纳签字") : QStringLiteral("凭证查询"));
  auto* layout = new QVBoxLayout(this);
  // The window follows its layout's size, so it grows when the line panel is shown and shrinks
  // when it is hidden again.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Must run before buildLines, which inserts its panel behind the frame added here.
  buildMain();
  buildLines();
  Frame2->hide();

  // Lists and defaults.
  cboSign->addItem(QString());
  // The reads run in order and the first failure skips the rest. A list left without entries gives
  // empty text in Gather, the same as its blank entry.
  try {
    cboSign->addItems(PickLists::Items(env_.Conn(), PickLists::VoucherTypes));
    cboWb->addItem(QString());
    cboWb->addItems(RefLists::Currencies(env_.Conn(), RefLists::ListOrder::ByName));
    cboJsfs->addItem(QString());
    cboJsfs->addItems(PickLists::Items(env_.Conn(), PickLists::SettleStyles));
  } catch (const DbError& e) {
    // The lists keep what was read; the operator is told what was not.
    Log::Failure(glVoucher, e);
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("读取凭证类别、币种或结算方式失败：") + e.Text(),
                   ZwMain::kCaptionInfo, this);
  }
  cboSign->setCurrentIndex(0);
  Combo3->addItems(PickLists::Months(env_));
  // The period is forced into 1 to 12 before it becomes an index: 0 selects the first month, 13
  // the twelfth. Gather turns the index back into a month by adding 1.
  Combo3->setCurrentIndex(std::clamp(loginPeriod, 1, 12) - 1);
  const QStringList operators = env_.OperatorNames();
  Combo1->addItem(QString());
  Combo1->addItems(operators);
  // Gather reads the two fixed choices by their positions 1 and 2 and takes 3 and up as operator
  // names, so the blank entry and these two must stay in front. Combo4 is laid out alike.
  Combo2->addItems({QString(), QStringLiteral("已审核凭证"), QStringLiteral("未审核凭证")});
  Combo2->addItems(operators);
  Combo4->addItems({QString(), QStringLiteral("已签字凭证"), QStringLiteral("未签字凭证")});
  Combo4->addItems(operators);
  Combo5->addItem(QString());
  Combo5->setEnabled(false);
  // The order matters: Gather takes index 1 as debit and index 2 as credit.
  cboDec->addItems({QString(), QStringLiteral("借方"), QStringLiteral("贷方")});
  OptMonth->setChecked(true);
  optAll->setChecked(true);
  setMonthMode(true);

  // The posted choice by state.
  postedShown_ = !(ps == PzMode::Fill || ps == PzMode::Audit || ps == PzMode::CashierSign);
  // When filling, auditing or signing there is no choice to make: the options are hidden and
  // Gather sets posted to false, although optBooked is checked below.
  optBooked->setVisible(postedShown_);
  optBook->setVisible(postedShown_);
  // Without these buttons the line panel cannot be opened and no user-defined conditions can be
  // set, so Gather leaves both out in these two states.
  if (ps == PzMode::Audit || ps == PzMode::CashierSign) {
    cmdFZX->hide();
    cmdZYX->hide();
  }
  // A linked query that starts from a known book is tied to it: 1 means posted, 0 or a higher
  // number unposted, and the operator cannot switch. A negative shownBook leaves the choice open.
  if (ps == PzMode::Linked && shownBook >= 0) {
    (shownBook == 1 ? optBooked : optBook)->setChecked(true);
    optBooked->setEnabled(false);
    optBook->setEnabled(false);
  } else {
    optBooked->setChecked(true);
  }
  // The disabled state itself carries meaning: Gather reads it as a search limited to the task's
  // own system.
  if (task_.CurSysName != QLatin1String("GL")) chkSource->setEnabled(false);

  // findChildren also looks inside nested widgets, so this has to come after both build methods
  // and before frmZYX is created; its boxes would otherwise get this filter on top of their own.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
  // One window serves as long as this one lives, which is why its box texts are still there at the
  // next opening.
  zyx_ = new frmZYX(env_, msg_, this);
}

frmpzcx::~frmpzcx() = default;

// Creates the voucher-level conditions, the waiting message and the buttons. The frame must be the
// first widget in the window's layout, since buildLines counts on position 1 being right below it.
void frmpzcx::buildMain() {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(frame);
  cboSign = List(frame, "cboSign");
  OptMonth = Option(frame, "OptMonth", QStringLiteral("月份"));
  Combo3 = List(frame, "Combo3");
  txtNo = Box(frame, "txtNo", 5);
  txtNo1 = Box(frame, "txtNo1", 5);
  // Up to five digits or nothing, so toInt in Gather cannot overflow; numbers too high for a
  // voucher are refused there.
  for (QLineEdit* e : {txtNo, txtNo1}) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), e));
  optDate = Option(frame, "optDate", QStringLiteral("日期"));
  txtBeginDate = Box(frame, "txtBeginDate", 10);
  txtEndDate = Box(frame, "txtEndDate", 10);
  // Radio buttons under one parent exclude each other. The posted and the status options therefore
  // sit on widgets of their own; directly on the frame, choosing one would uncheck month or date.
  auto* posted = new QWidget(frame);
  posted->setObjectName(QStringLiteral("Picture2"));
  auto* ph = new QHBoxLayout(posted);
  ph->setContentsMargins(0, 0, 0, 0);
  optBooked = Option(posted, "optBooked", QStringLiteral("已记账凭证"));
  optBook = Option(posted, "optBook", QStringLiteral("未记账凭证"));
  ph->addWidget(optBooked);
  ph->addWidget(optBook);
  auto* status = new QWidget(frame);
  auto* sh = new QHBoxLayout(status);
  sh->setContentsMargins(0, 0, 0, 0);
  optAll = Option(status, "optAll", QStringLiteral("全部"));
  optObselut = Option(status, "optObselut", QStringLiteral("作废凭证"));
  Option1 = Option(status, "Option1", QStringLiteral("有错凭证"));
  sh->addWidget(optAll);
  sh->addWidget(optObselut);
  sh->addWidget(Option1);
  Combo1 = List(frame, "Combo1");
  Combo2 = List(frame, "Combo2");
  Combo4 = List(frame, "Combo4");
  chkSource = new QCheckBox(QStringLiteral("来源"), frame);
  chkSource->setObjectName(QStringLiteral("chkSource"));
  Combo5 = List(frame, "Combo5");

  g->addWidget(new QLabel(QStringLiteral("凭证类别"), frame), 0, 0);
  g->addWidget(cboSign, 0, 1);
  g->addWidget(posted, 0, 2, 1, 3);
  g->addWidget(OptMonth, 1, 0);
  g->addWidget(Combo3, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("凭证号"), frame), 1, 2);
  g->addWidget(txtNo, 1, 3);
  g->addWidget(txtNo1, 1, 4);
  g->addWidget(optDate, 2, 0);
  g->addWidget(withButton(txtBeginDate, "Command3", true, [this] { BoxPickers::Date(this, txtBeginDate); }), 2, 1);
  g->addWidget(new QLabel(QStringLiteral("—"), frame), 2, 2, Qt::AlignCenter);
  g->addWidget(withButton(txtEndDate, "Command4", true, [this] { BoxPickers::Date(this, txtEndDate); }), 2, 3);
  g->addWidget(status, 3, 0, 1, 5);
  g->addWidget(new QLabel(QStringLiteral("制单人"), frame), 4, 0);
  g->addWidget(Combo1, 4, 1);
  g->addWidget(new QLabel(QStringLiteral("审核人"), frame), 4, 2);
  g->addWidget(Combo2, 4, 3, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("出纳人"), frame), 5, 0);
  g->addWidget(Combo4, 5, 1);
  g->addWidget(chkSource, 5, 2);
  g->addWidget(Combo5, 5, 3, 1, 2);
  layout()->addWidget(frame);

  // The signal comes for checking and unchecking alike, so optDate needs no connection of its own.
  connect(OptMonth, &QRadioButton::toggled, this, [this](bool on) { setMonthMode(on); });
  // Unticking also puts the list back to its blank entry, so no old choice is left in a disabled
  // list.
  connect(chkSource, &QCheckBox::toggled, this, [this](bool on) {
    Combo5->setEnabled(on);
    if (!on) Combo5->setCurrentIndex(0);
  });

  Picture3 = new QLabel(QStringLiteral("正在查找,请稍候..."), this);
  Picture3->setObjectName(QStringLiteral("Picture3"));
  Picture3->hide();
  layout()->addWidget(Picture3);

  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("确认"), this);
  cmdExit = new QPushButton(QStringLiteral("取消"), this);
  cmdFZX = new QPushButton(QStringLiteral("辅助条件"), this);
  cmdZYX = new QPushButton(QStringLiteral("自定义项"), this);
  // Return typed in a line edit does not get this far, as eventFilter uses it to move to the next
  // field.
  cmdOK->setDefault(true);
  for (QPushButton* b : {cmdFZX, cmdZYX}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {cmdOK, cmdExit}) buttons->addWidget(b);
  // The cast holds because the constructor installs a QVBoxLayout before calling this method;
  // QLayout itself offers no addLayout.
  static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, &frmpzcx::cmdOK_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmpzcx::cmdExit_Click);
  connect(cmdFZX, &QPushButton::clicked, this, &frmpzcx::cmdFZX_Click);
  connect(cmdZYX, &QPushButton::clicked, this, &frmpzcx::cmdZYX_Click);
}

// Creates the panel of line-level conditions from a table of labels and fields. Gather reads these
// fields only while the panel is shown.
void frmpzcx::buildLines() {
  Frame2 = new QFrame(this);
  Frame2->setFrameShape(QFrame::StyledPanel);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* g = new QGridLayout(Frame2);
  txtDigest = Box(Frame2, "txtDigest", 30);
  txtKm = Box(Frame2, "txtKm", 20);
  cboDec = List(Frame2, "cboDec");
  txtJe1 = Box(Frame2, "txtJe1");
  txtJe2 = Box(Frame2, "txtJe2");
  cboWb = List(Frame2, "cboWb");
  txtWb1 = Box(Frame2, "txtWb1");
  txtWb2 = Box(Frame2, "txtWb2");
  txtSL1 = Box(Frame2, "txtSL1");
  txtSL2 = Box(Frame2, "txtSL2");
  txtCusTomer = Box(Frame2, "txtCusTomer", 60);
  txtVendor = Box(Frame2, "txtVendor", 60);
  txtDept = Box(Frame2, "txtDept", 20);
  txtPerson = Box(Frame2, "txtPerson", 20);
  cboJsfs = List(Frame2, "cboJsfs");
  txtCname = Box(Frame2, "txtCname", 30);
  txtBillDate = Box(Frame2, "txtBillDate", 10);
  txtJsh = Box(Frame2, "txtJsh", 10);
  txtjsh1 = Box(Frame2, "txtjsh1", 10);
  // No more whole digits than an amount holds: a bound typed beyond that
  // could not be read and would drop out of the search.
  const auto money = QRegularExpression(QStringLiteral("-?\\d{0,14}(\\.\\d{0,2})?"));
  // The pattern allows an empty box and a half-typed number such as "-", so Gather still has to
  // test whether the text parses.
  for (QLineEdit* e : {txtJe1, txtJe2, txtWb1, txtWb2})
    e->setValidator(new QRegularExpressionValidator(money, e));
  const int qd = env_.Options().QuanDecDgt;
  // The decimals follow the ledger's option: with 3 the pattern ends in \d{0,3}. A negative option
  // counts as 0, as a negative count would make the expression invalid.
  const auto quantity = QRegularExpression(QStringLiteral("-?\\d{0,16}(\\.\\d{0,%1})?").arg(std::max(0, qd)));
  for (QLineEdit* e : {txtSL1, txtSL2}) e->setValidator(new QRegularExpressionValidator(quantity, e));
  // b is null for a condition with a single field; with two fields they are the lower and upper
  // bound.
  struct Row {
    const char* label;
    QWidget* a;
    QWidget* b;
  };
  // Shortens the table below: a lookup button, not a calendar.
  auto ref = [this](QLineEdit* box, const char* name, std::function<void()> lookup) {
    return withButton(box, name, false, std::move(lookup));
  };
  const Row rows[] = {
      {"摘要", ref(txtDigest, "Command6", [this] { pickDigest(); }), nullptr},
      {"科目", ref(txtKm, "Command5", [this] { pickAccount(); }), nullptr},
      {"方向", cboDec, nullptr},
      {"金额", txtJe1, txtJe2},
      {"外币名称", cboWb, nullptr},
      {"外币", txtWb1, txtWb2},
      {"数量", txtSL1, txtSL2},
      {"客户", ref(txtCusTomer, "Command7", [this] { pickArchive(txtCusTomer, EntRefDlg::kCustomer); }), nullptr},
      {"供应商", ref(txtVendor, "Command1", [this] { pickArchive(txtVendor, EntRefDlg::kVendor); }), nullptr},
      {"部门", ref(txtDept, "Command8", [this] { pickArchive(txtDept, EntRefDlg::kDepartment); }), nullptr},
      {"个人", ref(txtPerson, "Command9", [this] { pickPerson(); }), nullptr},
      {"结算方式", cboJsfs, nullptr},
      {"业务员", ref(txtCname, "Command2", [this] { pickArchive(txtCname, EntRefDlg::kPerson); }), nullptr},
      {"票据日期", withButton(txtBillDate, "Command10", true, [this] { BoxPickers::Date(this, txtBillDate); }), nullptr},
      {"票号", txtJsh, txtjsh1}};
  int i = 0;
  for (const Row& r : rows) {
    // Two conditions share a grid row, the second starting at column 3: entry 3, the amount, has
    // its label in row 1, column 3 and its boxes in column 4.
    const int row = i / 2, col = (i % 2) * 3;
    // The labels are plain char literals, so they are decoded as UTF-8 here.
    g->addWidget(new QLabel(QString::fromUtf8(r.label), Frame2), row, col);
    if (r.b) {
      auto* pair = new QWidget(Frame2);
      auto* h = new QHBoxLayout(pair);
      h->setContentsMargins(0, 0, 0, 0);
      h->addWidget(r.a);
      h->addWidget(r.b);
      g->addWidget(pair, row, col + 1);
    } else {
      g->addWidget(r.a, row, col + 1);
    }
    ++i;
  }
  // Position 1 is between the voucher-level frame and the waiting message.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, Frame2);
}

// Switches between month with voucher numbers and a date range; the disabled side keeps its text,
// but Gather does not read it. Both date boxes must already be in refButtons_, since value() gives
// null for an unknown box and is used here without a test.
void frmpzcx::setMonthMode(bool byMonth) {
  Combo3->setEnabled(byMonth);
  txtNo->setEnabled(byMonth);
  txtNo1->setEnabled(byMonth);
  txtBeginDate->setEnabled(!byMonth);
  txtEndDate->setEnabled(!byMonth);
  refButtons_.value(txtBeginDate)->setEnabled(!byMonth);
  refButtons_.value(txtEndDate)->setEnabled(!byMonth);
}

// Puts box and button side by side in a new widget that takes the box's place, so the caller must
// add the returned widget to its layout, not the box. The button is registered under its box,
// through which setMonthMode and F2 find it.
QWidget* frmpzcx::withButton(QLineEdit* box, const char* name, bool calendar, std::function<void()> lookup) {
  // Takes the box's parent before addWidget moves the box into the new widget.
  auto* pair = new QWidget(box->parentWidget());
  auto* h = new QHBoxLayout(pair);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(1);
  auto* button = new QToolButton(pair);
  button->setObjectName(QLatin1String(name));
  button->setText(calendar ? QStringLiteral("▦") : QStringLiteral("…"));
  button->setToolTip(calendar ? QStringLiteral("日历 (F2)") : QStringLiteral("参照 (F2)"));
  button->setFocusPolicy(Qt::NoFocus);
  h->addWidget(box);
  h->addWidget(button);
  // The focus goes back to the box after a cancelled lookup as well. The lookup is moved into the
  // connection and lives as long as that does.
  connect(button, &QToolButton::clicked, this, [box, lookup = std::move(lookup)] {
    lookup();
    box->setFocus();
  });
  refButtons_.insert(box, button);
  return pair;
}

// Opens the archive given by kind with the typed text passed along; if the dialog is left without
// a choice, the box keeps its text.
void frmpzcx::pickArchive(QLineEdit* box, int kind) {
  EntRefDlg ref;
  ref.SetPara(0, &env_.Conn());
  ref.SetPara(1, QVariant(kind));
  ref.SetPara(2, QVariant(box->text().trimmed()));
  ref.SetPara(3, QVariant(true));
  if (!ref.Show(this)) return;
  // Customers and suppliers come back by name (4), departments and persons
  // by name (2); 确认 resolves a name as it resolves a code.
  box->setText(ref.GetReturn(kind == EntRefDlg::kCustomer || kind == EntRefDlg::kVendor ? 4 : 2));
}

void frmpzcx::pickPerson() {
  // The persons of the department already given, else all of them; the
  // choice brings its department along.
  EntRefDlg ref;
  ref.SetPara(0, &env_.Conn());
  ref.SetPara(2, QVariant(txtPerson->text().trimmed()));
  ref.SetPara(3, QVariant(true));
  // The department may be typed in whatever form FindBm resolves. Text it does not know gives an
  // empty code and so leads to the list of all persons, without a message.
  const QString dept = txtDept->text().trimmed().isEmpty() ? QString() : env_.FindBm(txtDept->text().trimmed());
  if (dept.isEmpty()) {
    ref.SetPara(1, QVariant(int(EntRefDlg::kPerson)));
  } else {
    ref.SetPara(1, QVariant(int(EntRefDlg::kPersonOfDept)));
    ref.SetPara(4, QVariant(dept));
  }
  if (!ref.Show(this)) return;
  // Replaces the typed department too, so that department and person fit together.
  txtDept->setText(ref.GetReturn(3));
  txtPerson->setText(ref.GetReturn(2));
}

// Puts the account's code, not its name, in the box. A failed read or a negative index, meaning
// nothing was chosen, leaves the box as it was.
void frmpzcx::pickAccount() {
  std::vector<RefLists::Row> rows;
  if (!RefListDialog::ReadRows(this, QStringLiteral("科目参照"), [this] { return RefLists::Accounts(env_.Conn()); },
                               rows))
    return;
  const int chosen = RefListDialog::PickCodeName(this, QStringLiteral("科目参照"),
                                                 {QStringLiteral("科目编码"), QStringLiteral("科目名称")}, rows,
                                                 txtKm->text().trimmed());
  if (chosen >= 0) txtKm->setText(rows[chosen].code);
}

// para carries the typed digest into the dialog and the chosen one back, so it has to outlive dlg.
// The text is taken over only if Show succeeds and IsReturn is set; the box cuts it to its 30
// characters.
void frmpzcx::pickDigest() {
  ViewPara para;
  para.Viewpara1 = txtDigest->text().trimmed();
  CyPzZyDlg dlg(env_.Conn(), para, this);
  dlg.SetPzMode(false);
  if (dlg.Show() && para.IsReturn) txtDigest->setText(para.Viewreturn2);
}

// Returns false in every case, so a check in Gather can report, set the focus and fail in one
// return statement. Without a box just the message appears.
bool frmpzcx::refuse(const QString& text, QLineEdit* box) {
  msg_.Show(text, Icon::Error);
  if (box) box->setFocus();
  return false;
}

// Turns the window's state into search conditions and stops at the first value it refuses, after
// refuse has shown the message. On false, c is only partly filled and must not be searched with.
// Some boxes are rewritten on the way: trimmed, or a salesman's code replaced by the name.
bool frmpzcx::Gather(VouchQueryCond& c) {
  using Who = VouchQueryCond::Who;
  // Starts from a fresh condition, so that whatever is not set below keeps its default and nothing
  // of an earlier search remains.
  c = VouchQueryCond();
  c.byMonth = OptMonth->isChecked();
  if (!c.byMonth) {
    for (QLineEdit* e : {txtBeginDate, txtEndDate}) e->setText(e->text().trimmed());
    QString from = txtBeginDate->text(), to = txtEndDate->text();
    // Either end may stay empty, which leaves that bound at its default; StrToDate gets only text
    // that CheckDate accepted.
    if (!from.isEmpty() && !basPubV::CheckDate(from)) return refuse(QStringLiteral("起始日期不合法"), txtBeginDate);
    if (!to.isEmpty() && !basPubV::CheckDate(to)) return refuse(QStringLiteral("终止日期不合法"), txtEndDate);
    if (!from.isEmpty()) c.dateFrom = basPubV::StrToDate(from);
    if (!to.isEmpty()) c.dateTo = basPubV::StrToDate(to);
  } else {
    // The validator lets numbers up to 99999 through, so the limit is tested here, for both boxes,
    // before one is taken over.
    for (QLineEdit* e : {txtNo, txtNo1}) {
      if (e->text().isEmpty()) continue;
      if (e->text().toInt() > 32767) return refuse(QStringLiteral("凭证号超出限制范围<32767"), e);
    }
    c.month = Combo3->currentIndex() + 1;
    if (!txtNo->text().isEmpty()) c.noFrom = txtNo->text().toInt();
    if (!txtNo1->text().isEmpty()) c.noTo = txtNo1->text().toInt();
  }
  // isHidden tells whether the panel itself was switched off, whatever the state of the window
  // around it. Texts in a hidden panel stay in their boxes but do not count.
  if (!Frame2->isHidden()) {
    // Empty text passes and leaves out untouched. Other text has to be resolved by find to a
    // non-empty code; if not, the box is refused and gets the focus.
    auto resolve = [this](QLineEdit* box, const std::function<QString(const QString&)>& find, const QString& bad,
                          QString& out) {
      box->setText(box->text().trimmed());
      if (box->text().isEmpty()) return true;
      out = find(box->text());
      return !out.isEmpty() || refuse(bad, box);
    };
    // The chain stops at the first box that fails, so the operator sees one message at a time.
    if (!resolve(txtKm, [this](const QString& t) { return env_.FindKm(t); }, QStringLiteral("科目不合法"), c.account) ||
        !resolve(txtCusTomer, [this](const QString& t) { return env_.FindCus(t); }, QStringLiteral("客户不合法"),
                 c.customer) ||
        !resolve(txtVendor, [this](const QString& t) { return env_.FindVen(t); }, QStringLiteral("供应商不合法"),
                 c.vendor) ||
        !resolve(txtDept, [this](const QString& t) { return env_.FindBm(t); }, QStringLiteral("部门不合法"), c.dept) ||
        !resolve(txtPerson, [this](const QString& t) { return env_.FindGr(t, QString()); },
                 QStringLiteral("个人不合法"), c.person))
      return false;
    txtBillDate->setText(txtBillDate->text().trimmed());
    if (!txtBillDate->text().isEmpty()) {
      QString d = txtBillDate->text();
      if (!basPubV::CheckDate(d)) return refuse(QStringLiteral("票据日期不合法"), txtBillDate);
      c.billDate = basPubV::StrToDate(d);
    }
    c.digest = txtDigest->text().trimmed();
    c.side = cboDec->currentIndex() == 1   ? VouchQueryCond::Side::Debit
             : cboDec->currentIndex() == 2 ? VouchQueryCond::Side::Credit
                                           : VouchQueryCond::Side::Any;
    // A box that is empty or does not parse leaves its bound unset, without a message. The
    // optional keeps a typed 0 apart from an empty box.
    auto money = [](QLineEdit* e, std::optional<Money>& out) {
      bool ok = false;
      const Money m = Money::Parse(e->text().trimmed(), &ok);
      if (!e->text().trimmed().isEmpty() && ok) out = m;
    };
    money(txtJe1, c.amountFrom);
    money(txtJe2, c.amountTo);
    money(txtWb1, c.foreignFrom);
    money(txtWb2, c.foreignTo);
    auto quantity = [](QLineEdit* e, std::optional<double>& out) {
      bool ok = false;
      const double q = e->text().trimmed().toDouble(&ok);
      if (ok) out = q;
    };
    quantity(txtSL1, c.quantityFrom);
    quantity(txtSL2, c.quantityTo);
    // The currency list holds bare names, which may hold a blank.
    c.currency = cboWb->currentText().trimmed();
    // Cuts the entry down to the part before its first blank, the settlement style's code.
    c.settle = Word(cboJsfs->currentText());
    // A salesman typed as a person's code is compared by the person's name.
    const QString salesman = txtCname->text().trimmed();
    // Unlike the person above, a salesman who cannot be resolved is not refused: the typed text is
    // then searched as it stands.
    if (!salesman.isEmpty()) {
      const QString code = env_.FindGr(salesman, QString());
      const QString name = code.isEmpty() ? QString() : env_.NameOf(QStringLiteral("person"), code);
      if (!name.isEmpty() && name != code) txtCname->setText(name);
    }
    c.salesman = txtCname->text().trimmed();
    c.billNoFrom = txtJsh->text().trimmed();
    c.billNoTo = txtjsh1->text().trimmed();
    c.userItems = userItems_;
  } else {
    // The user-defined conditions come from their own window, so they count with the panel hidden
    // as well.
    c.userItems = userItems_;
  }
  const PzMode ps = task_.PzState;
  // optBooked is checked by default even where it is hidden, hence the test of postedShown_.
  c.posted = postedShown_ && optBooked->isChecked();
  if (ps == PzMode::Linked) c.posted = optBooked->isChecked();
  const QString type = Word(cboSign->currentText());
  // The blank type gives 0 without asking for a voucher type.
  c.signSeq = type.isEmpty() ? 0 : env_.GetPzlbInfo(type).SignSeq;
  c.status = optObselut->isChecked() ? VouchQueryCond::Status::Void
             : Option1->isChecked()  ? VouchQueryCond::Status::Error
                                     : VouchQueryCond::Status::All;
  // This list holds names behind its blank entry and no fixed choices, so its text can be used
  // directly.
  c.maker = Combo1->currentText();
  // Translates a position in the auditor's or cashier's list: 0 is no condition, 1 done, 2 not
  // done, and from 3 on a named operator. The name is set in that last case alone.
  auto who = [](QComboBox* box, Who& kind, QString& name) {
    const int i = box->currentIndex();
    kind = i == 1 ? Who::Done : i == 2 ? Who::NotDone : i >= 3 ? Who::Named : Who::Any;
    if (i >= 3) name = box->currentText();
  };
  who(Combo2, c.auditor, c.auditorName);
  who(Combo4, c.cashier, c.cashierName);
  if (!chkSource->isEnabled()) {
    // Another system's task sees the vouchers of that system only.
    c.source = VouchQueryCond::Source::System;
    c.sourceId = task_.CurSysName;
  } else if (chkSource->isChecked()) {
    // Reached only in the ledger's own task, where the box is enabled; left unticked, the source
    // keeps its default.
    c.source = VouchQueryCond::Source::LedgerOnly;
  }
  c.cashOrBank = ps == PzMode::CashierSign;
  return true;
}

// Gathers, searches and closes the window only if something was found. A refused value, a database
// error or an empty result leaves it open for another try, with rows_ still holding the earlier
// result.
void frmpzcx::cmdOK_Click() {
  VouchQueryCond c;
  if (!Gather(c)) return;
  WindowBusy busy(this, WindowBusy::Cursor::Wait);
  Picture3->show();
  QList<VouchListRow> found;
  QString error;
  // The error text is kept and shown later, once the wait cursor is gone.
  try {
    found = VoucherQuery::Search(env_.Conn(), c);
  } catch (const DbError& e) {
    error = e.Text();
  }
  // Ended by hand before the message boxes below, which would otherwise appear while the window is
  // still marked busy.
  busy.End();
  if (!error.isEmpty() || found.isEmpty()) {
    Picture3->hide();
    if (error.isEmpty())
      msg_.Show(QStringLiteral("没有符合条件的凭证"), Icon::Error);
    else
      msg_.Show(error, Icon::Information);
    return;
  }
  // From here on the search has succeeded; the result and the flags are set before accept() ends
  // the dialog, so they are ready when the caller reads them.
  rows_ = found;
  notConfirmed_ = false;
  cancelled_ = 0;
  // The user-defined conditions hold for one successful search. After an empty result they are
  // kept, so the operator can change another condition and try again.
  userItems_.clear();
  Picture3->hide();
  accept();
}

// Marks the query as cancelled with -1, where a successful one leaves 0. The base class's reject
// is named explicitly: a plain reject() would call the override below, which calls this method
// again without end.
void frmpzcx::cmdExit_Click() {
  cancelled_ = -1;
  userItems_.clear();
  QDialog::reject();
}

// Esc and closing the window arrive here, so they set the same flag as the cancel button.
void frmpzcx::reject() { cmdExit_Click(); }

// Hiding the panel also takes its conditions out of the next search, as Gather skips a hidden
// panel.
void frmpzcx::cmdFZX_Click() { Frame2->setVisible(Frame2->isHidden()); }

// Cancelling that window keeps the conditions taken over before.
void frmpzcx::cmdZYX_Click() {
  if (zyx_->exec() == QDialog::Accepted) userItems_ = zyx_->Conditions();
}

// Gets the keys of this window's line edits before they do; returning true ends the key's
// handling.
bool frmpzcx::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    // Quotes and the vertical bar are answered with a beep and not typed.
    if (t == QLatin1String("'") || t == QLatin1String("\"") || t == QLatin1String("|")) {
      QApplication::beep();
      return true;
    }
    if (key->key() == Qt::Key_F2) {
      // F2 acts as a click on the box's button. If that button is disabled, as for the dates in
      // month mode, the key is swallowed without effect; a box that has no button lets it pass on.
      QToolButton* button = refButtons_.value(qobject_cast<QLineEdit*>(watched));
      if (button && button->isEnabled()) button->click();
      return button != nullptr;
    }
    // Return and the keypad's Enter move to the next field. Without the true result the key would
    // go on to the dialog and press the default button, starting the search.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(watched)) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
