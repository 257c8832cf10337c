// The condition checks of the project detail ledgers; see
// XmMxzConditions.h.
#include "project/XmMxzConditions.h"

#include "dept/DeptDetailConditions.h"
#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"

namespace project {

namespace {

using Icon = EngineReporter::Icon;

// Turns what a project detail-ledger dialog holds into an XmMxzQuery or into a refusal with its
// message and, for a text box, the box to focus; it also maps saved conditions to and from
// numbered items. CheckXmMxz tests the input that needs no lookup, then lets CheckBoxes resolve
// the typed boxes into codes, and last asks env.HasData with those codes. CheckXmBoxes runs the
// middle step alone. Both set the item class before CheckBoxes, which searches within it, and both
// turn a DbError into a refusal. XmMxzItems and XmMxzFromItems share TableOf, so that writing and
// reading agree on the numbers.
XmMxzCheck Refuse(const QString& message, const QString& focus = {}) {
  XmMxzCheck c;
  c.message = message;
  c.focus = focus;
  return c;
}

// The boxes of the book: the project (by code or name), the department
// when one is typed, the category. False with `out` the refusal.
bool CheckBoxes(LedgerEnv& env, const XmMxzInput& in, XmMxzCheck& out) {
  // q points into out, so assigning a refusal to out also resets the query filled so far; each
  // refusal must therefore return at once.
  XmMxzQuery& q = out.query;
  const QString project = in.projectText.trimmed();
  switch (in.book) {
    case XmMxzBook::ByProject:
    case XmMxzBook::ThreeColumn:
    case XmMxzBook::Batch:
      if (project.isEmpty()) {
        out = Refuse(in.book == XmMxzBook::ByProject ? QStringLiteral("没有所选项目,请选择一个项目!")
                                                     : QStringLiteral("项目不能为空,请输入项目."),
                     QStringLiteral("txtXm"));
        return false;
      }
      // The last argument picks the result: 0 gives the code, 1 the name. The name is looked up
      // from the code found, so it is right whether the user typed a code or a name.
      q.project = env.FindXm(q.itemClass, project, 0);
      if (q.project.isEmpty()) {
        out = Refuse(QStringLiteral("输入有误,请重输!"), QStringLiteral("txtXm"));
        return false;
      }
      out.projectName = env.FindXm(q.itemClass, q.project, 1);
      break;
    case XmMxzBook::Category: {
      const QString text = in.categoryText.trimmed();
      if (text.isEmpty()) {
        out = Refuse(QStringLiteral("没有选择项目分类,请重输."), QStringLiteral("txtXmFL"));
        return false;
      }
      q.category = env.FindXmFl(q.itemClass, text, 0);
      if (q.category.isEmpty()) {
        out = Refuse(QStringLiteral("输入有误,请重输!"), QStringLiteral("txtXmFL"));
        return false;
      }
      out.categoryName = env.GetXmFlName(q.itemClass, q.category);
      break;
    }
    // This book has no box to resolve; CheckXmMxz tests its project list itself.
    case XmMxzBook::ByAccount:
      break;
  }
  // A blank department is allowed and leaves q.dept empty, which later selects the data check
  // without a department. The other books ignore the text.
  if (in.book == XmMxzBook::ByProject && !in.deptText.trimmed().isEmpty()) {
    q.dept = env.FindBm(in.deptText.trimmed(), 0);
    if (q.dept.isEmpty()) {
      out = Refuse(QStringLiteral("输入有误,请重输!"), QStringLiteral("txtBm"));
      return false;
    }
    out.deptName = env.FindBm(q.dept, 1);
  }
  return true;
}

}  // namespace

// Fills only the book, the class and the resolved codes. Months and accounts keep their defaults,
// so the query returned is not one to run a ledger with.
XmMxzCheck CheckXmBoxes(LedgerEnv& env, const XmMxzInput& in) {
  XmMxzCheck out;
  out.query.book = in.book;
  out.query.itemClass = in.itemClass;
  try {
    if (!CheckBoxes(env, in, out)) return out;
  } catch (const DbError& e) {
    return Refuse(e.Text());
  }
  out.ok = true;
  return out;
}

XmMxzCheck CheckXmMxz(LedgerEnv& env, const XmMxzInput& in) {
  XmMxzCheck out;
  XmMxzQuery& q = out.query;
  q.book = in.book;
  q.itemClass = in.itemClass;
  q.m1 = in.m1;
  q.m2 = in.m2;
  q.includeUnposted = in.includeUnposted;
  if (in.itemClass.isEmpty())
    return Refuse(in.book == XmMxzBook::Category ? QStringLiteral("没有项目大类.") : QStringLiteral("没有项目大类!"));
  if (in.book == XmMxzBook::ByProject) {
    // No account chosen would be every account: refused instead.
    if (in.accounts.isEmpty()) return Refuse(QStringLiteral("没有所选科目,请选择科目!"));
    for (const QString& a : in.accounts) q.accounts << dept::CodeOfAccountText(a);
  } else {
    q.account = dept::CodeOfAccountText(in.accountText);
    // An account text alone is not enough: with nothing listed in the box it is refused too.
    if (!in.accountsListed || q.account.isEmpty()) {
      switch (in.book) {
        case XmMxzBook::ByAccount: return Refuse(QStringLiteral("没有可选择的科目!"));
        case XmMxzBook::Category: return Refuse(QStringLiteral("没有所选科目."));
        default: return Refuse(QStringLiteral("没有有发生的科目!"));
      }
    }
  }
  try {
    if (!CheckBoxes(env, in, out)) return out;
    switch (in.book) {
      case XmMxzBook::ByProject: {
        const int has = q.dept.isEmpty()
                             ? env.HasData(QStringLiteral("item"), 1, q.includeUnposted, {q.itemClass, q.project})
                             : env.HasData(QStringLiteral("item_dept"), 1, q.includeUnposted,
                                           {q.itemClass, q.project, q.dept});
        // HasData answers -1 when there is data; every other value is taken as none.
        if (has != -1) return Refuse(QStringLiteral("没有发生,请重输."));
        break;
      }
      case XmMxzBook::ByAccount:
        // An empty list is refused only when a filter is set, since only then does it mean that no
        // project passed.
        if (in.projectFilter && in.projects.isEmpty()) return Refuse(QStringLiteral("没有所选项目!"));
        q.projects = in.projects;
        break;
      case XmMxzBook::ThreeColumn:
      case XmMxzBook::Batch:
        if (env.HasData(QStringLiteral("ccode_item"), 1, q.includeUnposted, {q.account, q.itemClass, q.project}) != -1)
          return Refuse(QStringLiteral("所选科目,项目没有发生!"));
        break;
      case XmMxzBook::Category:
        if (env.HasData(QStringLiteral("ccode"), 1, q.includeUnposted, {q.account}) != -1)
          return Refuse(QStringLiteral("此科目没有发生!请重输."));
        break;
    }
  } catch (const DbError& e) {
    // The half-filled query is dropped with out. The error icon sets a failed read apart from a
    // plain refusal of the input.
    XmMxzCheck failed = Refuse(e.Text());
    failed.icon = Icon::Error;
    return failed;
  }
  out.ok = true;
  return out;
}

namespace {
using S = XmMxzSaved;
// Each entry ties an item number and its operator to a member. The numbers are what saved
// conditions are read back by, so changing one would load existing items into the wrong member.
// They differ by book: item 3 is the department here, the first month in kAccountFields and the
// project in kThreeColumnFields.
const CondField<S> kByProjectFields[] = {
    {1, "=", &S::itemClass}, {2, "=", &S::project},     {3, "Like", &S::dept},   {4, ">=", &S::month1},
    {5, "<=", &S::month2},   {6, nullptr, &S::include}, {7, "RIGHT", &S::chosen}};
// 项目科目明细账 (its filter rows follow) and the batch print.
const CondField<S> kAccountFields[] = {{1, "=", &S::itemClass},
                                       {2, "like", &S::account},
                                       {3, ">=", &S::month1},
                                       {4, "<=", &S::month2},
                                       {5, nullptr, &S::include}};
const CondField<S> kThreeColumnFields[] = {{1, "=", &S::itemClass}, {2, "like", &S::account},
                                           {3, "=", &S::project},   {4, ">=", &S::month1},
                                           {5, "<=", &S::month2},   {6, nullptr, &S::include}};
const CondField<S> kCategoryFields[] = {{1, "=", &S::itemClass}, {2, "like", &S::account},
                                        {3, "=", &S::category},  {4, ">=", &S::month1},
                                        {5, "<=", &S::month2},   {6, nullptr, &S::include}};

std::span<const CondField<S>> TableOf(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject:
      return kByProjectFields;
    case XmMxzBook::ThreeColumn:
      return kThreeColumnFields;
    case XmMxzBook::Category:
      return kCategoryFields;
    case XmMxzBook::ByAccount:
    case XmMxzBook::Batch:
      break;
  }
  return kAccountFields;
}
}  // namespace

QList<CondItem> XmMxzItems(XmMxzBook book, const XmMxzSaved& s) { return CondItems(TableOf(book), s); }

// The book must be the one the items were saved for, as the numbers mean nothing without its
// table. Items that FromCondItems hands back go to rest, which is how the filter rows survive.
XmMxzSaved XmMxzFromItems(XmMxzBook book, const QList<CondItem>& items) {
  XmMxzSaved s;
  s.rest = FromCondItems(TableOf(book), items, s);
  return s;
}

}  // namespace project
