// Writes exported grid rows into files: our .rep sheet, a SQLite database
// (several tables per file), CSV (UTF-8 with BOM), HTML and XLSX. A file is
// replaced only once it is completely written, so a failed export leaves the
// old file as it was.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

struct ExportFormat {
  enum Kind { Sheet, Sqlite, Csv, Html, Xlsx };
  Kind kind;
  QString description;  // "text(*.ext)"
  bool oneTablePerFile;
};

// The export's data: column names and types, and the stored values of row i.
struct ExportData {
  QStringList names;
  std::vector<int> types;
  int rowCount = 0;
  std::function<QVariantList(int)> row;
  // Checked between rows; true stops the export.
  std::function<bool()> stop;
};

namespace TableExporter {
const std::vector<ExportFormat>& Formats();
// "description|pattern" entries for a save dialog.
QStringList DialogFilters();
// `path` with the format's extension added when the typed name has none.
QString WithExtension(const QString& path, const ExportFormat& format);
// A name beside `path` that no file has: "Exp" and four hex digits, with
// the extension of `path`.
QString FreeNameBeside(const QString& path);
// One Chinese sentence on why writing `path` failed; `detail` is the
// writer's own text, kept at the end for the technician.
QString WriteFailure(const QString& path, const QString& detail);
// Answers true when written; *error holds the reason otherwise. For SQLite,
// `table` is the table to create; when it exists already `fallbackTable` is
// used and *usedTable tells which one was written.
bool Write(ExportFormat::Kind kind, const QString& path, const ExportData& data, QString* error,
           const QString& table = {}, const QString& fallbackTable = {}, QString* usedTable = nullptr);
// The generated table name of the table-name dialog, from the local time.
QString GeneratedTableName();
}  // namespace TableExporter
