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
using S = GrMxzSaved;
using Field = frmGrmxCond::Field;
using books::DetailPart;

// The archive reference of a box; a cancelled pick leaves both boxes as
// they were. A person picked brings the person's department along.
void PickArchive(LedgerEnv& env, QDialog* dialog, QLineEdit* box, bool person) {
  // The cast is unchecked, so PickArchive may only serve the fields of a frmGrmxCond. It reads the
  // member txtDept, which the constructor binds; the pointer is tested below because 个人科目明细账 has
  // no department box.
  QLineEdit* deptBox = static_cast<frmGrmxCond*>(dialog)->txtDept;
  EntRefDlg ref;
  ref.SetPara(0, &env.Conn());
  ref.SetPara(2, box->text().trimmed());
  const QString dept = deptBox ? deptBox->text().trimmed() : QString();
  if (!person) {
    ref.SetPara(1, EntRefDlg::kDepartment);
  } else if (!dept.isEmpty() && !env.FindBm(dept, 0).isEmpty()) {
    // The list is narrowed to a department only when the typed text resolves through FindBm. A
    // blank or unknown department takes the kPerson branch instead, so a mistyped one does not
    // stop the user from picking a person.
    ref.SetPara(1, EntRefDlg::kPersonOfDept);
    ref.SetPara(4, env.FindBm(dept, 0));
  } else {
    ref.SetPara(1, EntRefDlg::kPerson);
  }
  if (ref.Show(dialog)) {
    box->setText(ref.GetReturn(2));
    // Overwrites whatever department stood there, so that after a pick the two boxes name a person
    // and that person's own department.
    if (person && deptBox) deptBox->setText(ref.GetReturn(3));
  }
}

// A saved department or person no longer known shows blank.
const books::DetailRef kDeptRef{
    [](LedgerEnv& env, QDialog* dialog, QLineEdit* box) { PickArchive(env, dialog, box, false); },
    [](LedgerEnv& env, const QDialog*, const QString& code) { return env.FindBm(code, 1); },
    [](LedgerEnv& env, const QDialog*, const QString& text) { return env.FindBm(text, 0); }, true};
// Built like kDeptRef, with FindGr in place of FindBm: mode 1 goes from a saved code to what the
// box shows, mode 0 from the box's text back. The last lambda of PickArchive's flag is what also
// fills the department.
const books::DetailRef kPersonRef{
    [](LedgerEnv& env, QDialog* dialog, QLineEdit* box) { PickArchive(env, dialog, box, true); },
    [](LedgerEnv& env, const QDialog*, const QString& code) { return env.FindGr(code, 1); },
    [](LedgerEnv& env, const QDialog*, const QString& text) { return env.FindGr(text, 0); }, true};

// The boxes in their order: the account (not 个人明细账), the months by
// their place after 期初, the department (not 个人科目明细账), the person
// (个人明细账, 个人三栏明细账), the unposted vouchers, debit lines first; an
// account a saved condition names that the box no longer lists leaves the
// last entry chosen.
// clang-format off
const Field kFields[] = {
    {.part = DetailPart::Account, .name = "cbokm", .text = &In::accountText, .key = "SelKmCode",
     .saved = &S::account, .savedOp = &S::accountOp, .missing = books::DetailMissing::Last,
     .books = ~books::BooksOf(GrMxzBook::ByPerson)},
    {.part = DetailPart::MonthFrom, .name = "cboMonthStart", .number = &In::m1, .key = "m1", .orKey = "month",
     .byPosition = true, .saved = &S::month1},
    {.part = DetailPart::MonthTo, .name = "cboMonthEnd", .number = &In::m2, .key = "m2", .orKey = "month",
     .byPosition = true, .saved = &S::month2},
    {.part = DetailPart::Ref, .name = "txtDept", .caption = "部门", .button = "cmdDept", .ref = &kDeptRef,
     .otherName = "txtBM", .otherBooks = books::BooksOf(GrMxzBook::ByDept), .text = &In::deptText,
     .key = "SelBmCode", .blankClears = true, .found = &GrMxzCheck::deptName, .saved = &S::dept,
     .books = ~books::BooksOf(GrMxzBook::ByAccount)},
    {.part = DetailPart::Ref, .name = "txtPerson", .caption = "个人", .button = "cmdPerson",
     .ref = &kPersonRef, .text = &In::personText, .key = "SelGrCode", .blankClears = true,
     .found = &GrMxzCheck::personName, .saved = &S::person,
     .books = books::BooksOf(GrMxzBook::ByPerson, GrMxzBook::ThreeColumn)},
    {.part = DetailPart::Include, .name = "chkInclude", .flag = &In::includeUnposted, .key = "Include",
     .savedFlag = &S::include},
    {.part = DetailPart::Flag, .name = "Check1", .caption = "借方在前，贷方在后", .flag = &In::debitFirst,
     .savedFlag = &S::debitFirst},
};
// clang-format on

}  // namespace

// Gives the window title the constructor sets. The switch has no default, so a book added to
// GrMxzBook needs its own case here and in SavedKeyOf; without one both answer an empty text.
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

// Each book has a key of its own, handed to FinishForm, so that the conditions saved for one book
// are not offered in another whose boxes differ.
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

// One constructor serves the four books: the table kFields says which boxes a book gets, and the
// check and item functions handed to the base do the rest. The form is built first, then the
// members are bound, then the form is finished with the saved key.
frmGrmxCond::frmGrmxCond(LedgerEnv& env, GrMxzBook book, QWidget* parent)
    : KeyedDetailConds(env, book, CheckGrMxz, CheckGrBoxes, GrMxzItems, GrMxzFromItems, parent) {
  // The suffix is put on the book's window name, so the four dialogs of this one class carry
  // different object names.
  setObjectName(WindowNameOf(book) + QStringLiteral("Cond"));
  setWindowTitle(CaptionOf(book));
  refusalSelects_ = false;
  auto* form = new QFormLayout;
  BuildFields(form, kFields);
  // Each member is tied to its box by name alone, so a name changed in kFields must be changed
  // here too. PickArchive depends on txtDept being bound.
  Bind(cbokm, "cbokm", cboMonthStart, "cboMonthStart", cboMonthEnd, "cboMonthEnd", txtDept, "txtDept",
       txtPerson, "txtPerson", chkInclude, "chkInclude", Check1, "Check1");
  FinishForm(form, SavedKeyOf(book));
}

void frmGrmxCond::FillAccounts(QComboBox* box) { LedgerEnvWidgets::FillKmCombo(env_, box, 14); }

void frmGrmxCond::FillMonths(LedgerEnv& env, QComboBox* start, QComboBox* end) {
  // Both boxes get the same 13 entries in the same order, so that index, stored data and period
  // agree: entry 3 carries 3 and the text MonthText(2). The byPosition fields of kFields count on
  // this, so no entry may be added in front or left out.
  for (QComboBox* box : {start, end}) {
    box->addItem(QStringLiteral("期初"), 0);
    for (int m = 1; m <= 12; ++m) box->addItem(env.Periods().MonthText(m - 1), m);
    // A login period outside 1 to 12 is pulled to the nearer end, so a 0 starts on the first month
    // and not on 期初.
    box->setCurrentIndex(qBound(1, env.LoginDate().Period, 12));
  }
  // Only the user's own change moves the other box.
  QObject::connect(start, &QComboBox::activated, end, [end](int i) {
    // With 6 as the end, choosing 8 as the start moves the end to 8; choosing 4 leaves it alone.
    // Setting the index from code does not emit activated, so the two handlers cannot set each
    // other off.
    if (i > end->currentIndex()) end->setCurrentIndex(i);
  });
  // The mirror case: with 5 as the start, choosing 2 as the end pulls the start back to 2. The
  // other box is also the connection's context, so the captured pointer is not used after that box
  // is gone.
  QObject::connect(end, &QComboBox::activated, start, [start](int i) {
    if (i < start->currentIndex()) start->setCurrentIndex(i);
  });
}

bool frmGrmxCond::SelectAccount(const QString& code) { return books::SelectAccountCode(cbokm, code); }

}  // namespace individual
