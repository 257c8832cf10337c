// A small account set for the voucher engines: the tables they read and
// write in a SQLite file, a ledger environment answering from memory, and a
// message sink that records what the operator would have seen.
#pragma once

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "outside/DbConnection.h"
#include "support/TestEngines.h"
#include "voucher/Voucher.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherTask.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

// The engines' reporter in the voucher tests: a RecordingReporter (icons and
// captions in `said`) that also keeps the texts shown and asked as lists the
// tests clear and compare, and answers every question with `answer`.
class VoucherRecorder : public RecordingReporter {
 public:
  void Show(Icon icon, const QString& caption, const QString& text) override {
    RecordingReporter::Show(icon, caption, text);
    shown << text;
  }
  bool Ask(const QString& caption, const QString& text) override {
    RecordingReporter::Ask(caption, text);
    asked << text;
    if (whileAsking) whileAsking();
    return answer;
  }
  QStringList shown, asked;
  bool answer = true;
  // Runs while a question is open (another station acting meanwhile).
  std::function<void()> whileAsking;
};

class RecordingMessages : public VoucherMessages {
 public:
  RecordingMessages()
      : VoucherMessages(std::make_unique<VoucherRecorder>()),
        shown(Recorder().shown),
        asked(Recorder().asked),
        answer(Recorder().answer) {}
  VoucherRecorder& Recorder() const { return static_cast<VoucherRecorder&>(Reporter()); }
  QString Last() const { return shown.isEmpty() ? QString() : shown.last(); }
  QStringList& shown;
  QStringList& asked;
  bool& answer;
};

class FakeEnv : public VoucherEnv {
 public:
  explicit FakeEnv(DbConnection& conn) : conn_(conn) {}
  DbConnection& Conn() override { return conn_; }
  QString UserName() const override { return user; }
  bool IsMaster() const override { return master; }
  QString MachineName() const override { return machine; }
  VoucherOptions Options() const override { return options; }
  QDate StartDate() const override { return QDate(2026, 1, 1); }
  QDate PeriodDate(int i, int which) const override {
    const QDate first(2026, i + 1, 1);
    return which == 0 ? first : first.addMonths(1).addDays(-1);
  }
  bool Closed(int i) const override { return closed.contains(i); }
  int GetPeriod(const QDate& d) const override { return d.year() == 2026 ? d.month() : 0; }
  QString FindKm(const QString& text) const override { return chart.contains(text) ? text : QString(); }
  bool GetKmInfo(const QString& code, VoucherAccount& out) const override {
    if (!chart.contains(code)) return false;
    out = chart.value(code);
    return true;
  }
  int GradeLen(int g) const override { return 4 + 2 * g; }
  QStringList GetUpperCodes(const QString& code) const override {
    QStringList out;
    for (int g = 0; GradeLen(g) <= code.size(); ++g) out << code.left(GradeLen(g));
    return out;
  }
  bool IsValidPzlb(const QString& csign) const override { return types.contains(csign); }
  VoucherType GetPzlbInfo(const QString& csign) const override { return types.value(csign); }
  bool IsValidJsfs(const QString& code) const override { return settles.contains(code); }
  bool IsChequeJsfs(const QString& code) const override { return code == QLatin1String("202"); }
  QString FindBm(const QString& c) const override { return depts.contains(c) ? c : QString(); }
  bool BmIsEnd(const QString& c) const override { return !parentDepts.contains(c); }
  QString BmName(const QString& c) const override { return QStringLiteral("部门") + c; }
  QString FindGr(const QString& c, const QString&) const override {
    return persons.contains(c) ? c : QString();
  }
  QString FindXm(const QString&, const QString& c) const override {
    return items.contains(c) ? c : QString();
  }
  bool XmSettled(const QString&, const QString& c) const override { return settledItems.contains(c); }
  QString FindCus(const QString& c) const override { return customers.contains(c) ? c : QString(); }
  QString FindVen(const QString& c) const override { return vendors.contains(c) ? c : QString(); }
  QString GetSysName(const QString& id) const override {
    return id == QLatin1String("GL") ? QStringLiteral("自动转账生成凭证") : id;
  }
  int GetNewVouchNo(int period, const QString& csign, bool, const QString&) override;
  bool LockVouch(int, const QString&, const QString&, const QString&, const QString&) override {
    if (whileLocking) whileLocking();
    return lockOk;
  }
  void LockVouchNo(int period, const QString& type, const QString& no, bool used,
                   const QString& sys) override {
    lockNoCalls << QStringLiteral("%1/%2/%3/%4/%5").arg(period).arg(type, no).arg(used ? 1 : 0).arg(sys);
  }
  QString GetFuncName(const QString& id) const override { return QStringLiteral("功能") + id; }
  VoucherBalance GetBalance(const QString& code, int, const QString&, const QString&, const QString&,
                            const QString&, const QString&) override {
    return balances.value(code);
  }
  Money SumDebit(const QString& code, int, const QString&, const QString&, const QString&) override {
    return sumDebit.value(code);
  }
  QString OutVouchTable() const override { return outTable; }
  QString NameOf(const QString& kind, const QString& code, const QString&) const override {
    if (kind == QLatin1String("persondept")) return QStringLiteral("0101");
    if (kind == QLatin1String("person")) return QStringLiteral("张三");
    return code;
  }
  bool DefineInfo(int k, QString& type, int& length, QString& caption) const override {
    caption = QStringLiteral("自定义%1").arg(k);
    length = 4;
    type = k == 5 ? QStringLiteral("整型") : k == 4 ? QStringLiteral("日期") : QStringLiteral("文本");
    return true;
  }

  QString user = QStringLiteral("demo");
  bool master = false;
  QString machine = QStringLiteral("PC1");
  VoucherOptions options;
  QSet<int> closed;
  QHash<QString, VoucherAccount> chart;
  QHash<QString, VoucherType> types;
  QSet<QString> settles, depts, parentDepts, persons, items, settledItems, customers, vendors;
  bool lockOk = true;
  // Runs as a voucher lock is asked for (another station done just before).
  std::function<void()> whileLocking;
  int refuseNumbers = 0;  // GetNewVouchNo answers 0 while > 0
  QStringList lockNoCalls;
  QHash<QString, VoucherBalance> balances;
  QHash<QString, Money> sumDebit;
  QString outTable;

 private:
  DbConnection& conn_;
};

// Creates the tables the engines touch in a fresh database.
void CreateVoucherTestTables(DbConnection& conn);

class VoucherTest : public ::testing::Test {
 public:
  static VoucherEntry Entry(const QString& code, Money md, Money mc,
                            const QString& digest = QStringLiteral("摘要"));

 protected:
  void SetUp() override;
  // The engine the account set lives on (VoucherEngineTest: each in turn).
  virtual TestEngine Engine() const { return TestEngine::Sqlite; }
  // Connection text of the test's account set, for further connections.
  const QString& ConnText() const { return connText_; }
  // Fresh voucher of type 记 dated 2026.03.10 (period 3).
  Voucher NewVoucher() const;
  int Count(const QString& sql, const QVariantList& params = {});
  // Makes every insert into `table` fail with `message` (a trigger), on
  // either engine.
  void RefuseInserts(const QString& table, const QString& message);

  QTemporaryDir dir_;
  std::unique_ptr<TestDb> db_;  // before the connection: dropped after it closes
  QString connText_;
  DbConnection conn_;
  std::unique_ptr<FakeEnv> env_;
  RecordingMessages msg_;
  VoucherTask task_;
};

// The same fixture on SQLite and on the PostgreSQL test server:
// TEST_P(<a subclass>, ...) with INSTANTIATE_TEST_SUITE_P(Engines, <subclass>,
// kTestEngines, TestEngineName).
class VoucherEngineTest : public VoucherTest, public EngineParam {
 protected:
  TestEngine Engine() const override { return GetParam(); }
};

inline Money Yuan(double y) { return Money::FromDouble(y, 4); }
