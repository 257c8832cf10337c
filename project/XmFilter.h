// The project filter of the project ledgers: a few rows, each a listed
// column of the class's item table, a comparison and a value, joined by
// 并且/或者. The rows are data: they are stored as rows in saved conditions
// and become a statement only here, with the column checked against the
// class's structure and the table's schema and every value bound.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "outside/CodeRules.h"

class DbConnection;
struct CondItem;

namespace XmFilter {

enum class Op { Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual, Contains, BeginsWith };
enum class Join { And, Or };

// One row: the item table's column (a `cfield_name` of the class's
// structure), the comparison, the value as typed; `join` ties it to the
// row before (ignored on the first).
struct Row {
  QString field;
  Op op = Op::Equal;
  QString value;
  Join join = Join::And;
  bool operator==(const Row&) const = default;
};

// The comparisons as the filter rows offer them, in Op order.
QStringList OpTexts();
inline const QStringList kJoinTexts{QStringLiteral("并且"), QStringLiteral("或者")};

// A field the filter may name: the structure's column and caption.
struct Field {
  QString name;
  QString caption;
  int type = 0;  // the structure's itype: 1 a number, compared as one; others as text
};
// The columns of the class's structure that its item table holds, in the
// structure's order (the inventory class "ch" reads the inventory table).
std::vector<Field> Fields(DbConnection& conn, const QString& itemClass);

// The predicate of `rows` over the item table aliased `alias`; rows with an
// empty field are left out; no row gives an empty text. Throws DbError for
// a field that is not one of Fields().
CodeRules::SqlPredicate Predicate(DbConnection& conn, const QString& itemClass, const std::vector<Row>& rows,
                                  const QString& alias = QStringLiteral("it"));

// The codes of the class's projects that pass, in code order (one read).
// Throws DbError as Predicate and for the database's failures.
QStringList Codes(DbConnection& conn, const QString& itemClass, const std::vector<Row>& rows);

// Whether any row names a field.
bool IsEmpty(const std::vector<Row>& rows);

// A filter row as one saved-condition item: the field as its operator, the
// comparison, the joining word and the value, tab-separated, as its value.
CondItem ToItem(int objectNum, const Row& row);
Row FromItem(const CondItem& item);

}  // namespace XmFilter
