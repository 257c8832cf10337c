// Database kit: a list of keys (codes, accounts) bound as one value, a JSON
// array of texts that each engine reads back as rows with its own function,
// so that a statement's text and its bound values keep their size whatever
// the number of keys a condition names (SQLite parses at most 1,000
// expression levels and takes at most 32,766 values; the server binds at
// most 65,535 and plans a long list at every run).
#pragma once

#include <QString>
#include <QStringList>

class DbConnection;

// The engine a statement is phrased for, kept in a condition that outlives
// its connection's call.
enum class DbDialect { Sqlite, Server };
DbDialect DialectOf(const DbConnection& conn);

namespace DbKeyList {

// Lists up to this many keys are asked one bound value a key, as the plans
// the books were tuned on; longer ones as one list.
inline constexpr int kListedKeys = 64;

// The one value that carries `keys`: a JSON array of texts.
QString Value(const QStringList& keys);
// A table of the keys of one bound value (Value), for a FROM clause: named
// `alias`, each key in column `alias`.value as text.
QString Table(DbDialect d, const QString& alias);
// "column is one of the keys" of one bound value (Value), in the form the
// engine seeks an index of the column by (InSelect).
QString InSql(DbDialect d, const QString& column);
// `column` is one of the codes of `table` (its code column `code`, the
// chart's by default) that are one of the prefixes of one bound value
// (Value(prefixes)) or lie under one: each prefix sought through the
// table's code index as a range (on the server a lateral read a prefix,
// on the file the list joined first, whatever the table's statistics say
// of its size), the column then through its own index.
// `table` and `code` are identifiers of the caller's, never data.
QString UnderAnySql(DbDialect d, const QString& column, const QString& table = QStringLiteral("code"),
                    const QString& code = QStringLiteral("ccode"));

}  // namespace DbKeyList
