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

// A typed filter's test: `column` holds the text bound as
// ContainsPattern(text) anywhere, its wildcards literal and the letters
// Folded() folds alike in either case (a filter typed "ab" or "ＡＢ" finds
// "AB" and "ａｂ" alike), with the same rows on both engines. The column
// is folded by translate() with the same characters on both (the server's
// own, SQLite's registered by the kit): lower() folds by the collation on
// the server, ASCII only for the stored columns' "C", every letter for a
// work table's default, and ASCII only on SQLite. Other letters (Ä, Я, Σ)
// match as typed. `column` is an expression of the caller's statement,
// never data.
QString ContainsSql(const QString& column);

}  // namespace DbLike
