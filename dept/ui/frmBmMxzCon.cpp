// The department detail ledgers' condition dialogs; see frmBmMxzCon.h.
#include "dept/ui/frmBmMxzCon.h"

#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedDetailForm.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace dept {

namespace {
using In = DeptDetailInput;
using S = DeptDetailSaved;
using Field = frmBmMxzCon::Field;
using books::DetailPart;

// The boxes in their order: the account (not 部门明细账), the department
// or (部门科目明细账) the department range, the months, the unposted vouchers;
// a saved condition keeps the departments by code.
// clang-format off
const Field kFields[] = {
    {.part = DetailPart::Account, .name = "CboKm", .text = &In::accountText, .number = &In::accountIndex,
     .key = "SelKmCode", .saved = &S::account, .missing = books::DetailMissing::First,
     .books = ~books::BooksOf(DeptDetailBook::ByDept)},
    {.part = DetailPart::Ref, .name = "txtBm", .caption = "部门", .ref = &books::kDeptRef,
     .text = &In::deptText, .key = "SelBmCode", .found = &DeptDetailCheck::deptName, .saved = &S::dept,
     .books = ~books::BooksOf(DeptDetailBook::ByAccount)},
    {.part = DetailPart::Ref, .name = "txtBm1", .caption = "部门", .ref = &books::kDeptRef,
     .text = &In::dept1Text, .key = "sBm1", .blankClears = true, .found = &DeptDetailCheck::dept1Name,
     .saved = &S::bm1, .books = books::BooksOf(DeptDetailBook::ByAccount)},
    {.part = DetailPart::Ref, .name = "txtBm2", .ref = &books::kDeptRef, .text = &In::dept2Text,
     .key = "sBm2", .blankClears = true, .found = &DeptDetailCheck::dept2Name, .saved = &S::bm2,
     .books = books::BooksOf(DeptDetailBook::ByAccount)},
    {.part = DetailPart::MonthFrom, .name = "CboMonth1", .number = &In::m1, .key = "m1", .orKey = "month",
     .saved = &S::month1},
    {.part = DetailPart::MonthTo, .name = "CboMonth2", .number = &In::m2, .key = "m2", .orKey = "month",
     .saved = &S::month2},
    {.part = DetailPart::Include, .name = "chkInclude", .flag = &In::includeUnposted, .key = "Include",
     .savedFlag = &S::include},
};
// clang-format on
}  // namespace

// Builds the condition dialog of one book from the field table, whose books masks decide the
// boxes: by account there are CboKm and the range txtBm1 to txtBm2, by department txtBm without
// CboKm, and for the three-column book both CboKm and txtBm. The fields are built in this
// constructor rather than in the base's, since virtual calls reach the FillAccounts override only
// once the base is constructed.
frmBmMxzCon::frmBmMxzCon(LedgerEnv& env, DeptDetailBook book, QWidget* parent)
    : KeyedDetailConds(env, book, CheckDeptDetail, CheckDeptBoxes, DeptDetailItems, DeptDetailFromItems,
                       parent) {
  // The enum value is the index, so this array and kKeys need an entry for every book, in enum
  // order. Value 1 gives the name frmBmMxzCon and the key BMB; values 2 and 3 share both name and
  // key.
  static const char* const kNames[] = {"frmBmKmMXZCon", "frmBmMxzCon", "frmBmSLMxzCon", "frmBmSLMxzCon"};
  setObjectName(QLatin1String(kNames[static_cast<int>(book)]));
  setWindowTitle(TitleOf(book) + QStringLiteral("查询条件"));
  auto* form = new QFormLayout;
  BuildFields(form, kFields);
  // Ties the public members to the boxes by name, so it follows BuildFields, and the strings must
  // match the names in kFields.
  Bind(CboKm, "CboKm", txtBm, "txtBm", txtBm1, "txtBm1", txtBm2, "txtBm2", CboMonth1, "CboMonth1", CboMonth2,
       "CboMonth2", chkInclude, "chkInclude");
  static const char* const kKeys[] = {"BMK", "BMB", "BMS", "BMS"};
  FinishForm(form, QLatin1String(kKeys[static_cast<int>(book)]));
}

// The list argument is the same as for the batch print's account box; changing one alone could
// make the two offer different accounts.
void frmBmMxzCon::FillAccounts(QComboBox* box) { LedgerEnvWidgets::FillKmCombo(env_, box, 17); }

// Meant for the books with an account box; the field table gives the department book none.
bool frmBmMxzCon::SelectAccount(const QString& code) { return books::SelectAccountCode(CboKm, code); }

}  // namespace dept
