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
// `text` with the letters a typed filter folds (ASCII A-Z and the
// full-width Ａ-Ｚ that an input method in full-width mode types) in
// lower case; every other character as it is.
QString Folded(const QString& text);
// The pattern bound to ContainsSql: `text` anywhere, folded, its
// wildcards escaped.
QString ContainsPattern(const QString& text);

// A typed filter's test: `column` holds `typed`, bound as
// ContainsPattern(typed), anywhere, its wildcards literal and the letters
// Folded() folds alike in either case (a filter typed "ab" or "ＡＢ" finds
// "AB" and "ａｂ" alike), with the same rows on both engines. The column's
// ASCII letters are folded by lower() of the collation "C" on both (the
// server's lower() folds by the collation: ASCII only for "C", every letter
// for a work table's default; the kit registers "C" on SQLite, whose
// lower() folds ASCII only); its full-width ones by translate() (the
// server's own, SQLite's registered by the kit), only those `typed` holds:
// another full-width letter of the column can match no character of the
// pattern, and translate() of all 26 costs the server seven times what
// lower() does. Other letters (Ä, Я, Σ) match as typed. `column` is an expression
// of the caller's statement, never data.
QString ContainsSql(const QString& column, const QString& typed);

}  // namespace DbLike
