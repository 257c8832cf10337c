// Outside text (a typed filter, a code) matched as text in a statement. A
// LIKE pattern built by joining such text to '%' takes its own '_' and '%'
// for wildcards, and SQLite's LIKE ignores ASCII case where the server's
// does not, so the two engines give different rows. What is matched here
// is the text itself, its wildcards escaped.
#pragma once

#include <QString>

namespace DbLike {

// To follow every "LIKE ?" bound to a pattern made below.
inline constexpr const char* kEscapeSql = " ESCAPE '!'";

// `text` with LIKE's wildcards and the escape character itself escaped.
QString Escaped(const QString& text);
// A pattern matching `text` anywhere (within LIKE's own treatment of case).
QString ContainsPattern(const QString& text);

// A typed filter's test: `column` holds the text bound as ContainsPattern(text)
// anywhere, its wildcards literal and letters of either case alike, the same
// on both engines (a filter typed "ab" finds "AB", as SQLite's LIKE always
// did; the server's LIKE keeps case, so both sides are lowered). `column` is
// an expression of the caller's statement, never data.
QString ContainsSql(const QString& column);

}  // namespace DbLike
