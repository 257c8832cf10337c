// The descriptions behind the archive editor: for each kind its table,
// columns, fields with the SQL that reads them, and where its records may be
// used. Every table and column text here is fixed, never data.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "shell/ArchiveEditor.h"

class DbConnection;

namespace ArchiveEditor::detail {

// A place that may use a record: `column` of `table` equals the code (and,
// for scoped kinds, `scopeColumn` equals the scope), restricted by `where`.
struct Use {
  QString table;  // "%1" stands for the scope (project class)
  QString column;
  QString what;  // the use reads "已被<what>使用"
  QString scopeColumn = {};
  QString where = {};
  QString use = {};  // replaces that text when given ("已有余额")
};

struct Desc {
  QString title;
  QString codeCaption = QStringLiteral("编码");
  QString nameCaption = QStringLiteral("名称");
  QString parentCaption;
  QString table;  // "%1" stands for the scope
  QString code;
  QString name;    // empty: the record is its code alone
  QString parent;  // column of Row::parent; empty for none
  QString order;   // ORDER BY text; empty: the code
  QList<Field> fields;
  QStringList selects;  // per field, the SQL expression that reads it
  // Fields whose expression takes the engine's own form (an aggregate of
  // texts): the field's index and what makes its expression on a
  // connection, in place of its entry in `selects`.
  QList<QPair<int, QString (*)(const DbConnection&)>> engineSelects;
  QList<Use> uses;
  QList<Child> children;
  QString endColumn;  // graded kinds: flag of a record without lower grades
  // Scoped kinds: the statement that finds the scope's owner, what the
  // owner is called, and the column holding the scope (empty where the
  // scope names the table).
  QString scopeCheck;
  QString scopeWhat;
  QString scopeColumn;
  bool addsAllowed = true;
  // Kinds the writer adds to: whose name checks (width included) apply.
  std::optional<ArchiveKind> archive;
};

const Desc& Describe(Kind kind);
// The fields' expressions of `d` as `conn`'s engine reads them.
QStringList SelectsFor(const Desc& d, const DbConnection& conn);
// The table of a kind for a scope: the scope's owner must exist, and a scope
// that names a table must be an identifier; throws ArchiveError otherwise.
QString TableFor(DbConnection& conn, const Desc& d, const QString& scope);
// " AND <scope column>=?" and its parameter, or nothing.
QString ScopeWhere(const Desc& d);
QVariantList ScopeParams(const Desc& d, const QString& scope);
// A balance row with an amount that is not zero (SQL condition).
extern const QString kNonZeroBalance;
// How the record is used ("已被凭证使用", "已有余额"); empty when it is not.
QString UseOf(DbConnection& conn, const Desc& d, const QString& code, const QString& scope);
// "[code]"
QString Bracket(const QString& s);
// A caption as a refusal names it: the generic ones ("编码", "名称", "简称")
// with the kind's noun in front ("客户编码").
QString Labelled(const Desc& d, const QString& caption);
// Refuses a typed or pasted text of `row` holding a control character
// (TextChecks), named as the window labels it ("客户名称含有控制字符"), before
// the row is trimmed: trimming would drop some of them from its ends unseen.
// Throws ArchiveError.
void RefuseControlChars(const Desc& d, const Row& row);
// The read of the nearest upper grade of `code` in `table`: the record
// whose code in `column` is the longest of the code's own prefixes, each
// sought through the code's index. `params` gets the prefixes; "" for a
// code of one character, which has none.
QString UpperSelect(const QString& table, const QString& column, const QString& code, QVariantList& params);

}  // namespace ArchiveEditor::detail
