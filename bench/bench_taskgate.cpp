// The task gate with several stations: 1, 4 and 8 sessions, each in its own
// thread with its own connections to one system database (a SQLite file, or
// with a server text as argument a PostgreSQL server), take and give back an
// ordinary function over and over at the same time. Against a baseline doing
// the registration's own work in the same run: each station inserts its
// ua_task row and deletes it again by plain statements on a connection of
// its own.
// One line per station count: name, value (median take+release), unit,
// baseline (median insert+delete), ratio, the 90th percentiles, the pairs a
// second of all stations together, and the load average.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "BenchLoad.h"
#include "BenchTiming.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LoginPrompt.h"
#include "outside/LoginSession.h"
#include "outside/SysDb.h"

namespace {

constexpr int kYear = 2026;
constexpr int kPairs = 200;  // take+release pairs of each station
const QString kFunction = QStringLiteral("GL0305");

class Answer : public LoginPrompt {
 public:
  explicit Answer(const QString& user) : user_(user) {}
  bool Ask(const LoginChoices&, LoginAnswer& a) override {
    a.userId = user_;
    a.password = QStringLiteral("Bench-Pw1");
    a.accId = QStringLiteral("001");
    a.year = kYear;
    a.loginDate = QDate(kYear, 3, 15);
    return true;
  }

 private:
  QString user_;
};

QString User(int station) { return QStringLiteral("op%1").arg(station); }

void Prepare(int stations) {
  DbConnection sys;
  SysDb::OpenSystemDb(sys);
  SysDb::AccountSet set;
  set.accId = QStringLiteral("001");
  set.name = QStringLiteral("测试账套");
  set.year = kYear;
  set.startMonth = 1;
  set.curCode = QStringLiteral("RMB");
  set.curName = QStringLiteral("人民币");
  set.unitName = QStringLiteral("测试公司");
  for (int s = 0; s < stations; ++s)
    SysDb::AddUser(sys, User(s), QStringLiteral("操作员%1").arg(s), QStringLiteral("Bench-Pw1"));
  set.supervisorId = User(0);
  SysDb::RegisterAccountSet(sys, set);
  DbConnection::CreateDatabase(DataPaths::AccountDbConnText(set.accId, kYear));
  for (int s = 1; s < stations; ++s) SysDb::GrantRight(sys, set.accId, User(s), kFunction);
}

// Microseconds' median in ms.
double Median(const std::vector<qint64>& v) { return bench::Median(v) / 1000.0; }
double P90(std::vector<qint64> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() * 9 / 10] / 1000.0;
}

struct Run {
  std::vector<qint64> pairsNs;
  qint64 wallNs = 0;
  int failures = 0;
};

// What a station does: makes its objects in its own thread, then hands the
// pair to time to `run` (which answers when every station is done), and
// lets its objects go in the same thread. False when it could not start.
using PairRunner = std::function<void(const std::function<bool()>& pair)>;
using Station = std::function<bool(int station, const PairRunner& run)>;

// `stations` threads doing their pair kPairs times each, all starting together.
Run Stations(int stations, const Station& station) {
  Run run;
  std::mutex m;
  std::barrier start(stations + 1), done(stations + 1);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int s = 0; s < stations; ++s) {
    threads.emplace_back([&, s] {
      bool ran = false;
      const PairRunner timed = [&](const std::function<bool()>& pair) {
        ran = true;
        std::vector<qint64> mine;
        mine.reserve(kPairs);
        start.arrive_and_wait();
        QElapsedTimer t;
        for (int i = 0; i < kPairs; ++i) {
          t.start();
          if (!pair()) ++failures;
          mine.push_back(t.nsecsElapsed());
        }
        done.arrive_and_wait();
        std::lock_guard<std::mutex> lock(m);
        run.pairsNs.insert(run.pairsNs.end(), mine.begin(), mine.end());
      };
      if (!station(s, timed) || !ran) {
        ++failures;
        if (!ran) {
          start.arrive_and_wait();
          done.arrive_and_wait();
        }
      }
    });
  }
  start.arrive_and_wait();
  QElapsedTimer wall;
  wall.start();
  done.arrive_and_wait();
  run.wallNs = wall.nsecsElapsed();
  for (auto& t : threads) t.join();
  run.failures = failures.load();
  return run;
}

// The gate: a logged-in session takes the function and gives it back.
Run Gate(int stations) {
  return Stations(stations, [](int s, const PairRunner& run) {
    LoginSession session;
    Answer answer(User(s));
    session.SetPrompt(&answer);
    int result = 0;
    session.Login(QStringLiteral("GL"), {}, {}, {}, {}, {}, {}, result);
    session.SetPrompt(nullptr);
    if (result != -1) {
      std::fprintf(stderr, "login of %s refused: %s\n", qPrintable(User(s)),
                   qPrintable(session.ErrDescription()));
      return false;
    }
    run([&session] {
      bool taken = false, released = false;
      session.TaskRequest(kFunction, -1, 0, taken);
      session.TaskRequest(kFunction, 0, 0, released);
      session.ClearError();
      return taken && released;
    });
    return true;
  });
}

// The floor: the registration row inserted and deleted by plain statements.
Run Floor(int stations) {
  return Stations(stations, [](int s, const PairRunner& run) {
    DbConnection conn;
    SysDb::OpenSystemDb(conn);
    const QString session = QStringLiteral("floor%1").arg(s);
    run([&conn, &session] {
      conn.Execute(
          QStringLiteral("INSERT INTO ua_task (cSession, cAcc_Id, iYear, cTask_Id, cExclGroup, cUser_Id, "
                         "cHost, iPid, cProcStart, dStart) VALUES (?, '001', ?, ?, '', 'floor', 'bench', "
                         "0, '', ?)"),
          {session, kYear, kFunction, QDateTime::currentDateTime()});
      return conn.Execute(QStringLiteral("DELETE FROM ua_task WHERE cSession = ? AND cTask_Id = ?"),
                          {session, kFunction}) == 1;
    });
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  if (!server.isEmpty()) {
    qputenv("GL_SERVER", server.toUtf8());
    qputenv("GL_DB_PREFIX", QByteArrayLiteral("glbench_gate_"));
  }
  const char* engine = server.isEmpty() ? "sqlite" : "server";
  try {
    Prepare(8);
    for (int stations : {1, 4, 8}) {
      // Gate and floor alternate, three pairs, each going first in turn.
      std::vector<qint64> gate, floor;
      qint64 gateWall = 0;
      int failures = 0;
      for (int round = 0; round < 3; ++round) {
        Run g, f;
        if (round % 2 == 0) {
          g = Gate(stations);
          f = Floor(stations);
        } else {
          f = Floor(stations);
          g = Gate(stations);
        }
        gate.insert(gate.end(), g.pairsNs.begin(), g.pairsNs.end());
        floor.insert(floor.end(), f.pairsNs.begin(), f.pairsNs.end());
        gateWall += g.wallNs;
        failures += g.failures + f.failures;
      }
      const double value = Median(gate), base = Median(floor);
      const double perSecond = gateWall > 0 ? 3.0 * stations * kPairs / (gateWall / 1e9) : 0;
      std::printf(
          "BENCH taskgate_%s_%d_stations %.1f us/take+release baseline %.1f us ratio %.2f | p90 %.1f vs %.1f "
          "us, "
          "%.0f pairs/s all stations, failures %d, load %s | plan: %d threads, own connections, %d pairs "
          "each, "
          "3 alternated rounds\n",
          engine, stations, value, base, base > 0 ? value / base : 0, P90(gate), P90(floor), perSecond,
          failures, qPrintable(bench::LoadAverage()), stations, kPairs);
      std::fflush(stdout);
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "bench_taskgate: %s\n", qPrintable(e.Text()));
    return 1;
  }
  if (!server.isEmpty()) {
    // The bench's databases go with it.
    for (const QString& db :
         {DataPaths::SystemDbConnText(), DataPaths::AccountDbConnText(QStringLiteral("001"), kYear)}) {
      try {
        DbConnection::DropDatabase(db);
      } catch (const DbError& e) {
        std::fprintf(stderr, "bench_taskgate: %s not dropped: %s\n", qPrintable(db), qPrintable(e.Text()));
      }
    }
  }
  return 0;
}
