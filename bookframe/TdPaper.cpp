// Paper families, the template database built from the shipped seed, the
// family import and the rows-per-page and column-width readers.
#include "bookframe/TdPaper.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "bookframe/ZwMainBooks.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/PrivateFiles.h"

namespace TdPaper {

namespace {

struct Family {
  const char* value;
  const char* name;
  const char* table;
};

const Family kFamilyTable[kFamilies] = {
    {"《帐簿套打格式》", "岚禾6.0连续套打", "GL_mybooktype"},
    {"岚禾7.0连续套打", "岚禾7.0连续套打", "岚禾套打连续纸型"},
    {"岚禾7.0非连续套打", "岚禾7.0非连续套打", "岚禾套打非连续纸型"},
    {"上海连续套打", "上海连续套打", "上海套打连续纸型"},
    {"上海非连续套打", "上海非连续套打", "上海套打非连续纸型"},
    {"岚禾Y5连续套打", "岚禾Y5连续套打", "岚禾Y5套打连续纸型"},
    {"岚禾Y5非连续套打", "岚禾Y5非连续套打", "岚禾Y5套打非连续纸型"},
};

const char* const kSeed =
#include "bookframe/TdPrnSeed.inc"
    ;

// Columns holding whole numbers; the others are texts.
bool IsNumberColumn(int i) { return i == 0 || i == 1 || i == 3 || i == 4 || i == 5 || i == 7; }

QVariant SeedValue(int column, const QString& text) {
  if (!IsNumberColumn(column)) return text;
  if (text.isEmpty()) return QVariant();
  return text.toInt();
}

// The family tables are a fixed list of names that are not plain
// identifiers; they are quoted, never taken from input.
QString Quoted(const QString& table) { return QLatin1Char('"') + table + QLatin1Char('"'); }

QString InsertSql(const QString& table) {
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?,?,?)")
      .arg(table, Columns().join(QLatin1Char(',')));
}

}  // namespace

QString FamilyValue(int family) {
  return family >= 0 && family < kFamilies ? QString::fromUtf8(kFamilyTable[family].value) : QString();
}
QString FamilyName(int family) {
  return family >= 0 && family < kFamilies ? QString::fromUtf8(kFamilyTable[family].name) : QString();
}
QString FamilyTable(int family) {
  return family >= 0 && family < kFamilies ? QString::fromUtf8(kFamilyTable[family].table) : QString();
}

int FamilyOfName(const QString& nameOrValue) {
  for (int f = 0; f < kFamilies; ++f)
    if (nameOrValue == FamilyName(f) || nameOrValue == FamilyValue(f)) return f;
  return -1;
}

const QStringList& Columns() {
  static const QStringList cols{QStringLiteral("itable_id"),   QStringLiteral("ifield_id"),
                                QStringLiteral("ctable_name"), QStringLiteral("itable_left"),
                                QStringLiteral("itable_top"),  QStringLiteral("itable_line"),
                                QStringLiteral("cfield_name"), QStringLiteral("ifieldwidth"),
                                QStringLiteral("ctable_up"),   QStringLiteral("ctable_down")};
  return cols;
}

namespace {

// One row of the seed and the family tables it goes to.
struct SeedRow {
  QStringList tables;
  QVariantList values;
};

QList<SeedRow> SeedRows() {
  QList<SeedRow> out;
  QStringList targets;
  for (const QString& raw : QString::fromUtf8(kSeed).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(QLatin1Char('['))) {
      const QString names = line.mid(1, line.size() - 2).trimmed();
      targets.clear();
      if (names == QLatin1String("*")) {
        for (int f = 0; f < kFamilies; ++f) targets << FamilyTable(f);
      } else {
        targets = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      }
      continue;
    }
    const QStringList cells = line.split(QLatin1Char('|'));
    if (cells.size() != Columns().size()) throw DbError(-1, QStringLiteral("套打模版种子行无效：") + line);
    SeedRow row{targets, {}};
    for (int i = 0; i < cells.size(); ++i) row.values << SeedValue(i, cells[i]);
    out << row;
  }
  return out;
}

// A template built by an earlier version lacks the layouts added since:
// those (by layout number, per family table) are added from the seed; the
// layouts it holds, perhaps changed by the format tool, stay as they are.
void AddMissingLayouts(const QString& path) {
  DbConnection db;
  db.Open(DataPaths::SqliteConnText(path));
  DbTransaction txn(db);
  QHash<QString, QSet<int>> present;
  for (int f = 0; f < kFamilies; ++f) {
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT itable_id FROM %1").arg(Quoted(FamilyTable(f))));
    QSet<int>& ids = present[FamilyTable(f)];
    for (; !rs->Eof(); rs->MoveNext()) ids.insert(static_cast<int>(rs->Int(QStringLiteral("itable_id"))));
  }
  for (const SeedRow& row : SeedRows())
    for (const QString& t : row.tables)
      if (!present.value(t).contains(row.values.value(0).toInt())) db.Execute(InsertSql(Quoted(t)), row.values);
  txn.Commit();
  db.Close();
}

}  // namespace

void EnsureTemplateDb(const QString& path) {
  if (QFileInfo::exists(path)) {
    AddMissingLayouts(path);
    return;
  }
  if (!PrivateFiles::EnsureFolder(QFileInfo(path).absolutePath()))
    throw DbError(-1, QStringLiteral("无法建立套打模版目录：") + QFileInfo(path).absolutePath());
  // Built under another name and moved in place, so that a failure half-way
  // never leaves a template that looks complete.
  const QString building = path + QStringLiteral(".new");
  // What an earlier build left under that name is started afresh: building
  // on it would give every layout twice.
  if (!PrivateFiles::RemoveDbFiles(building))
    throw DbError(-1, QStringLiteral("无法建立套打模版：") + building);
  {
    DbConnection db;
    db.Open(DataPaths::SqliteConnText(building));
    DbTransaction txn(db);
    QStringList defs;
    for (int i = 0; i < Columns().size(); ++i)
      defs << Columns()[i] + (IsNumberColumn(i) ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    for (int f = 0; f < kFamilies; ++f)
      db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                     .arg(Quoted(FamilyTable(f)), defs.join(QLatin1Char(','))));
    for (const SeedRow& row : SeedRows())
      for (const QString& t : row.tables) db.Execute(InsertSql(Quoted(t)), row.values);
    txn.Commit();
    db.Close();
  }
  QFile::remove(path);
  if (!QFile::rename(building, path)) throw DbError(-1, QStringLiteral("无法建立套打模版：") + path);
}

QString TemplatePath() {
  const QString path = QDir(DataPaths::DataDir()).filePath(QStringLiteral("tdlx/TdPrn.db"));
  EnsureTemplateDb(path);
  return path;
}

bool InputBookTypeTable(DbConnection& acc, const QString& templatePath, int family) {
  const QString table = FamilyTable(family);
  if (table.isEmpty() || !QFileInfo::exists(templatePath)) return false;
  try {
    DbConnection templ;
    templ.Open(DataPaths::SqliteConnText(templatePath));
    auto rows = templ.OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2").arg(Columns().join(QLatin1Char(',')), Quoted(table)));
    DbTransaction txn(acc);
    acc.Execute(QStringLiteral("DELETE FROM GL_mybooktype"));
    for (; !rows->Eof(); rows->MoveNext()) {
      QVariantList values;
      for (int i = 0; i < Columns().size(); ++i) values << rows->Fields(i);
      acc.Execute(InsertSql(QStringLiteral("GL_mybooktype")), values);
    }
    LedgerEnv::StoreOptionRow(acc, QStringLiteral("GL"), QStringLiteral("sTDBM"), FamilyValue(family));
    txn.Commit();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    return false;
  }
}

bool InputBookTypeTable(LedgerEnv& env, int family) {
  QString path;
  try {
    path = TemplatePath();
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    return false;
  }
  if (!InputBookTypeTable(env.Conn(), path, family)) return false;
  const int running = ZwMain::GetTdFormat(env);
  env.State().tdFormat = running == 7 ? family : running;
  return true;
}

int GetTdLines(DbConnection& acc, int layout) {
  const QVariant v = acc.Scalar(
      QStringLiteral("SELECT itable_line FROM GL_mybooktype WHERE itable_id = ? AND ifield_id = 0"),
      {layout});
  return v.isNull() ? 30 : v.toInt();
}

TdFields ReadTdFields(DbConnection& acc, int layout) {
  const bool multi = layout == 18;
  auto rs = acc.OpenRecordset(
      multi ? QStringLiteral("SELECT itable_id, ifieldwidth FROM GL_mybooktype WHERE ifield_id <> 0 AND "
                             "(itable_id = 18 OR itable_id = 19) ORDER BY itable_id, ifield_id")
            : QStringLiteral("SELECT itable_id, ifieldwidth FROM GL_mybooktype WHERE itable_id = ? AND "
                             "ifield_id <> 0 ORDER BY ifield_id"),
      dbOpenSnapshot, multi ? QVariantList{} : QVariantList{layout});
  TdFields out;
  for (; !rs->Eof(); rs->MoveNext())
    out.append({static_cast<int>(rs->Int(QStringLiteral("itable_id"))),
                static_cast<int>(rs->Int(QStringLiteral("ifieldwidth")))});
  return out;
}

namespace {

// The field rows, reloading the family once when there are none.
bool FieldsOrReload(DbConnection& acc, int layout, const std::function<bool()>& reload, TdFields& out,
                    EngineReporter& reporter) {
  out = ReadTdFields(acc, layout);
  if (out.isEmpty() && reload && reload()) out = ReadTdFields(acc, layout);
  if (!out.isEmpty()) return true;
  reporter.Info(QStringLiteral("提示信息"), QStringLiteral("无法采用套打格式,请选择非套打方式！"));
  return false;
}

// Walks columns first..last from field row `row`: a visible column takes the
// row's width and moves on; `stopAt` ends the walk (the page is full) when
// the next row belongs to another layout. Answers the next unused row.
int Walk(const TdFields& rows, int row, QList<int>& widths, int first, int last, int pageLayout = 0) {
  for (int c = first; c <= last && c < widths.size(); ++c) {
    if (row >= rows.size()) break;
    if (widths[c] == 0) continue;
    widths[c] = rows[row].second;
    ++row;
    if (pageLayout != 0 && (row >= rows.size() || rows[row].first != pageLayout)) {
      for (int rest = c + 1; rest < widths.size(); ++rest) widths[rest] = 0;
      break;
    }
  }
  return row;
}

}  // namespace

bool LoadTdColWidths(DbConnection& acc, int layout, QList<int>& widths, const std::function<bool()>& reload,
                     EngineReporter& reporter) {
  TdFields rows;
  if (!FieldsOrReload(acc, layout, reload, rows, reporter)) return false;
  Walk(rows, 0, widths, 0, static_cast<int>(widths.size()) - 1);
  return true;
}

bool LoadTdPageWidths(DbConnection& acc, QList<QList<int>>& pages, const QList<std::pair<int, int>>& pageCols,
                      const std::function<bool()>& reload, EngineReporter& reporter) {
  if (pages.isEmpty()) return true;
  TdFields rows;
  if (!FieldsOrReload(acc, 18, reload, rows, reporter)) return false;
  QList<int>& main = pages[0];
  if (pages.size() == 1) {
    Walk(rows, 0, main, 0, static_cast<int>(main.size()) - 1);
    return true;
  }
  Walk(rows, 0, main, 0, static_cast<int>(main.size()) - 1, 18);
  qsizetype second = 0;
  while (second < rows.size() && rows[second].first != 19) ++second;
  for (qsizetype p = 1; p < pages.size(); ++p) {
    QList<int>& page = pages[p];
    const auto [first, last] = pageCols.value(p, {0, -1});
    for (int c = 0; c < page.size(); ++c)
      if (c < first || c > last) page[c] = 0;
    Walk(rows, static_cast<int>(second), page, first, last);
  }
  return true;
}

bool ReloadTdFormat(LedgerEnv& env) { return InputBookTypeTable(env, ZwMain::GetTdFormat(env)); }

}  // namespace TdPaper
