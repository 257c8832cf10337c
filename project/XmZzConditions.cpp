// The project general ledgers' conditions; see XmZzConditions.h.
#include "project/XmZzConditions.h"

#include "outside/CondFields.h"
#include "outside/LedgerEnv.h"

namespace XmZz {
namespace {

// The code is the text before the first space, so "1001 现金" gives "1001". A bare code comes back
// whole and blank text gives an empty string, which the checks below test for.
QString CodeOf(const QString& text) { return text.trimmed().section(QLatin1Char(' '), 0, 0); }

Check Refuse(const QString& message) { return {false, message}; }

// The saved items of each condition type, by item number.
const CondField<KmZZSaved> kKmZZFields[] = {{1, "=", &KmZZSaved::itemClass},
                                            {2, "like", &KmZZSaved::account, "%"},
                                            {3, ">=", &KmZZSaved::month1},
                                            {4, "<=", &KmZZSaved::month2},
                                            {5, nullptr, &KmZZSaved::include}};
// Item 7 occurs twice, and the words "LEFT" and "RIGHT" are what tell the offered accounts from
// the chosen ones. Both must stay the same for saving and reading, which share this table.
const CondField<XmZZSaved> kXmZZFields[] = {{1, "=", &XmZZSaved::itemClass},
                                            {2, "=", &XmZZSaved::project},
                                            {3, "Like", &XmZZSaved::dept},
                                            {4, ">=", &XmZZSaved::month1},
                                            {5, "<=", &XmZZSaved::month2},
                                            {6, nullptr, &XmZZSaved::include},
                                            // The two sides of the account list follow, numbered on from 7.
                                            {7, "LEFT", &XmZZSaved::offered},
                                            {7, "RIGHT", &XmZZSaved::chosen}};
// The table works on SLZZCond itself, as this condition has no month texts to hold apart.
// projectName has no entry, so it is not saved.
const CondField<SLZZCond> kSLZZFields[] = {{1, "=", &SLZZCond::itemClass},
                                           {2, "like", &SLZZCond::account},
                                           {3, "=", &SLZZCond::project},
                                           {4, nullptr, &SLZZCond::include}};

// Unlike the tables with "%", the account and department are stored here as they stand, so the
// caller supplies them as finished patterns.
const CondField<XmBmZZSaved> kXmBmZZFields[] = {
    {1, "=", &XmBmZZSaved::itemClass}, {2, "like", &XmBmZZSaved::account},
    {3, "like", &XmBmZZSaved::dept},   {4, ">=", &XmBmZZSaved::month1},
    {5, "<=", &XmBmZZSaved::month2},   {6, nullptr, &XmBmZZSaved::include}};
const CondField<FLZZSaved> kFLZZFields[] = {
    {1, "=", &FLZZSaved::itemClass},  {2, "like", &FLZZSaved::account, "%"}, {3, ">=", &FLZZSaved::month1},
    {4, "<=", &FLZZSaved::month2},    {5, ">=", &FLZZSaved::grade1},         {6, "<=", &FLZZSaved::grade2},
    {7, nullptr, &FLZZSaved::include}};

// Blank text and a class name the lookup does not know both give an empty code.
QString ClassCodeOf(LedgerEnv& env, const QString& text) {
  XmClassInfo info;
  if (text.trimmed().isEmpty() || !env.GetXmClassByName(text.trimmed(), info)) return {};
  return info.ClassCode;
}

}  // namespace

// The caller fills itemClass, include and filter beforehand; this sets account and projects. c is
// changed along the way, so its contents count only when the result is ok.
Check CheckKmZZ(LedgerEnv& env, const QString& accountText, KmZZCond& c) {
  c.account = CodeOf(accountText);
  if (c.account.isEmpty()) return Refuse(QStringLiteral("没有可选择的科目!"));
  // HasData answers -1 when there is data; any other value is a refusal.
  if (env.HasData(QStringLiteral("ccode"), 1, c.include, {c.account}) != -1)
    return Refuse(QStringLiteral("没有数据!请重选科目."));
  c.projects.clear();
  if (!XmFilter::IsEmpty(c.filter)) {
    c.projects = XmFilter::Codes(env.Conn(), c.itemClass, c.filter);
    // An empty project list means every project to the ledger, so a filter that matches nothing
    // has to be refused here or it would show everything.
    if (c.projects.isEmpty()) return Refuse(QStringLiteral("没有所选项目!"));
  }
  return {};
}

// Months count from 1 and the texts from 0, so m1 = 3 takes monthTexts[2]. A month outside the
// list saves an empty text, because value() does not fail on a bad index.
QList<CondItem> KmZZItems(const KmZZCond& c, const QStringList& monthTexts) {
  KmZZSaved saved;
  saved.itemClass = c.itemClass;
  saved.account = c.account;
  saved.month1 = monthTexts.value(c.m1 - 1);
  saved.month2 = monthTexts.value(c.m2 - 1);
  saved.include = c.include;
  QList<CondItem> out = CondItems(kKmZZFields, saved);
  // The filter rows follow as items 6 to 10.
  for (size_t i = 0; i < c.filter.size() && i < 5; ++i)
    out << XmFilter::ToItem(6 + static_cast<int>(i), c.filter[i]);
  return out;
}

KmZZSaved KmZZFromItems(const QList<CondItem>& items) {
  KmZZSaved s;
  // FromCondItems fills s from the table and returns the items the table has no field for. The
  // filter rows are picked out of those, in the order they arrive.
  for (const CondItem& it : FromCondItems(kKmZZFields, items, s))
    if (it.ObjectNum >= 6 && it.ObjectNum <= 10) s.filter.push_back(XmFilter::FromItem(it));
  return s;
}

// Project and department are optional, and each is cleared before its text is looked at, so
// nothing is left from an earlier run of the dialog. With checkData false the search for postings
// is skipped.
Check CheckXmZZ(LedgerEnv& env, const QString& classText, const QString& projectText, const QString& deptText,
                XmZZCond& c, bool checkData) {
  if (classText.trimmed().isEmpty()) return Refuse(QStringLiteral("所选项目大类为空,请重输!"));
  // A class code already in c wins over the text; the name is looked up just when the code is
  // missing.
  if (c.itemClass.isEmpty()) c.itemClass = ClassCodeOf(env, classText);
  c.project.clear();
  c.projectName.clear();
  if (!projectText.trimmed().isEmpty()) {
    // The last argument picks the answer: FindBm is asked with 0 for the code and below with 1 for
    // the name. An empty code means the text matched nothing.
    c.project = env.FindXm(c.itemClass, projectText, 0);
    if (c.project.isEmpty()) return Refuse(QStringLiteral("项目输入有误,请重输!"));
    XmInfo info;
    env.GetXmInfo(c.itemClass, c.project, info);
    c.projectName = info.ItemName;
  }
  c.dept.clear();
  c.deptName.clear();
  if (!deptText.trimmed().isEmpty()) {
    c.dept = env.FindBm(deptText, 0);
    if (c.dept.isEmpty()) return Refuse(QStringLiteral("部门输入有误,请重输!"));
    c.deptName = env.FindBm(c.dept, 1);
  }
  if (checkData && (!c.project.isEmpty() || !c.dept.isEmpty())) {
    const bool withDept = !c.dept.isEmpty();
    // The project keeps its place even when empty, so the department is the third key: with class
    // "01" and department "5" alone the keys are "01", "", "5".
    QStringList keys{c.itemClass, c.project};
    if (withDept) keys << c.dept;
    if (env.HasData(withDept ? QStringLiteral("item_dept") : QStringLiteral("item"), 1, c.include, keys) !=
        -1)
      return Refuse(QStringLiteral("没有发生,请重输."));
  }
  return {};
}

// Nothing left on the offered side means all accounts were chosen, which is expressed as an empty
// list, the same as no choice. With "1002 银行" still offered and "1001 现金" chosen, the result is
// "1001".
QStringList AccountRange(const QStringList& offered, const QStringList& chosen) {
  if (offered.isEmpty()) return {};
  QStringList out;
  for (const QString& e : chosen) out << CodeOf(e);
  return out;
}

// The project and department go in as codes without their names, so a reader of the saved
// condition has to look the names up again.
QList<CondItem> XmZZItems(const XmZZCond& c, const QString& month1, const QString& month2,
                          const QStringList& offered, const QStringList& chosen) {
  XmZZSaved saved;
  saved.itemClass = c.itemClass;
  saved.project = c.project;
  saved.dept = c.dept;
  saved.month1 = month1;
  saved.month2 = month2;
  saved.include = c.include;
  saved.offered = offered;
  saved.chosen = chosen;
  return CondItems(kXmZZFields, saved);
}

XmZZSaved XmZZFromItems(const QList<CondItem>& items) {
  XmZZSaved s;
  FromCondItems(kXmZZFields, items, s);
  return s;
}

// The account is written to c last, once the project is found, so a refusal leaves the earlier
// account in place while the project is already cleared. No search for postings is made here.
Check CheckSLZZ(LedgerEnv& env, const QString& classText, const QString& accountText,
                const QString& projectText, SLZZCond& c) {
  if (classText.trimmed().isEmpty()) return Refuse(QStringLiteral("所选项目大类为空,请重输!"));
  if (CodeOf(accountText).isEmpty()) return Refuse(QStringLiteral("所选科目为空,请重输!"));
  c.project.clear();
  c.projectName.clear();
  if (projectText.trimmed().isEmpty()) return Refuse(QStringLiteral("所选项目为空,请重输!"));
  if (c.itemClass.isEmpty()) c.itemClass = ClassCodeOf(env, classText);
  c.project = env.FindXm(c.itemClass, projectText, 0);
  if (c.project.isEmpty()) return Refuse(QStringLiteral("输入有误,请重输!"));
  XmInfo info;
  env.GetXmInfo(c.itemClass, c.project, info);
  c.projectName = info.ItemName;
  c.account = CodeOf(accountText);
  return {};
}

QList<CondItem> SLZZItems(const SLZZCond& c) { return CondItems(kSLZZFields, c); }

// projectName comes back empty, as the items carry just the project's code.
SLZZCond SLZZFromItems(const QList<CondItem>& items) {
  SLZZCond c;
  FromCondItems(kSLZZFields, items, c);
  return c;
}

// s.rest is not written out, so a caller with filter rows appends them itself.
QList<CondItem> XmBmZZItems(const XmBmZZSaved& s) { return CondItems(kXmBmZZFields, s); }

XmBmZZSaved XmBmZZFromItems(const QList<CondItem>& items) {
  XmBmZZSaved s;
  // The items beyond the table are kept untouched and in order, for the caller to turn into filter
  // rows.
  s.rest = FromCondItems(kXmBmZZFields, items, s);
  return s;
}

QList<CondItem> FLZZItems(const FLZZSaved& s) { return CondItems(kFLZZFields, s); }

FLZZSaved FLZZFromItems(const QList<CondItem>& items) {
  FLZZSaved s;
  FromCondItems(kFLZZFields, items, s);
  return s;
}

}  // namespace XmZz
