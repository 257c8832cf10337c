// The project detail ledgers' condition dialogs; see frmXmMxzCon.h.
#include "project/ui/frmXmMxzCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

#include "books/ui/BookDialogs.h"
#include "books/ui/KeyedDetailForm.h"
#include "dept/DeptDetailConditions.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"
#include "project/XmFilter.h"
#include "project/ui/XmFilterRows.h"

namespace project {

namespace {

// Builds one condition dialog for four ledgers, with kFields deciding which boxes each book gets.
// The project class drives the rest: FillForClass() reloads the account box, account list or
// filter rows from it, and the project and category references look codes up within it. Saved
// conditions and drill arguments both enter class first, then the boxes that depend on it. On the
// way out, Input() gathers the boxes, and Prepare() turns filled-in filter rows into project
// codes.
const char* DialogName(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return "frmXmMxzCon";
    case XmMxzBook::ByAccount: return "frmXmKmMxzCon";
    case XmMxzBook::Category: return "frmXmFLMxzCon";
    default: break;
  }
  return "frmXmSLMxzCon";
}

using In = XmMxzInput;
using S = XmMxzSaved;
using Field = frmXmMxzCon::Field;
using books::DetailPart;

// The cast is unchecked, so the dialog must be a frmXmMxzCon. That holds because the references
// using it are named only in this file's own field table.
QString ClassOf(const QDialog* dialog) { return static_cast<const frmXmMxzCon*>(dialog)->ClassCode(); }

// The project and category references of the class chosen; a saved
// condition keeps the code a box's text names.
void PickProject(LedgerEnv& env, QDialog* dialog, QLineEdit* box) {
  // RefPara is shared through the environment: class and current text go in, and the answer is
  // read straight after the call, before another reference can overwrite it.
  env.RefPara().Viewpara1 = ClassOf(dialog);
  env.RefPara().Viewpara2 = box->text().trimmed();
  mdlBmXm::RefXm(env, nullptr, dialog);
  if (env.RefPara().IsReturn) box->setText(env.RefPara().Viewreturn2);
}
// The last argument of FindXm picks the direction: 1 answers the name for display, 0 the code that
// is kept.
QString ProjectName(LedgerEnv& env, const QDialog* dialog, const QString& code) {
  return env.FindXm(ClassOf(dialog), code, 1);
}
QString ProjectCode(LedgerEnv& env, const QDialog* dialog, const QString& text) {
  return env.FindXm(ClassOf(dialog), text, 0);
}
const books::DetailRef kProjectRef{PickProject, ProjectName, ProjectCode};

void PickCategory(LedgerEnv& env, QDialog* dialog, QLineEdit* box) {
  env.RefPara().Viewpara1 = ClassOf(dialog);
  env.RefPara().Viewpara2 = box->text().trimmed();
  mdlBmXm::RefXmClass(env, dialog);
  // An empty Viewreturn2 leaves the box as it was, even when the reference reports a return.
  if (env.RefPara().IsReturn && !env.RefPara().Viewreturn2.isEmpty()) box->setText(env.RefPara().Viewreturn2);
}
QString CategoryName(LedgerEnv& env, const QDialog* dialog, const QString& code) {
  return env.GetXmFlName(ClassOf(dialog), code);
}
QString CategoryCode(LedgerEnv& env, const QDialog* dialog, const QString& text) {
  return env.FindXmFl(ClassOf(dialog), text, 0);
}
const books::DetailRef kCategoryRef{PickCategory, CategoryName, CategoryCode};

// The boxes after the class in their order: the account (not 项目明细账),
// the project (项目明细账, 项目三栏明细账), the department (项目明细账), the
// category (项目分类明细账), the months, the unposted vouchers.
// clang-format off
const Field kFields[] = {
    {.part = DetailPart::Account, .name = "cboKm", .text = &In::accountText, .key = "SelKmCode",
     .saved = &S::account, .books = ~books::BooksOf(XmMxzBook::ByProject)},
    {.part = DetailPart::Ref, .name = "txtXm", .caption = "项目", .ref = &kProjectRef,
     .text = &In::projectText, .key = "SelXmCode", .found = &XmMxzCheck::projectName, .saved = &S::project,
     .books = books::BooksOf(XmMxzBook::ByProject, XmMxzBook::ThreeColumn)},
    {.part = DetailPart::Ref, .name = "txtBm", .caption = "部门", .ref = &books::kDeptRef,
     .text = &In::deptText, .key = "SelBmCode", .blankClears = true, .found = &XmMxzCheck::deptName,
     .saved = &S::dept, .books = books::BooksOf(XmMxzBook::ByProject)},
    {.part = DetailPart::Ref, .name = "txtXmFL", .caption = "分类", .ref = &kCategoryRef,
     .text = &In::categoryText, .key = "SelFLCode", .found = &XmMxzCheck::categoryName, .saved = &S::category,
     .books = books::BooksOf(XmMxzBook::Category)},
    {.part = DetailPart::MonthFrom, .name = "cboMonth1", .number = &In::m1, .key = "m1", .saved = &S::month1},
    {.part = DetailPart::MonthTo, .name = "cboMonth2", .number = &In::m2, .key = "m2", .saved = &S::month2},
    {.part = DetailPart::Include, .name = "chkInclude", .flag = &In::includeUnposted, .key = "Include",
     .savedFlag = &S::include},
};
// clang-format on

}  // namespace

frmXmMxzCon::frmXmMxzCon(LedgerEnv& env, XmMxzBook book, QWidget* parent)
    : KeyedDetailConds(env, book, CheckXmMxz, CheckXmBoxes, XmMxzItems, XmMxzFromItems, parent) {
  setObjectName(QLatin1String(DialogName(book)));
  setWindowTitle(TitleOf(book) + QStringLiteral("条件"));
  auto* form = new QFormLayout;
  cboXmClass = new QComboBox(this);
  cboXmClass->setObjectName(QStringLiteral("cboXmClass"));
  form->addRow(QStringLiteral("项目大类"), cboXmClass);
  BuildFields(form, kFields);
  // Ties the members to the boxes BuildFields() made, by object name, so these names must match
  // kFields. Later code tests for null because a book has only some of the boxes.
  Bind(CboKm, "cboKm", txtXm, "txtXm", txtBm, "txtBm", txtXmFL, "txtXmFL", CboMonth1, "cboMonth1", CboMonth2,
       "cboMonth2", chkInclude, "chkInclude");
  if (book == XmMxzBook::ByAccount) {
    auto* box = new QGroupBox(QStringLiteral("项目过滤"), this);
    XmCombos1 = new XmFilterRows(box);
    auto* inBox = new QVBoxLayout(box);
    inBox->addWidget(XmCombos1);
    form->addRow(box);
  }
  if (book == XmMxzBook::ByProject) {
    CtlSelList1 = new CtlSelList(this);
    CtlSelList1->setObjectName(QStringLiteral("CtlSelList1"));
    form->addRow(QStringLiteral("科目范围"), CtlSelList1);
  }
  FinishForm(form, SavedKeyOf(book));
  LedgerEnvWidgets::FillXmClassCombo(env, cboXmClass);
  if (cboXmClass->count() == 0) {
    // Construction goes on after the message, so the object is complete but has no class to work
    // with; the flag tells the creator. The message hangs on the parent, as this dialog is not on
    // screen yet.
    NoXmClassFlag = true;
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有定义项目大类!"), ZwMain::kCaptionInfo, parent);
  }
  FillForClass();
  // The activated signal comes only from the user's choice, not from setCurrentIndex(). Projects
  // handed over by a drill, and the texts in the reference boxes, were chosen under the former
  // class and are dropped.
  connect(cboXmClass, &QComboBox::activated, this, [this] {
    if (!ready_) return;
    FillForClass();
    projects_.clear();
    for (QLineEdit* box : {txtXm, txtBm, txtXmFL})
      if (box) box->clear();
  });
  ready_ = true;
}

// The combo holds class names, so the code is looked up by the name shown; a failed lookup gives
// an empty string, which callers treat as no class.
QString frmXmMxzCon::ClassCode() const {
  XmClassInfo info;
  return env_.GetXmClassByName(cboXmClass->currentText(), info) ? info.ClassCode : QString();
}

// Must run after each change of class, since all three lists hold data of a single class. With no
// class the account lists end up empty instead of keeping the former entries.
void frmXmMxzCon::FillForClass() {
  const QString cls = ClassCode();
  if (XmCombos1) {
    try {
      XmCombos1->Reload(env_.Conn(), cls);
    } catch (const DbError& e) {
      ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
    }
  }
  if (CboKm) {
    CboKm->clear();
    if (!cls.isEmpty()) LedgerEnvWidgets::FillKmCombo(env_, CboKm, 18, cls);
  }
  if (CtlSelList1) {
    // Every end account of the class starts chosen.
    CtlSelList1->Clear();
    if (cls.isEmpty()) return;
    QStringList accounts;
    try {
      // Each entry is the code, a blank and the name, so 5101 and 材料 become "5101 材料". SetFrom()
      // takes the code back out of that text to match a drill's accounts.
      auto rs = env_.Conn().OpenRecordset(
          QStringLiteral("SELECT ccode, ccode_name FROM code WHERE bitem = 1 AND cass_item = ? AND bend = 1 "
                         "ORDER BY ccode"),
          dbOpenForwardOnly, {cls});
      for (; !rs->Eof(); rs->MoveNext())
        accounts << rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString();
    } catch (const DbError& e) {
      ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
    }
    CtlSelList1->AddItems(accounts);
    CtlSelList1->ChooseAll();
  }
}

XmMxzInput frmXmMxzCon::Input() const {
  XmMxzInput in = FieldInput();
  in.itemClass = ClassCode();
  // Records whether the account box had entries at all, so that the check can tell an empty list
  // from an account not chosen.
  if (CboKm) in.accountsListed = CboKm->count() > 0;
  if (CtlSelList1) in.accounts = CtlSelList1->SelItems();
  in.projectFilter = !projects_.isEmpty();
  in.projects = projects_;
  return in;
}

bool frmXmMxzCon::Prepare(XmMxzInput& in) {
  // Filled-in filter rows choose the projects anew; without rows a drill's
  // projects stay.
  const std::vector<XmFilter::Row> rows = XmCombos1 ? XmCombos1->Rows() : std::vector<XmFilter::Row>{};
  // Without filled-in rows the projects Input() took from projects_ go through unchanged; with
  // them, that list is replaced, not narrowed.
  if (XmFilter::IsEmpty(rows)) return true;
  try {
    in.projects = XmFilter::Codes(env_.Conn(), in.itemClass, rows);
  } catch (const DbError& e) {
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
    // A failed lookup stops the acceptance here, as the condition would otherwise run with
    // projects the rows did not choose.
    return false;
  }
  // Set even if no project matches, so an empty result still counts as a filter. Input() by
  // contrast sets the flag only for a non-empty list.
  in.projectFilter = true;
  return true;
}

// Compares codes by looking up each entry's name, and leaves the current class alone when none
// fits. Choosing the class already shown does not refill the lists, so choices made in them stay.
bool frmXmMxzCon::SelectClass(const QString& code) {
  for (int i = 0; i < cboXmClass->count(); ++i) {
    XmClassInfo info;
    if (!env_.GetXmClassByName(cboXmClass->itemText(i), info) || info.ClassCode != code) continue;
    if (i != cboXmClass->currentIndex()) {
      // No activated signal follows from this call, so the lists of the new class have to be
      // filled by hand.
      cboXmClass->setCurrentIndex(i);
      FillForClass();
    }
    return true;
  }
  return false;
}

bool frmXmMxzCon::SelectAccount(const QString& code) { return books::SelectAccountCode(CboKm, code); }

QList<CondItem> frmXmMxzCon::ConditionItems() const {
  XmMxzSaved s = FieldSaved();
  s.itemClass = ClassCode();
  if (CtlSelList1) s.chosen = CtlSelList1->SelItems();
  // Filter rows are numbered on from the boxes' entries: after five of those, the first row
  // becomes number 6. ApplyItems() relies on this numbering.
  QList<CondItem> items = XmMxzItems(book_, s);
  if (XmCombos1)
    for (const XmFilter::Row& row : XmCombos1->Rows())
      items.append(XmFilter::ToItem(static_cast<int>(items.size()) + 1, row));
  return items;
}

void frmXmMxzCon::ApplyItems(const QList<CondItem>& items) {
  // Keeps the class handler from clearing boxes while they are being filled.
  ready_ = false;
  const XmMxzSaved s = XmMxzFromItems(book_, items);
  if (XmCombos1) XmCombos1->Clear();
  // A saved class that is no longer listed falls back to the first one. This must come before
  // ApplyFields(), because refilling the account box would wipe an account already set.
  if (!SelectClass(s.itemClass) && cboXmClass->count() > 0) {
    cboXmClass->setCurrentIndex(0);
    FillForClass();
  }
  // The boxes after the class; a code no longer found shows as it is.
  ApplyFields(s);
  // FillForClass() chooses every account, so the saved choice has to start from none. A condition
  // saved without accounts leaves the list as it stands.
  if (CtlSelList1 && !s.chosen.isEmpty()) {
    CtlSelList1->UnchooseAll();
    CtlSelList1->ChooseItems(s.chosen);
  }
  // The filter rows follow the boxes' entries.
  if (XmCombos1) {
    // Counts the entries an empty condition yields for this book. With five of them, entry 6 goes
    // to row 6 - 5 - 1 = 0; entries numbered up to five are no filter rows.
    const int boxes = static_cast<int>(XmMxzItems(book_, {}).size());
    for (const CondItem& item : s.rest)
      if (item.ObjectNum > boxes) XmCombos1->SetRow(item.ObjectNum - boxes - 1, XmFilter::FromItem(item));
  }
  ready_ = true;
}

// The class is set first, since the account and the other codes are looked up under it; an
// argument that is absent or empty leaves the class as it is.
void frmXmMxzCon::SetFrom(const QVariantMap& args) {
  const QString cls = args.value(QStringLiteral("XmClassCode")).toString();
  if (!cls.isEmpty()) SelectClass(cls);
  if (book_ == XmMxzBook::ByAccount && args.contains(QStringLiteral("XmDispStr")))
    projects_ = args.value(QStringLiteral("XmDispStr")).toStringList();
  // A drill hands its projects over as a list: rows of an earlier 查询 would
  // narrow them again.
  if (XmCombos1) XmCombos1->Clear();
  KeyedDetailConds::SetFrom(args);
  if (CtlSelList1 && args.contains(QStringLiteral("SelKmStr"))) {
    const QStringList codes = args.value(QStringLiteral("SelKmStr")).toStringList();
    if (!codes.isEmpty()) {
      // Each code chooses the list's entry of that account.
      const QSet<QString> wanted(codes.cbegin(), codes.cend());
      // ChooseItems() is given whole entry texts while the drill sends bare codes, so the matching
      // entries are collected first. Codes that are not in the list drop out silently.
      QStringList entries;
      for (int i = 0; i < CtlSelList1->ListCount(); ++i)
        if (wanted.contains(dept::CodeOfAccountText(CtlSelList1->ListItem(i))))
          entries << CtlSelList1->ListItem(i);
      CtlSelList1->UnchooseAll();
      CtlSelList1->ChooseItems(entries);
    }
  }
}

}  // namespace project
