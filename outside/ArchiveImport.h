// Imports archives of an account set from UTF-8 CSV files: the first line
// names the columns (by key or Chinese caption), every further line is one
// record. A file goes in whole or not at all: the first bad line stops the
// import, rolls everything of the file back and is named in the message.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "outside/ArchiveTables.h"

class ArchiveWriter;
class DbConnection;
class QIODevice;

namespace ArchiveImport {

// By its key ("accounts", "vouchertypes" ...) or Chinese name ("科目" ...).
std::optional<ArchiveKind> KindFromName(const QString& name);
// "key (中文名): column, column ..." per kind, for the admin tool's help.
QStringList Describe();

// Imports the file into the account database `conn` through `writer`
// (which must write to `conn`). Answers the number of records imported.
// Throws ArchiveError "文件[name]第n行：reason" (nothing imported then).
int ImportFile(DbConnection& conn, ArchiveWriter& writer, ArchiveKind kind, const QString& path);
// Same for content already read, or read from `in` as it goes; fileName is
// used in messages only.
int ImportBytes(DbConnection& conn, ArchiveWriter& writer, ArchiveKind kind, const QString& fileName,
                const QByteArray& content);
int ImportDevice(DbConnection& conn, ArchiveWriter& writer, ArchiveKind kind, const QString& fileName,
                 QIODevice& in);

}  // namespace ArchiveImport
