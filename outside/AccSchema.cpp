// Turns the table descriptions into statements and brings an account-set
// database up to them; the descriptions themselves live in outside/schema/.
#include "outside/AccSchema.h"

#include <algorithm>

#include "outside/AccDefaults.h"
#include "outside/DbConnection.h"
#include "outside/DbStatements.h"

namespace AccSchemaParts {
// The part list is included twice: here each entry becomes a function declaration, and in Tables()
// the same entry becomes a call. One list thus keeps the two in step.
#define GL_SCHEMA_PART(part) std::vector<TableDef> part();
#include "AccSchemaParts.inc"
#undef GL_SCHEMA_PART
}  // namespace AccSchemaParts

namespace {

// EnsureVersionRow writes this number into the database and only ever raises what is stored there.
constexpr int kSchemaVersion = 13;

// An explicit ":x" kind: the prefix letters, plus "t" for text.
ColType TypeFromLetter(QChar letter, const QString& spec) {
  // Text is settled first because TypeFromPrefix turns any letter it does not know into text. The
  // check below therefore has to refuse a mistyped letter, or it would silently make a text
  // column.
  if (letter == QLatin1Char('t')) return ColType::Text;
  if (!QStringLiteral("imndb").contains(letter)) throw DbError(-1, QStringLiteral("列类型无效：") + spec);
  return TypeFromPrefix(QString(letter));
}

// The marks are taken off the end of the spec one after another: "+", then "=value", then "!",
// then ":x". With "iotherused:i=0" the default becomes "0", "iotherused:i" is left, and that
// splits into the name iotherused and the kind Integer. A mark written out of this order ends up
// inside another piece.
ColumnDef ParseColumn(const QString& spec) {
  ColumnDef col;
  QString rest = spec;
  if (rest.endsWith(QLatin1Char('+'))) {
    col.autoKey = true;
    rest.chop(1);
  }
  // The first "=" ends the name part, so whatever follows belongs to the default literal, even a
  // "!" or ":". That is why "!" has to stand before "=".
  const int eq = rest.indexOf(QLatin1Char('='));
  if (eq >= 0) {
    col.defaultValue = rest.mid(eq + 1);
    rest = rest.left(eq);
  }
  if (rest.endsWith(QLatin1Char('!'))) {
    col.notNull = true;
    rest.chop(1);
  }
  const int colon = rest.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    col.name = rest.left(colon);
    col.type = TypeFromLetter(rest.at(colon + 1), spec);
  } else {
    col.name = rest;
    col.type = TypeFromPrefix(rest);
  }
  if (col.autoKey) col.type = ColType::Integer;
  // A flag without a value would read as neither set nor clear.
  if (col.type == ColType::Flag && col.defaultValue.isEmpty()) col.defaultValue = QStringLiteral("0");
  // ColumnSql puts the name into its statements unquoted and does not check it again, so the check
  // belongs here, once the marks are off.
  DbConnection::CheckIdentifier(col.name);
  return col;
}

// Integer and Money share one storage type in each dialect, so the kind cannot be read back from
// the database. Dates are plain text on SQLite but a real DATE on PostgreSQL.
QString TypeSql(ColType type, SqlDialect dialect) {
  const bool pg = dialect == SqlDialect::Postgres;
  switch (type) {
    case ColType::Text:
      return pg ? QStringLiteral("TEXT COLLATE \"C\"") : QStringLiteral("TEXT");
    case ColType::Integer:
      return pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case ColType::Money:
      return pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case ColType::Real:
      return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case ColType::Date:
      return pg ? QStringLiteral("DATE") : QStringLiteral("TEXT");
    case ColType::Flag:
      return pg ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER");
  }
  return QStringLiteral("TEXT");
}

// SQLite keeps index names per database, so each index carries its table's
// name; DbConnection::IndexColumns finds it under the short name too.
QString IndexSqlName(const TableDef& table, const IndexDef& index) {
  // PrimaryKey on a table T becomes PrimaryKey_T. EnsureTable composes the names of retired
  // indexes in the same form, so the two must change together or retired indexes would no longer
  // be found.
  return DbConnection::CheckIdentifier(index.name + QLatin1Char('_') + table.name);
}

// The options are split and compared whole, so a wanted "fillfactor=10" does not match a stored
// "fillfactor=100". A table without options gives NULL, which reads as an empty string and so as
// not having the factor.
bool HasFillFactor(DbConnection& conn, const TableDef& table) {
  const QString wanted = QStringLiteral("fillfactor=%1").arg(table.serverFillFactor);
  const QString options =
      conn.Scalar(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = to_regclass(?)"),
                  {table.name})
          .toString();
  return options.split(QLatin1Char(',')).contains(wanted);
}

// An existing server table takes the fill factor it lacks. Pages already
// written keep their rows; new ones, and those rows rewritten, leave the
// room. Asked first: altering the table would queue behind every station
// reading it.
void EnsureFillFactor(DbConnection& conn, const TableDef& table) {
  if (HasFillFactor(conn, table)) return;
  conn.Execute(QStringLiteral("ALTER TABLE ") + DbConnection::CheckIdentifier(table.name) +
               QStringLiteral(" SET (fillfactor = %1)").arg(table.serverFillFactor));
}

SqlDialect DialectOf(const DbConnection& conn) {
  return conn.IsSqlite() ? SqlDialect::Sqlite : SqlDialect::Postgres;
}

// The columns an index is stored with, empty when absent (the server gives
// them in lower case).
QStringList StoredColumns(DbConnection& conn, const TableDef& table, const IndexDef& index) {
  QStringList cols = conn.IndexColumns(table.name, IndexSqlName(table, index));
  for (QString& c : cols) c = c.toLower();
  return cols;
}

QStringList Lowered(QStringList parts) {
  for (QString& p : parts) p = p.toLower();
  return parts;
}

// The result refers into table.indexes, so it is good only while the table lives and its index
// list stays unchanged. An unknown name throws, as there is no index to return.
const IndexDef& FindIndex(const TableDef& table, const QString& indexName) {
  for (const IndexDef& ix : table.indexes)
    if (ix.name.compare(indexName, Qt::CaseInsensitive) == 0) return ix;
  throw DbError(-1, QStringLiteral("表 %1 没有索引：%2").arg(table.name, indexName));
}

// A server index built on expressions (a key of COALESCE terms, which a
// join by those very terms can seek).
bool ServerExpressions(const IndexDef& ix, SqlDialect dialect) {
  // The SQLite answer must be false: StoredInForm goes on to read pg_index when this is true, and
  // that catalogue exists only on PostgreSQL.
  if (dialect != SqlDialect::Postgres) return false;
  const QStringList& parts = ix.PartsFor(dialect);
  return std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.startsWith(QLatin1Char('(')); });
}

// Whether the stored index `stored` (its columns) has this engine's form:
// its columns, and on the server its expressions where its parts have them
// (an earlier release made the same key of plain columns).
bool StoredInForm(DbConnection& conn, const TableDef& table, const IndexDef& ix, SqlDialect dialect,
                  const QStringList& stored) {
  // Columns are compared only for an index given ServerParts. One with neither server parts nor
  // server expressions counts as being in form whatever columns it is stored with, so new columns
  // for such an index need a new name and Retire for the old one.
  if (!ix.serverParts.isEmpty() && stored != Lowered(ix.PartsFor(dialect))) return false;
  return !ServerExpressions(ix, dialect) ||
         conn.Scalar(QStringLiteral("SELECT indexprs IS NOT NULL FROM pg_index WHERE indexrelid = "
                                    "to_regclass(lower(?))"),
                     {IndexSqlName(table, ix)})
             .toBool();
}

// An index whose form differs per engine may be stored in the other form
// (a set made by an earlier release): it is dropped, and made again in
// this engine's form with the other missing indexes.
void DropChangedIndexes(DbConnection& conn, const TableDef& table, SqlDialect dialect) {
  for (const IndexDef& ix : table.indexes) {
    // Only an index that can differ between engines or releases is looked up, which spares the
    // others a catalogue query each.
    if (ix.serverParts.isEmpty() && !ServerExpressions(ix, dialect)) continue;
    const QStringList stored = StoredColumns(conn, table, ix);
    if (stored.isEmpty() || StoredInForm(conn, table, ix, dialect, stored)) continue;
    // The drop has to come before CreateIndexSql's statements run: they say IF NOT EXISTS, and
    // would take the old form under the same name for the index wanted.
    conn.Execute(QStringLiteral("DROP INDEX IF EXISTS ") + IndexSqlName(table, ix));
  }
}

void EnsureVersionRow(DbConnection& conn) {
  conn.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS GL_SchemaVersion (iVersion INTEGER NOT NULL)"));
  // MAX over an empty table yields NULL, which tells a new table from one with a version. A stored
  // 12 is raised to 13, while a stored 14 stays, so an older program does not mark a newer
  // database down.
  const QVariant stored = conn.Scalar(QStringLiteral("SELECT MAX(iVersion) FROM GL_SchemaVersion"));
  if (stored.isNull()) {
    conn.Execute(QStringLiteral("INSERT INTO GL_SchemaVersion (iVersion) VALUES (?)"), {kSchemaVersion});
  } else if (stored.toInt() < kSchemaVersion) {
    conn.Execute(QStringLiteral("UPDATE GL_SchemaVersion SET iVersion = ?"), {kSchemaVersion});
  }
}

}  // namespace

// Case does not matter, and c has no case of its own: it falls to the default, as does a character
// outside Latin-1, which toLatin1 turns into 0.
ColType TypeFromPrefix(const QString& column) {
  if (column.isEmpty()) return ColType::Text;
  switch (column.at(0).toLower().toLatin1()) {
    case 'i':
      return ColType::Integer;
    case 'm':
      return ColType::Money;
    case 'n':
      return ColType::Real;
    case 'd':
      return ColType::Date;
    case 'b':
      return ColType::Flag;
    default:
      return ColType::Text;
  }
}

TableDef::TableDef(const QString& tableName, const QString& columnSpecs) : name(tableName) {
  DbConnection::CheckIdentifier(name);
  // Specs are split at spaces, so a default literal cannot contain one. The order of the specs is
  // the order of the columns in CREATE TABLE.
  for (const QString& spec : columnSpecs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    columns.push_back(ParseColumn(spec));
  }
}

TableDef& TableDef::Index(const QString& indexName, const QStringList& parts, const QString& where) {
  indexes.push_back(IndexDef{indexName, parts, false, where});
  return *this;
}

TableDef& TableDef::Unique(const QString& indexName, const QStringList& parts, const QString& where) {
  indexes.push_back(IndexDef{indexName, parts, true, where});
  return *this;
}

TableDef& TableDef::UniqueNullsMatch(const QString& indexName, const QStringList& cols) {
  IndexDef ix{indexName, cols, true, {}};
  ix.nullsMatch = true;
  indexes.push_back(ix);
  return *this;
}

// Takes the short name, without the table's suffix; EnsureTable adds that when it drops the index.
TableDef& TableDef::Retire(const QString& indexName) {
  retiredIndexes << indexName;
  return *this;
}

// Must be chained after the Index or Unique call that describes the index, since only indexes
// already in the list are searched; otherwise it throws. An empty list leaves `parts` in force on
// the server too.
TableDef& TableDef::ServerParts(const QString& indexName, const QStringList& serverCols) {
  for (IndexDef& ix : indexes) {
    if (ix.name.compare(indexName, Qt::CaseInsensitive) != 0) continue;
    ix.serverParts = serverCols;
    return *this;
  }
  throw DbError(-1, QStringLiteral("表 %1 没有索引：%2").arg(name, indexName));
}

TableDef& TableDef::ServerFillFactor(int percent) {
  // PostgreSQL accepts fill factors from 10 to 100. Zero is refused here because the field uses it
  // for "not set".
  if (percent < 10 || percent > 100) throw DbError(-1, QStringLiteral("填充因子无效：%1").arg(percent));
  serverFillFactor = percent;
  return *this;
}

// The pointer leads into `columns` and does not survive a change to that vector.
const ColumnDef* TableDef::Column(const QString& colName) const {
  for (const ColumnDef& c : columns) {
    if (c.name.compare(colName, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

namespace AccSchema {

int Version() { return kSchemaVersion; }

// The descriptions are built afresh on each call. A caller must keep the returned vector for as
// long as it uses a pointer that FindTable gave into it.
std::vector<TableDef> Tables() {
  std::vector<TableDef> all;
#define GL_SCHEMA_PART(part)                    \
  for (TableDef & t : AccSchemaParts::part()) { \
    all.push_back(std::move(t));                \
  }
#include "AccSchemaParts.inc"
#undef GL_SCHEMA_PART
  return all;
}

const TableDef* FindTable(const std::vector<TableDef>& tables, const QString& name) {
  for (const TableDef& t : tables) {
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  }
  return nullptr;
}

QString ColumnSql(const ColumnDef& col, SqlDialect dialect) {
  // An automatic key ignores the described default and NOT NULL, as PRIMARY KEY settles both. BY
  // DEFAULT lets copied rows bring their own numbers, which do not move the generator;
  // AdvanceAutoKeys does that afterwards.
  if (col.autoKey) {
    return col.name + (dialect == SqlDialect::Postgres
                           ? QStringLiteral(" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                           : QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
  }
  QString sql = col.name + QLatin1Char(' ') + TypeSql(col.type, dialect);
  if (col.notNull) sql += QStringLiteral(" NOT NULL");
  // The default is pasted in as SQL, so a text default must carry its own quotes. "iItemCgrade=1"
  // gives "iItemCgrade INTEGER DEFAULT 1" on SQLite and BIGINT in place of INTEGER on PostgreSQL.
  if (!col.defaultValue.isEmpty()) sql += QStringLiteral(" DEFAULT ") + col.defaultValue;
  return sql;
}

QStringList CreateTableSql(const TableDef& table, SqlDialect dialect) {
  QStringList cols;
  for (const ColumnDef& c : table.columns) cols << ColumnSql(c, dialect);
  QStringList out;
  out << QStringLiteral("CREATE TABLE IF NOT EXISTS ") + DbConnection::CheckIdentifier(table.name) +
             QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')') +
             (dialect == SqlDialect::Postgres && table.serverFillFactor
                  ? QStringLiteral(" WITH (fillfactor = %1)").arg(table.serverFillFactor)
                  : QString());
  // The indexes follow the table in the list, so the statements must be run in the order given.
  out << CreateIndexSql(table, dialect);
  return out;
}

QStringList CreateIndexSql(const TableDef& table, SqlDialect dialect) {
  QStringList out;
  for (const IndexDef& ix : table.indexes) {
    QString sql = ix.unique ? QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ")
                            : QStringLiteral("CREATE INDEX IF NOT EXISTS ");
    QStringList parts = ix.PartsFor(dialect);
    if (ix.nullsMatch && dialect == SqlDialect::Sqlite) {
      for (QString& p : parts) {
        // A part that is already an expression matches no column, gives nullptr and stays as
        // written.
        const ColumnDef* c = table.Column(p);
        if (c && !c->notNull && (c->type == ColType::Text || c->type == ColType::Date)) {
          // Two rows (A, NULL) are both indexed as (A, ''), so the second is refused, where a
          // plain SQLite key would let both in. NULL and an empty string also collide here, while
          // NULLS NOT DISTINCT keeps those two apart on the server.
          p = QStringLiteral("(COALESCE(%1,''))").arg(p);
        }
      }
    }
    sql += IndexSqlName(table, ix) + QStringLiteral(" ON ") + table.name + QStringLiteral(" (") +
           parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    // PostgreSQL's grammar wants this clause after the column list and before WHERE, so the order
    // of these two lines matters.
    if (ix.nullsMatch && dialect == SqlDialect::Postgres) sql += QStringLiteral(" NULLS NOT DISTINCT");
    if (!ix.where.isEmpty()) sql += QStringLiteral(" WHERE ") + ix.where;
    out << sql;
  }
  return out;
}

void EnsureTable(DbConnection& conn, const TableDef& table) {
  const SqlDialect dialect = DialectOf(conn);
  if (!conn.TableExists(table.name)) {
    // A table just created has its columns, fill factor and indexes in their current form, so none
    // of the completing steps below apply to it.
    for (const QString& sql : CreateTableSql(table, dialect)) conn.Execute(sql);
    return;
  }
  // Columns come before indexes because an index made further down may name a column that is only
  // added here. Existing columns are left as they are, even if their kind or default is described
  // differently now.
  for (const ColumnDef& c : table.columns) {
    if (conn.ColumnExists(table.name, c.name)) continue;
    ColumnDef added = c;
    // An added column cannot be a key, nor NOT NULL without a value for the
    // rows already there.
    added.autoKey = false;
    if (added.defaultValue.isEmpty()) added.notNull = false;
    conn.Execute(QStringLiteral("ALTER TABLE ") + table.name + QStringLiteral(" ADD COLUMN ") +
                 ColumnSql(added, dialect));
  }
  if (dialect == SqlDialect::Postgres && table.serverFillFactor) EnsureFillFactor(conn, table);
  // Retired indexes go before the current ones are made, so that an old
  // form never stays beside its replacement.
  for (const QString& name : table.retiredIndexes)
    conn.Execute(QStringLiteral("DROP INDEX IF EXISTS ") +
                 DbConnection::CheckIdentifier(name + QLatin1Char('_') + table.name));
  DropChangedIndexes(conn, table, dialect);
  for (const QString& sql : CreateIndexSql(table, dialect)) conn.Execute(sql);
}

bool IndexCurrent(DbConnection& conn, const TableDef& table, const QString& indexName) {
  const IndexDef& ix = FindIndex(table, indexName);
  const QStringList stored = StoredColumns(conn, table, ix);
  // An absent index has no stored columns and counts as not current.
  return !stored.isEmpty() && StoredInForm(conn, table, ix, DialectOf(conn), stored);
}

bool FillFactorCurrent(DbConnection& conn, const TableDef& table) {
  if (conn.IsSqlite() || !table.serverFillFactor) return true;
  return HasFillFactor(conn, table);
}

int UpgradeLevel(DbConnection& conn, const QString& name) {
  // Asking for a missing table would fail, so its absence is answered first. A name without a row
  // gives no value, which toInt turns into 0.
  if (!conn.TableExists(QStringLiteral("GL_UpgradeLevel"))) return 0;
  return conn.Scalar(QStringLiteral("SELECT iLevel FROM GL_UpgradeLevel WHERE cName = ?"), {name}).toInt();
}

void RecordUpgradeLevel(DbConnection& conn, const QString& name, int level) {
  const std::vector<TableDef> tables = Tables();
  // `tables` is a local because FindTable's pointer leads into it. EnsureTable must run before the
  // insert, since ON CONFLICT (cName) needs the table and its unique key. The level given replaces
  // the stored one even when it is lower.
  EnsureTable(conn, *FindTable(tables, QStringLiteral("GL_UpgradeLevel")));
  conn.Execute(QStringLiteral("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES (?, ?) "
                              "ON CONFLICT (cName) DO UPDATE SET iLevel = excluded.iLevel"),
               {name, level});
}

// With a highest number of 41 the generator is set to 42 and the next row gets 42. An empty table
// has no maximum, so COALESCE gives 0 and numbering starts at 1.
void AdvanceAutoKeys(DbConnection& conn, const TableDef& table) {
  if (conn.IsSqlite()) return;
  for (const ColumnDef& c : table.columns) {
    if (!c.autoKey) continue;
    // pg_get_serial_sequence takes its column argument literally, without folding case, whereas
    // the unquoted names in CREATE TABLE were stored in lower case. Hence the toLower on the
    // values passed below.
    const QString column = DbConnection::CheckIdentifier(c.name);
    const QString name = DbConnection::CheckIdentifier(table.name);
    // setval(.., n, false): the next number handed out is n itself.
    conn.Scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT MAX(%1) FROM %2), "
                               "0) + 1, false)")
                    .arg(column, name),
                {name.toLower(), column.toLower()});
  }
}

void CreateAccountDb(DbConnection& conn) {
  DbTransaction trans(conn);
  // All tables must exist before the version row and the default rows are written, and the commit
  // comes last so that they appear together or not at all.
  for (const TableDef& t : Tables()) EnsureTable(conn, t);
  EnsureVersionRow(conn);
  AccDefaults::InsertDefaultRows(conn);
  trans.Commit();
}

std::vector<TableDef> ProjectClassTables(const QString& classCode) {
  DbConnection::CheckIdentifier(classCode);
  // A class code X1 gives the tables fitemssX1 and fitemssX1class.
  const QString items = QStringLiteral("fitemss") + classCode;
  std::vector<TableDef> out;
  out.push_back(TableDef(items, QStringLiteral("i_id+ citemcode! citemname! citemccode bclose iotherused:i=0 "
                                               "cDepCode cPersonCode dStartDate dEndDate"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("citemcode")}));
  out.push_back(TableDef(items + QStringLiteral("class"),
                         QStringLiteral("cItemCcode! cItemCname! iItemCgrade=1 bItemCend=1"))
                    .Unique(QStringLiteral("PrimaryKey"), {QStringLiteral("cItemCcode")}));
  return out;
}

void CreateProjectClassTables(DbConnection& conn, const QString& classCode) {
  CreateProjectClassTables(conn, QStringList{classCode});
}

void CreateProjectClassTables(DbConnection& conn, const QStringList& classCodes) {
  std::vector<TableDef> tables;
  QStringList names;
  for (const QString& code : classCodes) {
    for (TableDef& t : ProjectClassTables(code)) {
      // The name is copied before the table is moved from on the next line, which would leave it
      // empty.
      names << t.name;
      tables.push_back(std::move(t));
    }
  }
  // Table names are checked identifiers and the statements are composed
  // here from the tables' definitions alone: they may run together.
  const QSet<QString> present = DbStatements::ExistingTables(conn, names);
  const SqlDialect dialect = DialectOf(conn);
  QSet<QString> made;
  QStringList create;
  for (const TableDef& t : tables) {
    const QString lower = t.name.toLower();
    // Codes that differ only in case, such as ab and AB, name the same table in both engines, so
    // the second is skipped and its statements are not composed twice.
    if (present.contains(lower) || made.contains(lower)) continue;
    made.insert(lower);
    create += CreateTableSql(t, dialect);
  }
  DbStatements::RunTogether(conn, create);
  // Those there before have their columns and indexes completed.
  for (const TableDef& t : tables) {
    // Tables created just above are complete already, so only those found beforehand go through
    // EnsureTable and its catalogue queries.
    if (present.contains(t.name.toLower())) EnsureTable(conn, t);
  }
}

}  // namespace AccSchema
