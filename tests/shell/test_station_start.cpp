// A station of an office keeps nothing of the account sets in its own data
// folder: with GL_SERVER set, the programs find the system database and the
// account sets on the server, and start from an empty local folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/DemoAccountSet.h"
#include "outside/SysDb.h"
#include "shell/ZwMain.h"
#include "shell/ui/ZwMainStart.h"
#include "support/MessageRecorder.h"
#include "support/TestEngines.h"

namespace {

// The environment variables a case changes, given back when it ends.
class SavedEnv {
 public:
  SavedEnv() {
    for (const char* name : {"GL_DATA_DIR", "GL_SERVER", "GL_DB_PREFIX"}) {
      saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
  }
  ~SavedEnv() {
    for (const Saved& s : saved_) {
      if (s.set) qputenv(s.name, s.value);
      else qunsetenv(s.name);
    }
  }

 private:
  struct Saved {
    const char* name;
    bool set;
    QByteArray value;
  };
  QList<Saved> saved_;
};

bool FolderIsEmpty(const QString& path) {
  return !QFileInfo::exists(path) || QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A server that cannot be reached is said with its error, not taken for a
// server without account sets; nothing is written in the local folder.
TEST(StationStart, AServerThatCannotBeReachedIsSaidWithItsError) {
  const SavedEnv saved;
  QTemporaryDir station;
  ASSERT_TRUE(station.isValid());
  const QString server = QStringLiteral("QPSQL:host=127.0.0.1;port=1;user=nobody;connect_timeout=5");
  qputenv("GL_DATA_DIR", station.filePath(QStringLiteral("data")).toUtf8());
  qputenv("GL_SERVER", server.toUtf8());
  ZwMain::SetBuild(QStringLiteral("ZW"), QStringLiteral("GL"), QStringLiteral("总账"));
  MessageRecorder messages;
  EXPECT_EQ(ZwMain::Main(QStringLiteral("glmain"), {QStringLiteral("glmain")}), 1);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].text.startsWith(
      QStringLiteral("无法连接数据库服务器“%1”，总账系统无法启动：\n").arg(server)))
      << messages.shown[0].text.toStdString();
  EXPECT_GT(messages.shown[0].text.size(), QStringLiteral("无法连接数据库服务器“%1”，总账系统无法启动：\n").arg(server).size());
  EXPECT_EQ(messages.shown[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(FolderIsEmpty(station.path()));
}

class StationOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    GL_REQUIRE_ENGINE(db);
    ASSERT_TRUE(admin.isValid());
    ASSERT_TRUE(station.isValid());
    // The administrator's own folder; the station's stays empty.
    db.UseForDataPaths(admin.path());
    stationData = station.filePath(QStringLiteral("data"));
  }

  // Runs `program` as a station would: offscreen, on the server, from the
  // station's empty data folder, logging in through a portal secret.
  std::unique_ptr<QProcess> StartProgram(const QString& program, const QString& secret) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GL_DATA_DIR"), stationData);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    const QString portal = QStringLiteral("-L{%1\t%2\t%3\t%4\t%5\t}")
                               .arg(demo.operators[0].id, secret, demo.accId, QString::number(demo.year),
                                    QDate(demo.year, 3, 15).toString(Qt::ISODate));
    p->start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, {portal});
    return p;
  }

  // Tokens not yet spent on the server.
  int OpenTokens(DbConnection& sys) { return sys.Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_token")).toInt(); }

  TestDb db{TestEngine::Postgres};  // before the connections: dropped after they close
  const SavedEnv saved;
  QTemporaryDir admin;
  QTemporaryDir station;
  QString stationData;
  DemoAccountSet::Result demo;
};

TEST_F(StationOnServer, AServerWithoutASystemDatabaseIsSaidAsTheServers) {
  qputenv("GL_DATA_DIR", stationData.toUtf8());
  ZwMain::SetBuild(QStringLiteral("ZW"), QStringLiteral("GL"), QStringLiteral("总账"));
  MessageRecorder messages;
  EXPECT_FALSE(ZwMain::CheckAccountSetsExist());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].text.startsWith(
      QStringLiteral("数据库服务器“%1”上还没有账套，总账系统无法启动。").arg(DataPaths::Server())))
      << messages.shown[0].text.toStdString();
  EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("gladmin init")));
  EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("--data")));  // the folder plays no part
  EXPECT_TRUE(FolderIsEmpty(station.path()));
}

// The four programs, started at the same moment on one station from an
// empty data folder, each log in to the server's set 001: each spends its
// one-time secret on the server, the station's folder gets its local work
// database and no system or account-set file.
TEST_F(StationOnServer, TheFourProgramsStartFromAnEmptyDataFolder) {
  {
    DbConnection sys;
    SysDb::OpenSystemDb(sys);
    demo = DemoAccountSet::Create(sys, {QStringLiteral("Demo-pass-1"), {}, {}});
  }
  DbConnection sys;
  sys.Open(DataPaths::SystemDbConnText());
  const QStringList programs{QStringLiteral("glmain"), QStringLiteral("glcash"), QStringLiteral("glparty"),
                             QStringLiteral("glproj")};
  QStringList secrets;
  for (int i = 0; i < programs.size(); ++i) secrets << SysDb::IssueLoginToken(sys, demo.operators[0].id);
  ASSERT_EQ(OpenTokens(sys), programs.size());
  for (const QString& program : programs) {
    ASSERT_TRUE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program)) << program.toStdString();
  }
  std::vector<std::unique_ptr<QProcess>> running;
  for (int i = 0; i < programs.size(); ++i) running.push_back(StartProgram(programs[i], secrets[i]));
  for (int i = 0; i < programs.size(); ++i) {
    ASSERT_TRUE(running[i]->waitForStarted(10000)) << programs[i].toStdString();
  }

  // Logged in: every secret spent and the work database made. A program
  // that stops on a message instead waits in it until it is ended.
  const QString workDir = stationData + QStringLiteral("/work");
  auto loggedIn = [&] {
    return OpenTokens(sys) == 0 && !QDir(workDir).entryList({QStringLiteral("*.sqlite")}, QDir::Files).isEmpty();
  };
  QDeadlineTimer deadline(60000);
  while (!loggedIn() && !deadline.hasExpired()) QThread::msleep(100);
  // Still at work a moment later: past the login, in the main window.
  QThread::msleep(1500);
  QStringList ended;  // each program that did not stay, with what it said
  for (int i = 0; i < programs.size(); ++i) {
    QProcess& p = *running[i];
    const bool alive = p.state() == QProcess::Running;
    if (alive) p.kill();
    p.waitForFinished(10000);
    if (!alive) ended << programs[i] + QStringLiteral(" (%1): ").arg(p.exitCode()) + QString::fromUtf8(p.readAll());
  }
  EXPECT_TRUE(ended.isEmpty()) << ended.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(OpenTokens(sys), 0);
  EXPECT_EQ(QDir(workDir).entryList({QStringLiteral("*.sqlite")}, QDir::Files).size(), 1);
  EXPECT_FALSE(QFileInfo::exists(stationData + QStringLiteral("/system.sqlite")));
  EXPECT_TRUE(QDir(stationData).entryList({QStringLiteral("RODUZA_*")}, QDir::Files).isEmpty());
}

}  // namespace
