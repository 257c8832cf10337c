// The data folder and its databases are the running user's alone; the log is
// written there, private too, and rotated by size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestAccountSet.h"
#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/PrivateFiles.h"

namespace {

// Checks the permission bits that files and folders really have on disk after the program has
// created, opened or narrowed them, and what reaches the log. Small helpers set a mode, read it
// back or read a file whole, and a scoped object keeps the log handler installed while the code
// under test runs. The permission tests work in temporary folders or a fresh account set, so they
// change nothing outside. Order matters: SQLite's side files are checked while a connection is
// open, and modes are set after the files are written.
int modeOf(const QString& path) {
  struct stat st {};
  // A path that cannot be read gives -1, which equals no mode, so a missing file fails the
  // comparison.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  // The mask drops the file type: a regular file's 0100600 comes back as 0600.
  return static_cast<int>(st.st_mode & 0777);
}

// The mode is set by chmod after closing, because the mode given at creation is filtered by the
// umask and chmod's is not. A failed ASSERT leaves this helper but not the calling test.
void writeFile(const QString& path, const QByteArray& data, int mode) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
  f.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
}

// An unreadable file gives empty bytes, so a check that some text is absent proves something only
// beside one that finds text.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects every message while it lives, with the log handler installed.
struct LogCapture {
  // A constructor cannot use ASSERT, which returns from its function, so a failed install is
  // recorded and the test goes on.
  explicit LogCapture(const QString& folder) { EXPECT_TRUE(Log::Install(folder, false)); }
  ~LogCapture() { Log::Uninstall(); }
};

TEST(PrivateFiles, EveryDatabaseTheProgramCreatesIsPrivate) {
  auto set = TestAccountSet::Create();
  const QString work = DataPaths::WorkDbPath(QStringLiteral("PC-1"), QStringLiteral("demo"));
  {
    DbConnection conn;
    conn.Open(DataPaths::SqliteConnText(work));
    conn.Execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    conn.Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // SQLite removes the -wal and -shm files when the last connection closes, so their modes must
    // be read inside this block.
    EXPECT_EQ(modeOf(work + QStringLiteral("-wal")), 0600);
    EXPECT_EQ(modeOf(work + QStringLiteral("-shm")), 0600);
  }
  EXPECT_EQ(modeOf(set.dataDir()), 0700);
  EXPECT_EQ(modeOf(QFileInfo(work).absolutePath()), 0700);
  for (const QString& db : {set.systemDbPath(), set.accountDbPath(), work})
    EXPECT_EQ(modeOf(db), 0600) << db.toStdString();
}

TEST(PrivateFiles, WiderFilesFoundAtStartAreNarrowedAndLogged) {
  QTemporaryDir tmp;
  const QString data = tmp.path() + QStringLiteral("/data");
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/work")));
  ::chmod(QFile::encodeName(data).constData(), 0755);
  ::chmod(QFile::encodeName(data + QStringLiteral("/work")).constData(), 0777);
  writeFile(data + QStringLiteral("/system.sqlite"), "x", 0644);
  writeFile(data + QStringLiteral("/system.sqlite-wal"), "x", 0666);
  writeFile(data + QStringLiteral("/work/PC_demo.sqlite"), "x", 0640);
  // Already at the target mode, so narrowing has nothing to do and the log must not name it.
  writeFile(data + QStringLiteral("/already.sqlite"), "x", 0600);
  writeFile(data + QStringLiteral("/accounts.csv"), "x", 0644);  // not the program's: left alone

  // The log folder lies beside the data folder, not in it, so the log file's 0600 cannot come from
  // narrowing the data.
  const QString logDir = tmp.path() + QStringLiteral("/log");
  {
    LogCapture capture(logDir);
    // The call to DataDir does the narrowing, so it runs while the handler is installed. The
    // variable is unset afterwards because later tests run in the same process and this folder is
    // deleted.
    qputenv("GL_DATA_DIR", data.toUtf8());
    EXPECT_EQ(DataPaths::DataDir(), data);
    qunsetenv("GL_DATA_DIR");
  }
  EXPECT_EQ(modeOf(data), 0700);
  EXPECT_EQ(modeOf(data + QStringLiteral("/work")), 0700);
  EXPECT_EQ(modeOf(data + QStringLiteral("/system.sqlite")), 0600);
  EXPECT_EQ(modeOf(data + QStringLiteral("/system.sqlite-wal")), 0600);
  EXPECT_EQ(modeOf(data + QStringLiteral("/work/PC_demo.sqlite")), 0600);
  EXPECT_EQ(modeOf(data + QStringLiteral("/accounts.csv")), 0644);

  const QString log = QString::fromUtf8(readAll(logDir + QStringLiteral("/gl.log")));
  // Modes are logged in octal without a leading zero.
  EXPECT_TRUE(log.contains(QStringLiteral("narrowed %1/system.sqlite from 644 to 600").arg(data))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("narrowed %1/work from 777 to 700").arg(data))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("already.sqlite"))) << log.toStdString();
  EXPECT_EQ(modeOf(logDir + QStringLiteral("/gl.log")), 0600);
}

TEST(PrivateFiles, AnExistingDatabaseOpenedIsNarrowedWithItsJournalFiles) {
  QTemporaryDir tmp;
  const QString db = tmp.filePath(QStringLiteral("old.sqlite"));
  {
    DbConnection conn;
    conn.Open(db);
    conn.Execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
  }
  ::chmod(QFile::encodeName(db).constData(), 0664);
  DbConnection conn;
  conn.Open(db);
  // Writing through the second connection brings the -wal and -shm files into being; they should
  // take the narrowed mode, not the 0664 set above.
  conn.Execute(QStringLiteral("INSERT INTO t VALUES (1)"));
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(modeOf(db + QLatin1String(suffix)), 0600) << suffix;
}

// Narrowing takes bits away and never gives one: a folder or file kept
// without its owner's write bit (an archived year) keeps it so.
TEST(PrivateFiles, NarrowingOnlyTakesBitsAway) {
  // The destructor deletes the tree, which needs write permission on the folder, so the test ends
  // by giving kept its 0700 back.
  QTemporaryDir tmp;
  const QString data = tmp.path() + QStringLiteral("/data");
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/kept")));
  // The expected mode is the old one masked with 0600: 0444 gives 0400 with no write bit added,
  // 0664 gives 0600.
  const struct {
    const char* name;
    int mode;
    int narrowed;
  } files[] = {{"kept/year2025.sqlite", 0444, 0400}, {"kept/year2025.sqlite-wal", 0440, 0400},
               {"kept/year2025.sqlite-shm", 0400, 0400}, {"kept/year2025.sqlite-journal", 0644, 0600},
               {"year2026.sqlite", 0664, 0600}};
  // Files are written before their folder loses its write bit, since a user other than root could
  // not create them afterwards.
  for (const auto& f : files) writeFile(data + QLatin1Char('/') + QLatin1String(f.name), "x", f.mode);
  ::chmod(QFile::encodeName(data + QStringLiteral("/kept")).constData(), 0555);
  ::chmod(QFile::encodeName(data).constData(), 0755);
  PrivateFiles::NarrowDataFiles(data);
  for (const auto& f : files) EXPECT_EQ(modeOf(data + QLatin1Char('/') + QLatin1String(f.name)), f.narrowed) << f.name;
  // Folders are masked with 0700 instead, keeping the owner's search bit: 0555 becomes 0500.
  EXPECT_EQ(modeOf(data + QStringLiteral("/kept")), 0500);
  EXPECT_EQ(modeOf(data), 0700);
  ::chmod(QFile::encodeName(data + QStringLiteral("/kept")).constData(), 0755);
  EXPECT_TRUE(PrivateFiles::EnsureFolder(data + QStringLiteral("/kept")));
  EXPECT_EQ(modeOf(data + QStringLiteral("/kept")), 0700);
  ::chmod(QFile::encodeName(data + QStringLiteral("/kept")).constData(), 0550);
  // A folder lacking the owner's write bit still counts as success and is not made writable.
  EXPECT_TRUE(PrivateFiles::EnsureFolder(data + QStringLiteral("/kept")));
  EXPECT_EQ(modeOf(data + QStringLiteral("/kept")), 0500);
  ::chmod(QFile::encodeName(data + QStringLiteral("/kept")).constData(), 0700);
}

// An account set kept without its owner's write bit is opened for reading:
// it stays so, it reads, and every write (a statement, an import) is
// refused as read-only with nothing stored, also for the superuser (the
// tests run as root), whom the file's mode would not stop.
TEST(PrivateFiles, ASetKeptWithoutItsOwnersWriteBitStaysSoAndRefusesEveryWrite) {
  const QString readOnly = QStringLiteral("数据库只能读不能写（以只读方式打开，或文件没有写权限），本次未保存任何内容。");
  for (const int mode : {0444, 0400}) {
    SCOPED_TRACE(QString::number(mode, 8).toStdString());
    auto set = TestAccountSet::Create();
    const QString file = set.accountDbPath();
    // Counted before the mode changes, as the baseline for both the read-only read and the final
    // check.
    const int persons = set.acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt();
    set.acc().Close();
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(mode)), 0);
    DbConnection conn;
    conn.Open(set.accConnText());
    EXPECT_EQ(modeOf(file), 0400) << "no bit given, the others' read bits taken";
    EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(), persons);
    try {
      conn.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES ('P9', '甲', '01')"));
      // ADD_FAILURE records the failure and goes on, so the import and the final count are still
      // checked.
      ADD_FAILURE() << "the insert went in";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Text(), readOnly);
    }
    ArchiveWriter writer(conn, {});
    try {
      ArchiveImport::ImportBytes(conn, writer, ArchiveKind::Persons, QStringLiteral("p.csv"),
                                 "职员编码,职员名称,所属部门\nP8,乙,01\n");
      ADD_FAILURE() << "the import went in";
    } catch (const ArchiveError& e) {
      // The import may put its own words in front, so just the ending is compared.
      EXPECT_TRUE(e.Text().endsWith(readOnly)) << e.Text().toStdString();
    }
    EXPECT_EQ(modeOf(file), 0400);
    conn.Close();
    ::chmod(QFile::encodeName(file).constData(), 0600);
    // Reopened with the write bit restored, so the count comes from a fresh connection and would
    // show a row that had slipped in.
    conn.Open(set.accConnText());
    EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(), persons) << "nothing stored";
  }
}

TEST(PrivateFiles, RemovingADatabaseTakesItsJournalFilesToo) {
  QTemporaryDir tmp;
  const QString db = tmp.filePath(QStringLiteral("gone.sqlite"));
  // The contents are no real database, so removal has to go by file name.
  for (const char* suffix : {"", "-wal", "-shm"}) writeFile(db + QLatin1String(suffix), "x", 0600);
  EXPECT_TRUE(PrivateFiles::RemoveDbFiles(db));
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(QFile::exists(db + QLatin1String(suffix))) << suffix;
}

TEST(Log, MessagesGoToTheFileWithTheirCategoryAndTheFileIsRotatedBySize) {
  QTemporaryDir tmp;
  const QString path = tmp.filePath(QLatin1String(Log::kFileName));
  {
    LogCapture capture(tmp.path());
    EXPECT_EQ(Log::FilePath(), path);
    qCWarning(glVoucher) << "first line";
    const QString filler(1000, QLatin1Char('x'));
    // Counts the filler alone, so the file must pass the limit whatever prefix each line carries.
    // With a limit of 2500 it would write at 0, 1000 and 2000, 3000 characters in all. Stopping
    // just past the limit keeps the first line in the .1 file.
    for (qint64 written = 0; written <= Log::kRotateBytes; written += filler.size()) qCInfo(glShell).noquote() << filler;
    qCWarning(glOutside) << "after rotation";
  }
  const QByteArray current = readAll(path);
  const QByteArray older = readAll(path + QStringLiteral(".1"));
  EXPECT_TRUE(older.contains("W gl.voucher: first line"));
  EXPECT_TRUE(current.contains("W gl.outside: after rotation"));
  EXPECT_FALSE(current.contains("first line"));
  // Rotation must come before the message that would exceed the limit, not after it.
  EXPECT_LE(QFileInfo(path + QStringLiteral(".1")).size(), Log::kRotateBytes);
  EXPECT_EQ(modeOf(path), 0600);
  EXPECT_EQ(modeOf(path + QStringLiteral(".1")), 0600);
}

TEST(Log, ADatabaseFailureIsDescribedWithItsStatementAndNoValues) {
  DbConnection conn;
  conn.Open(QStringLiteral(":memory:"));
  try {
    // The value is bound to the placeholder, so the statement's text can be logged without it.
    conn.Execute(QStringLiteral("INSERT INTO missing (a) VALUES (?)"), {QStringLiteral("secret-value")});
    FAIL() << "the insert should fail";
  } catch (const DbError& e) {
    const QString text = Log::Describe(e);
    EXPECT_TRUE(text.contains(QStringLiteral("no such table: missing"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("statement: INSERT INTO missing (a) VALUES (?)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("secret-value")));
  }
}

}  // namespace
