// Small helpers the book windows and their condition and print dialogs
// share: the code of a "code name" text, the first month a query offers,
// parsers for number lists, dates and amounts as the grids show them, and
// the key filters of their text boxes. Each is a free function without
// state; a text that does not fit gives an empty result, never a failure.
#pragma once

#include <QList>
#include <QString>

class LedgerEnv;

namespace mmxz {

// The characters before the first blank ("1001 现金" -> "1001"); the whole
// text without one. Not trimmed: a leading blank gives "".
QString GetCode(const QString& text);

// The first month (1..12) book queries offer: the ledger's start period in
// its start year, 1 in every later year or when it started in period 1.
int GetStartMonth(LedgerEnv& env);

// `n` whole numbers from a comma-separated text, missing ones 0, pieces
// beyond n ignored; a piece reads its leading number, halves rounded to
// the even neighbour.
QList<qint64> SplitLongs(int n, const QString& text);

// "2003-5-7" -> "2003.05.07": two separators of one kind ("-", "." or "/"),
// the year as the environment reads the date; "" otherwise.
QString DateToDot(const LedgerEnv& env, const QString& text);

// "-1,234.50" -> "-1234.50": an amount as the grids show it, thousands
// separators where they belong, the point and two decimals; "" otherwise.
QString MoneyTextToNum(const QString& text);

// Key filters: true when the typed character passes. Backspace is "\b".
bool GradeKeyPress(QChar key);    // grades: the digits 1 to 6
bool NoQuoteKeyPress(QChar key);  // everything but ' and |
// A signed decimal box holding `text` with the caret at `caret`.
bool NumKeyPress(QChar key, const QString& text, int caret);

}  // namespace mmxz
