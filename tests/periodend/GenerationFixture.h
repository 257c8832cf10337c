// A posted March on each engine for the transfer generators: account and
// auxiliary balances small enough to compute by hand, a voucher type, and
// builders for custom transfer definitions.
#pragma once

#include <vector>

#include "TransferDefFixture.h"
#include "outside/EngineReporter.h"
#include "periodend/TransferDefStore.h"
#include "periodend/VouchTemp.h"

// Puts March balances into GL_accsum and GL_accass on the engine under test and opens the
// VouchTemp that generators write their vouchers to. A derived fixture runs this SetUp first, adds
// its own accounts and balances, stores a definition and generates. Lines then reads a voucher
// back from the table as short strings, and Said reads the texts the generator sent to the
// reporter. Table and reporter last for one test, so vouchers and messages of several runs within
// it add up.
class GenerationTest : public TransferDefTest {
 protected:
  void SetUp() override {
    TransferDefTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so each level has to test
    // for it before it uses the connection.
    if (IsSkipped()) return;
    set->withVoucherType(QStringLiteral("记"), QStringLiteral("记账凭证"));
    set->withDepartment(QStringLiteral("03"), QStringLiteral("销售部"));
    // Closing balances of March: cash 1200 (debit), revenue 7000 (credit),
    // office costs 100 by department (01: 40, 02: 60), receivables by
    // customer (001: 500 debit, 002: 80 credit).
    sum("1001", "借", 1200, 300, 100);
    // The closing amount comes first, then the month's debit and credit.
    sum("6001", "贷", 7000, 0, 2000);
    sum("660201", "借", 100, 100, 0);
    sum("1122", "借", 420, 500, 0);
    ass("660201", "cdept_id", "01", "借", 40, 40, 0);
    ass("660201", "cdept_id", "02", "借", 60, 60, 0);
    ass("1122", "ccus_id", "001", "借", 500, 500, 0);
    ass("1122", "ccus_id", "002", "贷", 80, 0, 0);
    table = std::make_unique<VouchTemp>(*env);
  }

  // The opening is written as flat with 0 and the closing as given, not derived: cash closes at
  // 1200 although 300 debit less 100 credit nets 200.
  void sum(const char* code, const char* side, qint64 me, qint64 md, qint64 mc) {
    conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                                  "VALUES (?, 3, '平', 0, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), Money::FromYuan(md), Money::FromYuan(mc), QString::fromUtf8(side),
                    Money::FromYuan(me)});
  }
  // The column name is spliced into the SQL because a name cannot be bound; the values are bound.
  // Pass a fixed column name such as cdept_id.
  void ass(const char* code, const char* col, const char* item, const char* side, qint64 me, qint64 md, qint64 mc) {
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, %1, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                                  "VALUES (?, ?, 3, '平', 0, ?, ?, ?, ?)")
                       .arg(QLatin1String(col)),
                   {QString::fromUtf8(code), QString::fromUtf8(item), Money::FromYuan(md), Money::FromYuan(mc),
                    QString::fromUtf8(side), Money::FromYuan(me)});
  }

  static TransferDef::CustomLine Def(const char* code, bool debit, const char* formula) {
    TransferDef::CustomLine l;
    l.code = QString::fromUtf8(code);
    l.digest = QStringLiteral("结转");
    l.debit = debit;
    l.formula = QString::fromUtf8(formula);
    return l;
  }
  void Define(const char* number, const std::vector<TransferDef::CustomLine>& lines) {
    TransferDef::SaveCustom(conn(), {QString::fromUtf8(number), QStringLiteral("测试"), QStringLiteral("记"), {}},
                            lines);
  }

  // "code d|c amount [aux]" per line of a generated voucher.
  QStringList Lines(const QString& coutsign, const QString& number) {
    QStringList out;
    for (const GeneratedLine& l : table->Voucher(coutsign, number)) {
      // A line with a zero debit is shown as a credit, and the sign is kept, so a negative credit
      // reads "c -50.00".
      QString s = l.ccode + (l.md.IsZero() ? QStringLiteral(" c ") + l.mc.Format(2) : QStringLiteral(" d ") + l.md.Format(2));
      // Empty keys are skipped, so the text shows a key such as 01 but not which column held it.
      for (const QString& a : {l.cdept_id, l.cperson_id, l.ccus_id, l.csup_id, l.citem_id})
        if (!a.isEmpty()) s += QLatin1Char(' ') + a;
      out << s;
    }
    return out;
  }
  QStringList Said() const {
    QStringList out;
    for (const auto& s : reporter.said) out << s.text;
    return out;
  }

  RecordingReporter reporter;
  std::unique_ptr<VouchTemp> table;
};
