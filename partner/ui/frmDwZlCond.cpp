// The aging conditions; see frmDwZlCond.h.
#include "partner/ui/frmDwZlCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "books/ui/RadioGroup.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/CalendarPad.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/PartnerQuery.h"
#include "partner/ui/frmDwLqCond.h"
#include "partner/ui/frmSetRange.h"

namespace partner {
namespace {

// Gathers and checks the conditions of an aging analysis: account, object to analyse with its code
// range, cut-off date, currency and the aging ranges shown beside them. The constructor fills the
// lists, connects the signals and then runs KindChosen and AccountChosen once to reach a
// consistent start. A new account rebuilds the currency list, a new object kind empties the code
// range, and Pick opens the reference that fits the kind. On OK, accept calls Check, which passes
// the entries to CheckAgeConditions and keeps the resulting choice in chosen_ for the launcher. A
// failed database read of the object kinds or ranges is logged and the form still opens.
QMessageBox::Icon BoxIcon(EngineReporter::Icon icon) {
  switch (icon) {
    case EngineReporter::Icon::Error:
      return QMessageBox::Critical;
    case EngineReporter::Icon::Warning:
      return QMessageBox::Warning;
    case EngineReporter::Icon::Question:
      return QMessageBox::Question;
    // Information shares the return after the switch, which also covers a value that matches no
    // case.
    case EngineReporter::Icon::Information:
      break;
  }
  return QMessageBox::Information;
}

}  // namespace

// CusorSup and env_ are set in the initialiser list, since CusStr and the list reads below depend
// on them. The widgets are filled before the signals are connected, so AccountChosen does not run
// while cmdRange or cboWB is still missing.
frmDwZlCond::frmDwZlCond(LedgerEnv& env, AgeKind kind, QWidget* parent)
    : QDialog(parent), CusorSup(kind), env_(env) {
  setObjectName(QStringLiteral("frmYEZLFX1"));
  setWindowTitle(CusStr());
  setProperty("Tag", CusStr());
  PubMod1::SetFormIcon(this);
  const Side side = kind == AgeKind::Customer ? Side::Customer : Side::Supplier;
  cboKm = new QComboBox(this);
  cboKm->setObjectName(QStringLiteral("cboKm"));
  cboKm->addItems(AccountItems(env_, side == Side::Customer ? 1 : 11));
  cboClass = new QComboBox(this);
  cboClass->setObjectName(QStringLiteral("cboClass"));
  try {
    kinds_ = AgeObjectEntries(env_, kind);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    // The fallback offers the partner alone. It also keeps kinds_ from being empty after a failed
    // read, which ObjectKind relies on.
    kinds_ = {{AgeObject::Partner, SideWord(side), SideWord(side)}};
  }
  // A combo index is used directly as an index into kinds_, so the entries must stay in the same
  // order.
  for (const AgeObjectEntry& k : kinds_) cboClass->addItem(k.entry);
  const auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  txtRange1 = edit("txtRange1");
  txtRange2 = edit("txtRange2");
  txtLastDate = edit("txtLastDate");
  txtLastDate->setText(env_.LoginDate().LoginDate.toString(QStringLiteral("yyyy-MM-dd")));
  for (int i = 0; i < 2; ++i) {
    cmdRange[i] = new QToolButton(this);
    cmdRange[i]->setObjectName(QStringLiteral("cmdRange%1").arg(i));
    cmdRange[i]->setText(QStringLiteral("…"));
    // `i` is captured by value: button 0 fills txtRange1 and button 1 fills txtRange2.
    connect(cmdRange[i], &QToolButton::clicked, this, [this, i] { Pick(i); });
  }
  cmdCal = new QToolButton(this);
  cmdCal->setObjectName(QStringLiteral("cmdCal"));
  cmdCal->setText(QStringLiteral("…"));
  connect(cmdCal, &QToolButton::clicked, this, [this] { PickDate(); });
  chkRange = new QCheckBox(QStringLiteral("范围"), this);
  chkRange->setObjectName(QStringLiteral("chkRange"));
  cboWB = new QComboBox(this);
  cboWB->setObjectName(QStringLiteral("cboWB"));
  QGroupBox* dates =
      books::RadioGroup(this, {}, {},
                        {{&optOccurDate, QStringLiteral("发生日期分析"), QStringLiteral("optOccurDate")},
                         {&optBillDate, QStringLiteral("制单日期分析"), QStringLiteral("optBillDate")}},
                        1, Qt::Vertical);
  QGroupBox* lines =
      books::RadioGroup(this, {}, {},
                        {{&optSYWL, QStringLiteral("按所有往来明细分析"), QStringLiteral("optSYWL")},
                         {&optLQ_NO, QStringLiteral("按未两清往来明细分析"), QStringLiteral("optLQ_NO")}},
                        0, Qt::Vertical);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  chkInclude->setObjectName(QStringLiteral("chkInclude"));
  grdQJ = new QTableWidget(0, 3, this);
  grdQJ->setObjectName(QStringLiteral("grdQJ"));
  grdQJ->setHorizontalHeaderLabels(
      {QStringLiteral("序号"), QStringLiteral("起止天数"), QStringLiteral("总天数")});
  grdQJ->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grdQJ->verticalHeader()->hide();
  grdQJ->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdQJ->setColumnWidth(0, 40);
  grdQJ->setColumnWidth(1, 90);
  grdQJ->setColumnWidth(2, 56);
  ComdZL = new QPushButton(QStringLiteral("账龄区间设置"), this);
  ComdZL->setObjectName(QStringLiteral("ComdZL"));
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancal = new QPushButton(QStringLiteral("取消"), this);
  cmdCancal->setObjectName(QStringLiteral("cmdCancal"));

  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("查询科目"), this), 0, 0);
  form->addWidget(cboKm, 0, 1, 1, 3);
  form->addWidget(new QLabel(QStringLiteral("分析对象"), this), 1, 0);
  form->addWidget(cboClass, 1, 1, 1, 3);
  form->addWidget(new QLabel(QStringLiteral("="), this), 2, 0, Qt::AlignRight);
  form->addWidget(txtRange1, 2, 1, 1, 2);
  form->addWidget(cmdRange[0], 2, 3);
  form->addWidget(chkRange, 3, 0);
  form->addWidget(txtRange2, 3, 1, 1, 2);
  form->addWidget(cmdRange[1], 3, 3);
  form->addWidget(new QLabel(QStringLiteral("截止日期"), this), 4, 0);
  form->addWidget(txtLastDate, 4, 1, 1, 2);
  form->addWidget(cmdCal, 4, 3);
  form->addWidget(new QLabel(QStringLiteral("币种"), this), 5, 0);
  form->addWidget(cboWB, 5, 1, 1, 3);
  auto* left = new QVBoxLayout;
  left->addLayout(form);
  left->addWidget(dates);
  left->addWidget(lines);
  left->addWidget(chkInclude);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(grdQJ, 1);
  right->addWidget(ComdZL);
  auto* both = new QHBoxLayout;
  both->addLayout(left, 3);
  both->addLayout(right, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancal);
  auto* all = new QVBoxLayout(this);
  all->addLayout(both);
  all->addLayout(buttons);

  // currentIndexChanged also fires when code selects an account, so the currencies always follow
  // it. The object kind below uses `activated`, which only the user's pick fires; code that
  // changes the kind must call KindChosen to empty the range.
  connect(cboKm, &QComboBox::currentIndexChanged, this, [this] { AccountChosen(); });
  connect(cboClass, &QComboBox::activated, this, [this] { KindChosen(); });
  // The second code exists only in range mode. Leaving the mode empties it, so no old end code
  // comes back when the box is ticked again.
  connect(chkRange, &QCheckBox::toggled, this, [this](bool on) {
    txtRange2->setEnabled(on);
    cmdRange[1]->setEnabled(on && cmdRange[0]->isEnabled());
    if (!on) txtRange2->clear();
  });
  connect(txtLastDate, &QLineEdit::editingFinished, this, [this] {
    const QString t = txtLastDate->text().trimmed();
    // Text that CheckDate does not accept stays as typed, without a message here; it is judged
    // when OK is pressed.
    if (!t.isEmpty() && env_.CheckDate(t))
      txtLastDate->setText(env_.StrToDate(t).toString(QStringLiteral("yyyy-MM-dd")));
  });
  individual::OnF2(txtRange1, this, [this] { Pick(0); });
  // The first box stays enabled and needs no test; the second opens a reference only in range
  // mode.
  individual::OnF2(txtRange2, this, [this] {
    if (txtRange2->isEnabled()) Pick(1);
  });
  individual::OnF2(txtLastDate, this, [this] { PickDate(); });
  connect(ComdZL, &QPushButton::clicked, this, &frmDwZlCond::ShowRangeEditor);
  connect(cmdOK, &QPushButton::clicked, this, &frmDwZlCond::accept);
  connect(cmdCancal, &QPushButton::clicked, this, &frmDwZlCond::reject);
  // chkRange starts unticked and has fired no signal yet, so the second box is disabled by hand.
  // KindChosen does the same for its button.
  txtRange2->setEnabled(false);
  KindChosen();
  AccountChosen();
  // Template rows are labelled from their bounds before the list is read.
  WidgetReporter reporter(this);
  // Both steps share one try: if labelling fails, the slots are not loaded. The error is shown and
  // the constructor goes on to list the ranges.
  try {
    RelabelAgeTemplates(env_.Conn(), kind, reporter);
    LoadAgeSlots(env_.Conn(), kind, reporter);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    reporter.Error(kAgeRangeCaption, QStringLiteral("读取账龄区间失败：") + e.Text());
  }
  ShowRanges();
  // The launcher refuses a form without accounts before showing it; the disabled button covers a
  // form shown in another way.
  if (!HasAccounts()) cmdOK->setEnabled(false);
}

frmDwZlCond::~frmDwZlCond() = default;

QString frmDwZlCond::CusStr() const {
  return ToolTitle(SideTool::Aging, CusorSup == AgeKind::Customer ? Side::Customer : Side::Supplier);
}

bool frmDwZlCond::HasAccounts() const { return cboKm->count() > 0; }

// The clamp turns "nothing selected" into the first entry: with 3 kinds, index -1 gives 0 and
// index 5 would give 2. kinds_ must hold at least one entry.
const AgeObjectEntry& frmDwZlCond::ObjectKind() const {
  return kinds_[static_cast<size_t>(
      std::clamp(cboClass->currentIndex(), 0, static_cast<int>(kinds_.size()) - 1))];
}

QStringList frmDwZlCond::AccountEntries() const {
  QStringList out;
  for (int i = 0; i < cboKm->count(); ++i) out << cboKm->itemText(i);
  return out;
}

// Reads the ranges afresh at each call instead of keeping them in the form. After a failed read
// `rows` is empty, the failure is logged without a message, and the table is given no rows.
void frmDwZlCond::ShowRanges() {
  std::vector<AgeRangeRows::Row> rows;
  try {
    rows = AgeRangeRows::Read(env_.Conn(), CusorSup).Rows();
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  ShowRangeRows(grdQJ, rows, false);
}

// OnRangeEditor, when set, takes the place of the modal run. The editor lives on the stack, so the
// hook must be done with it before returning. The table is read again however the editor was
// closed.
void frmDwZlCond::ShowRangeEditor() {
  frmSetRange editor(env_, CusorSup, this);
  if (OnRangeEditor)
    OnRangeEditor(editor);
  else
    editor.exec();
  ShowRanges();
}

// The home currency is listed first and selected. An account currency is added only when it is set
// and different, so an account kept in the home currency gets one entry and one kept in another
// gets two.
void frmDwZlCond::AccountChosen() {
  cboWB->clear();
  cboWB->addItem(env_.Options().CurName());
  const QString code = cboKm->currentText().section(QLatin1Char(' '), 0, 0);
  const QString currency = code.isEmpty() ? QString() : env_.GetKmAttr(code, 10).toString().trimmed();
  if (!currency.isEmpty() && currency != env_.Options().CurName()) cboWB->addItem(currency);
  cboWB->setCurrentIndex(0);
}

// Codes typed for one kind of object do not fit another, so both boxes are emptied. Unticking
// chkRange also runs its handler if it was ticked, which disables the second box; the button lines
// then set both buttons whatever the state was before.
void frmDwZlCond::KindChosen() {
  txtRange1->clear();
  txtRange2->clear();
  chkRange->setChecked(false);
  cmdRange[0]->setEnabled(true);
  cmdRange[1]->setEnabled(chkRange->isChecked());
}

// `box` is 0 for the start code and anything else for the end code. The reference depends on the
// object kind alone, and a kind named in no branch opens nothing.
void frmDwZlCond::Pick(int box) {
  QLineEdit* e = box == 0 ? txtRange1 : txtRange2;
  const AgeObject o = ObjectKind().object;
  if (o == AgeObject::Partner || o == AgeObject::HeadOffice) {
    PickPartner(env_, CusorSup == AgeKind::Customer ? Side::Customer : Side::Supplier, e, this);
  } else if (o == AgeObject::PartnerClass || o == AgeObject::District) {
    EntRefDlg ref;
    ref.SetPara(0, &env_.Conn());
    // District is tested first because it is the same for both sides; only the partner class
    // differs between customer and supplier.
    ref.SetPara(1, o == AgeObject::District                ? EntRefDlg::kDistrict
                   : CusorSup == AgeKind::Customer ? EntRefDlg::kCustomerClass
                                                   : EntRefDlg::kVendorClass);
    if (!e->text().trimmed().isEmpty()) ref.SetPara(2, e->text().trimmed());
    try {
      // Cancelling empties the box. If the read throws, setText is not reached and the typed text
      // stays.
      e->setText(ref.Show(this) ? ref.GetReturn(1) : QString());
    } catch (const DbError& err) {
      Log::Failure(glBooks, err);
      WidgetReporter(this).Error(CusStr(), QStringLiteral("读取参照失败：") + err.Text());
    }
    e->setFocus();
  } else if (o == AgeObject::Department || o == AgeObject::SupervisingDept) {
    individual::PickDept(env_, e, this);
  } else if (o == AgeObject::Salesman || o == AgeObject::SupervisingSalesman) {
    EntRefDlg ref;
    ref.SetPara(0, &env_.Conn());
    ref.SetPara(1, EntRefDlg::kPerson);
    ref.SetPara(2, e->text().trimmed());
    // Here cancelling keeps the typed text, unlike the partner and class references above.
    if (ref.Show(this)) e->setText(ref.GetReturn(1));
    e->setFocus();
  }
}

// The pad gets the separator of the form's own date layout. setText does not fire editingFinished,
// so the returned text is not examined until Check.
void frmDwZlCond::PickDate() {
  CalendarPad pad;
  pad.Caption = QStringLiteral("截止日期");
  pad.Separator = QStringLiteral("-");
  pad.DateText = txtLastDate->text();
  txtLastDate->setText(pad.Show(this));
}

// Copies the entries into `in` and leaves the judging to CheckAgeConditions, which fills `c`.
// chosen_ changes only on success, so a refusal leaves an earlier choice as it was.
bool frmDwZlCond::Check() {
  AgeConditions in;
  in.account = cboKm->currentText().section(QLatin1Char(' '), 0, 0);
  in.object = ObjectKind().object;
  in.startText = txtRange1->text();
  in.rangeMode = chkRange->isChecked();
  // Outside range mode the end code is passed as empty, whatever the second box holds.
  in.endText = in.rangeMode ? txtRange2->text() : QString();
  in.dateText = txtLastDate->text();
  in.currency = cboWB->currentText();
  in.byBillDate = optOccurDate->isChecked();
  in.unclearedOnly = optLQ_NO->isChecked();
  in.includeUnposted = chkInclude->isChecked();
  // Without an account it answers false and shows no message.
  if (in.account.isEmpty()) return false;
  AgeChoice c;
  AgeCheck check;
  try {
    check = CheckAgeConditions(env_, CusorSup, in, c);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    // A database error is turned into a check result, so it takes the same message path as a wrong
    // entry; focus 0 names no box.
    check = {QStringLiteral("数据库操作发生异常错误！错误原因为") + e.Text(), EngineReporter::Icon::Warning,
             0};
  }
  if (!check.ok()) {
    ZwMain::MsgBox(BoxIcon(check.icon), check.message, ZwMain::kCaptionInfo, this);
    // The check names the box at fault by number: 2, for example, focuses txtRange2 and selects
    // its text for retyping. Other numbers leave the focus alone.
    QLineEdit* box = check.focus == 1   ? txtRange1
                     : check.focus == 2 ? txtRange2
                     : check.focus == 3 ? txtLastDate
                                        : nullptr;
    if (box) {
      box->setFocus();
      box->selectAll();
    }
    return false;
  }
  // Shows the cut-off date that will really be used, in the form's layout, in place of what was
  // typed.
  txtLastDate->setText(c.query.cutoff.toString(QStringLiteral("yyyy-MM-dd")));
  chosen_ = c;
  return true;
}

// The dialog closes as accepted only when Check passes; otherwise it stays open with its entries
// for correction.
void frmDwZlCond::accept() {
  if (Check()) QDialog::accept();
}

}  // namespace partner
