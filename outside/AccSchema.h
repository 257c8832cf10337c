// The account-set database schema as data: one description per table, from
// which the SQLite (or PostgreSQL) statements are made and existing databases
// are brought up to date, column by column and index by index.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class DbConnection;

// Storage kinds. The column-name prefix gives the kind unless a description
// names another: c text, i integer, m money, n quantity/rate, d date, b flag.
enum class ColType {
  Text,     // TEXT; COLLATE "C" (byte-wise, like SQLite) on PostgreSQL
  Integer,  // INTEGER
  Money,    // INTEGER of ten-thousandths (Money); BIGINT on PostgreSQL
  Real,     // REAL quantities and rates; DOUBLE PRECISION on PostgreSQL
  Date,     // ISO text "yyyy-MM-dd"; DATE on PostgreSQL
  Flag,     // INTEGER 0/1, default 0
};

enum class SqlDialect { Sqlite, Postgres };

struct ColumnDef {
  QString name;
  ColType type = ColType::Text;
  bool notNull = false;
  QString defaultValue;  // SQL literal, empty for none
  bool autoKey = false;  // integer key numbered by the engine
};

struct IndexDef {
  QString name;
  // Columns, or expressions in parentheses such as "(COALESCE(cdept_id,''))".
  QStringList parts;
  bool unique = false;
  QString where;  // partial index condition, empty for none
  // A unique key under which NULL matches NULL (an unused dimension): NULLS
  // NOT DISTINCT on PostgreSQL; on SQLite its nullable text and date
  // columns are indexed as COALESCE(column, '').
  bool nullsMatch = false;
  // The columns on PostgreSQL when they differ from `parts` (empty: the
  // same). An existing index of the name whose columns are not this
  // engine's is rebuilt when the table is brought up to date.
  QStringList serverParts;
  const QStringList& PartsFor(SqlDialect dialect) const {
    return dialect == SqlDialect::Postgres && !serverParts.isEmpty() ? serverParts : parts;
  }
};

struct TableDef {
  QString name;
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;
  // Indexes an earlier version made and this one no longer wants: an
  // existing database loses them when it is brought up to date.
  QStringList retiredIndexes;

  TableDef() = default;
  // `columns` is a space-separated list of column specs:
  //   name[:t|i|m|n|d|b][!][=default][+]
  // ":x" overrides the prefix kind, "!" is NOT NULL, "=v" a default literal,
  // "+" an autonumbered integer key (at most one per table).
  TableDef(const QString& name, const QString& columns);
  TableDef& Index(const QString& indexName, const QStringList& parts, const QString& where = {});
  TableDef& Unique(const QString& indexName, const QStringList& parts, const QString& where = {});
  // A unique key of plain columns in which NULL matches NULL.
  TableDef& UniqueNullsMatch(const QString& indexName, const QStringList& columns);
  TableDef& Retire(const QString& indexName);
  // Gives the index `indexName`, described already, other columns on
  // PostgreSQL (same name, uniqueness and condition).
  TableDef& ServerParts(const QString& indexName, const QStringList& parts);
  // On PostgreSQL, pages are filled only to `percent` on insert, so that a
  // rewrite of a row finds room on its own page and no index has to follow
  // it (a heap-only update). For tables whose rows are rewritten in sets.
  TableDef& ServerFillFactor(int percent);
  int serverFillFactor = 0;  // 0: the server's default
  const ColumnDef* Column(const QString& name) const;  // case-insensitive; nullptr when absent
};

// The kind a column name's prefix gives (c, i, m, n, d, b; anything else is text).
ColType TypeFromPrefix(const QString& column);

namespace AccSchema {

// The rows of a balance table (GL_accsum, GL_accass) that hold movements of
// their month: the condition of their partial index "moved". Posting asks
// with this very text whether later months carry movements, which the
// index answers with one seek.
extern const char* const kMovedRows;

// Version of the descriptions, stored in the database by CreateAccountDb;
// bumped on every change, so that an older program can tell a newer database.
int Version();

// Every account-set table: the parts in outside/schema/*.cpp, gathered in
// file-name order. Each part file defines AccSchemaParts::<FileName>().
std::vector<TableDef> Tables();
const TableDef* FindTable(const std::vector<TableDef>& tables, const QString& name);

// The statements that create a table and its indexes when absent.
QStringList CreateTableSql(const TableDef& table, SqlDialect dialect);
QStringList CreateIndexSql(const TableDef& table, SqlDialect dialect);
QString ColumnSql(const ColumnDef& col, SqlDialect dialect);

// Creates what is missing of the schema: tables, then columns added to
// existing tables, then indexes, then the default rows (options, month
// closing flags, print templates). Running it again changes nothing.
// One transaction; throws DbError on failure (nothing is kept then).
void CreateAccountDb(DbConnection& conn);

// Tables of one project class: the items "fitemss<class>" and the item
// categories "fitemss<class>class". classCode is checked as an identifier.
std::vector<TableDef> ProjectClassTables(const QString& classCode);
void CreateProjectClassTables(DbConnection& conn, const QString& classCode);
// The same for several classes at once: which tables exist asked once and
// the absent ones created by one run of statements (one round trip on a
// server); tables already there are completed as EnsureTable does.
void CreateProjectClassTables(DbConnection& conn, const QStringList& classCodes);

// Makes `table` exist with all its columns and indexes, drops the indexes
// it has retired and rebuilds those stored with other columns than this
// engine's form (used by the two functions above; no transaction of its
// own).
void EnsureTable(DbConnection& conn, const TableDef& table);

// Whether the database holds the index `indexName` of `table` with this
// engine's columns and, on PostgreSQL, the table's fill factor: catalogue
// reads only, so that a start on an up-to-date set takes no write lock.
// Throws DbError.
bool IndexCurrent(DbConnection& conn, const TableDef& table, const QString& indexName);
bool FillFactorCurrent(DbConnection& conn, const TableDef& table);

// The level of the one-time upgrade steps named `name` that last ran to
// their end in this account set; 0 when none did (also for a set older than
// the record itself). Reads only. Throws DbError.
int UpgradeLevel(DbConnection& conn, const QString& name);
// Records that the steps named `name` ran to their end at `level`, making the
// record's table when the set is older than it. No transaction of its own:
// call it inside the one of the last step. Throws DbError.
void RecordUpgradeLevel(DbConnection& conn, const QString& name, int level);

// After rows were written with their own numbers in the table's automatic
// key (a copy from another database), moves the server's number generator
// past the highest number, so that the next row added without one does not
// take a number already used. SQLite numbers from the highest row itself:
// nothing to do there.
void AdvanceAutoKeys(DbConnection& conn, const TableDef& table);

}  // namespace AccSchema
