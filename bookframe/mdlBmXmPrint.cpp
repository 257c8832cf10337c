// Header and tail rows, template names and work tables of the department,
// project and individual ledger prints; see mdlBmXmPrint.h.
#include "bookframe/mdlBmXmPrint.h"

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace mdlBmXmPrint {
namespace {

// These four texts are the book formats as callers pass them. They are matched by exact equality,
// so a text that differs by one character counts as none of them: it keeps both notes and gets no
// name suffix.
const QString kAmount = QStringLiteral("金额式");
const QString kQuantity = QStringLiteral("数量金额式");
const QString kForeign = QStringLiteral("外币金额式");
const QString kQuantityForeign = QStringLiteral("数量外币式");

bool OneOf(const QString& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == QLatin1String(k)) return true;
  return false;
}

// The quantity and currency notes a book format prints.
void Notes(WorkRow& row, const QString& style, QString sl, QString wb) {
  // The combined quantity and currency format matches no branch and keeps both texts, as does an
  // unrecognised style. The parameters are copies, so clearing them leaves the caller's strings
  // alone.
  if (style == kAmount) {
    sl.clear();
    wb.clear();
  } else if (style == kQuantity) {
    wb.clear();
  } else if (style == kForeign) {
    sl.clear();
  }
  // Both columns are added even when their text was cleared, so the set of columns does not depend
  // on the style.
  row.Add(QStringLiteral("SL"), sl);
  row.Add(QStringLiteral("WB"), wb);
}

// A label the window never registered counts as hidden, so it gives an empty text just like a
// label that is switched off.
QString VisibleCaption(const WindowTexts& w, const QString& name) {
  return w.Visible(name) ? w.Caption(name) : QString();
}

QString DeptName(LedgerEnv& env, const QString& code) {
  BmInfo info;
  // The result of the look-up is not examined; the name is whatever the info record holds after
  // the call.
  env.GetBmInfo(code, info);
  return info.DeptName;
}

QString ItemName(LedgerEnv& env, const QString& itemClass, const QString& code) {
  XmInfo info;
  env.GetXmInfo(itemClass, code, info);
  return info.ItemName;
}

}  // namespace

// The individual books and the partner clearing lists laid out like them.
bool IsIndividualKey(const QString& key) {
  // The test is case-sensitive and finds "Gr" anywhere in the key but "Dw" only at its start. A
  // new report key containing "Gr" therefore moves to layout D and gains the Gr column.
  return key.contains(QLatin1String("Gr")) || key.startsWith(QLatin1String("Dw"));
}

// The specific keys are tested before the general ones. "ViewItem" and "ItemZC" get layout C only
// when zbMsg is 1; with any other number they match no individual key either and end in E.
HeadLayout LayoutOf(const QString& key, int zbMsg) {
  if (OneOf(key, {"BmSZ", "XmTJ"})) return HeadLayout::A;
  if (key == QLatin1String("ZYHZ")) return HeadLayout::B;
  if (OneOf(key, {"ViewItem", "ItemZC"}) && zbMsg == 1) return HeadLayout::C;
  if (IsIndividualKey(key)) return HeadLayout::D;
  return HeadLayout::E;
}

QString StyleSuffix(const QString& style) {
  if (style == kAmount) return QStringLiteral("Je");
  if (style == kQuantity) return QStringLiteral("Sl");
  if (style == kForeign) return QStringLiteral("Wb");
  if (style == kQuantityForeign) return QStringLiteral("SlWb");
  return {};
}

// Keys answered by the early returns ignore the style, so "ItemZC" gives "GLXmMxzJe" for every
// format. The grouped keys further down only choose a base, to which the style's suffix is added.
QString TemplateName(const QString& key, const QString& style) {
  if (OneOf(key, {"BmSZ"})) return QStringLiteral("GLBmSz");
  if (OneOf(key, {"XmTJ"})) return QStringLiteral("GLXmTj");
  if (OneOf(key, {"BmDl"})) return QStringLiteral("GLBmDl");
  if (OneOf(key, {"XmDl"})) return QStringLiteral("GLXmDl");
  if (OneOf(key, {"GrDl"})) return QStringLiteral("GLGrDl");
  if (OneOf(key, {"GrZl", "DwZl"})) return QStringLiteral("GLGrZl");
  if (OneOf(key, {"ViewItem", "ItemZC"})) return QStringLiteral("GLXmMxzJe");
  if (OneOf(key, {"GrGd", "DwGd"})) return QStringLiteral("GLGrGd");
  if (OneOf(key, {"GrCkd", "DwCkd"})) return QStringLiteral("GLGrCkd");
  if (OneOf(key, {"GrQcJz", "DwQcJz"})) return QStringLiteral("GLQcJz");
  QString base;
  if (OneOf(key, {"BmKmZZ", "BmBmZZ", "BmSLZZ"}))
    base = QStringLiteral("GLBmZZ");
  else if (OneOf(key, {"BmKmMxz", "BmBmMxz", "BmSLMxz"}))
    base = QStringLiteral("GLBmMxz");
  else if (OneOf(key, {"XmKmZZ", "XmXmZZ", "XmKmYE", "XmSLZZ", "XmBmZZ", "XmFLZZ1", "XmFLZZ2"}))
    base = QStringLiteral("GLXmZZ");
  else if (OneOf(key, {"XmKmMxz", "XmXmMxz", "XmSLMxz", "XmBmMxz", "XmFLMxz", "ZYHZ"}))
    base = QStringLiteral("GLXmMxz");
  else if (OneOf(key, {"GrYebKm", "GrYebBm", "GrYebGr", "GrYebSl"}))
    base = QStringLiteral("GLGrYeb");
  else if (OneOf(key, {"GrMxzKm", "GrMxzBm", "GrMxzGr", "GrMxzSl"}))
    base = QStringLiteral("GLGrMxz");
  // "BmKmZZ" in the quantity format gives "GLBmZZ" + "Sl" = "GLBmZZSl". An unknown key leaves the
  // base empty, so the result is then the bare suffix.
  return base + StyleSuffix(style);
}

QString KmFullName(LedgerEnv& env, const QString& code) {
  const QString c = code.trimmed();
  if (c.isEmpty()) return {};
  const int grades = env.GradeCount();
  int grade = -1;
  // The account's grade is the one whose length equals the whole code's. With grade lengths 4 and
  // 6, "660201" has six characters and stops at index 1.
  for (int g = 0; g < grades; ++g) {
    if (env.GradeLen(g) == c.size()) {
      grade = g;
      break;
    }
  }
  const QString tail = QLatin1Char('(') + c + QLatin1Char(')');
  if (grade < 0) return env.GetKmName(c).trimmed() + tail;
  QStringList names;
  // Each grade length is used as a prefix length counted from the start of the code, so the
  // lengths have to be cumulative: with 4 and 6 the names of "6602" and "660201" are fetched, top
  // grade first.
  for (int j = 0; j <= grade; ++j) names << env.GetKmName(c.left(env.GradeLen(j))).trimmed();
  const QString full = names.join(QLatin1Char('/')) + tail;
  // The width is measured with the code in brackets included. A text of 89 is printed whole, one
  // of 90 is shortened.
  if (LedgerEnv::TextWidth(full) < 90) return full;
  return names.first() + QStringLiteral("/.../") + names.last() + tail;
}

QVariant WorkRow::Value(const QString& column) const {
  // The first column that matches without regard to case wins, so "Km" also finds "KM". A missing
  // column gives an invalid QVariant, which reads as an empty string through toString().
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return values.value(i);
  return {};
}

WorkRow HeaderRow(LedgerEnv& env, const QString& key, const QString& style, const WindowTexts& w,
                  const PrintArgs& args, int zbMsg) {
  WorkRow row;
  const HeadLayout layout = LayoutOf(key, zbMsg);
  // Layouts A, B and C return from inside the switch with their own small set of columns. D and E
  // leave it and share the rest of the method, differing in the heading label and the Gr column.
  switch (layout) {
    case HeadLayout::A:
      row.Add(QStringLiteral("Header"), w.Caption(QStringLiteral("lblHead")));
      row.Add(QStringLiteral("Month"), w.Caption(QStringLiteral("lblDate")));
      return row;
    case HeadLayout::B:
      row.Add(QStringLiteral("Header"), w.Caption(QStringLiteral("lblHead")));
      row.Add(QStringLiteral("Month"), w.Caption(QStringLiteral("lblMonth")));
      row.Add(QStringLiteral("KM"), w.Caption(QStringLiteral("lblKM")));
      // In this layout a hidden label leaves out its column altogether, rather than adding an
      // empty one, so the work table's columns vary with the window.
      if (w.Visible(QStringLiteral("lblBm")))
        row.Add(QStringLiteral("BM"), w.Caption(QStringLiteral("lblBm")));
      if (w.Visible(QStringLiteral("lblXm")))
        row.Add(QStringLiteral("XM"), w.Caption(QStringLiteral("lblXm")));
      return row;
    case HeadLayout::C:
      row.Add(QStringLiteral("Header"), w.Caption(QStringLiteral("lblHead")));
      row.Add(QStringLiteral("Month"), w.Caption(QStringLiteral("lblDate")));
      row.Add(QStringLiteral("DW"), w.Caption(QStringLiteral("lblDW")));
      return row;
    case HeadLayout::D:
    case HeadLayout::E:
      break;
  }
  const bool individual = layout == HeadLayout::D;
  row.Add(QStringLiteral("Header"),
          w.Caption(individual ? QStringLiteral("lblHeader") : QStringLiteral("lblHead")));
  // For "BmSLZZ" and "XmSLZZ" no label is read and the period stays empty, but the Month column is
  // still added.
  QString month;
  if (individual || OneOf(key, {"ViewItem", "ItemZC"}))
    month = w.Caption(QStringLiteral("lblDate"));
  else if (!OneOf(key, {"BmSLZZ", "XmSLZZ"}))
    month = w.Caption(QStringLiteral("lblMonth"));
  row.Add(QStringLiteral("Month"), month);

  const QVariant notSet;
  // This look-up runs before the key is examined, also for the keys that replace the account line
  // further down. A database failure here therefore reaches the caller for those keys too.
  const QString account = QStringLiteral("科目：") + KmFullName(env, args.account);
  const QString deptLine = QStringLiteral("部门：");
  // Defaults for the keys without a branch below, such as "XmKmZZ" or "GrZl": the account line in
  // Km and empty texts elsewhere. A branch assigns only what differs; notSet is an invalid
  // QVariant, distinct from an empty text.
  QVariant bm = QString(), gr = QString(), km = account;
  if (OneOf(key, {"BmKmZZ", "BmKmMxz"})) {
    // The caller's text goes in as it stands, without a prefix or a name look-up, unlike the
    // branches that treat the same argument as a department code.
    bm = args.dept;
  } else if (OneOf(key, {"BmBmZZ", "BmBmMxz"})) {
    km = deptLine + DeptName(env, args.dept);
  } else if (key == QLatin1String("BmDl")) {
    bm = deptLine + DeptName(env, args.dept);
  } else if (OneOf(key, {"BmSLZZ", "BmSLMxz"})) {
    bm = args.dept.isEmpty() ? notSet : QVariant(deptLine + DeptName(env, args.dept));
  } else if (OneOf(key, {"XmXmZZ", "XmXmMxz"})) {
    bm = args.dept.isEmpty() ? notSet : QVariant(deptLine + DeptName(env, args.dept));
    km = QStringLiteral("项目：") + ItemName(env, args.itemClass, args.item);
  } else if (key == QLatin1String("XmKmYE")) {
    bm = notSet;
    // Here the department takes the place of the account in the Km column, and the Bm column is
    // left unset.
    km = args.dept.isEmpty() ? QString() : deptLine + DeptName(env, args.dept);
  } else if (OneOf(key, {"XmSLZZ", "XmSLMxz"})) {
    bm = QStringLiteral("项目：") + ItemName(env, args.itemClass, args.item);
  } else if (OneOf(key, {"XmFLZZ2", "XmFLMxz"})) {
    // For these keys the dept argument carries the category text, so it must not be looked up as a
    // department code.
    bm = QStringLiteral("分类：") + args.dept;
  } else if (OneOf(key, {"GrYebBm", "GrMxzBm"})) {
    bm = notSet;
    gr = args.dept.isEmpty() ? QString() : deptLine + args.dept;
  } else if (OneOf(key, {"GrYebSl", "GrMxzSl"})) {
    // In the individual books dept already holds text to print. It gets its prefix but does not
    // pass through DeptName.
    bm = deptLine + args.dept;
    gr = QStringLiteral("个人：") + args.person;
  } else if (OneOf(key, {"GrGd", "GrCkd", "GrQcJz"})) {
    // The clearing list, its balance check and the dunning letter of one person.
    bm = deptLine + args.dept;
    gr = QStringLiteral("个人：") + args.person;
  } else if (key == QLatin1String("GrDl")) {
    bm = deptLine + args.dept;
    gr = QStringLiteral("个人：") + args.person;
    km = QStringLiteral("上级科目：") + KmFullName(env, args.account);
  } else if (OneOf(key, {"DwGd", "DwCkd", "DwQcJz", "DwZl"})) {
    // The partner clearing list, its balance check and the letter: the
    // partner's line as the window words it ("客户：001  宏远商贸"); the
    // aging its object list ("客户分类：全部").
    bm = notSet;
    gr = args.person;
  } else if (OneOf(key, {"GrYebGr", "GrMxzGr"})) {
    bm = notSet;
    gr = deptLine + args.dept;
    km = QStringLiteral("个人：") + args.person;
  }
  row.Add(QStringLiteral("Bm"), bm);
  // The column exists only in layout D, so a template for the other layouts cannot refer to it.
  if (individual) row.Add(QStringLiteral("Gr"), gr);
  row.Add(QStringLiteral("Km"), km);
  // These two windows print empty notes whatever their labels show; the SL and WB columns are
  // still created.
  if (OneOf(w.windowName, {"frmGrGrYe", "frmGrGrmx"}))
    Notes(row, style, {}, {});
  else
    Notes(row, style, VisibleCaption(w, QStringLiteral("lblsl")), VisibleCaption(w, QStringLiteral("lblwb")));
  row.Add(QStringLiteral("BB"), QStringLiteral("本币名称：") + env.Options().CurName());
  // A dunning letter carries its letter text under the heading.
  if (OneOf(key, {"GrCkd", "DwCkd"}))
    row.Add(QStringLiteral("HZ"), QStringLiteral("函证信息：") + args.letter);
  return row;
}

WorkRow TailRow(LedgerEnv& env, const QDate& today, bool full) {
  // Language 1 selects the unit's name, every other value its English name. AddPrePrintedBlanks
  // makes the same choice for its a1 and has to stay in step with this line.
  const QString unit = env.Language() == 1 ? env.Options().UnitName() : env.Options().UnitEnName();
  const QString user = env.User().UserName;
  WorkRow row;
  row.Add(QStringLiteral("HSDW"), QStringLiteral("单位：") + unit);
  row.Add(QStringLiteral("ZB"), QStringLiteral("制表：") + user);
  row.Add(QStringLiteral("Prn"), QStringLiteral("打印日期：") + today.toString(QStringLiteral("yyyy.MM.dd")));
  if (full) {
    row.Add(QStringLiteral("HSDW1"), unit);
    row.Add(QStringLiteral("ZB1"), user);
  }
  return row;
}

WorkRow BatchHeaderRow(LedgerEnv& env, const WindowTexts& w, const QString& account, const QString& code,
                       const QString& itemClass, const QString& style, bool prePrintedYear,
                       const QString& person) {
  const bool project = !itemClass.isEmpty();
  WorkRow row;
  row.Add(QStringLiteral("Header"), !person.isEmpty() ? QStringLiteral("个人明细账")
                                    : project         ? QStringLiteral("项目明细账")
                                                      : QStringLiteral("部门明细账"));
  row.Add(QStringLiteral("Month"),
          prePrintedYear ? QString::number(env.LoginDate().Year) : w.Caption(QStringLiteral("lblMonth")));
  // The person is tested before the project, as in the heading above. When a person is given, code
  // is read as a department even if itemClass is filled.
  if (!person.isEmpty()) {
    row.Add(QStringLiteral("Bm"), QStringLiteral("部门：") + DeptName(env, code));
    GrInfo info;
    // When the person is not found, the text passed in is printed in place of the name. The
    // leading blank is part of the stored value; AddPrePrintedBlanks trims it.
    row.Add(QStringLiteral("Gr"),
            QStringLiteral(" 个人：") + (env.GetGrInfo(person, info) ? info.PersonName : person));
  } else if (project)
    row.Add(QStringLiteral("Xm"), QStringLiteral("项目：") + ItemName(env, itemClass, code));
  else
    row.Add(QStringLiteral("Bm"), QStringLiteral("部门：") + DeptName(env, code));
  row.Add(QStringLiteral("Km"), QStringLiteral("科目：") + KmFullName(env, account));
  Notes(row, style, VisibleCaption(w, QStringLiteral("lblsl")), VisibleCaption(w, QStringLiteral("lblwb")));
  row.Add(QStringLiteral("BB"), QStringLiteral("本币名称：") + env.Options().CurName());
  row.Add(QStringLiteral("cSign"), QStringLiteral("[正式账簿]"));
  return row;
}

// Both rows must already be filled, because the blanks are built from their values, and the work
// tables must be made afterwards, since their columns are taken from the rows as they then stand.
void AddPrePrintedBlanks(LedgerEnv& env, const WindowTexts& w, const QString& account, WorkRow& head,
                         WorkRow& tail, const QDate& today) {
  const QString code = account.trimmed();
  // With a first grade of 4 characters "660201" is cut to "6602". Without any grades the whole
  // code is used.
  const QString first = code.left(env.GradeCount() > 0 ? env.GradeLen(0) : code.size());
  QStringList keyed{head.Value(QStringLiteral("Km")).toString()};
  // Only one or two of these columns exist in a given row. Missing or blank ones are skipped, so
  // no stray separator appears after the account.
  for (const char* key : {"Bm", "Xm", "Gr"})
    if (const QString t = head.Value(QString::fromLatin1(key)).toString().trimmed(); !t.isEmpty()) keyed << t;
  head.Add(QStringLiteral("a1"), first.isEmpty() ? QString() : env.GetKmName(first).trimmed());
  head.Add(QStringLiteral("a2"), keyed.join(QStringLiteral("  ")));
  head.Add(QStringLiteral("a3"), QString::number(env.LoginDate().Year));
  // Currency and quantity are taken from the finished row, where Notes has already cleared what
  // the style does not print; in the amount format both blanks stay empty.
  head.Add(QStringLiteral("a4"), head.Value(QStringLiteral("WB")));
  head.Add(QStringLiteral("a5"), head.Value(QStringLiteral("SL")));
  head.Add(QStringLiteral("a6"), w.Caption(QStringLiteral("lblMonth")));
  tail.Add(QStringLiteral("a1"), env.Language() == 1 ? env.Options().UnitName() : env.Options().UnitEnName());
  tail.Add(QStringLiteral("a2"), env.User().UserName);
  tail.Add(QStringLiteral("a3"), today.toString(QStringLiteral("yyyy.MM.dd")));
}

WorkTables::WorkTables(LedgerEnv& env, const QString& key, const WorkRow& head, const WorkRow& tail)
    : env_(env) {
  try {
    // The name is stored in the member before the table is made, so the handler below can drop it
    // even if creating or filling it fails halfway.
    head_ = env.NewTempTable(key + QStringLiteral("Head"));
    Make(head_, head);
    tail_ = env.NewTempTable(key + QStringLiteral("Tail"));
    Make(tail_, tail);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the cleanup has to happen here. A name
    // not yet assigned is empty and is skipped, and the first exception is passed on.
    Drop(tail_);
    Drop(head_);
    throw;
  }
}

WorkTables::~WorkTables() {
  // The tables live exactly as long as this object, so it has to stay in scope until the print or
  // preview that reads them has returned.
  Drop(tail_);
  Drop(head_);
}

void WorkTables::Make(const QString& name, const WorkRow& row) {
  // Text columns: the work database would take a declared "String" for a
  // number and drop the leading zeros of a code.
  QStringList cols, marks;
  // Identifiers cannot be bound as parameters, so each is checked before it joins the statement. A
  // row with Header and Month gives "Header TEXT,Month TEXT" and the marks "?,?". A column added
  // twice to a row would make the CREATE fail.
  for (const QString& c : row.columns) {
    cols << DbConnection::CheckIdentifier(c) + QStringLiteral(" TEXT");
    marks << QStringLiteral("?");
  }
  DbConnection& db = env_.WorkDb();
  db.Execute(QStringLiteral("CREATE TABLE ") + DbConnection::CheckIdentifier(name) + QStringLiteral(" (") +
             cols.join(QLatin1Char(',')) + QLatin1Char(')'));
  // The INSERT names no columns, so values go in by position; WorkRow::Add keeps both lists in the
  // same order. The table name has already passed the identifier check in the CREATE above.
  db.Execute(QStringLiteral("INSERT INTO ") + name + QStringLiteral(" VALUES (") +
                 marks.join(QLatin1Char(',')) + QLatin1Char(')'),
             row.values);
}

void WorkTables::Drop(const QString& name) {
  if (name.isEmpty()) return;
  // Standard exceptions are logged and not passed on: one leaving the destructor would end the
  // program, and one leaving the constructor's handler would replace the original error.
  try {
    // IF EXISTS covers a name that was reserved but whose table was never created.
    env_.WorkDb().Execute(QStringLiteral("DROP TABLE IF EXISTS ") + DbConnection::CheckIdentifier(name));
  } catch (const std::exception& e) {
    Log::Failure(glBookframe, e);
  }
}

}  // namespace mdlBmXmPrint
