// Adding and changing archive records: a window's row becomes the record
// ArchiveWriter checks and stores; changes of a record in use are limited to
// what leaves stored figures intact.
#include <QRegularExpression>

#include "opening/QcDirection.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "shell/ArchiveEditor.h"
#include "shell/ArchiveEditorKinds.h"

namespace ArchiveEditor {

using detail::Bracket;
using detail::Describe;

namespace {

// What keeps an account's normal direction from changing, as the use text.
QString DirectionUse(DbConnection& conn, const QString& code) {
  // The answer covers the account and the accounts below it. Update appends the text right after
  // the bracketed code in its refusal, so an empty string means the direction may change.
  switch (Qc::UseOfSubtree(conn, code)) {
    case Qc::AccountUse::Vouchers:
      return QStringLiteral("已被凭证使用");
    case Qc::AccountUse::Balances:
      return QStringLiteral("已有余额");
    case Qc::AccountUse::None:
      break;
  }
  return {};
}

// A key the row does not hold reads as an empty string, so a missing field and a blank one look
// the same to the functions below. Update therefore fills in missing keys before it builds a
// record.
QString Value(const Row& r, const char* key) { return r.values.value(QString::fromLatin1(key)).trimmed(); }
// Only the text "1" counts as set; blank, "0" and "true" all read as not set.
bool Flag(const Row& r, const char* key) { return Value(r, key) == QLatin1String("1"); }

// Splits at half- or full-width commas and semicolons and at white space, dropping empty parts and
// repeats while keeping the first order: "1001，1002; 1001" gives 1001, 1002. The repeats must go
// because UpdateVoucherType inserts one row for each code.
QStringList CodeList(const QString& text) {
  QStringList out;
  for (const QString& part :
       text.split(QRegularExpression(QStringLiteral("[,，;；\\s]+")), Qt::SkipEmptyParts))
    if (!out.contains(part)) out << part;
  return out;
}

// The stored number is the position of the text in the choices of the kind's first field, so
// reordering those choices, or moving that field from the front, changes what stored numbers mean.
// A text outside the choices gives 0, the type for which UpdateVoucherType demands no accounts.
int LimitType(const Row& r) {
  const int i = Describe(Kind::VoucherType).fields[0].choices.indexOf(Value(r, "itype"));
  return i < 0 ? 0 : i;
}

// Reads each field by its key, with no notion of "not supplied": a missing flag becomes false and
// a missing text empty. For a change, pass the merged row, or fields the window left out would be
// cleared.
AccountRecord AccountOf(const Row& r) {
  AccountRecord a;
  a.code = r.code;
  a.name = r.name;
  a.className = Value(r, "cclass");
  a.direction = Value(r, "direction");
  a.currency = Value(r, "cexch_name");
  a.measure = Value(r, "cmeasure");
  a.department = Flag(r, "bdept");
  a.person = Flag(r, "bperson");
  a.customer = Flag(r, "bcus");
  a.supplier = Flag(r, "bsup");
  a.project = Flag(r, "bitem");
  a.projectClass = Value(r, "cass_item");
  a.journal = Flag(r, "br");
  a.bankBook = Flag(r, "be");
  a.cash = Flag(r, "bcash");
  a.bank = Flag(r, "bbank");
  return a;
}

PartnerRecord PartnerOf(const Row& r) {
  // Filled by position, so the order must follow the members of PartnerRecord. The row's parent is
  // the partner's class code.
  return {r.code,
          r.name,
          Value(r, "abbr"),
          r.parent,
          Value(r, "district"),
          Value(r, "department"),
          Value(r, "person")};
}

// Blank means 2 decimals, and text that is no whole number is refused. The range is not tested
// here: "7" returns 7, and UpdateCurrency does its own 0 to 4 check.
int Decimals(const Row& r) {
  const QString text = Value(r, "idec");
  if (text.isEmpty()) return 2;
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok) throw ArchiveError(QStringLiteral("币种小数位只能是0到4"));
  return n;
}

// The twelve period rates; an empty cell or 0 is no rate.
QList<double> Rates(const Row& r) {
  QList<double> out;
  for (int p = 1; p <= 12; ++p) {
    // The keys run from rate1 to rate12 while the list counts from 0, so period p ends up at index
    // p - 1.
    const QString text = r.values.value(QStringLiteral("rate%1").arg(p)).trimmed();
    bool ok = true;
    const double rate = text.isEmpty() ? 0.0 : text.toDouble(&ok);
    if (!ok || rate < 0)
      throw ArchiveError(QString::number(p) + QStringLiteral("月汇率") + Bracket(text) +
                         QStringLiteral("不是有效的汇率"));
    out << rate;
  }
  return out;
}

// Runs inside Add's transaction on a row already trimmed. Most kinds go to the writer, which has
// the coding schemes; a user item's value is checked and inserted right here.
void AddRecord(DbConnection& conn, ArchiveWriter& w, Kind kind, const Row& r, const QString& scope) {
  switch (kind) {
    case Kind::SettleStyle:
      return w.AddSettleStyle({r.code, r.name});
    case Kind::Department:
      return w.AddDepartment({r.code, r.name, {}});
    case Kind::Person:
      return w.AddPerson({r.code, r.name, r.parent});
    case Kind::CustomerClass:
      return w.AddCustomerClass({r.code, r.name});
    case Kind::VendorClass:
      return w.AddVendorClass({r.code, r.name});
    case Kind::District:
      return w.AddDistrict({r.code, r.name});
    case Kind::Customer:
      return w.AddCustomer(PartnerOf(r));
    case Kind::Vendor:
      return w.AddVendor(PartnerOf(r));
    case Kind::Account: {
      // A balance stays on the account it was entered on; a lower account
      // under it would leave the upper one with an amount of its own.
      const QString upper = w.CodingSchemes().accounts.Parent(r.code);
      // An empty upper code means the account is of the first grade, with nothing above it to hold
      // a balance.
      if (!upper.isEmpty() &&
          conn.Exists(QStringLiteral("SELECT 1 FROM GL_accsum WHERE ccode=? AND ") + detail::kNonZeroBalance,
                      {upper}))
        throw ArchiveError(QStringLiteral("上级科目") + Bracket(upper) +
                           QStringLiteral("已有余额，不能增加下级科目"));
      return w.AddAccount(AccountOf(r));
    }
    case Kind::Currency:
      if (r.name.isEmpty()) throw ArchiveError(QStringLiteral("币符不能为空"));
      // Only the text 间接汇率 makes the rate indirect; anything else, blank included, is taken as
      // direct. UpdateCurrency follows the same rule when it stores bcal.
      return w.AddCurrency(
          {r.code, r.name, Value(r, "bcal") != QStringLiteral("间接汇率"), Decimals(r), Rates(r)});
    case Kind::VoucherType:
      return w.AddVoucherType({r.code, r.name, 0, LimitType(r), CodeList(Value(r, "accounts"))});
    case Kind::ProjectClass: {
      // A project class entered without a code rule gets the rule "2".
      const QString rule = Value(r, "ccoderule");
      return w.AddProjectClass({r.code, r.name, rule.isEmpty() ? QStringLiteral("2") : rule});
    }
    case Kind::ProjectCategory:
      return w.AddProjectCategory({scope, r.code, r.name});
    case Kind::Project:
      return w.AddProject({scope, r.code, r.name, r.parent, Flag(r, "bclose")});
    case Kind::UserItemValue: {
      if (r.code.isEmpty()) throw ArchiveError(QStringLiteral("档案值不能为空"));
      // Scope is the item the value belongs to, and only the pair of item and value must be
      // unique: the same value may stand under two different items.
      if (conn.Exists(QStringLiteral("SELECT 1 FROM UserDefine WHERE cID=? AND cValue=?"), {scope, r.code}))
        throw ArchiveError(QStringLiteral("档案值") + Bracket(r.code) + QStringLiteral("重复"));
      conn.Execute(QStringLiteral("INSERT INTO UserDefine (cID, cValue) VALUES (?,?)"), {scope, r.code});
      break;
    }
    case Kind::UserItem:
      break;
  }
}

// ---- changes ---------------------------------------------------------

void UpdateCurrency(DbConnection& conn, const QString& code, const Row& r) {
  // The columns run crosswise to the row: the row's name is kept in cexch_code, while the code
  // that identifies the record is in cexch_name. The statements on foreigncurrency and exch here
  // all find the currency by cexch_name.
  if (r.name.isEmpty()) throw ArchiveError(QStringLiteral("币符不能为空"));
  // The currency's own row is left out of the search, so saving it with its symbol unchanged is
  // not taken for a duplicate.
  if (conn.Exists(QStringLiteral("SELECT 1 FROM foreigncurrency WHERE cexch_code=? AND cexch_name<>?"),
                  {r.name, code}))
    throw ArchiveError(QStringLiteral("币符") + Bracket(r.name) + QStringLiteral("重复"));
  const int decimals = Decimals(r);
  if (decimals < 0 || decimals > 4) throw ArchiveError(QStringLiteral("币种小数位只能是0到4"));
  // All twelve cells are parsed before the first statement that writes, so a bad rate in December
  // is refused before anything is stored.
  const QList<double> rates = Rates(r);
  conn.Execute(QStringLiteral("UPDATE foreigncurrency SET cexch_code=?, bcal=?, idec=? WHERE cexch_name=?"),
               {r.name, Value(r, "bcal") == QStringLiteral("间接汇率") ? 0 : 1, decimals, code});
  ArchiveWriter w(conn, ArchiveWriter::Schemes{});
  // A rate above 0 is stored and a blank or 0 removes the period's row, so clearing the cell for
  // March deletes the row with iperiod 3. The conditions on itype and cdate confine the delete to
  // undated rows of type 1; dated rates and other types stay.
  for (int p = 1; p <= 12; ++p) {
    if (rates[p - 1] > 0)
      w.SetRate(code, p, rates[p - 1]);
    else
      conn.Execute(
          QStringLiteral("DELETE FROM exch WHERE cexch_name=? AND iperiod=? AND itype=1 AND cdate IS NULL"),
          {code, p});
  }
}

void UpdateVoucherType(DbConnection& conn, const QString& code, const Row& r) {
  const int limit = LimitType(r);
  const QStringList accounts = CodeList(Value(r, "accounts"));
  // Any limit type but 0 needs at least one account. With type 0 the list may be empty, but codes
  // that are given are still checked and stored.
  if (limit != 0 && accounts.isEmpty())
    throw ArchiveError(QStringLiteral("凭证类别") + Bracket(code) + QStringLiteral("的限制类型需要限制科目"));
  for (const QString& account : accounts)
    if (!conn.Exists(QStringLiteral("SELECT 1 FROM code WHERE ccode=?"), {account}))
      throw ArchiveError(QStringLiteral("限制科目") + Bracket(account) + QStringLiteral("不存在"));
  conn.Execute(QStringLiteral("UPDATE dsign SET ctext=?, itype=? WHERE csign=?"), {r.name, limit, code});
  // The account list is replaced as a whole: deleting first removes the codes taken off the list
  // and lets those that remain be inserted again without doubling.
  conn.Execute(QStringLiteral("DELETE FROM dsigns WHERE csign=?"), {code});
  for (const QString& account : accounts)
    conn.Execute(QStringLiteral("INSERT INTO dsigns (csign, ccode) VALUES (?,?)"), {code, account});
}

// A changed class or district must name an end class, a department or
// salesman a record. A class or district the partner keeps is not asked
// again: one filed before classes had grades can still be renamed.
void UpdatePartner(DbConnection& conn, Kind kind, const QString& code, const Row& r, const Row& current) {
  const bool customer = kind == Kind::Customer;
  const PartnerRecord p = PartnerOf(r);
  // The table entry gives both the noun for the refusal and the byte width. The full name has
  // already been through Update's name check, the short name has not.
  const ArchiveTable& t = ArchiveTables::Of(customer ? ArchiveKind::Customers : ArchiveKind::Vendors);
  ArchiveWriter::CheckWidth(t.What() + QStringLiteral("简称"), p.shortName, t.nameBytes);
  // Only this copy, made for the reference check, has its unchanged class and district blanked.
  // The statement below must take its values from p, or every partner that kept its class would
  // lose it.
  PartnerRecord changed = p;
  if (changed.classCode == current.parent) changed.classCode.clear();
  if (changed.district == Value(current, "district")) changed.district.clear();
  ArchiveWriter(conn, ArchiveWriter::Schemes{}).CheckPartnerReferences(changed, customer);
  const QString sql =
      customer ? QStringLiteral(
                     "UPDATE Customer SET cCusName=?, cCusAbbName=?, cCCCode=?, cDCCode=?, cCusDepart=?, "
                     "cCusPPerson=? WHERE cCusCode=?")
               : QStringLiteral(
                     "UPDATE Vendor SET cVenName=?, cVenAbbName=?, cVCCode=?, cDCCode=?, cVenDepart=?, "
                     "cVenPPerson=? WHERE cVenCode=?");
  // A blank short name is stored as the full name, and blank references become NULL instead of an
  // empty text. Both statements take their parameters in the same order, with the code last for
  // the WHERE, so one list serves customers and vendors.
  conn.Execute(sql, {p.name, p.shortName.isEmpty() ? p.name : p.shortName, DbNullIfEmpty(p.classCode),
                     DbNullIfEmpty(p.district), DbNullIfEmpty(p.department), DbNullIfEmpty(p.person), code});
}

void UpdateProject(DbConnection& conn, const QString& table, const QString& code, const Row& r) {
  // The categories of a project table are in the table of the same name with "class" appended. A
  // blank category is allowed and stored as NULL. Unlike a partner's class, a category is checked
  // on each change, even when it stays the same.
  if (!r.parent.isEmpty() && !conn.Exists(QStringLiteral("SELECT 1 FROM ") + table +
                                              QStringLiteral("class WHERE cItemCcode=? AND bItemCend=1"),
                                          {r.parent}))
    throw ArchiveError(QStringLiteral("项目分类") + Bracket(r.parent) +
                       QStringLiteral("不存在或不是末级分类"));
  conn.Execute(QStringLiteral("UPDATE ") + table +
                   QStringLiteral(" SET citemname=?, citemccode=?, bclose=? WHERE citemcode=?"),
               {r.name, DbNullIfEmpty(r.parent), int(Flag(r, "bclose")), code});
}

// Works on a copy, leaving the caller's row as typed. RefuseControlChars has to see that untrimmed
// row, so it runs before this in both Add and Update.
Row Trimmed(const Row& row) {
  Row r{row.code.trimmed(), row.name.trimmed(), row.parent.trimmed(), row.values};
  for (auto it = r.values.begin(); it != r.values.end(); ++it) *it = it->trimmed();
  return r;
}

}  // namespace

void Add(DbConnection& conn, const ArchiveWriter::Schemes& schemes, Kind kind, const Row& row,
         const QString& scope) {
  const detail::Desc& d = Describe(kind);
  if (!d.addsAllowed) throw ArchiveError(d.title + QStringLiteral("不能增加"));
  // The table name is not needed here; the call is made because it throws when the scope has no
  // owner.
  detail::TableFor(conn, d, scope);
  detail::RefuseControlChars(d, row);
  ArchiveWriter w(conn, schemes);
  // One addition may take several statements, as a currency with its rates does. A refusal thrown
  // by AddRecord leaves before Commit, so no part of the record is committed.
  DbTransaction trans(conn);
  AddRecord(conn, w, kind, Trimmed(row), scope);
  trans.Commit();
}

void Update(DbConnection& conn, Kind kind, const QString& code, const Row& row, const QString& scope) {
  const detail::Desc& d = Describe(kind);
  detail::RefuseControlChars(d, row);
  const Row r = Trimmed(row);
  // A record that is its code alone has no name column to update, and the code is what identifies
  // it.
  if (d.name.isEmpty()) throw ArchiveError(d.title + QStringLiteral("不能修改，请删除后重新增加"));
  if (code.isEmpty()) throw ArchiveError(detail::Labelled(d, d.codeCaption) + QStringLiteral("不能为空"));
  if (r.name.isEmpty()) throw ArchiveError(d.title + d.nameCaption + QStringLiteral("不能为空"));
  if (d.archive) ArchiveWriter::CheckName(*d.archive, r.name);
  const QString table = detail::TableFor(conn, d, scope);
  QList<Row> current;
  // ListAround may return neighbouring records as well, so only an exact match of the code counts
  // as the record being changed.
  for (const Row& c : ListAround(conn, kind, scope, code))
    if (c.code == code) current << c;
  if (current.isEmpty()) throw ArchiveError(d.title + Bracket(code) + QStringLiteral("不存在"));
  // Fields that decide how stored figures were kept cannot change under them.
  for (const Field& f : d.fields) {
    const QString now = current[0].values.value(f.key);
    // A key missing from the row stands for "unchanged". The comparison lets a record in use be
    // saved with a new name as long as its locked fields keep their values.
    const QString wanted = r.values.contains(f.key) ? r.values.value(f.key) : now;
    if (wanted == now) continue;
    // A field that is not editable is refused as soon as it differs, whether the record is in use
    // or not; lockedWhenUsed matters only for fields that are editable.
    if (!f.editable)
      throw ArchiveError(d.title + Bracket(code) + QStringLiteral("的") + f.caption +
                         QStringLiteral("不能修改"));
    if (f.lockedWhenUsed) {
      // The direction of an account is held by the same rule the opening
      // balances apply: nothing in use by it or by any account below it.
      const QString use = kind == Kind::Account && f.key == QLatin1String("direction")
                              ? DirectionUse(conn, code)
                              : detail::UseOf(conn, d, code, scope);
      if (!use.isEmpty())
        throw ArchiveError(d.title + Bracket(code) + use + QStringLiteral("，不能修改") + f.caption);
    }
  }
  // Fields the row did not supply take their current values. Without this AccountOf, for example,
  // would read an omitted flag as false and switch it off. Values that were supplied win, blank
  // ones included.
  Row merged = r;
  for (auto it = current[0].values.cbegin(); it != current[0].values.cend(); ++it)
    if (!merged.values.contains(it.key())) merged.values.insert(it.key(), it.value());
  // The parent of an employee stays; a partner's class and a project's
  // category may change.
  if (kind != Kind::Project && kind != Kind::Customer && kind != Kind::Vendor)
    merged.parent = current[0].parent;

  // The checks on use and on editable fields are done by now; those needing a lookup for one kind
  // follow inside the transaction, before that kind's first write.
  DbTransaction trans(conn);
  switch (kind) {
    case Kind::Account:
      // The record is found by the code argument, not by the code in the row.
      ArchiveWriter(conn, ArchiveWriter::Schemes{}).UpdateAccount(code, AccountOf(merged));
      break;
    case Kind::Currency:
      UpdateCurrency(conn, code, merged);
      break;
    case Kind::VoucherType:
      UpdateVoucherType(conn, code, merged);
      break;
    case Kind::Project:
      UpdateProject(conn, table, code, merged);
      break;
    case Kind::Customer:
    case Kind::Vendor:
      UpdatePartner(conn, kind, code, merged, current[0]);
      break;
    default:
      // For the remaining kinds only the name is written. Table and column names cannot be bound
      // as parameters, so they come from the description and TableFor; the typed name and the code
      // are bound.
      conn.Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table, d.name, d.code),
                   {r.name, code});
      break;
  }
  trans.Commit();
}

}  // namespace ArchiveEditor
