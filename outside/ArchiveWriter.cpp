// Checks and inserts of archive records; every value travels bound.
#include "outside/ArchiveWriter.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "outside/AccSchema.h"
#include "outside/ArchiveTables.h"
#include "outside/ClassGrades.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "outside/Log.h"

namespace {

QString Bracket(const QString& s) { return QLatin1Char('[') + s + QLatin1Char(']'); }

const ArchiveTable& T(ArchiveKind kind) { return ArchiveTables::Of(kind); }


bool IsCode(const QString& code, bool digitsOnly) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9]+$"));
  return (digitsOnly ? digits : word).match(code).hasMatch();
}

QString BookType(const AccountRecord& rec) {
  if (!rec.measure.isEmpty() && !rec.currency.isEmpty()) return QStringLiteral("数量外币式");
  if (!rec.measure.isEmpty()) return QStringLiteral("数量金额式");
  if (!rec.currency.isEmpty()) return QStringLiteral("外币金额式");
  return QStringLiteral("金额式");
}

// Codes in the order of their code units, as QString's own order, compared
// inline: a class import seeks its ordered codes a few times a line.
struct CodeLess {
  static std::u16string_view View(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size())};
  }
  bool operator()(const QString& a, const QString& b) const { return View(a) < View(b); }
};
// A class as batch mode knows it: its grade and its upper class, found by
// the codes, never changed after (no class comes above a stored one).
struct KnownClass {
  int grade = 1;
  const QString* code = nullptr;  // the map's key
  const KnownClass* upper = nullptr;
};
using KnownCodes = std::map<QString, KnownClass, CodeLess>;

}  // namespace

// What batch mode keeps: the tables the checks asked about as read once
// (and grown by the records added since), and the records not yet written.
struct ArchiveBatch {
  // A table's records by one column: their values of `columns`, of the
  // records whose `end` flag is 1 when `end` is given. Column names in
  // lower case.
  struct Lookup {
    QString key, end;
    QStringList columns;
    QHash<QString, QVariantList> rows;
    bool storedOnly = false;  // grown by records as they are written, not as they are held
  };
  // A table and the columns records are added to it with.
  struct Target {
    QString table, columns;
    QString lowerTable;
    QStringList names;  // of `columns`, in lower case
    // Code -> index in held of its records, kept from the first time a
    // record of the table gets a child (graded archives only).
    bool indexed = false;
    QHash<QString, qsizetype> heldByCode;
    // Records put in place of others (replace): the held ones by their key,
    // and the keys whose stored records go before the held ones are written.
    int keys = 0;
    QHash<QString, qsizetype> heldByKey;
    QList<QVariantList> deletes;
  };
  struct Held {
    Target* target;
    QVariantList values;
    int tag;
  };

  // The greatest value of a table's column (lower case), with the records
  // added since.
  struct Max {
    QString table, column;
    qint64 value;
  };
  std::vector<Max> maxima;
  int rowsPerFlush = 5000;
  int tag = 0;
  std::vector<std::unique_ptr<Lookup>> lookups;
  QHash<QString, Lookup*> lookupById;                  // by table, key, end and columns as asked
  QHash<QString, std::vector<Lookup*>> lookupsByTable;  // by the table in lower case
  std::vector<std::unique_ptr<Target>> targets;
  Target* lastTarget = nullptr;
  std::vector<Held> held;
  // Project classes whose tables are still to be made, with their tags,
  // and the fields a new class starts with (read once).
  QStringList classTables;
  QList<int> classTags;
  std::optional<QList<QVariantList>> classFields;
  // The classes of a kind graded by its stored codes, by its table, in code
  // order: read with the first class added and grown by the ones after.
  std::map<QString, KnownCodes> classCodes;
  // Records written already or stored before that got a child, by "table\n
  // code column\nend column": their codes with the tag of the first child.
  QHash<QString, QHash<QString, int>> endClears;

  Target& TargetOf(const QString& table, const QString& columns) {
    if (lastTarget && lastTarget->table == table && lastTarget->columns == columns) return *lastTarget;
    for (const auto& t : targets) {
      if (t->table == table && t->columns == columns) return *(lastTarget = t.get());
    }
    auto t = std::make_unique<Target>();
    t->table = table;
    t->columns = columns;
    t->lowerTable = table.toLower();
    for (const QString& c : columns.split(QLatin1Char(','))) t->names << c.trimmed().toLower();
    targets.push_back(std::move(t));
    return *(lastTarget = targets.back().get());
  }
};

namespace {

// Codes a statement of the end flags' clearing names at most: well within
// every engine's limit of bound values.
constexpr int kCodesPerUpdate = 500;
// Keys of replaced records a statement deletes at most.
constexpr int kKeysPerDelete = 200;

}  // namespace

ArchiveRowError::ArchiveRowError(int tag, const DbError& e)
    : ArchiveError(e.Text()), tag_(tag), duplicate_(DbIsUniqueViolation(e)) {}

ArchiveWriter::ArchiveWriter(DbConnection& conn, Schemes schemes)
    : conn_(conn), schemes_(std::move(schemes)) {}

void ArchiveWriter::BeginBatch(int rowsPerFlush) {
  batch_ = std::make_shared<ArchiveBatch>();
  batch_->rowsPerFlush = std::max(1, rowsPerFlush);
}

void ArchiveWriter::SetBatchTag(int tag) {
  if (batch_) batch_->tag = tag;
}

void ArchiveWriter::EndBatch() { batch_.reset(); }

void ArchiveWriter::FlushBatch() {
  if (!batch_) return;
  ArchiveBatch& b = *batch_;
  // The tables of new project classes, before any record goes to them;
  // their statements hold no outside text, so they go together.
  if (!b.classTables.isEmpty()) {
    const QStringList codes = std::exchange(b.classTables, {});
    const QList<int> tags = std::exchange(b.classTags, {});
    try {
      AccSchema::CreateProjectClassTables(conn_, codes);
    } catch (const DbError& e) {
      throw ArchiveRowError(tags.front(), e.Text());
    }
  }
  std::vector<ArchiveBatch::Held> held;
  held.swap(b.held);
  // Stored records that held ones replace go first.
  for (const auto& t : b.targets) {
    t->heldByCode.clear();
    t->heldByKey.clear();
    const QList<QVariantList> deletes = std::exchange(t->deletes, {});
    for (qsizetype first = 0; first < deletes.size(); first += kKeysPerDelete) {
      const qsizetype n = std::min<qsizetype>(kKeysPerDelete, deletes.size() - first);
      QStringList match;
      for (int k = 0; k < t->keys; ++k) match << t->names[k] + QStringLiteral("=?");
      const QString one = QLatin1Char('(') + match.join(QStringLiteral(" AND ")) + QLatin1Char(')');
      QVariantList params;
      for (qsizetype i = first; i < first + n; ++i) params += deletes[i];
      try {
        conn_.Execute(QStringLiteral("DELETE FROM ") + t->table + QStringLiteral(" WHERE ") +
                          QStringList(n, one).join(QStringLiteral(" OR ")),
                      params);
      } catch (const DbError& e) {
        throw ArchiveRowError(b.tag, e.Text());
      }
    }
  }
  // The records of each table and columns (in the order they came), each
  // in as few statements as the kit makes of them: records of a kind that
  // writes two tables (a currency and its rates) alternate, and would
  // otherwise take statements of one or two rows. A refused statement is
  // undone to its savepoint and its records are tried one by one, to name
  // the one refused.
  std::vector<ArchiveBatch::Target*> order;
  QHash<ArchiveBatch::Target*, std::vector<size_t>> byTarget;
  for (size_t i = 0; i < held.size(); ++i) {
    std::vector<size_t>& of = byTarget[held[i].target];
    if (of.empty()) order.push_back(held[i].target);
    of.push_back(i);
  }
  for (ArchiveBatch::Target* target : order) {
    ArchiveBatch::Target& t = *target;
    const std::vector<size_t>& of = byTarget[target];
    QList<QVariantList> rows;
    rows.reserve(qsizetype(of.size()));
    for (const size_t i : of) rows << held[i].values;
    conn_.Execute(QStringLiteral("SAVEPOINT archive_rows"));
    try {
      conn_.InsertRows(t.table, t.columns, rows);
    } catch (const DbError& whole) {
      try {
        conn_.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT archive_rows"));
      } catch (const DbError& undo) {
        // A failure that ended the whole transaction (SQLite's full disk or
        // I/O error) took the savepoint with it: what the user reads is that
        // failure, not the undo that found no savepoint left.
        Log::Failure(glOutside, undo);
        throw ArchiveRowError(held[of.front()].tag, whole);
      }
      for (const size_t i : of) {
        try {
          conn_.InsertRows(t.table, t.columns, {held[i].values});
        } catch (const DbError& e) {
          throw ArchiveRowError(held[i].tag, e);
        }
      }
      throw ArchiveRowError(held[of.front()].tag, whole.Text());
    }
    conn_.Execute(QStringLiteral("RELEASE SAVEPOINT archive_rows"));
    for (ArchiveBatch::Lookup* l : b.lookupsByTable.value(t.lowerTable)) {
      const qsizetype k = t.names.indexOf(l->key);
      if (!l->storedOnly || k < 0) continue;
      for (const size_t i : of) l->rows.insert(held[i].values[k].toString(), {});
    }
  }
  const auto clears = std::exchange(b.endClears, {});
  for (auto it = clears.cbegin(); it != clears.cend(); ++it) {
    const QStringList names = it.key().split(QLatin1Char('\n'));
    const QList<QString> codes = it.value().keys();
    for (qsizetype first = 0; first < codes.size(); first += kCodesPerUpdate) {
      const qsizetype n = std::min<qsizetype>(kCodesPerUpdate, codes.size() - first);
      const QStringList marks(n, QStringLiteral("?"));
      QVariantList params;
      for (qsizetype i = first; i < first + n; ++i) params << codes[i];
      try {
        conn_.Execute(QStringLiteral("UPDATE %1 SET %3=0 WHERE %2 IN (%4)")
                          .arg(names[0], names[1], names[2], marks.join(QLatin1Char(','))),
                      params);
      } catch (const DbError& e) {
        throw ArchiveRowError(it.value().value(codes[first]), e.Text());
      }
    }
  }
}

namespace {

// The lookup of `table` by `key` in batch mode, read from the database the
// first time it is asked for.
ArchiveBatch::Lookup& FindLookup(ArchiveWriter& writer, DbConnection& conn, ArchiveBatch& b, const QString& table,
                                 const QString& key, const QString& end, const QStringList& columns,
                                 bool storedOnly = false) {
  QString id = storedOnly ? QStringLiteral("stored\n") : QString();
  id += table;
  id += QLatin1Char('\n');
  id += key;
  id += QLatin1Char('\n');
  id += end;
  for (const QString& c : columns) {
    id += QLatin1Char('\n');
    id += c;
  }
  if (ArchiveBatch::Lookup* l = b.lookupById.value(id)) return *l;
  // Records still held are not in the database yet: the read must see them.
  writer.FlushBatch();
  auto l = std::make_unique<ArchiveBatch::Lookup>();
  l->storedOnly = storedOnly;
  l->key = key.toLower();
  l->end = end.toLower();
  for (const QString& c : columns) l->columns << c.toLower();
  QString sql = QStringLiteral("SELECT ") + (columns.isEmpty() ? QStringLiteral("DISTINCT ") : QString()) + key;
  for (const QString& c : columns) sql += QStringLiteral(", ") + c;
  sql += QStringLiteral(" FROM ") + DbConnection::CheckIdentifier(table);
  if (!end.isEmpty()) sql += QStringLiteral(" WHERE ") + end + QStringLiteral("=1");
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QVariant k = rs->Fields(0);
    if (k.isNull()) continue;
    QVariantList values;
    for (int c = 1; c <= columns.size(); ++c) values << rs->Fields(c);
    l->rows.insert(k.toString(), values);
  }
  ArchiveBatch::Lookup* out = l.get();
  b.lookups.push_back(std::move(l));
  b.lookupById.insert(id, out);
  b.lookupsByTable[table.toLower()].push_back(out);
  return *out;
}

// The classes of the table of `c` in batch mode, read the first time they
// are asked for.
KnownCodes& KnownClasses(ArchiveWriter& writer, DbConnection& conn, ArchiveBatch& b,
                         const ClassGrades::Columns& c) {
  auto known = b.classCodes.find(c.table);
  if (known != b.classCodes.end()) return known->second;
  // Records still held are not in the database yet: the read must see them.
  writer.FlushBatch();
  KnownCodes codes;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(c.code, c.table), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    if (!rs->Fields(0).isNull()) codes.emplace(rs->Fields(0).toString(), KnownClass{});
  }
  // In code order a class's upper classes are the ones on the path walked
  // down to it (ClassGrades::FromCodes).
  std::vector<KnownClass*> path;
  for (auto& [code, k] : codes) {
    while (!path.empty() && !code.startsWith(*path.back()->code)) path.pop_back();
    k = {int(path.size()) + 1, &code, path.empty() ? nullptr : path.back()};
    path.push_back(&k);
  }
  return b.classCodes.emplace(c.table, std::move(codes)).first->second;
}

// The longest class of `known` whose code begins `code`, which `known`
// does not hold and would hold just before `next`; null for none. Such a
// code sorts before `code` and begins every code between them, so it is
// the class before `next` or one of that one's upper classes.
const KnownClass* LongestUpper(const KnownCodes& known, const QString& code,
                               KnownCodes::const_iterator next) {
  if (next == known.begin()) return nullptr;
  for (const KnownClass* k = &std::prev(next)->second; k; k = k->upper) {
    if (code.startsWith(*k->code)) return k;
  }
  return nullptr;
}

}  // namespace

bool ArchiveWriter::has(const QString& table, const QString& column, const QString& value,
                        const QString& endColumn) {
  if (!batch_) {
    QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral("=?");
    if (!endColumn.isEmpty()) sql += QStringLiteral(" AND ") + endColumn + QStringLiteral("=1");
    return conn_.Exists(sql, {value});
  }
  return FindLookup(*this, conn_, *batch_, table, column, endColumn, {}).rows.contains(value);
}

QVariantList ArchiveWriter::rowOf(const QString& table, const QString& key, const QVariant& value,
                                  const QStringList& columns) {
  if (!batch_) {
    auto rs = conn_.OpenRecordset(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + key +
                                      QStringLiteral("=?"),
                                  dbOpenSnapshot, {value});
    QVariantList out;
    if (rs->Eof()) return out;
    for (int c = 0; c < columns.size(); ++c) out << rs->Fields(c);
    return out;
  }
  return FindLookup(*this, conn_, *batch_, table, key, {}, columns).rows.value(value.toString());
}

void ArchiveWriter::insert(const QString& table, const QString& columns, const QVariantList& values) {
  if (!batch_) {
    const QStringList marks(values.size(), QStringLiteral("?"));
    conn_.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns +
                      QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                  values);
    return;
  }
  ArchiveBatch& b = *batch_;
  ArchiveBatch::Target& target = b.TargetOf(table, columns);
  const QStringList& names = target.names;
  // Known at once to the checks of the records after it.
  if (auto byTable = b.lookupsByTable.constFind(target.lowerTable); byTable != b.lookupsByTable.constEnd()) {
    for (ArchiveBatch::Lookup* l : *byTable) {
      const qsizetype k = names.indexOf(l->key);
      if (l->storedOnly || k < 0 || values[k].isNull()) continue;
      if (!l->end.isEmpty()) {
        const qsizetype e = names.indexOf(l->end);
        if (e < 0 || values[e].toInt() != 1) continue;
      }
      QVariantList row;
      for (const QString& c : l->columns) {
        const qsizetype i = names.indexOf(c);
        row << (i < 0 ? QVariant() : values[i]);
      }
      l->rows.insert(values[k].toString(), row);
    }
  }
  for (ArchiveBatch::Max& m : b.maxima) {
    const qsizetype c = m.table == target.lowerTable ? names.indexOf(m.column) : -1;
    if (c >= 0) m.value = std::max(m.value, values[c].toLongLong());
  }
  if (target.indexed) target.heldByCode.insert(values.value(0).toString(), qsizetype(b.held.size()));
  b.held.push_back({&target, values, b.tag});
  if (qsizetype(b.held.size()) >= b.rowsPerFlush) FlushBatch();
}

qint64 ArchiveWriter::maxOf(const QString& table, const QString& column) {
  const QString sql = QStringLiteral("SELECT COALESCE(MAX(") + column + QStringLiteral("),0) FROM ") + table;
  if (!batch_) return conn_.Scalar(sql).toLongLong();
  for (const ArchiveBatch::Max& m : batch_->maxima) {
    if (m.table == table.toLower() && m.column == column.toLower()) return m.value;
  }
  // Records still held are not in the database yet: the read must see them.
  FlushBatch();
  batch_->maxima.push_back({table.toLower(), column.toLower(), conn_.Scalar(sql).toLongLong()});
  return batch_->maxima.back().value;
}

void ArchiveWriter::replace(const QString& table, const QString& columns, int keys, const QVariantList& values) {
  const QStringList names = columns.split(QLatin1Char(','));
  if (!batch_) {
    QStringList match;
    for (int k = 0; k < keys; ++k) match << names[k].trimmed() + QStringLiteral("=?");
    conn_.Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + match.join(QStringLiteral(" AND ")),
                  values.mid(0, keys));
    insert(table, columns, values);
    return;
  }
  ArchiveBatch& b = *batch_;
  ArchiveBatch::Target& target = b.TargetOf(table, columns);
  target.keys = keys;
  QString key;
  for (int k = 0; k < keys; ++k) key += values[k].toString() + QLatin1Char('\n');
  if (const auto h = target.heldByKey.constFind(key); h != target.heldByKey.constEnd()) {
    b.held[size_t(*h)].values = values;
    return;
  }
  // Only a first key that has records stored (or written by this batch)
  // can have one to replace.
  if (FindLookup(*this, conn_, b, table, names[0].trimmed(), {}, {}, true).rows.contains(values[0].toString()))
    target.deletes << values.mid(0, keys);
  insert(table, columns, values);
  if (!b.held.empty() && b.held.back().target == &target) target.heldByKey.insert(key, qsizetype(b.held.size() - 1));
}

void ArchiveWriter::clearEnd(const QString& table, const QString& codeColumn, const QString& endColumn,
                             const QString& code) {
  if (code.isEmpty()) return;
  if (!batch_) {
    conn_.Execute(QStringLiteral("UPDATE %1 SET %2=0 WHERE %3=?").arg(table, endColumn, codeColumn), {code});
    return;
  }
  ArchiveBatch& b = *batch_;
  const QString t = table.toLower();
  for (ArchiveBatch::Lookup* l : b.lookupsByTable.value(t)) {
    if (l->key == codeColumn.toLower() && l->end == endColumn.toLower()) l->rows.remove(code);
  }
  // A parent still held is written as no end record at once.
  for (const auto& target : b.targets) {
    if (target->lowerTable != t || target->names.value(0) != codeColumn.toLower()) continue;
    if (!target->indexed) {
      target->indexed = true;
      for (size_t i = 0; i < b.held.size(); ++i) {
        if (b.held[i].target == target.get()) target->heldByCode.insert(b.held[i].values.value(0).toString(), qsizetype(i));
      }
    }
    const qsizetype e = target->names.indexOf(endColumn.toLower());
    const auto h = target->heldByCode.constFind(code);
    if (e < 0 || h == target->heldByCode.constEnd()) continue;
    b.held[size_t(*h)].values[e] = 0;
    return;
  }
  QHash<QString, int>& codes = b.endClears[table + QLatin1Char('\n') + codeColumn + QLatin1Char('\n') + endColumn];
  if (!codes.contains(code)) codes.insert(code, b.tag);
}

void ArchiveWriter::CheckWidth(const QString& caption, const QString& text, int bytes) {
  if (const QString wide = ArchiveTables::TooWide(caption, text, bytes); !wide.isEmpty())
    throw ArchiveError(wide);
}

void ArchiveWriter::CheckName(ArchiveKind kind, const QString& name) {
  const ArchiveTable& t = T(kind);
  if (kind == ArchiveKind::Currencies) return CheckWidth(QStringLiteral("币符"), name.trimmed(), t.nameBytes);
  if (name.trimmed().isEmpty()) throw ArchiveError(t.What() + QStringLiteral("名称不能为空"));
  CheckWidth(t.What() + QStringLiteral("名称"), name.trimmed(), t.nameBytes);
}

void ArchiveWriter::CheckRate(double rate) {
  if (!(rate > 0)) throw ArchiveError(QStringLiteral("汇率必须大于零"));
}

void ArchiveWriter::checkNew(ArchiveKind kind, const QString& code, const QString& projectClass) {
  const ArchiveTable& t = T(kind);
  const QString what = t.What();
  if (code.isEmpty()) throw ArchiveError(what + QStringLiteral("编码不能为空"));
  if (!IsCode(code, false))
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) +
                       QStringLiteral("只能由字母和数字组成"));
  CheckWidth(what + QStringLiteral("编码"), code, t.codeBytes);
  if (has(t.Table(projectClass), t.Code(), code)) {
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("重复"));
  }
}

int ArchiveWriter::checkGradedCode(ArchiveKind kind, const QString& code, const CodeScheme& scheme,
                                   const QString& projectClass) {
  const ArchiveTable& t = T(kind);
  const QString what = t.What();
  if (code.isEmpty()) throw ArchiveError(what + QStringLiteral("编码不能为空"));
  if (!IsCode(code, true))
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("只能由数字组成"));
  CheckWidth(what + QStringLiteral("编码"), code, t.codeBytes);
  const int grade = scheme.GradeOf(code);
  if (grade == 0) {
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("不符合编码规则") +
                       scheme.Text());
  }
  const QString table = t.Table(projectClass);
  if (has(table, t.Code(), code)) {
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("重复"));
  }
  if (grade > 1) {
    const QString parent = scheme.Parent(code);
    if (!has(table, t.Code(), parent)) {
      throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("的上级编码") +
                         Bracket(parent) + QStringLiteral("不存在"));
    }
  }
  return grade;
}

void ArchiveWriter::AddAccount(const AccountRecord& rec) {
  const QString what = T(ArchiveKind::Accounts).What();
  const int grade =
      checkGradedCode(ArchiveKind::Accounts, rec.code, schemes_.accounts);
  CheckName(ArchiveKind::Accounts, rec.name);
  CheckWidth(QStringLiteral("计量单位"), rec.measure, kUnitBytes);
  QString className = rec.className;
  QString direction = rec.direction;
  if (grade > 1) {
    const QString parent = schemes_.accounts.Parent(rec.code);
    if (has(QStringLiteral("GL_accvouch"), QStringLiteral("ccode"), parent)) {
      throw ArchiveError(QStringLiteral("上级科目") + Bracket(parent) +
                         QStringLiteral("已有凭证，不能增加下级科目"));
    }
    const QVariantList up = rowOf(QStringLiteral("code"), QStringLiteral("ccode"), parent,
                                  {QStringLiteral("cclass"), QStringLiteral("bproperty")});
    if (className.isEmpty()) className = up.value(0).toString();
    if (direction.isEmpty()) direction = up.value(1).toLongLong() ? QStringLiteral("借") : QStringLiteral("贷");
  }
  if (className.isEmpty() && grade == 1) {
    // The first digit of a top account numbers its class (1 资产, 2 负债 ...).
    className = rowOf(QStringLiteral("AccountClass"), QStringLiteral("iClass"),
                      rec.code.left(1).toInt(), {QStringLiteral("cClassName")})
                    .value(0)
                    .toString();
  }
  direction = checkAccountFacts(className, direction, rec);
  clearEnd(QStringLiteral("code"), QStringLiteral("ccode"), QStringLiteral("bend"),
           schemes_.accounts.Parent(rec.code));
  insert(QStringLiteral("code"),
         QStringLiteral("ccode, ccode_name, cclass, igrade, bproperty, cbook_type, cexch_name, cmeasure, bperson, "
                        "bcus, bsup, bdept, bitem, cass_item, br, be, cother, bend, bcash, bbank"),
      {rec.code, rec.name.trimmed(), className, grade, direction == QStringLiteral("借") ? 1 : 0,
       BookType(rec), DbNullIfEmpty(rec.currency), DbNullIfEmpty(rec.measure), int(rec.person), int(rec.customer),
       int(rec.supplier), int(rec.department), int(rec.project),
       rec.project ? QVariant(rec.projectClass) : QVariant(), int(rec.journal || rec.cash || rec.bank),
       int(rec.bankBook || rec.bank), DbNullIfEmpty(rec.controlledBy), 1, int(rec.cash), int(rec.bank)});
}

QString ArchiveWriter::checkAccountFacts(const QString& className, QString direction,
                                         const AccountRecord& rec) {
  const QVariantList classRow =
      rowOf(QStringLiteral("AccountClass"), QStringLiteral("cClassName"), className, {QStringLiteral("bDebit")});
  const QVariant classDebit = classRow.value(0);
  if (classRow.isEmpty() || classDebit.isNull())
    throw ArchiveError(QStringLiteral("科目类型") + Bracket(className) + QStringLiteral("不存在"));
  if (direction.isEmpty()) direction = classDebit.toInt() ? QStringLiteral("借") : QStringLiteral("贷");
  if (direction != QStringLiteral("借") && direction != QStringLiteral("贷")) {
    throw ArchiveError(QStringLiteral("余额方向") + Bracket(direction) + QStringLiteral("只能是借或贷"));
  }
  if (!rec.currency.isEmpty() &&
      !has(QStringLiteral("foreigncurrency"), QStringLiteral("cexch_name"), rec.currency)) {
    throw ArchiveError(QStringLiteral("币种") + Bracket(rec.currency) + QStringLiteral("不存在"));
  }
  if (rec.project && rec.projectClass.isEmpty())
    throw ArchiveError(QStringLiteral("项目核算科目必须指定项目大类"));
  if (!rec.projectClass.isEmpty() &&
      !has(QStringLiteral("fitem"), QStringLiteral("citem_class"), rec.projectClass)) {
    throw ArchiveError(QStringLiteral("项目大类") + Bracket(rec.projectClass) + QStringLiteral("不存在"));
  }
  if (rec.customer && rec.supplier) throw ArchiveError(QStringLiteral("一个科目不能同时核算客户和供应商"));
  return direction;
}

void ArchiveWriter::UpdateAccount(const QString& code, const AccountRecord& rec) {
  CheckName(ArchiveKind::Accounts, rec.name);
  CheckWidth(QStringLiteral("计量单位"), rec.measure, kUnitBytes);
  const QString direction = checkAccountFacts(rec.className, rec.direction, rec);
  conn_.Execute(
      QStringLiteral(
          "UPDATE code SET ccode_name=?, cclass=?, bproperty=?, cexch_name=?, cmeasure=?, cbook_type=?, "
          "bdept=?, bperson=?, bcus=?, bsup=?, bitem=?, cass_item=?, br=?, be=?, bcash=?, bbank=? "
          "WHERE ccode=?"),
      {rec.name, rec.className, direction == QStringLiteral("借") ? 1 : 0, DbNullIfEmpty(rec.currency),
       DbNullIfEmpty(rec.measure), BookType(rec), int(rec.department), int(rec.person), int(rec.customer),
       int(rec.supplier), int(rec.project), rec.project ? DbNullIfEmpty(rec.projectClass) : QVariant(),
       int(rec.journal), int(rec.bankBook), int(rec.cash), int(rec.bank), code});
}

void ArchiveWriter::AddVoucherType(const VoucherTypeRecord& rec) {
  if (rec.sign.isEmpty() || rec.sign.size() > 2)
    throw ArchiveError(QStringLiteral("凭证类别字") + Bracket(rec.sign) + QStringLiteral("应为一到两个字"));
  CheckName(ArchiveKind::VoucherTypes, rec.text);
  if (has(QStringLiteral("dsign"), QStringLiteral("csign"), rec.sign)) {
    throw ArchiveError(QStringLiteral("凭证类别") + Bracket(rec.sign) + QStringLiteral("重复"));
  }
  if (rec.limitType < 0 || rec.limitType > 4) {
    throw ArchiveError(QStringLiteral("凭证类别") + Bracket(rec.sign) +
                       QStringLiteral("的限制类型只能是0到4"));
  }
  if (rec.limitType != 0 && rec.accounts.isEmpty()) {
    throw ArchiveError(QStringLiteral("凭证类别") + Bracket(rec.sign) +
                       QStringLiteral("的限制类型需要限制科目"));
  }
  for (const QString& code : rec.accounts) {
    if (!has(QStringLiteral("code"), QStringLiteral("ccode"), code)) {
      throw ArchiveError(QStringLiteral("限制科目") + Bracket(code) + QStringLiteral("不存在"));
    }
  }
  int seq = rec.seq;
  if (seq <= 0) seq = int(maxOf(QStringLiteral("dsign"), QStringLiteral("isignseq")) + 1);
  if (has(QStringLiteral("dsign"), QStringLiteral("isignseq"), QString::number(seq))) {
    throw ArchiveError(QStringLiteral("凭证类别序号") + Bracket(QString::number(seq)) +
                       QStringLiteral("重复"));
  }
  insert(QStringLiteral("dsign"), QStringLiteral("csign, isignseq, ctext, itype"),
         {rec.sign, seq, rec.text.trimmed(), rec.limitType});
  for (const QString& code : rec.accounts) insert(QStringLiteral("dsigns"), QStringLiteral("csign, ccode"), {rec.sign, code});
}

void ArchiveWriter::AddDepartment(const DepartmentRecord& rec) {
  const int grade = checkGradedCode(ArchiveKind::Departments, rec.code, schemes_.departments);
  CheckName(ArchiveKind::Departments, rec.name);
  CheckWidth(QStringLiteral("负责人"), rec.manager, kManagerBytes);
  clearEnd(QStringLiteral("Department"), QStringLiteral("cDepCode"), QStringLiteral("bDepEnd"),
           schemes_.departments.Parent(rec.code));
  insert(QStringLiteral("Department"), QStringLiteral("cDepCode, cDepName, iDepGrade, bDepEnd, cDepPerson"),
         {rec.code, rec.name.trimmed(), grade, 1, DbNullIfEmpty(rec.manager)});
}

void ArchiveWriter::AddPerson(const PersonRecord& rec) {
  checkNew(ArchiveKind::Persons, rec.code);
  CheckName(ArchiveKind::Persons, rec.name);
  if (rec.department.isEmpty() ||
      !has(QStringLiteral("Department"), QStringLiteral("cDepCode"), rec.department, QStringLiteral("bDepEnd"))) {
    throw ArchiveError(QStringLiteral("职员所属部门") + Bracket(rec.department) +
                       QStringLiteral("不存在或不是末级部门"));
  }
  insert(QStringLiteral("Person"), QStringLiteral("cPersonCode, cPersonName, cDepCode"),
         {rec.code, rec.name.trimmed(), rec.department});
}

void ArchiveWriter::AddCustomerClass(const PartnerClassRecord& rec) {
  addClass(ArchiveKind::CustomerClasses, rec, schemes_.customerClasses);
}

void ArchiveWriter::AddVendorClass(const PartnerClassRecord& rec) {
  addClass(ArchiveKind::VendorClasses, rec, schemes_.vendorClasses);
}

void ArchiveWriter::AddDistrict(const PartnerClassRecord& rec) {
  addClass(ArchiveKind::Districts, rec, schemes_.districts);
}

void ArchiveWriter::addClass(ArchiveKind kind, const PartnerClassRecord& rec, const CodeScheme& scheme) {
  const ClassGrades::Columns& c = ClassGrades::Of(kind);
  QString upper;
  int grade = 1;
  if (scheme.IsValid()) {
    grade = checkGradedCode(kind, rec.code, scheme);
    upper = scheme.Parent(rec.code);
  } else {
    checkNew(kind, rec.code);
    const auto [code, upperGrade] = upperClass(kind, rec.code);
    upper = code;
    grade = upperGrade + 1;
  }
  CheckName(kind, rec.name);
  if (!upper.isEmpty()) {
    // Its customers or suppliers would be left in a class that is no end
    // class, outside every analysis by class.
    const bool customers = kind != ArchiveKind::VendorClasses, vendors = kind != ArchiveKind::CustomerClasses;
    const QString column = kind == ArchiveKind::Districts ? QStringLiteral("cDCCode") : c.code;
    const struct {
      bool asked;
      ArchiveKind partner;
    } holders[] = {{customers, ArchiveKind::Customers}, {vendors, ArchiveKind::Vendors}};
    for (const auto& h : holders) {
      if (h.asked && has(T(h.partner).Table(), column, upper))
        throw ArchiveError(T(kind).What() + Bracket(upper) + QStringLiteral("已有") + T(h.partner).What() +
                           QStringLiteral("，不能增加下级分类"));
    }
  }
  clearEnd(c.table, c.code, c.end, upper);
  insert(c.table, c.stored, {rec.code, rec.name.trimmed(), grade, 1});
  if (batch_) {
    if (const auto known = batch_->classCodes.find(c.table); known != batch_->classCodes.end()) {
      const auto up = upper.isEmpty() ? known->second.end() : known->second.find(upper);
      const auto added = known->second.emplace(rec.code, KnownClass{grade}).first;
      added->second.code = &added->first;
      added->second.upper = up == known->second.end() ? nullptr : &up->second;
    }
  }
}

std::pair<QString, int> ArchiveWriter::upperClass(ArchiveKind kind, const QString& code) {
  const ClassGrades::Columns& c = ClassGrades::Of(kind);
  const auto refuseBelow = [&](const QString& lower) {
    // A class added after one of its lower classes would leave that one's
    // grade and the new class's end flag wrong.
    const QString what = T(kind).What();
    throw ArchiveError(what + QStringLiteral("编码") + Bracket(code) + QStringLiteral("是已有") + what +
                       Bracket(lower) + QStringLiteral("的上级，上级分类应先于下级增加"));
  };
  if (batch_) {
    const KnownCodes& known = KnownClasses(*this, conn_, *batch_, c);
    const auto next = known.lower_bound(code);
    if (next != known.end() && next->first.startsWith(code)) refuseBelow(next->first);
    const KnownClass* up = LongestUpper(known, code, next);
    if (!up) return {{}, 0};
    return {*up->code, up->grade};
  }
  const CodeRules::SqlPredicate below = CodeRules::CodeAndSubs(c.code, code);
  const QString lower =
      conn_
          .Scalar(
              QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 AND %1<>?").arg(c.code, c.table, below.text),
              below.params + QVariantList{code})
          .toString();
  if (!lower.isEmpty()) refuseBelow(lower);
  // The grade counts the upper classes the codes give, whatever the stored
  // grades say, as in batch mode.
  QString upper;
  int uppers = 0;
  for (qsizetype n = code.size() - 1; n > 0; --n) {
    if (!has(c.table, c.code, code.left(n))) continue;
    if (upper.isEmpty()) upper = code.left(n);
    ++uppers;
  }
  return {upper, uppers};
}

// Customers and suppliers are stored alike, in tables and columns named by
// their own prefix ("Cus", "Ven") and with their own class table.
void ArchiveWriter::addPartner(const PartnerRecord& rec, bool customer) {
  const ArchiveKind kind = customer ? ArchiveKind::Customers : ArchiveKind::Vendors;
  const QString what = T(kind).What();
  const QString table = T(kind).Table();
  checkNew(kind, rec.code);
  CheckName(kind, rec.name);
  CheckWidth(what + QStringLiteral("简称"), rec.shortName, T(kind).nameBytes);
  CheckPartnerReferences(rec, customer);
  static const QString cusColumns =
      QStringLiteral("cCusCode, cCusName, cCusAbbName, cCCCode, cDCCode, cCusDepart, cCusPPerson");
  static const QString venColumns =
      QStringLiteral("cVenCode, cVenName, cVenAbbName, cVCCode, cDCCode, cVenDepart, cVenPPerson");
  insert(table, customer ? cusColumns : venColumns,
         {rec.code, rec.name.trimmed(), rec.shortName.isEmpty() ? rec.name.trimmed() : rec.shortName,
                 DbNullIfEmpty(rec.classCode), DbNullIfEmpty(rec.district), DbNullIfEmpty(rec.department),
                 DbNullIfEmpty(rec.person)});
}

void ArchiveWriter::CheckPartnerReferences(const PartnerRecord& rec, bool customer) {
  const ArchiveKind classKind = customer ? ArchiveKind::CustomerClasses : ArchiveKind::VendorClasses;
  const ClassGrades::Columns& cls = ClassGrades::Of(classKind);
  const ClassGrades::Columns& district = ClassGrades::Of(ArchiveKind::Districts);
  // Only an end class holds partners, so that a class's analysis is not
  // split between it and its lower classes.
  const QString notEnd = QStringLiteral("不存在或不是末级分类");
  const struct {
    QString value, table, column, end, what, refusal;
  } refs[] = {
      {rec.classCode, cls.table, cls.code, cls.end, T(classKind).What(), notEnd},
      {rec.district, district.table, district.code, district.end, T(ArchiveKind::Districts).What(), notEnd},
      {rec.department,
       QStringLiteral("Department"),
       QStringLiteral("cDepCode"),
       {},
       QStringLiteral("部门"),
       QStringLiteral("不存在")},
      {rec.person,
       QStringLiteral("Person"),
       QStringLiteral("cPersonCode"),
       {},
       QStringLiteral("职员"),
       QStringLiteral("不存在")},
  };
  for (const auto& r : refs) {
    if (!r.value.isEmpty() && !has(r.table, r.column, r.value, r.end))
      throw ArchiveError(r.what + Bracket(r.value) + r.refusal);
  }
}

void ArchiveWriter::AddCustomer(const PartnerRecord& rec) { addPartner(rec, true); }

void ArchiveWriter::AddVendor(const PartnerRecord& rec) { addPartner(rec, false); }

void ArchiveWriter::AddProjectClass(const ProjectClassRecord& rec) {
  checkNew(ArchiveKind::ProjectClasses, rec.code);
  CheckName(ArchiveKind::ProjectClasses, rec.name);
  if (!CodeScheme::Parse(rec.categoryScheme).IsValid()) {
    throw ArchiveError(QStringLiteral("项目分类编码规则") + Bracket(rec.categoryScheme) +
                       QStringLiteral("无效"));
  }
  const QString items = QStringLiteral("fitemss") + rec.code;
  insert(QStringLiteral("fitem"), QStringLiteral("citem_class, citem_text, ctable, cclasstable, ccoderule, bclose"),
         {rec.code, rec.name.trimmed(), items, items + QStringLiteral("class"),
          CodeScheme::Parse(rec.categoryScheme).Text(), 0});
  static const QString fields = QStringLiteral("cfield_name, ctext, itype, ilength, iscale, bsum, blist, imode, citem_sqr");
  if (!batch_) {
    AccSchema::CreateProjectClassTables(conn_, rec.code);
    conn_.Execute(QStringLiteral("INSERT INTO fitemstructure (citem_class, ") + fields + QStringLiteral(") SELECT ?, ") +
                      fields + QStringLiteral(" FROM fitemstrumode WHERE citem_class='00'"),
                  {rec.code});
    return;
  }
  // In a batch the tables are made at the next write, with those of the
  // other classes held, and the class's fields go with the held records.
  ArchiveBatch& b = *batch_;
  b.classTables << rec.code;
  b.classTags << b.tag;
  if (!b.classFields) {
    QList<QVariantList> rows;
    auto rs = conn_.OpenRecordset(QStringLiteral("SELECT ") + fields +
                                      QStringLiteral(" FROM fitemstrumode WHERE citem_class='00' ORDER BY cfield_name"),
                                  dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
      QVariantList row;
      for (int c = 0; c < 9; ++c) row << rs->Fields(c);
      rows << row;
    }
    b.classFields = rows;
  }
  for (const QVariantList& row : *b.classFields)
    insert(QStringLiteral("fitemstructure"), QStringLiteral("citem_class, ") + fields, QVariantList{rec.code} + row);
}

void ArchiveWriter::AddProjectCategory(const ProjectCategoryRecord& rec) {
  const QVariantList classRow =
      rowOf(QStringLiteral("fitem"), QStringLiteral("citem_class"), rec.projectClass, {QStringLiteral("ccoderule")});
  const QVariant rule = classRow.value(0);
  if (classRow.isEmpty() || rule.isNull())
    throw ArchiveError(QStringLiteral("项目大类") + Bracket(rec.projectClass) + QStringLiteral("不存在"));
  const QString table = T(ArchiveKind::ProjectCategories).Table(rec.projectClass);
  const CodeScheme scheme = CodeScheme::Parse(rule.toString());
  const int grade = checkGradedCode(ArchiveKind::ProjectCategories, rec.code, scheme, rec.projectClass);
  CheckName(ArchiveKind::ProjectCategories, rec.name);
  clearEnd(table, QStringLiteral("cItemCcode"), QStringLiteral("bItemCend"), scheme.Parent(rec.code));
  insert(table, QStringLiteral("cItemCcode, cItemCname, iItemCgrade, bItemCend"),
         {rec.code, rec.name.trimmed(), grade, 1});
}

void ArchiveWriter::AddProject(const ProjectRecord& rec) {
  if (!has(QStringLiteral("fitem"), QStringLiteral("citem_class"), rec.projectClass)) {
    throw ArchiveError(QStringLiteral("项目大类") + Bracket(rec.projectClass) + QStringLiteral("不存在"));
  }
  const QString items = T(ArchiveKind::Projects).Table(rec.projectClass);
  checkNew(ArchiveKind::Projects, rec.code, rec.projectClass);
  CheckName(ArchiveKind::Projects, rec.name);
  if (!rec.category.isEmpty() && !has(T(ArchiveKind::ProjectCategories).Table(rec.projectClass),
                                      QStringLiteral("cItemCcode"), rec.category, QStringLiteral("bItemCend"))) {
    throw ArchiveError(QStringLiteral("项目分类") + Bracket(rec.category) +
                       QStringLiteral("不存在或不是末级分类"));
  }
  insert(items, QStringLiteral("citemcode, citemname, citemccode, bclose"),
         {rec.code, rec.name.trimmed(), DbNullIfEmpty(rec.category), int(rec.closed)});
}

void ArchiveWriter::AddSettleStyle(const SettleStyleRecord& rec) {
  const int grade = checkGradedCode(ArchiveKind::SettleStyles, rec.code, schemes_.settleStyles);
  CheckName(ArchiveKind::SettleStyles, rec.name);
  clearEnd(QStringLiteral("SettleStyle"), QStringLiteral("cSSCode"), QStringLiteral("bSSEnd"),
           schemes_.settleStyles.Parent(rec.code));
  insert(QStringLiteral("SettleStyle"), QStringLiteral("cSSCode, cSSName, iSSGrade, bSSEnd, bssflag"),
         {rec.code, rec.name.trimmed(), grade, 1, rec.cheque ? 1 : 0});
}

void ArchiveWriter::AddCurrency(const CurrencyRecord& rec) {
  if (rec.name.trimmed().isEmpty()) throw ArchiveError(QStringLiteral("币种名称不能为空"));
  // The name is the code voucher lines carry.
  CheckWidth(QStringLiteral("币名"), rec.name, T(ArchiveKind::Currencies).nameBytes);
  CheckName(ArchiveKind::Currencies, rec.code);
  if (has(QStringLiteral("foreigncurrency"), QStringLiteral("cexch_name"), rec.name) ||
      has(QStringLiteral("foreigncurrency"), QStringLiteral("cexch_code"), rec.code)) {
    throw ArchiveError(QStringLiteral("币种") + Bracket(rec.name) + QStringLiteral("重复"));
  }
  if (rec.decimals < 0 || rec.decimals > 4) throw ArchiveError(QStringLiteral("币种小数位只能是0到4"));
  insert(QStringLiteral("foreigncurrency"), QStringLiteral("cexch_name, cexch_code, bcal, idec"),
         {rec.name, DbNullIfEmpty(rec.code), int(rec.multiply), rec.decimals});
  for (int p = 0; p < rec.rates.size() && p < 12; ++p) {
    if (rec.rates[p] != 0) SetRate(rec.name, p + 1, rec.rates[p]);
  }
}

void ArchiveWriter::SetRate(const QString& currency, int period, double rate) {
  if (!has(QStringLiteral("foreigncurrency"), QStringLiteral("cexch_name"), currency)) {
    throw ArchiveError(QStringLiteral("币种") + Bracket(currency) + QStringLiteral("不存在"));
  }
  if (period < 1 || period > 12) throw ArchiveError(QStringLiteral("汇率的期间只能是1到12"));
  CheckRate(rate);
  replace(QStringLiteral("exch"), QStringLiteral("cexch_name, iperiod, itype, nflat"), 3, {currency, period, 1, rate});
}
