// What the walks of the auxiliary books kept by more than one key find in
// their test account set, beside WalkAccountSet's lines: a production cost
// account kept by department and project (5001 with two sub-accounts),
// notes receivable and payable kept by customer or supplier with their
// department and project (1121, 2201, two sub-accounts each), a second
// department expense (660202) and a second person account (122102), so
// that the department-project, category, by-department, by-project and
// multi-column books (a column per sub-account) have figures in the first
// three months; a second project category (02) with a project of its own.
// The lines are entered unposted, for the fixture's posting.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"

namespace auxwalkset {

// A month's line of the set: the account and its keys, the amount in fen
// (debit positive), against 4001.
struct Line {
  const char* code;
  const char* dept;
  const char* person;
  const char* cus;
  const char* sup;
  const char* item;
  qint64 fen;
};

// The lines of each of the months 1 to 3.
inline const Line kLines[] = {{"500101", "01", "", "", "", "001", 300000},
                              {"500101", "02", "", "", "", "003", 150000},
                              {"500102", "02", "", "", "", "002", 200000},
                              {"112101", "01", "", "001", "", "001", 120000},
                              {"112102", "02", "", "002", "", "002", 80000},
                              {"220101", "01", "", "", "001", "001", -50000},
                              {"220102", "02", "", "", "002", "002", -30000},
                              {"660202", "01", "", "", "", "", 60000},
                              {"122102", "01", "001", "", "", "", 40000}};

inline void AddArchivesAndLines(TestAccountSet& set) {
  ArchiveWriter& w = set.writer();
  w.AddProjectCategory({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("设备安装")});
  w.AddProject({QStringLiteral("01"), QStringLiteral("003"), QStringLiteral("生产线"), QStringLiteral("02")});
  const auto acct = [&set](const char* code, const char* name, AccountRecord flags = {}) {
    set.withAccount(QString::fromUtf8(code), QString::fromUtf8(name), std::move(flags));
  };
  const AccountRecord byDeptAndProject{.department = true, .project = true, .projectClass = QStringLiteral("01")};
  acct("5001", "生产成本");
  acct("500101", "直接材料", byDeptAndProject);
  acct("500102", "直接人工", byDeptAndProject);
  AccountRecord customer = byDeptAndProject;
  customer.customer = true;
  acct("1121", "应收票据", {.className = QStringLiteral("资产")});
  acct("112101", "商业承兑汇票", customer);
  acct("112102", "银行承兑汇票", customer);
  AccountRecord supplier = byDeptAndProject;
  supplier.supplier = true;
  acct("2201", "应付票据", {.className = QStringLiteral("负债"), .direction = QStringLiteral("贷")});
  acct("220101", "商业承兑汇票", supplier);
  acct("220102", "银行承兑汇票", supplier);
  acct("122102", "差旅借款", {.person = true});

  int no = 100;
  for (int period = 1; period <= 3; ++period)
    for (const Line& l : kLines) {
      ++no;
      const auto orNull = [](const char* v) { return *v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
      for (int side = 0; side < 2; ++side) {
        const bool debit = (side == 0) == (l.fen > 0);
        const Money amount = Money::FromFen(l.fen > 0 ? l.fen : -l.fen);
        const bool own = side == 0;
        set.acc().Execute(
            QStringLiteral(
                "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                "idoc, cbill, ccheck, cdigest, ccode, md, mc, cdept_id, cperson_id, ccus_id, "
                "csup_id, citem_id, citem_class) VALUES (0, ?, '转', 3, ?, ?, ?, 1, '制单', '审核', "
                "'票据', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {period, no, side + 1, QDate(set.year(), period, 15),
             own ? QString::fromUtf8(l.code) : QStringLiteral("4001"), debit ? amount : Money(),
             debit ? Money() : amount, own ? orNull(l.dept) : QVariant(), own ? orNull(l.person) : QVariant(),
             own ? orNull(l.cus) : QVariant(), own ? orNull(l.sup) : QVariant(), own ? orNull(l.item) : QVariant(),
             own && *l.item ? QVariant(QStringLiteral("01")) : QVariant()});
      }
    }
}

}  // namespace auxwalkset
