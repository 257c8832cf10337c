// One operator's programs started at the same moment on a data folder that
// has no work database yet: each opens (and so creates) the same local work
// database, and none may fail on the other's lock.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"

namespace {

// GL_DATA_DIR pointed at a folder while it lives.
class DataDirFor {
 public:
  explicit DataDirFor(const QString& dir)
      : had_(qEnvironmentVariableIsSet("GL_DATA_DIR")), old_(qgetenv("GL_DATA_DIR")) {
    qputenv("GL_DATA_DIR", dir.toUtf8());
  }
  ~DataDirFor() {
    if (had_) qputenv("GL_DATA_DIR", old_);
    else qunsetenv("GL_DATA_DIR");
  }

 private:
  bool had_;
  QByteArray old_;
};

// A fresh data folder per round, four programs (threads with their own
// connections, which SQLite locks against each other as it locks processes)
// let go at once. Switching a new file to WAL needs the file alone; a
// second opener holding it meanwhile made the switch fail at once with
// "database is locked", without waiting out the busy timeout.
TEST(WorkDbStart, ProgramsOpeningANewWorkDatabaseAtOnceAllSucceed) {
  constexpr int kRounds = 60;
  constexpr int kPrograms = 4;
  int failures = 0;
  QString firstFailure;
  for (int round = 0; round < kRounds; ++round) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const DataDirFor data(root.filePath(QStringLiteral("data")));
    std::latch go(kPrograms);
    std::mutex mutex;
    int failed = 0;
    std::vector<std::thread> programs;
    for (int p = 0; p < kPrograms; ++p) {
      programs.emplace_back([&] {
        go.arrive_and_wait();
        try {
          DbConnection work;
          work.Open(DataPaths::SqliteConnText(DataPaths::WorkDbPath(QStringLiteral("STATION1"),
                                                                      QStringLiteral("kuaiji"))));
          // What a program does next on it: its work tables.
          work.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS w (id INTEGER, ctext TEXT)"));
          work.Execute(QStringLiteral("INSERT INTO w (id, ctext) VALUES (?, ?)"), {1, QStringLiteral("甲")});
          if (work.Scalar(QStringLiteral("PRAGMA journal_mode")).toString() != QLatin1String("wal")) {
            throw DbError(-1, QStringLiteral("not in WAL mode"));
          }
        } catch (const DbError& e) {
          const std::lock_guard lock(mutex);
          if (failures + failed++ == 0) firstFailure = e.Text();
        }
      });
    }
    for (std::thread& t : programs) t.join();
    failures += failed;
    if (failed == kPrograms) continue;
    // Each program that opened it wrote its row; nothing of another was lost.
    DbConnection check;
    check.Open(DataPaths::SqliteConnText(DataPaths::WorkDbPath(QStringLiteral("STATION1"), QStringLiteral("kuaiji"))));
    EXPECT_EQ(check.Scalar(QStringLiteral("SELECT COUNT(*) FROM w")).toInt(), kPrograms - failed) << "round " << round;
  }
  EXPECT_EQ(failures, 0) << "first failure: " << firstFailure.toStdString();
}

}  // namespace
