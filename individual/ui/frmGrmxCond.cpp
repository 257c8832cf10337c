// The individual detail ledgers' condition dialogs; see frmGrmxCond.h.
#include "individual/ui/frmGrmxCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedDetailForm.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

namespace {

using In = GrMxzInput;
using Field = frmGrmxCond::Field;
using books::DetailPart;
constexpr unsigned kByAccount = 1u << static_cast<int>(GrMxzBook::ByAccount);
constexpr unsigned kByDept = 1u << static_cast<int>(GrMxzBook::ByDept);
constexpr unsigned kByPerson = 1u << static_cast<int>(GrMxzBook::ByPerson);
constexpr unsigned kThreeColumn = 1u << static_cast<int>(GrMxzBook::ThreeColumn);

// The archive reference of a box; a cancelled pick leaves both boxes as
// they were. A person picked brings the person's department along.
void PickArchive(LedgerEnv& env, QDialog* dialog, QLineEdit* box, bool person) {
  QLineEdit* deptBox = static_cast<frmGrmxCond*>(dialog)->txtDept;
  EntRefDlg ref;
  ref.SetPara(0, &env.Conn());
  ref.SetPara(2, box->text().trimmed());
  const QString dept = deptBox ? deptBox->text().trimmed() : QString();
  if (!person) {
    ref.SetPara(1, EntRefDlg::kDepartment);
  } else if (!dept.isEmpty() && !env.FindBm(dept, 0).isEmpty()) {
    ref.SetPara(1, EntRefDlg::kPersonOfDept);
    ref.SetPara(4, env.FindBm(dept, 0));
  } else {
    ref.SetPara(1, EntRefDlg::kPerson);
  }
  if (ref.Show(dialog)) {
    box->setText(ref.GetReturn(2));
    if (person && deptBox) deptBox->setText(ref.GetReturn(3));
  }
}

const books::DetailRef kDeptRef{
    [](LedgerEnv& env, QDialog* dialog, QLineEdit* box) { PickArchive(env, dialog, box, false); },
    [](LedgerEnv& env, const QDialog*, const QString& code) { return env.FindBm(code, 1); }};
const books::DetailRef kPersonRef{
    [](LedgerEnv& env, QDialog* dialog, QLineEdit* box) { PickArchive(env, dialog, box, true); },
    [](LedgerEnv& env, const QDialog*, const QString& code) { return env.FindGr(code, 1); }};

// The boxes in their order: the account (not 个人明细账), the months by
// their place after 期初, the department (not 个人科目明细账), the person
// (个人明细账, 个人三栏明细账), the unposted vouchers, debit lines first.
// clang-format off
const Field kFields[] = {
    {.part = DetailPart::Account, .name = "cbokm", .text = &In::accountText, .key = "SelKmCode",
     .books = ~kByPerson},
    {.part = DetailPart::MonthFrom, .name = "cboMonthStart", .number = &In::m1, .key = "m1", .orKey = "month",
     .byPosition = true},
    {.part = DetailPart::MonthTo, .name = "cboMonthEnd", .number = &In::m2, .key = "m2", .orKey = "month",
     .byPosition = true},
    {.part = DetailPart::Ref, .name = "txtDept", .caption = "部门", .button = "cmdDept", .ref = &kDeptRef,
     .otherName = "txtBM", .otherBooks = kByDept, .text = &In::deptText, .key = "SelBmCode", .blankClears = true,
     .found = &GrMxzCheck::deptName, .books = ~kByAccount},
    {.part = DetailPart::Ref, .name = "txtPerson", .caption = "个人", .button = "cmdPerson", .ref = &kPersonRef,
     .text = &In::personText, .key = "SelGrCode", .blankClears = true, .found = &GrMxzCheck::personName,
     .books = kByPerson | kThreeColumn},
    {.part = DetailPart::Include, .name = "chkInclude", .flag = &In::includeUnposted, .key = "Include"},
    {.part = DetailPart::Flag, .name = "Check1", .caption = "借方在前，贷方在后", .flag = &In::debitFirst},
};
// clang-format on

}  // namespace

QString frmGrmxCond::CaptionOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("个人往来_科目明细账");
    case GrMxzBook::ByDept:
      return QStringLiteral("个人往来_部门明细账");
    case GrMxzBook::ByPerson:
      return QStringLiteral("个人往来__个人明细账");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("个人往来_三栏明细账");
  }
  return {};
}

QString frmGrmxCond::SavedKeyOf(GrMxzBook book) {
  switch (book) {
    case GrMxzBook::ByAccount:
      return QStringLiteral("GMK");
    case GrMxzBook::ByDept:
      return QStringLiteral("GMB");
    case GrMxzBook::ByPerson:
      return QStringLiteral("GMG");
    case GrMxzBook::ThreeColumn:
      return QStringLiteral("GMS");
  }
  return {};
}

frmGrmxCond::frmGrmxCond(LedgerEnv& env, GrMxzBook book, QWidget* parent)
    : KeyedDetailConds(env, book, CheckGrMxz, CheckGrBoxes, parent) {
  setObjectName(WindowNameOf(book) + QStringLiteral("Cond"));
  setWindowTitle(CaptionOf(book));
  refusalSelects_ = false;
  auto* form = new QFormLayout;
  BuildFields(form, kFields);
  Bind(cbokm, "cbokm", cboMonthStart, "cboMonthStart", cboMonthEnd, "cboMonthEnd", txtDept, "txtDept",
       txtPerson, "txtPerson", chkInclude, "chkInclude", Check1, "Check1");
  FinishForm(form, SavedKeyOf(book));
}

void frmGrmxCond::FillAccounts(QComboBox* box) { LedgerEnvWidgets::FillKmCombo(env_, box, 14); }

void frmGrmxCond::FillMonths(LedgerEnv& env, QComboBox* start, QComboBox* end) {
  for (QComboBox* box : {start, end}) {
    box->addItem(QStringLiteral("期初"), 0);
    for (int m = 1; m <= 12; ++m) box->addItem(env.Periods().MonthText(m - 1), m);
    box->setCurrentIndex(qBound(1, env.LoginDate().Period, 12));
  }
  // Only the user's own change moves the other box.
  QObject::connect(start, &QComboBox::activated, end, [end](int i) {
    if (i > end->currentIndex()) end->setCurrentIndex(i);
  });
  QObject::connect(end, &QComboBox::activated, start, [start](int i) {
    if (i < start->currentIndex()) start->setCurrentIndex(i);
  });
}

QList<CondItem> frmGrmxCond::ConditionItems() const {
  GrMxzSaved s;
  if (book_ != GrMxzBook::ByPerson) {
    // An upper-level account is kept as a pattern over its sub-accounts.
    const QString code = CodeOfAccountText(cbokm->currentText());
    const bool leaf = env_.GetKmAttr(code, 29).toBool();
    s.accountOp = leaf ? QStringLiteral("=") : QStringLiteral("like");
    s.account = leaf ? code : code + QLatin1Char('*');
  }
  if (book_ != GrMxzBook::ByAccount) s.dept = env_.FindBm(txtDept->text().trimmed(), 0);
  if (PersonBox()) s.person = env_.FindGr(txtPerson->text().trimmed(), 0);
  s.month1 = QString::number(cboMonthStart->currentIndex());
  s.month2 = QString::number(cboMonthEnd->currentIndex());
  s.include = chkInclude->isChecked();
  s.debitFirst = Check1->isChecked();
  return GrMxzItems(book_, s);
}

bool frmGrmxCond::PersonBox() const {
  return book_ == GrMxzBook::ByPerson || book_ == GrMxzBook::ThreeColumn;
}

void frmGrmxCond::ApplyItems(const QList<CondItem>& items) {
  const GrMxzSaved s = GrMxzFromItems(book_, items);
  if (book_ != GrMxzBook::ByPerson) {
    // An account no longer listed leaves the last entry chosen.
    QString code = s.account;
    if (code.endsWith(QLatin1Char('*'))) code.chop(1);
    if (!SelectAccount(code) && cbokm->count() > 0) cbokm->setCurrentIndex(cbokm->count() - 1);
  }
  if (book_ != GrMxzBook::ByAccount) txtDept->setText(env_.FindBm(s.dept, 1));
  if (PersonBox()) txtPerson->setText(env_.FindGr(s.person, 1));
  for (const auto& [box, text] : {std::pair{cboMonthStart, s.month1}, std::pair{cboMonthEnd, s.month2}}) {
    bool ok = false;
    const int i = text.toInt(&ok);
    if (ok && i >= 0 && i < box->count()) box->setCurrentIndex(i);
  }
  chkInclude->setChecked(s.include);
  Check1->setChecked(s.debitFirst);
}

bool frmGrmxCond::SelectAccount(const QString& code) { return books::SelectAccountCode(cbokm, code); }

}  // namespace individual
