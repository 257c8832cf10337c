// Listing, renaming and deleting archive records of any kind, driven by the
// kind's description.
#include "shell/ArchiveEditor.h"

#include <QRegularExpression>
#include <algorithm>

#include "outside/ArchiveTables.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/TextChecks.h"
#include "shell/ArchiveEditorKinds.h"

namespace ArchiveEditor {

using detail::Bracket;
using detail::Describe;

// Reads, pages, renames and deletes archive records with SQL put together from the description
// that Describe returns for a kind. The listing functions add their condition and hand it to
// Select, which turns the result into Row values; the counting and seeking ones ask for a single
// value. Table names come from TableFor, which throws for a scope that names nothing, so it runs
// before the query that uses the name. Remove makes its checks first and then changes the record,
// its dependents and the upper grade's end flag in one transaction.
QString Title(Kind kind) { return Describe(kind).title; }
QString CodeCaption(Kind kind) { return Describe(kind).codeCaption; }
QString NameCaption(Kind kind) { return Describe(kind).nameCaption; }
QString ParentCaption(Kind kind) { return Describe(kind).parentCaption; }
QList<Field> Fields(Kind kind) { return Describe(kind).fields; }
QList<Child> Children(Kind kind) { return Describe(kind).children; }
bool AddsAllowed(Kind kind) { return Describe(kind).addsAllowed; }

ArchiveWriter::Schemes SchemesFor(const QString& accountScheme) {
  ArchiveWriter::Schemes s;
  const CodeScheme accounts = CodeScheme::Parse(accountScheme);
  if (accounts.IsValid()) s.accounts = accounts;
  return s;
}

namespace {

// The records of `where` (" AND ..." with its values) in list order (or
// the reverse), at most `limit` of them (0: all).
QList<Row> Select(DbConnection& conn, Kind kind, const QString& scope, const QString& where,
                  const QVariantList& params, int limit = 0, bool reverse = false) {
  // Columns 0 to 2 are fixed as code, name and parent, and the fields follow from column 3 in the
  // order of d.fields. A kind without a name column reads its code twice, and one without a parent
  // reads an empty text, so that the numbering holds for them too.
  const detail::Desc& d = Describe(kind);
  const QString table = detail::TableFor(conn, d, scope);
  QStringList columns = {d.code, d.name.isEmpty() ? d.code : d.name,
                         d.parent.isEmpty() ? QStringLiteral("''") : d.parent};
  columns += detail::SelectsFor(d, conn);
  QString sql =
      QStringLiteral("SELECT %1 FROM %2 WHERE 1=1%3%4 ORDER BY %5")
          .arg(columns.join(QLatin1Char(',')), table, detail::ScopeWhere(d), where,
               (d.order.isEmpty() ? d.code : d.order) + (reverse ? QStringLiteral(" DESC") : QString()));
  // A limit of 0 sets no LIMIT at all, so callers that mean "no rows" have to return before they
  // come here.
  if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  // The scope condition stands before `where` in the text, so its value must be bound before the
  // caller's params.
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, detail::ScopeParams(d, scope) + params);
  QList<Row> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    Row r{rs->Fields(0).toString(), rs->Fields(1).toString(), rs->Fields(2).toString(), {}};
    for (int f = 0; f < d.fields.size(); ++f) r.values.insert(d.fields[f].key, rs->Fields(3 + f).toString());
    out << r;
  }
  return out;
}

}  // namespace

QList<Row> List(DbConnection& conn, Kind kind, const QString& scope) {
  return Select(conn, kind, scope, {}, {});
}

// A description with an order column of its own is not in code order. The readers by place below
// compare codes, and would skip or repeat records of such a kind.
bool ListedByCode(Kind kind) { return Describe(kind).order.isEmpty(); }

int Count(DbConnection& conn, Kind kind, const QString& scope) {
  const detail::Desc& d = Describe(kind);
  const QString table = detail::TableFor(conn, d, scope);
  return conn
      .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1=1%2").arg(table, detail::ScopeWhere(d)),
              detail::ScopeParams(d, scope))
      .toInt();
}

QList<Row> ListAt(DbConnection& conn, Kind kind, const QString& scope, int position, int limit) {
  const detail::Desc& d = Describe(kind);
  // Kinds with their own order come back whole, with position and limit ignored.
  if (!ListedByCode(kind)) return List(conn, kind, scope);
  const QString table = detail::TableFor(conn, d, scope);
  // The first code of the part is counted off the code's index alone, so
  // that the records before it cost no reading of their columns.
  const QString first = QStringLiteral("(SELECT %1 FROM %2 WHERE 1=1%3 ORDER BY %1 LIMIT 1 OFFSET ?)")
                            .arg(d.code, table, detail::ScopeWhere(d));
  // Position 200 takes the 201st code as the first one and reads on from there. Past the end the
  // inner select yields NULL, the comparison holds for no record, and the list is empty. The bound
  // values follow the question marks: those of the inner select's scope, then the offset.
  return Select(conn, kind, scope, QStringLiteral(" AND %1>=%2").arg(d.code, first),
                detail::ScopeParams(d, scope) + QVariantList{qMax(0, position)}, limit);
}

QList<Row> ListFrom(DbConnection& conn, Kind kind, const QString& scope, const QString& code, int limit) {
  const detail::Desc& d = Describe(kind);
  // The limit is tested here because Select would take 0 as "all records".
  if (!ListedByCode(kind) || limit <= 0) return {};
  return Select(conn, kind, scope, QStringLiteral(" AND %1>=?").arg(d.code), {code}, limit);
}

QList<Row> ListBefore(DbConnection& conn, Kind kind, const QString& scope, const QString& code, int limit) {
  const detail::Desc& d = Describe(kind);
  if (!ListedByCode(kind) || limit <= 0) return {};
  // Read backwards, so that the limit keeps the records nearest to the code, then turned round. Of
  // 01 to 05, two before 04 are read as 03, 02 and returned as 02, 03.
  QList<Row> out = code.isEmpty() ? Select(conn, kind, scope, {}, {}, limit, true)
                                  : Select(conn, kind, scope, QStringLiteral(" AND %1<?").arg(d.code), {code},
                                           limit, true);
  std::reverse(out.begin(), out.end());
  return out;
}

// Counts the smaller codes, so the code itself need not exist: among 101, 102 and 105, both 103
// and 105 have place 2.
int PositionOf(DbConnection& conn, Kind kind, const QString& scope, const QString& code) {
  const detail::Desc& d = Describe(kind);
  const QString table = detail::TableFor(conn, d, scope);
  return conn
      .Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1=1%2 AND %3<?")
                  .arg(table, detail::ScopeWhere(d), d.code),
              detail::ScopeParams(d, scope) + QVariantList{code})
      .toInt();
}

Found Seek(DbConnection& conn, Kind kind, const QString& scope, const QString& typed) {
  const detail::Desc& d = Describe(kind);
  // Stands before the test for empty text, so a scope that names nothing throws in either case.
  const QString table = detail::TableFor(conn, d, scope);
  if (typed.isEmpty()) return {};
  const QVariant first =
      conn.Scalar(QStringLiteral("SELECT %3 FROM %1 WHERE 1=1%2 AND %3>=? ORDER BY %3 LIMIT 1")
                      .arg(table, detail::ScopeWhere(d), d.code),
                  detail::ScopeParams(d, scope) + QVariantList{typed});
  // In code order the codes that begin with the text follow it at once.
  const QString code = first.isNull() ? QString() : first.toString();
  // The first code not below the text may be a stranger to it: with 1001 and 1201 on file, "10"
  // finds 1001, but "11" meets 1201 and is answered as not found. With no such code at all the
  // text is empty and fails the same test.
  if (!code.startsWith(typed)) return {};
  return {code, PositionOf(conn, kind, scope, code)};
}

QList<Row> ListAround(DbConnection& conn, Kind kind, const QString& scope, const QString& code) {
  const detail::Desc& d = Describe(kind);
  // The code and its beginnings: no more values than the code has characters.
  QStringList marks;
  QVariantList codes;
  // For 100201 the values are 1, 10, 100, 1002, 10020 and 100201. Those that are no record's code
  // simply match nothing, so the coding scheme need not be known here.
  for (qsizetype n = 1; n <= code.size(); ++n) {
    marks << QStringLiteral("?");
    codes << code.left(n);
  }
  if (codes.isEmpty()) return {};
  return Select(conn, kind, scope,
                QStringLiteral(" AND %1 IN (%2)").arg(d.code, marks.join(QLatin1Char(','))), codes);
}

void Rename(DbConnection& conn, Kind kind, const QString& code, const QString& name, const QString& scope) {
  const detail::Desc& d = Describe(kind);
  // A kind without a name column has nothing that an UPDATE could set.
  if (d.name.isEmpty()) throw ArchiveError(d.title + QStringLiteral("不能修改，请删除后重新增加"));
  detail::RefuseControlChars(d, Row{code, name, {}, {}});
  if (name.trimmed().isEmpty()) throw ArchiveError(d.title + QStringLiteral("名称不能为空"));
  // The writer's rules for names apply to the kinds it has an archive for; the others pass with
  // the checks above.
  if (d.archive) ArchiveWriter::CheckName(*d.archive, name);
  const QString table = detail::TableFor(conn, d, scope);
  const int n = conn.Execute(
      QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?%4").arg(table, d.name, d.code, detail::ScopeWhere(d)),
      QVariantList{name.trimmed(), code} + detail::ScopeParams(d, scope));
  // The update's row count serves as the test for existence, without a query beforehand.
  if (n == 0) throw ArchiveError(d.title + Bracket(code) + QStringLiteral("不存在"));
}

namespace detail {

QString Labelled(const Desc& d, const QString& caption) {
  // The generic labels take the kind's noun, as the writer's refusals do
  // ("客户名称超过98个字节").
  static const QStringList generic = {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("简称")};
  // Captions such as 科目编码 already name their archive and are returned as they are; so are those of
  // a kind that has no writer's archive to take the noun from.
  if (!d.archive || !generic.contains(caption)) return caption;
  return ArchiveTables::Of(*d.archive).What() + caption;
}

void RefuseControlChars(const Desc& d, const Row& row) {
  const auto refuse = [&](const QString& caption, const QString& text) {
    if (TextChecks::HasControlChar(text))
      throw ArchiveError(Labelled(d, caption) + QStringLiteral("含有控制字符"));
  };
  refuse(d.codeCaption, row.code);
  refuse(d.nameCaption, row.name);
  refuse(d.parentCaption, row.parent);
  // A key absent from the values reads as empty text, so Rename can pass a row with just the code
  // and the name.
  for (const Field& f : d.fields) refuse(f.caption, row.values.value(f.key));
}

// Returns the refusal's wording for the first use found, or an empty text when there is none. The
// order of d.uses therefore decides which use the operator is told of when several apply.
QString UseOf(DbConnection& conn, const Desc& d, const QString& code, const QString& scope) {
  for (const Use& u : d.uses) {
    const QString table = u.table.contains(QLatin1String("%1")) ? u.table.arg(scope) : u.table;
    // A table that the account set does not have cannot hold a use, and querying it would fail.
    if (!conn.TableExists(table)) continue;
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2=?").arg(table, u.column);
    QVariantList params{code};
    // Codes of a scoped kind may repeat under another scope, so the user's row must match both:
    // item 01 of one project class is not in use because of a voucher line with item 01 of
    // another.
    if (!u.scopeColumn.isEmpty()) {
      sql += QStringLiteral(" AND %1=?").arg(u.scopeColumn);
      params << scope;
    }
    if (!u.where.isEmpty()) sql += QStringLiteral(" AND ") + u.where;
    // One matching row is enough. A use with its own phrase, such as 已有余额, gives that; the others
    // are worded from their noun, as in 已被凭证使用.
    if (conn.Exists(sql + QStringLiteral(" LIMIT 1"), params))
      return u.use.isEmpty() ? QStringLiteral("已被") + u.what + QStringLiteral("使用") : u.use;
  }
  return {};
}

}  // namespace detail

namespace {

// What else goes with a deleted record; runs inside the deletion's transaction.
void RemoveDependents(DbConnection& conn, Kind kind, const QString& code) {
  // Relies on Remove having called UseOf before: for an account, rows with a non-zero balance have
  // already led to a refusal, so the rows deleted here carry no amounts.
  switch (kind) {
    case Kind::Account:
      // Balance rows left with nothing in them.
      conn.Execute(QStringLiteral("DELETE FROM GL_accsum WHERE ccode=?"), {code});
      conn.Execute(QStringLiteral("DELETE FROM GL_accass WHERE ccode=?"), {code});
      break;
    case Kind::Currency:
      conn.Execute(QStringLiteral("DELETE FROM exch WHERE cexch_name=?"), {code});
      break;
    case Kind::VoucherType:
      conn.Execute(QStringLiteral("DELETE FROM dsigns WHERE csign=?"), {code});
      break;
    case Kind::ProjectClass: {
      // A table name cannot be bound as a parameter, so the code is passed through CheckIdentifier
      // before it becomes part of the statement. Class 00 loses fitemss00 and fitemss00class.
      const QString items = QStringLiteral("fitemss") + DbConnection::CheckIdentifier(code);
      conn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + items);
      conn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + items + QStringLiteral("class"));
      conn.Execute(QStringLiteral("DELETE FROM fitemstructure WHERE citem_class=?"), {code});
      break;
    }
    default:
      break;
  }
}

// A project class whose tables still hold categories or items.
QString ProjectClassContents(DbConnection& conn, const QString& code) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
  // Such a code cannot be part of a table name, so it is answered as having no contents and no
  // query is built from it.
  if (!identifier.match(code).hasMatch()) return {};
  const QString items = QStringLiteral("fitemss") + code;
  for (const QString& table : {items, items + QStringLiteral("class")}) {
    if (conn.TableExists(table) &&
        conn.Exists(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" LIMIT 1")))
      return QStringLiteral("已有项目分类或项目");
  }
  return {};
}

}  // namespace

// The refusals run from the cheapest to the dearest: fixed kind, empty code, missing record, lower
// grades, uses. Each of them throws before the transaction starts.
void Remove(DbConnection& conn, Kind kind, const QString& code, const QString& scope) {
  const detail::Desc& d = Describe(kind);
  if (!d.addsAllowed) throw ArchiveError(d.title + QStringLiteral("不能删除"));
  if (code.isEmpty()) throw ArchiveError(detail::Labelled(d, d.codeCaption) + QStringLiteral("不能为空"));
  const QString table = detail::TableFor(conn, d, scope);
  // The condition and its values are shared by the existence test and the DELETE, so both address
  // the same record; the code comes first in both.
  const QString where = QStringLiteral(" WHERE %1=?").arg(d.code) + detail::ScopeWhere(d);
  const QVariantList key = QVariantList{code} + detail::ScopeParams(d, scope);
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM ") + table + where, key))
    throw ArchiveError(d.title + Bracket(code) + QStringLiteral("不存在"));
  // A graded archive keeps its lower grades under the code.
  if (!d.endColumn.isEmpty()) {
    // The predicate covers the code itself as well as those below it, hence the extra condition
    // that leaves the record out.
    const CodeRules::SqlPredicate below = CodeRules::CodeAndSubs(d.code, code);
    const bool lower = conn.Exists(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3<>? LIMIT 1").arg(table, below.text, d.code),
        below.params + QVariantList{code});
    if (lower) throw ArchiveError(d.title + Bracket(code) + QStringLiteral("有下级，不能删除"));
  }
  QString refusal = detail::UseOf(conn, d, code, scope);
  // Asked when no other use was found, since one reason is enough for the refusal.
  if (refusal.isEmpty() && kind == Kind::ProjectClass) refusal = ProjectClassContents(conn, code);
  if (!refusal.isEmpty())
    throw ArchiveError(d.title + Bracket(code) + refusal + QStringLiteral("，不能删除"));

  DbTransaction trans(conn);
  RemoveDependents(conn, kind, code);
  // Must come before the search for lower grades that follows: the record, if still there, would
  // count as one below its upper grade and keep the end flag from being set.
  conn.Execute(QStringLiteral("DELETE FROM ") + table + where, key);
  if (!d.endColumn.isEmpty()) {
    // The upper grade left without lower ones is an end record again, so
    // that it can carry vouchers and archives once more.
    QVariantList prefixes;
    // The upper grade is the longest existing beginning of the code: for 100201 that is 1002 if it
    // is on file. If 100202 remains, 1002 is left alone; if nothing else remains below it, its
    // flag becomes 1. A code of one character has no beginnings, gets an empty statement and
    // leaves upper null.
    const QString upperSql = detail::UpperSelect(table, d.code, code, prefixes);
    const QVariant upper = upperSql.isEmpty() ? QVariant() : conn.Scalar(upperSql, prefixes);
    const CodeRules::SqlPredicate belowUpper = CodeRules::CodeAndSubs(d.code, upper.toString());
    if (!upper.isNull() &&
        !conn.Exists(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3<>? LIMIT 1").arg(table, belowUpper.text, d.code),
            belowUpper.params + QVariantList{upper}))
      conn.Execute(QStringLiteral("UPDATE %1 SET %2=1 WHERE %3=?").arg(table, d.endColumn, d.code), {upper});
  }
  trans.Commit();
}

}  // namespace ArchiveEditor
