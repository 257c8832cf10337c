// Look-ups in the archives of the account set: accounts, departments, staff,
// customers, suppliers, projects, user-defined items and function names.
// Values are bound; the only table name made from data (a project class) is
// checked as an identifier first.
#include "outside/CodeScheme.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"

namespace {

// A column of the current row, or a null value when the query has no such
// column (the look-ups read "SELECT *", so a missing column is no failure).
QVariant Col(const DbRecordset& rs, const char* name) {
  // FieldIndex gives a negative index for a missing column, which must be caught before Fields is
  // asked for it.
  const int i = rs.FieldIndex(QLatin1String(name));
  return i < 0 ? QVariant() : rs.Fields(i);
}
QString Text(const DbRecordset& rs, const char* name) { return Col(rs, name).toString().trimmed(); }
// A missing or null column reads as false, and a non-zero number, -1 included, as true.
bool Flag(const DbRecordset& rs, const char* name) { return Col(rs, name).toInt() != 0; }

// Item table of a project class: the inventory class "ch" keeps its items in
// table inventory, every other class in fitemss<class>.
struct ItemTable {
  // These names are put into statements as text and cannot be bound, so they should come from
  // ItemTableOf.
  QString table;
  QString codeCol;
  QString nameCol;
};
// "CH" and "ch" both give inventory; class "01" gives fitemss01 with the citemcode and citemname
// columns.
ItemTable ItemTableOf(const QString& itemClass) {
  const QString cls = itemClass.trimmed();
  if (cls.compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0) {
    return {QStringLiteral("inventory"), QStringLiteral("cInvCode"), QStringLiteral("cInvName")};
  }
  // The class is data, so it must pass the check before it becomes part of a table name; a class
  // that is no identifier raises.
  return {QStringLiteral("fitemss") + DbConnection::CheckIdentifier(cls), QStringLiteral("citemcode"),
          QStringLiteral("citemname")};
}

}  // namespace

// Shared by the Find methods: takes a code or a name and gives the name for mode 1, the code for
// any other mode. Blank text, a missing table and no match all give an empty string, so callers
// cannot tell them apart.
QString LedgerEnv::lookupCodeOrName(const QString& table, const QString& codeCol, const QString& nameCol,
                                    const QString& text, int mode) {
  const QString t = text.trimmed();
  if (t.isEmpty() || !Conn().TableExists(table)) return {};
  // The aliases c and n let the result be read the same way whatever the archive calls its
  // columns.
  const QString select =
      QStringLiteral("SELECT %1 AS c, %2 AS n FROM %3 WHERE ")
          .arg(DbConnection::CheckIdentifier(codeCol), DbConnection::CheckIdentifier(nameCol),
               DbConnection::CheckIdentifier(table));
  // A code wins over a name: a name may equal another entry's code.
  auto rs = Conn().OpenRecordset(select + codeCol + QStringLiteral(" = ?"), dbOpenSnapshot, {t});
  // The column names are appended as they are, which relies on both having passed CheckIdentifier
  // when select was built. The name is tried only after the code has found no row.
  if (rs->Eof()) rs = Conn().OpenRecordset(select + nameCol + QStringLiteral(" = ?"), dbOpenSnapshot, {t});
  if (rs->Eof()) return {};
  return (mode == 1 ? rs->Text(QStringLiteral("n")) : rs->Text(QStringLiteral("c"))).trimmed();
}

// The message flag is ignored: a miss shows only as the empty result, and telling the user is left
// to the caller.
QString LedgerEnv::FindKm(const QString& text, int mode, bool /*showMessage*/) {
  return lookupCodeOrName(QStringLiteral("code"), QStringLiteral("ccode"), QStringLiteral("ccode_name"), text,
                          mode);
}

QString LedgerEnv::FindBm(const QString& text, int mode) {
  return lookupCodeOrName(QStringLiteral("Department"), QStringLiteral("cDepCode"),
                          QStringLiteral("cDepName"), text, mode);
}

QString LedgerEnv::FindGr(const QString& text, int mode) {
  return lookupCodeOrName(QStringLiteral("Person"), QStringLiteral("cPersonCode"),
                          QStringLiteral("cPersonName"), text, mode);
}

QString LedgerEnv::FindCus(const QString& text, int mode) {
  return lookupCodeOrName(QStringLiteral("Customer"), QStringLiteral("cCusCode"), QStringLiteral("cCusName"),
                          text, mode);
}

QString LedgerEnv::FindVen(const QString& text, int mode) {
  return lookupCodeOrName(QStringLiteral("Vendor"), QStringLiteral("cVenCode"), QStringLiteral("cVenName"),
                          text, mode);
}

// The table is worked out first, so a class that is no identifier raises even when the text is
// blank.
QString LedgerEnv::FindXm(const QString& itemClass, const QString& text, int mode) {
  const ItemTable it = ItemTableOf(itemClass);
  return lookupCodeOrName(it.table, it.codeCol, it.nameCol, text, mode);
}

// Looks among the categories of a class, not its items: class "01" is searched in fitemss01class.
// If that table does not exist the result is empty.
QString LedgerEnv::FindXmFl(const QString& itemClass, const QString& text, int mode) {
  const QString table = QStringLiteral("fitemss") + DbConnection::CheckIdentifier(itemClass.trimmed()) +
                        QStringLiteral("class");
  return lookupCodeOrName(table, QStringLiteral("cItemCcode"), QStringLiteral("cItemCname"), text, mode);
}

// The full account record, on which GetKmAttr, GetKmName and the narrowed overload rest. The
// record is reset first, so on false it holds defaults only.
bool LedgerEnv::GetKmInfo(const QString& code, KmInfo& rec) {
  rec = KmInfo{};
  if (code.trimmed().isEmpty()) return false;
  // Reads all columns so that a chart lacking some of them still loads: Text, Flag and Col turn a
  // missing column into an empty, false or zero value.
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT * FROM code WHERE ccode = ?"), dbOpenSnapshot,
                                 {code.trimmed()});
  if (rs->Eof()) return false;
  rec.Code = Text(*rs, "ccode");
  rec.Name = Text(*rs, "ccode_name");
  rec.NameEngl = Text(*rs, "ccode_engl");
  rec.Grade = Col(*rs, "igrade").toInt();
  rec.IsLeaf = Flag(*rs, "bend");
  rec.IsDebit = Flag(*rs, "bproperty");
  rec.Class = Text(*rs, "cclass");
  rec.IsDept = Flag(*rs, "bdept");
  rec.IsPerson = Flag(*rs, "bperson");
  rec.IsCus = Flag(*rs, "bcus");
  rec.IsSup = Flag(*rs, "bsup");
  // Kept whatever bitem says, while ItemClass is filled only for project accounts; test ItemClass
  // to learn whether the account has projects.
  rec.CassItem = Text(*rs, "cass_item");
  // A project account names its project class in cass_item.
  rec.ItemClass = Flag(*rs, "bitem") ? rec.CassItem : QString();
  rec.IsCash = Flag(*rs, "bcash");
  rec.IsBank = Flag(*rs, "bbank");
  rec.IsBankBook = Flag(*rs, "be");
  rec.CurrencyName = Text(*rs, "cexch_name");
  rec.Measure = Text(*rs, "cmeasure");
  rec.BookType = Text(*rs, "cbook_type");
  const QVariant endDate = Col(*rs, "dEnd");
  // Any non-blank end date counts as sealed; the date is not compared with today or the login
  // date.
  rec.IsSealed = !endDate.isNull() && !endDate.toString().trimmed().isEmpty();
  rec.HasAss = rec.IsDept || rec.IsPerson || rec.IsCus || rec.IsSup || Flag(*rs, "bitem");
  // True only when projects are the account's sole auxiliary; an account with departments and
  // projects has HasAss set but not this.
  rec.IsItemOnly = Flag(*rs, "bitem") && !rec.IsDept && !rec.IsPerson && !rec.IsCus && !rec.IsSup;
  // The columns count from 1 and the array from 0, so bDefine1 goes to UseDefine[0] and bDefine10
  // to UseDefine[9].
  for (int i = 0; i < 10; ++i) {
    rec.UseDefine[i] = Flag(*rs, QStringLiteral("bDefine%1").arg(i + 1).toLatin1().constData());
  }
  return true;
}

// One property by number. An unknown account gives an empty text, 0 or false of the property's own
// type, while an unknown number gives an invalid QVariant. Each call reads the account again, so
// code that needs several properties does better with GetKmInfo.
QVariant LedgerEnv::GetKmAttr(const QString& code, int attr) {
  KmInfo k;
  const bool found = GetKmInfo(code, k);
  switch (attr) {
    case 0:
      return found ? QVariant(k.Class) : QVariant(QString());
    case 3:
      return found ? QVariant(k.Name) : QVariant(QString());
    case 6:
      return found ? k.Grade : 0;
    case 7:
      return found && k.IsDebit;
    case 8:
      return found ? QVariant(k.BookType) : QVariant(QString());
    case 10:
      return found ? QVariant(k.CurrencyName) : QVariant(QString());
    case 12:
      return found ? QVariant(k.Measure) : QVariant(QString());
    case 18:
    // Both numbers give the project class, which is empty for an account without projects;
    // GetBmXmYe relies on 19 to narrow an item code to its class.
    case 19:
      return found ? QVariant(k.ItemClass) : QVariant(QString());
    case 29:
      return found && k.IsLeaf;
    case 32:
      return found && (k.IsCash || k.IsBank);
    case 34:
      return found && k.IsBank;
    default:
      return {};
  }
}

// Styles 4 and 5 build a path of names; any other style gives the account's own name. An unknown
// account gives an empty string.
QString LedgerEnv::GetKmName(const QString& code, int style, bool /*flag*/) {
  KmInfo k;
  if (!GetKmInfo(code, k)) return {};
  if (style != 4 && style != 5) return k.Name;
  // Full name: the names of the account's grades from the top, by "/".
  QStringList names;
  const int grades = GradeCount();
  // GradeLen is used as a length from the start of the code. With lengths 4, 6 and 8, account
  // 10020101 reads 1002 and 100201, then stops at 8, its own length.
  for (int g = 0; g < grades; ++g) {
    const int len = GradeLen(g);
    if (len <= 0 || len >= k.Code.size()) break;
    KmInfo upper;
    // An upper account missing from the chart is left out of the path and does not end it.
    if (GetKmInfo(k.Code.left(len), upper)) names << upper.Name;
  }
  // The loop stops short of the account itself, so its name is added here, also for a top account,
  // whose path is just this name.
  names << k.Name;
  // Short full name: the top grade and the account itself.
  if (style == 5 && names.size() > 2) names = QStringList{names.first(), names.last()};
  return names.join(QLatin1Char('/'));
}

bool LedgerEnv::GetBmInfo(const QString& code, BmInfo& rec) {
  rec = BmInfo{};
  // The table is tested first, so an account set without departments gives false and no failed
  // query.
  if (code.trimmed().isEmpty() || !Conn().TableExists(QStringLiteral("Department"))) return false;
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT * FROM Department WHERE cDepCode = ?"),
                                 dbOpenSnapshot, {code.trimmed()});
  if (rs->Eof()) return false;
  rec.DeptCode = Text(*rs, "cDepCode");
  rec.DeptName = Text(*rs, "cDepName");
  rec.IsEnd = Flag(*rs, "bDepEnd");
  rec.Grade = Col(*rs, "iDepGrade").toInt();
  return true;
}

bool LedgerEnv::GetGrInfo(const QString& code, GrInfo& rec) {
  rec = GrInfo{};
  if (code.trimmed().isEmpty() || !Conn().TableExists(QStringLiteral("Person"))) return false;
  // The left join keeps a person whose department has no row: DeptCode is still filled and only
  // DeptName stays empty.
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT p.cPersonCode, p.cPersonName, p.cDepCode, d.cDepName FROM Person p "
                     "LEFT JOIN Department d ON d.cDepCode = p.cDepCode WHERE p.cPersonCode = ?"),
      dbOpenSnapshot, {code.trimmed()});
  if (rs->Eof()) return false;
  rec.PersonCode = Text(*rs, "cPersonCode");
  rec.PersonName = Text(*rs, "cPersonName");
  rec.DeptCode = Text(*rs, "cDepCode");
  rec.DeptName = Text(*rs, "cDepName");
  return true;
}

bool LedgerEnv::GetCusInfo(const QString& code, CusInfo& rec) {
  rec = CusInfo{};
  if (code.trimmed().isEmpty() || !Conn().TableExists(QStringLiteral("Customer"))) return false;
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT * FROM Customer WHERE cCusCode = ?"), dbOpenSnapshot,
                                 {code.trimmed()});
  if (rs->Eof()) return false;
  rec.CusCode = Text(*rs, "cCusCode");
  rec.CusName = Text(*rs, "cCusName");
  rec.CusText = Text(*rs, "cCusAbbName");
  return true;
}

bool LedgerEnv::GetVenInfo(const QString& code, VenInfo& rec) {
  rec = VenInfo{};
  if (code.trimmed().isEmpty() || !Conn().TableExists(QStringLiteral("Vendor"))) return false;
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT * FROM Vendor WHERE cVenCode = ?"), dbOpenSnapshot,
                                 {code.trimmed()});
  if (rs->Eof()) return false;
  rec.VenCode = Text(*rs, "cVenCode");
  rec.VenName = Text(*rs, "cVenName");
  rec.VenText = Text(*rs, "cVenAbbName");
  return true;
}

// False means the item was not found or the code is blank; a class that is no identifier or has no
// item table raises DbError, so callers must be ready for both.
bool LedgerEnv::GetXmInfo(const QString& itemClass, const QString& code, XmInfo& rec) {
  rec = XmInfo{};
  const ItemTable it = ItemTableOf(itemClass);  // throws for a class that is no identifier
  if (!Conn().TableExists(it.table)) {
    throw DbError(-1, QStringLiteral("项目大类%1没有项目档案").arg(itemClass.trimmed()));
  }
  // Comes after the table test, so a class without an item table raises even for a blank code.
  if (code.trimmed().isEmpty()) return false;
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(it.table, it.codeCol),
                                 dbOpenSnapshot, {code.trimmed()});
  if (rs->Eof()) return false;
  // Read by the names from ItemTableOf, since inventory and the fitemss tables call these columns
  // differently.
  rec.ItemCode = rs->Text(it.codeCol).trimmed();
  rec.ItemName = rs->Text(it.nameCol).trimmed();
  // A table without this column gives an empty category code, and the category look-up below is
  // skipped.
  rec.CatCode = Text(*rs, "citemccode");
  rec.Settled = Flag(*rs, "bclose");
  if (!rec.CatCode.isEmpty()) {
    const QString catTable = it.table + QStringLiteral("class");
    // The category only adds to the record: without its table or row the name and level keep their
    // defaults and the item still counts as found.
    if (Conn().TableExists(catTable)) {
      auto cat = Conn().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE cItemCcode = ?").arg(catTable),
                                      dbOpenSnapshot, {rec.CatCode});
      if (!cat->Eof()) {
        rec.CatName = Text(*cat, "cItemCname");
        rec.CatLevel = Col(*cat, "iItemCgrade").toInt();
      }
    }
  }
  return true;
}

// A blank code returns before the class is checked; with a code given, a class that is no
// identifier raises. A missing table gives an empty name.
QString LedgerEnv::GetXmFlName(const QString& itemClass, const QString& code) {
  if (code.trimmed().isEmpty()) return {};
  const QString table = QStringLiteral("fitemss") + DbConnection::CheckIdentifier(itemClass.trimmed()) +
                        QStringLiteral("class");
  if (!Conn().TableExists(table)) return {};
  return Conn()
      .Scalar(QStringLiteral("SELECT cItemCname FROM %1 WHERE cItemCcode = ?").arg(table), {code.trimmed()})
      .toString()
      .trimmed();
}

bool LedgerEnv::GetZdyInfo(const QString& field, ZdyInfo& rec) {
  rec = ZdyInfo{};
  // "define3", "cDefine3" and "cdefine3" all name item 3.
  QString f = field.trimmed().toLower();
  // One leading "c" is dropped, so both spellings go on as "define3".
  if (f.startsWith(QLatin1String("c"))) f.remove(0, 1);
  if (!f.startsWith(QLatin1String("define"))) return false;
  bool ok = false;
  // Skips the six letters of "define". "define" alone and "define3x" fail the conversion, and
  // "define11" fails the range test below.
  const int n = f.mid(6).toInt(&ok);
  if (!ok || n < 1 || n > 10 || !Conn().TableExists(QStringLiteral("UserDef"))) return false;
  // The key is rebuilt from the number, so "define03" also finds cdefine3; LOWER makes the letter
  // case of the stored item irrelevant.
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT * FROM UserDef WHERE LOWER(cItem) = ?"),
                                 dbOpenSnapshot, {QStringLiteral("cdefine%1").arg(n)});
  if (rs->Eof()) return false;
  rec.Caption = Text(*rs, "cItemName");
  rec.DataType = Text(*rs, "cType");
  rec.Id = Text(*rs, "cID");
  rec.Length = Col(*rs, "iLength").toInt();
  return true;
}

// Asks the connection of SysConn(), not that of the account set; an unknown function gives an
// empty string.
QString LedgerEnv::GetFuncName(const QString& functionId) {
  const auto f = SysDb::FindFunction(SysConn(), functionId.trimmed());
  return f ? f->name : QString();
}

// Gives "code name" entries in code order for the accounts that fit a kind. The item class narrows
// only the kinds that go through the items helper (18 and 20 to 22); the others ignore it.
QStringList LedgerEnv::KmComboItems(int kind, const QString& itemClass, bool endOnly) {
  QString where = QStringLiteral("1 = 1");
  QVariantList params;
  // The project kinds keep the accounts of one class when it is given.
  const auto items = [&](const char* flags) {
    where = QLatin1String(flags);
    if (!itemClass.trimmed().isEmpty()) {
      where += QStringLiteral(" AND cass_item = ?");
      // Added together with its placeholder above, so the number of bound values always matches
      // the statement.
      params << itemClass.trimmed();
    }
  };
  // A kind without a case keeps the condition "1 = 1" and so lists all accounts.
  switch (kind) {
    case 11:
    case 17:
      where = QStringLiteral("bdept = 1");
      break;
    case 14:
      where = QStringLiteral("bperson = 1");
      break;
    case 15:
      where = QStringLiteral("bcus = 1");
      break;
    case 16:
      where = QStringLiteral("bsup = 1");
      break;
    case 18:
      items("bitem = 1");
      break;
    case 20:
      // Replaces the whole condition and then may append the class, so both flags have to be in
      // the one text passed.
      items("bcus = 1 AND bitem = 1");
      break;
    case 21:
      items("bsup = 1 AND bitem = 1");
      break;
    case 22:
      items("bdept = 1 AND bitem = 1");
      break;
    case 23:
      where = QStringLiteral("bcus = 1 AND bdept = 1");
      break;
    case 24:
      where = QStringLiteral("bsup = 1 AND bdept = 1");
      break;
    case 33:
      where = QStringLiteral("bcash = 1");
      break;
    case 34:
      where = QStringLiteral("bbank = 1");
      break;
    default:
      break;
  }
  // Can simply be appended, because the condition is never empty: it starts as "1 = 1".
  if (endOnly) where += QStringLiteral(" AND bend = 1");
  QStringList out;
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT ccode, ccode_name FROM code WHERE %1 ORDER BY ccode").arg(where),
      dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    out << rs->Text(QStringLiteral("ccode")).trimmed() + QLatin1Char(' ') +
               rs->Text(QStringLiteral("ccode_name")).trimmed();
  }
  return out;
}

int LedgerEnv::GradeCount() { return CodeScheme::Parse(options_.CodeScheme()).GradeCount(); }

// Grades count from 0 here and from 1 in CodeScheme, hence g + 1. GetKmName relies on the result
// being the length of the code down to that grade.
int LedgerEnv::GradeLen(int g) { return CodeScheme::Parse(options_.CodeScheme()).CodeLength(g + 1); }

// Reads a project class and works out where its items and categories are stored, so callers can
// build their statements from the record.
bool LedgerEnv::GetXmClass(const QString& classCode, XmClassInfo& rec) {
  rec = XmClassInfo{};
  const QString cls = classCode.trimmed();
  if (cls.isEmpty()) return false;
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT * FROM fitem WHERE citem_class = ?"), dbOpenSnapshot,
                                 {cls});
  if (rs->Eof()) return false;
  rec.ClassCode = Text(*rs, "citem_class");
  rec.ClassName = Text(*rs, "citem_text");
  rec.CodeRule = Text(*rs, "ccoderule");
  // The number of levels is not stored but counted from the class's own code rule, not from the
  // account code scheme.
  rec.Levels = CodeScheme::Parse(rec.CodeRule).GradeCount();
  rec.Closed = Flag(*rs, "bclose");
  // The names go verbatim into statements: a class that is no identifier
  // raises here, before any statement is made of it.
  const ItemTable it = ItemTableOf(rec.ClassCode);
  rec.ItemTable = it.table;
  rec.ItemCodeField = it.codeCol;
  rec.ItemNameField = it.nameCol;
  // The inventory class gets no category table: its three category fields stay empty, so test
  // CatTable before using them.
  if (it.table != QLatin1String("inventory")) {
    rec.CatTable = it.table + QStringLiteral("class");
    rec.CatCodeField = QStringLiteral("cItemCcode");
    rec.CatNameField = QStringLiteral("cItemCname");
  }
  return true;
}

// Takes a class name or a "code name" entry and ends in GetXmClass, so the record is filled the
// same way for both.
bool LedgerEnv::GetXmClassByName(const QString& name, XmClassInfo& rec) {
  rec = XmClassInfo{};
  QString t = name.trimmed();
  if (t.isEmpty()) return false;
  // A list entry "code name": the code decides.
  const int blank = t.indexOf(QLatin1Char(' '));
  // "01 Projects" is tried as class 01. If there is no such class the whole text is looked up as a
  // name below, so names that contain a blank still work.
  if (blank > 0 && GetXmClass(t.left(blank), rec)) return true;
  const QString code =
      Conn().Scalar(QStringLiteral("SELECT citem_class FROM fitem WHERE citem_text = ?"), {t}).toString();
  return !code.isEmpty() && GetXmClass(code, rec);
}

// Holds the names only, ordered by code; GetXmClassByName turns a chosen entry back into its
// class.
QStringList LedgerEnv::XmClassComboItems() {
  QStringList out;
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT citem_text FROM fitem ORDER BY citem_class"),
                                 dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString().trimmed();
  return out;
}

// Rows of code and name in code order; the second argument is ignored. A class without an item
// table gives an empty list here, where GetXmInfo raises, but one that is no identifier raises in
// both.
QList<QStringList> LedgerEnv::XmListRows(const QString& itemClass, int) {
  const ItemTable it = ItemTableOf(itemClass);
  QList<QStringList> out;
  if (!Conn().TableExists(it.table)) return out;
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(it.codeCol, it.nameCol, it.table),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    out.append({rs->Fields(0).toString().trimmed(), rs->Fields(1).toString().trimmed()});
  return out;
}

// The same two-column rows as XmListRows, for departments of every grade; the argument is ignored,
// and a missing table gives an empty list.
QList<QStringList> LedgerEnv::BmListRows(int) {
  QList<QStringList> out;
  if (!Conn().TableExists(QStringLiteral("Department"))) return out;
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT cDepCode, cDepName FROM Department ORDER BY cDepCode"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    out.append({rs->Fields(0).toString().trimmed(), rs->Fields(1).toString().trimmed()});
  return out;
}
