// Stores 10,000 vouchers of 4 lines with auxiliary items through the voucher
// component's storage path (numbering, fixed side, opposite accounts, one
// transaction per voucher) and the same rows through plain bound INSERTs in
// one transaction, in the same run, and prints both times and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherStore.h"

namespace {

constexpr int kVouchers = 10000;

// Just enough environment for storage: numbers from the stored lines.
class BenchEnv : public VoucherEnv {
 public:
  explicit BenchEnv(DbConnection& c) : conn_(c) {}
  DbConnection& Conn() override { return conn_; }
  QString UserName() const override { return QStringLiteral("bench"); }
  bool IsMaster() const override { return true; }
  QString MachineName() const override { return QStringLiteral("BENCH"); }
  VoucherOptions Options() const override { return {}; }
  QDate StartDate() const override { return QDate(2026, 1, 1); }
  QDate PeriodDate(int i, int w) const override {
    return w ? QDate(2026, i + 1, 1).addMonths(1).addDays(-1) : QDate(2026, i + 1, 1);
  }
  bool Closed(int) const override { return false; }
  int GetPeriod(const QDate& d) const override { return d.month(); }
  QString FindKm(const QString& t) const override { return t; }
  bool GetKmInfo(const QString&, VoucherAccount&) const override { return true; }
  int GradeLen(int g) const override { return 4 + 2 * g; }
  QStringList GetUpperCodes(const QString& c) const override { return {c}; }
  bool IsValidPzlb(const QString&) const override { return true; }
  VoucherType GetPzlbInfo(const QString&) const override { return {QStringLiteral("记账凭证"), 1, 0}; }
  bool IsValidJsfs(const QString&) const override { return true; }
  bool IsChequeJsfs(const QString&) const override { return false; }
  QString FindBm(const QString& c) const override { return c; }
  bool BmIsEnd(const QString&) const override { return true; }
  QString BmName(const QString& c) const override { return c; }
  QString FindGr(const QString& c, const QString&) const override { return c; }
  QString FindXm(const QString&, const QString& c) const override { return c; }
  bool XmSettled(const QString&, const QString&) const override { return false; }
  QString FindCus(const QString& c) const override { return c; }
  QString FindVen(const QString& c) const override { return c; }
  QString GetSysName(const QString& s) const override { return s; }
  int GetNewVouchNo(int p, const QString& s, bool, const QString&) override {
    return conn_
        .Scalar(QStringLiteral(
                    "SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND "
                    "iperiod = ? AND csign = ?"),
                {p, s})
        .toInt();
  }
  bool LockVouch(int, const QString&, const QString&, const QString&, const QString&) override {
    return true;
  }
  void LockVouchNo(int, const QString&, const QString&, bool, const QString&) override {}
  QString GetFuncName(const QString& f) const override { return f; }
  VoucherBalance GetBalance(const QString&, int, const QString&, const QString&, const QString&,
                            const QString&, const QString&) override {
    return {};
  }
  Money SumDebit(const QString&, int, const QString&) override { return {}; }

 private:
  DbConnection& conn_;
};

// Prints what the operator would have seen: a bench run must store everything.
class PrintReporter : public SilentReporter {
 public:
  void Show(Icon, const QString&, const QString& text) override {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
  bool Ask(const QString&, const QString&) override { return true; }
};

class PrintMessages : public VoucherMessages {
 public:
  PrintMessages() : VoucherMessages(std::make_unique<PrintReporter>()) {}
};

Voucher MakeVoucher(int i) {
  Voucher v;
  v.head.csign = QStringLiteral("记");
  v.head.isignseq = 1;
  v.head.iperiod = 1 + i % 12;
  v.head.dbill_date = QStringLiteral("2026.%1.15").arg(v.head.iperiod, 2, 10, QLatin1Char('0'));
  v.head.idoc = 1;
  v.head.cbill = QStringLiteral("bench");
  const Money a = Money::FromFen(10000 + i);
  auto entry = [&](int inid, const QString& code, Money md, Money mc) {
    VoucherEntry e;
    e.inid = inid;
    e.cdigest = QStringLiteral("购买办公用品一批");
    e.ccode = code;
    e.md = md;
    e.mc = mc;
    e.cdept_id = QStringLiteral("0101");
    e.cperson_id = QStringLiteral("001");
    e.ccus_id = QStringLiteral("C01");
    e.citem_id = QStringLiteral("P1");
    e.citem_class = QStringLiteral("00");
    return e;
  };
  v.entries = {entry(1, QStringLiteral("660201"), a, {}), entry(2, QStringLiteral("660202"), a, {}),
               entry(3, QStringLiteral("1002"), {}, a), entry(4, QStringLiteral("1001"), {}, a)};
  return v;
}

void Open(DbConnection& conn, const QString& file) {
  conn.Open(QStringLiteral("QSQLITE:") + file);
  AccSchema::CreateAccountDb(conn);
  for (const char* c : {"660201", "660202", "1002", "1001"})
    conn.Execute(QStringLiteral("INSERT OR IGNORE INTO code (ccode, ccode_name, igrade) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(c), QString::fromLatin1(c), QString::fromLatin1(c).size() > 4 ? 2 : 1});
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;

  DbConnection viaStore;
  Open(viaStore, dir.path() + QStringLiteral("/store.sqlite"));
  BenchEnv env(viaStore);
  PrintMessages msg;
  VoucherTask task;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kVouchers; ++i) {
    Voucher v = MakeVoucher(i);
    task.EditState = 2;
    VoucherStore store(env, msg, task);
    if (!store.SavePz(v)) {
      std::fprintf(stderr, "voucher %d not stored\n", i);
      return 1;
    }
  }
  const qint64 storeMs = t.elapsed();

  DbConnection plain;
  Open(plain, dir.path() + QStringLiteral("/plain.sqlite"));
  t.restart();
  {
    DbTransaction tx(plain);
    for (int i = 0; i < kVouchers; ++i) {
      const Voucher v = MakeVoucher(i);
      Voucher numbered = v;
      numbered.head.ino_id = i / 12 + 1;
      const QVariantList head = VoucherStore::HeadValues(numbered.head);
      for (const VoucherEntry& e : v.entries) {
        QVariantList p = head;
        VoucherStore::AppendLineValues(
            p, e, e.inid, StoredAmounts::Apply(e, QString()),
            e.md.IsZero() ? QStringLiteral("660201,660202") : QStringLiteral("1002,1001"));
        plain.Execute(VoucherStore::LineInsertSql(), p);
      }
    }
    tx.Commit();
  }
  const qint64 plainMs = t.elapsed();
  const int rows = viaStore.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt();
  std::printf("vouchers: %d (%d lines stored)\n", kVouchers, rows);
  std::printf(
      "storage path: %lld ms\nplain INSERTs in one transaction: %lld ms\nratio: %.2f (goal: within 3)\n",
      static_cast<long long>(storeMs), static_cast<long long>(plainMs),
      plainMs > 0 ? static_cast<double>(storeMs) / plainMs : 0.0);
  return 0;
}
