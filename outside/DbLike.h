// Outside text (a typed filter, a code) matched as text in a statement. A
// LIKE pattern built by joining such text to '%' takes its own '_' and '%'
// for wildcards, and SQLite's LIKE ignores ASCII case where the server's
// does not, so the two engines give different rows. What is matched here
// is the text itself: its wildcards escaped, or compared without LIKE.
#pragma once

#include <QString>

class DbConnection;

namespace DbLike {

// To follow every "LIKE ?" bound to a pattern made below.
inline constexpr const char* kEscapeSql = " ESCAPE '!'";

// `text` with LIKE's wildcards and the escape character itself escaped.
QString Escaped(const QString& text);
// A pattern matching `text` anywhere (within LIKE's own treatment of case).
QString ContainsPattern(const QString& text);

// `column` holds the bound text anywhere, case and every character exact on
// both engines: "instr(column, ?) > 0" on SQLite, "strpos(column, ?) > 0" on
// the server. `column` is an identifier of the caller's statement, never data.
QString ContainsSql(const DbConnection& conn, const QString& column);

}  // namespace DbLike
