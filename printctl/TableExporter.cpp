// Export writers; see TableExporter.h.
#include "printctl/TableExporter.h"

#include <QRegularExpression>

#include <xlsxwriter.h>

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <cstdio>

#include "outside/DbFailures.h"
#include "outside/Log.h"

namespace TableExporter {
namespace {

// Writes a table of typed columns to a file in one of five formats. Write picks a writer by kind,
// and the writer pulls rows one at a time through d.row and asks d.stop now and then whether to
// give up. The target keeps its old content until the output is complete: text formats and the
// finished XLSX bytes pass through TextOut, while SQLite works on a copy that is renamed at the
// end. The remaining functions supply file names, table names, dialog filters and the failure
// message around a call of Write.
bool isNumber(int type) { return type == 5 || type == 6 || type == 7 || type == 2 || type == 4; }

// Null becomes empty text. Doubles get 15 significant digits, which hides binary rounding: 0.1 +
// 0.2 prints as 0.3, not 0.30000000000000004.
QString plain(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

// Quotes a field only when it holds a separator, quote or line break, and doubles inner quotes:
// a"b becomes "a""b".
QString csvField(const QString& s) {
  if (s.contains(',') || s.contains('"') || s.contains('\n') || s.contains('\r')) {
    QString q = s;
    q.replace('"', QStringLiteral("\"\""));
    return '"' + q + '"';
  }
  return s;
}

QString sheetField(QString s) {
  // The backslash must go first; later it would double the backslashes that the tab and newline
  // escapes put in.
  s.replace('\\', QStringLiteral("\\\\"));
  s.replace('\t', QStringLiteral("\\t"));
  s.replace('\n', QStringLiteral("\\n"));
  return s;
}

// Streams text into a QSaveFile; nothing replaces the target until commit.
class TextOut {
 public:
  // A failed open is only remembered in ok_, so writers carry on unchecked and learn of it from
  // commit.
  explicit TextOut(const QString& path) : f_(path) { ok_ = f_.open(QIODevice::WriteOnly); }
  void write(const QString& s) {
    buf_ += s.toUtf8();
    // Text collects in memory and goes to the file once it passes 65536 bytes.
    if (buf_.size() > (1 << 16)) flush();
  }
  void writeBytes(const QByteArray& b) { buf_ += b; }
  bool commit(QString* error) {
    // The last flush can still clear ok_, so it has to run before the test. Without a commit,
    // QSaveFile drops its temporary file and the target stays as it was.
    flush();
    if (!ok_ || !f_.commit()) {
      if (error) *error = f_.errorString();
      return false;
    }
    return true;
  }
  void cancel() { f_.cancelWriting(); }

 private:
  void flush() {
    // ok_ never returns to true: after one short write the later buffers are dropped, but still
    // cleared so that memory does not grow.
    if (ok_ && f_.write(buf_) != buf_.size()) ok_ = false;
    buf_.clear();
  }
  QSaveFile f_;
  QByteArray buf_;
  bool ok_ = false;
};

bool stopped(const ExportData& d, int row, QString* error) {
  // Asks at rows 0, 256, 512 and so on, to keep the callback cheap. d.stop may be empty, and a
  // table without rows never asks.
  if ((row & 255) == 0 && d.stop && d.stop()) {
    if (error) *error = QStringLiteral("stopped");
    return true;
  }
  return false;
}

bool writeCsv(const QString& path, const ExportData& d, QString* error) {
  TextOut out(path);
  // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding of non-ASCII text.
  out.writeBytes(QByteArray("\xEF\xBB\xBF"));
  QStringList head;
  for (const QString& n : d.names) head << csvField(n);
  out.write(head.join(',') + QStringLiteral("\r\n"));
  for (int i = 0; i < d.rowCount; ++i) {
    if (stopped(d, i, error)) return out.cancel(), false;
    const QVariantList r = d.row(i);
    QStringList f;
    for (const QVariant& v : r) f << csvField(plain(v));
    out.write(f.join(',') + QStringLiteral("\r\n"));
  }
  return out.commit(error);
}

bool writeHtml(const QString& path, const ExportData& d, QString* error) {
  TextOut out(path);
  out.write(QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                           "<body><table border=\"1\">\n<tr>")
                .arg(QFileInfo(path).completeBaseName().toHtmlEscaped()));
  for (const QString& n : d.names)
    out.write(QStringLiteral("<th>") + n.toHtmlEscaped() + QStringLiteral("</th>"));
  out.write(QStringLiteral("</tr>\n"));
  for (int i = 0; i < d.rowCount; ++i) {
    if (stopped(d, i, error)) return out.cancel(), false;
    const QVariantList r = d.row(i);
    out.write(QStringLiteral("<tr>"));
    for (int c = 0; c < r.size(); ++c) {
      // Cells beyond the known types count as text, so a row longer than d.types does not read
      // past its end.
      const bool num = c < static_cast<int>(d.types.size()) && isNumber(d.types[c]);
      out.write((num ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
                plain(r[c]).toHtmlEscaped() + QStringLiteral("</td>"));
    }
    out.write(QStringLiteral("</tr>\n"));
  }
  out.write(QStringLiteral("</table></body></html>\n"));
  return out.commit(error);
}

bool writeSheet(const QString& path, const ExportData& d, QString* error) {
  TextOut out(path);
  // The row count includes the heading line: 10 rows of 3 columns give SIZE 11 3.
  out.write(QStringLiteral("GLSHEET\t1\nSIZE\t%1\t%2\nKINDS").arg(d.rowCount + 1).arg(d.names.size()));
  for (int t : d.types) out.write(QStringLiteral("\t%1").arg((t == 5 || t == 6 || t == 7) ? 1 : 2));
  QStringList head;
  for (const QString& n : d.names) head << sheetField(n);
  // The leading newline ends the KINDS line, which the loop above left open.
  out.write('\n' + head.join('\t') + '\n');
  for (int i = 0; i < d.rowCount; ++i) {
    if (stopped(d, i, error)) return out.cancel(), false;
    QStringList f;
    for (const QVariant& v : d.row(i)) f << sheetField(plain(v));
    out.write(f.join('\t') + '\n');
  }
  return out.commit(error);
}

bool writeXlsx(const QString& path, const ExportData& d, QString* error) {
  // The library writes a file of its own: write a temporary one beside the
  // target and move its bytes in through QSaveFile.
  QTemporaryFile tmp(QFileInfo(path).absolutePath() + QStringLiteral("/.xlsxXXXXXX.xlsx"));
  if (!tmp.open()) {
    if (error) *error = tmp.errorString();
    return false;
  }
  const QByteArray tmpName = QFile::encodeName(tmp.fileName());
  // Opening created the file and fixed its unique name; it is closed so that the library can write
  // under that name. tmp still deletes it on every return.
  tmp.close();
  lxw_workbook* wb = workbook_new(tmpName.constData());
  if (!wb) {
    if (error) *error = QStringLiteral("XLSX 工作簿不能建立");
    return false;
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  for (int c = 0; c < d.names.size(); ++c)
    worksheet_write_string(ws, 0, c, d.names[c].toUtf8().constData(), nullptr);
  for (int i = 0; i < d.rowCount; ++i) {
    if (stopped(d, i, error)) {
      // Closing is also what frees the workbook, so it is needed on a stop too; the file it writes
      // goes away with tmp.
      workbook_close(wb);
      return false;
    }
    const QVariantList r = d.row(i);
    for (int c = 0; c < r.size(); ++c) {
      const QVariant& v = r[c];
      // A null leaves the cell truly empty instead of holding an empty string.
      if (v.isNull()) continue;
      if (v.typeId() == QMetaType::Bool) {
        worksheet_write_boolean(ws, i + 1, c, v.toBool(), nullptr);
      } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
        worksheet_write_number(ws, i + 1, c, v.toDouble(), nullptr);
      } else {
        worksheet_write_string(ws, i + 1, c, v.toString().toUtf8().constData(), nullptr);
      }
    }
  }
  // The library assembles the file on closing, so its bytes can be read only after this call. wb
  // is freed here even when it fails.
  if (workbook_close(wb) != LXW_NO_ERROR) {
    if (error) *error = QStringLiteral("XLSX 工作簿不能写入");
    return false;
  }
  QFile in(tmp.fileName());
  if (!in.open(QIODevice::ReadOnly)) {
    if (error) *error = in.errorString();
    return false;
  }
  TextOut out(path);
  out.writeBytes(in.readAll());
  return out.commit(error);
}

// Doubling inner quotes lets any column or table name stand in the SQL, including ones with spaces
// or reserved words.
QString quoteIdent(QString s) { return '"' + s.replace('"', QStringLiteral("\"\"")) + '"'; }

QString sqlType(int t) {
  if (t == 1 || t == 2 || t == 4) return QStringLiteral("INTEGER");
  if (t == 5 || t == 6 || t == 7) return QStringLiteral("REAL");
  return QStringLiteral("TEXT");
}

// Works on a copy of the database beside it and moves the copy over the
// target only when every row is in.
bool writeSqlite(const QString& path, const ExportData& d, QString* error, const QString& table,
                 const QString& fallback, QString* usedTable) {
  const QString work = path + QStringLiteral(".exporting");
  // QFile::copy refuses to overwrite, and with no target present a leftover work file would be
  // opened as the database.
  QFile::remove(work);
  // Copying keeps the tables already in the target, and the export is added to them. Without a
  // target, SQLite creates the work file on opening.
  if (QFileInfo::exists(path) && !QFile::copy(path, work)) {
    if (error) *error = QStringLiteral("原文件不能复制到“%1”").arg(QDir::toNativeSeparators(work));
    return false;
  }
  static QAtomicInt serial;
  // Qt connection names are global to the process; the atomic counter keeps exports on different
  // threads from sharing one.
  const QString conn = QStringLiteral("tabprint_export_%1").arg(serial.fetchAndAddRelaxed(1));
  bool ok = true;
  QString err;
  {
    // db and q live in this inner block because removeDatabase below requires that no object still
    // uses the connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
    db.setDatabaseName(work);
    QSqlQuery q(db);
    // What the engine said goes to the log; the user reads the kit's words.
    const auto failed = [&](const QSqlError& e, const QString& what) {
      ok = false;
      const DbError reported = DbSqliteFailure(e, what);
      Log::Failure(glPrintctl, reported);
      err = reported.Text();
    };
    auto check = [&](bool r) {
      // Only the first failure is recorded, so a follow-up error cannot replace its cause.
      if (!r && ok) failed(q.lastError(), q.lastQuery());
      return r;
    };
    if (!db.open()) failed(db.lastError(), QStringLiteral("open ") + work);
    QString name = table;
    if (ok) {
      // Tables, views and indexes share one name space, and names match
      // whatever their letter case.
      if (check(q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view', 'index') "
                                         "AND name = ? COLLATE NOCASE")))) {
        q.addBindValue(name);
        // The fallback is not looked up in turn; if it is taken as well, CREATE TABLE fails and
        // the export ends with that error.
        if (check(q.exec()) && q.next()) name = fallback;
      }
    }
    if (usedTable) *usedTable = name;
    QStringList cols, marks;
    for (int c = 0; c < d.names.size(); ++c) {
      // A column without a known type gets 10, which sqlType maps to TEXT.
      cols << quoteIdent(d.names[c]) + ' ' + sqlType(c < static_cast<int>(d.types.size()) ? d.types[c] : 10);
      marks << QStringLiteral("?");
    }
    if (ok) check(q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(name), cols.join(", "))));
    // One transaction holds all inserts; otherwise SQLite would commit every row separately, which
    // is far slower.
    if (ok && !db.transaction()) failed(db.lastError(), QStringLiteral("BEGIN"));
    if (ok) {
      check(q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoteIdent(name), marks.join(", "))));
      for (int i = 0; ok && i < d.rowCount; ++i) {
        // A stop sets err directly and bypasses failed, so it is not logged as a database error.
        if (stopped(d, i, &err)) {
          ok = false;
          break;
        }
        // Values are bound as they are, so a null stays NULL here instead of becoming empty text.
        for (const QVariant& v : d.row(i)) q.addBindValue(v);
        check(q.exec());
      }
      if (!ok)
        db.rollback();
      else if (!db.commit())
        failed(db.lastError(), QStringLiteral("COMMIT"));
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(conn);
  // On POSIX systems std::rename replaces an existing target in one step, whereas QFile::rename
  // refuses to. The work file lies in the same folder, so no move across file systems is needed.
  if (ok && std::rename(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
    ok = false;
    err = QStringLiteral("写好的“%1”不能替换原文件").arg(QDir::toNativeSeparators(work));
  }
  if (!ok) {
    // Reached after a stop as well as an error: the copy is discarded and the target remains
    // untouched.
    QFile::remove(work);
    if (error) *error = err;
  }
  return ok;
}

}  // namespace

const std::vector<ExportFormat>& Formats() {
  static const std::vector<ExportFormat> list{
      {ExportFormat::Sheet, QStringLiteral("Corvane Report File(*.rep)"), true},
      {ExportFormat::Sqlite, QStringLiteral("SQLite 数据库(*.sqlite)"), false},
      {ExportFormat::Csv, QStringLiteral("CSV 文本(*.csv)"), true},
      {ExportFormat::Html, QStringLiteral("HTML 网页(*.html)"), true},
      {ExportFormat::Xlsx, QStringLiteral("XLSX 工作簿(*.xlsx)"), true},
  };
  return list;
}

// Takes the extension from the bracketed pattern in the description: "list" with the CSV format
// becomes "list.csv". A path that already has a suffix is returned as it is, even if the suffix
// belongs to another format.
QString WithExtension(const QString& path, const ExportFormat& format) {
  static const QRegularExpression ext(QStringLiteral("\\(\\*(\\.[A-Za-z0-9]+)\\)"));
  const QRegularExpressionMatch m = ext.match(format.description);
  if (!m.hasMatch() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + m.captured(1);
}

// Counts up in hexadecimal, padded to four digits, and keeps the suffix: Exp0001.csv first,
// Exp001A.csv as the 26th. Nothing is created, so the name is free only at the moment of the
// check.
QString FreeNameBeside(const QString& path) {
  const QFileInfo target(path);
  const QString suffix = target.suffix().isEmpty() ? QString() : QLatin1Char('.') + target.suffix();
  for (int i = 1;; ++i) {
    const QString candidate =
        target.dir().filePath(QStringLiteral("Exp") + QString::number(i, 16).toUpper().rightJustified(4, QLatin1Char('0')) + suffix);
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

// Derives the reason from the state of the disk after the failure. The missing folder is tested
// first, since it would also count as not writable.
QString WriteFailure(const QString& path, const QString& detail) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  QString reason;
  if (!folder.exists())
    reason = QStringLiteral("文件夹不存在");
  else if (!folder.isWritable() || (file.exists() && !file.isWritable()))
    reason = QStringLiteral("没有写入权限，或文件正被其他程序使用");
  else
    reason = QStringLiteral("写入失败");
  // Both texts go in with one arg call, so a "%2" inside the path is not mistaken for a
  // placeholder.
  QString text = QStringLiteral("输出到文件没有完成：%1“%2”。").arg(reason, QDir::toNativeSeparators(path));
  if (!detail.isEmpty()) text += QStringLiteral("\n（%1）").arg(detail);
  return text;
}

QStringList DialogFilters() {
  QStringList out;
  for (const ExportFormat& f : Formats()) out << f.description;
  return out;
}

// The table names matter only to SQLite; for the other kinds usedTable is left unset.
bool Write(ExportFormat::Kind kind, const QString& path, const ExportData& data, QString* error,
           const QString& table, const QString& fallbackTable, QString* usedTable) {
  switch (kind) {
    case ExportFormat::Sheet:
      return writeSheet(path, data, error);
    case ExportFormat::Sqlite:
      return writeSqlite(path, data, error, table, fallbackTable, usedTable);
    case ExportFormat::Csv:
      return writeCsv(path, data, error);
    case ExportFormat::Html:
      return writeHtml(path, data, error);
    case ExportFormat::Xlsx:
      return writeXlsx(path, data, error);
  }
  return false;
}

// Local time to the second, so two calls within one second give the same name.
QString GeneratedTableName() {
  const QDateTime t = QDateTime::currentDateTime();
  return QStringLiteral("KVPrn") + t.toString(QStringLiteral("yyyyMMddHHmmss"));
}

}  // namespace TableExporter
