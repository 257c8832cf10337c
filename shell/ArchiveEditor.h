// A small generic editor over the account set's archive tables: list, add,
// edit and delete, with the checks the archives need. Each kind of archive
// is a description (table, columns, fields, uses); new records go through
// ArchiveWriter (codes by the coding scheme, no duplicates, references that
// exist), and nothing that voucher lines, balances or lower grades use can
// be deleted.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "outside/ArchiveWriter.h"

class DbConnection;

namespace ArchiveEditor {

enum class Kind {
  SettleStyle,
  Department,
  Person,
  CustomerClass,
  VendorClass,
  District,
  Customer,
  Vendor,
  Account,          // 会计科目
  Currency,         // 外币及汇率: code is the currency name, name its sign
  VoucherType,      // 凭证类别: code is the type's sign
  ProjectClass,     // 项目大类
  ProjectCategory,  // 项目分类, of the project class given as scope
  Project,          // 项目目录, of the project class given as scope
  UserItem,         // 自定义项: the ten items' captions
  UserItemValue,    // the values offered for the user-defined item given as scope
};

enum class FieldType { Text, Flag, Choice };

// A value of a record besides its code, name and parent.
struct Field {
  QString key;  // key in Row::values
  QString caption;
  FieldType type = FieldType::Text;
  QStringList choices;          // Choice: the texts offered
  bool editable = true;         // may change once the record exists
  bool lockedWhenUsed = false;  // ...but not once voucher lines or balances use it
  bool optional = false;        // Choice: may stay empty (a default is taken)
  bool computed = false;        // shown only; the editor works it out
};

struct Row {
  QString code;
  QString name;
  QString parent;  // employee: department; customer / supplier: class; project: category
  // Field values by Field::key; flags "1" or "0", choices their text.
  QMap<QString, QString> values;
};

// A kind whose records belong to one record of another (the project
// categories and items of a project class); the record's code is their scope.
struct Child {
  Kind kind;
  QString caption;  // caption of the window's button
};

// Window caption of an archive ("结算方式", "会计科目" ...).
QString Title(Kind kind);
// Column captions of the code and the name ("编码", "名称" for most kinds);
// the name's is empty for kinds whose records are their code alone.
QString CodeCaption(Kind kind);
QString NameCaption(Kind kind);
// Caption of the parent column; empty for archives without one.
QString ParentCaption(Kind kind);
QList<Field> Fields(Kind kind);
QList<Child> Children(Kind kind);
// False for kinds whose records are fixed (the ten user-defined items):
// they can be edited, not added or deleted.
bool AddsAllowed(Kind kind);

// The writer's schemes with the account set's account coding scheme
// ("4-2-2-2"); an invalid text keeps the default.
ArchiveWriter::Schemes SchemesFor(const QString& accountScheme);

// The records in code order. `scope` is the project class or the
// user-defined item of the scoped kinds and is ignored by the others.
// Throws DbError; ArchiveError for a scope that names nothing.
QList<Row> List(DbConnection& conn, Kind kind, const QString& scope = {});
// True for the kinds listed in code order (all but the voucher types and
// the user-defined values), which a window reads by place, a part at a time.
bool ListedByCode(Kind kind);
// Of a kind listed by code: how many records it holds.
int Count(DbConnection& conn, Kind kind, const QString& scope);
// At most `limit` records from the one at `position` (0: the first), in code
// order. Throws as List does.
QList<Row> ListAt(DbConnection& conn, Kind kind, const QString& scope, int position, int limit);
// At most `limit` records from `code` on (itself included), and the `limit`
// records just before it ("": the archive's last), in code order: a part
// read off the code's index from a code the window knows.
QList<Row> ListFrom(DbConnection& conn, Kind kind, const QString& scope, const QString& code, int limit);
QList<Row> ListBefore(DbConnection& conn, Kind kind, const QString& scope, const QString& code, int limit);
// A code sought in the archive through its index: the record whose code is
// `typed`, else the first whose code begins with it, with its place in code
// order (the records before it). `code` is empty when no code begins so.
struct Found {
  QString code;
  int position = -1;
};
Found Seek(DbConnection& conn, Kind kind, const QString& scope, const QString& typed);
// The place `code` has or would have in code order: the records before it.
int PositionOf(DbConnection& conn, Kind kind, const QString& scope, const QString& code);
// The record `code` and the records whose codes begin it (its upper grades,
// whose end flags a change below them moves), those that exist, in code
// order: what a window reads again after adding, changing or deleting
// `code`. Throws as List does.
QList<Row> ListAround(DbConnection& conn, Kind kind, const QString& scope, const QString& code);
// Adds a record in one transaction; throws ArchiveError with the
// operator's text when refused.
void Add(DbConnection& conn, const ArchiveWriter::Schemes& schemes, Kind kind, const Row& row,
         const QString& scope = {});
// Renames a record (its code stays); the name must not be empty.
void Rename(DbConnection& conn, Kind kind, const QString& code, const QString& name,
            const QString& scope = {});
// Changes the name and the editable fields of a record (row.code is
// ignored); fields locked while the record is used are refused then.
void Update(DbConnection& conn, Kind kind, const QString& code, const Row& row, const QString& scope = {});
// Deletes a record unless voucher lines, balances, lower grades or other
// archives use it; throws ArchiveError naming the use.
void Remove(DbConnection& conn, Kind kind, const QString& code, const QString& scope = {});

}  // namespace ArchiveEditor
