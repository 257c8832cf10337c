// The cheque register of one bank account (支票登记簿): the cheques handed
// out, their checks, storing, deleting one or, once reimbursed, a date range
// of them, and the counters of the window. The cheque number is unique per
// account in the table itself (the voucher entry registers cheques too), so
// the check here asks the table, not only the rows on screen.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "outside/Money.h"

class DbConnection;
class LedgerEnv;

namespace ChequeRegister {

struct Cheque {
  qint64 id = 0;
  QDate issued;       // 领用日期
  QString dept;       // 领用部门
  QString person;     // 领用人
  QString number;     // 支票号
  std::optional<Money> amount;  // 预计金额; none when not given
  QString purpose;    // 用途
  QDate reimbursed;   // 报销日期; invalid = outstanding
  QString remark;     // 备注
  bool Outstanding() const { return !reimbursed.isValid(); }
};

struct Counters {
  int count = 0;
  int outstanding = 0;
  Money outstandingAmount;  // expected amounts of the outstanding cheques
  // "支票张数：N(其中：已报A 未报B)"
  QString Text() const;
};

// The account's cheques by issue date and number.
std::vector<Cheque> Load(DbConnection& conn, const QString& account);
Counters Count(DbConnection& conn, const QString& account);

// Grid columns.
enum Col { kIssued, kDept, kPerson, kNumber, kAmount, kPurpose, kReimbursed, kRemark, kCols };

// Cell check: "" when accepted (the text rewritten into its shown form),
// else the message. An amount of 0 or no number becomes an empty cell; a
// control character or line separator is refused ("用途含有控制字符").
QString CheckCell(LedgerEnv& env, int col, QString& text);

// A typed row: the cells of the grid.
struct Entry {
  qint64 id = 0;
  QString cells[kCols];
};

// Cells, then the row: a reimbursement before the issue, a number the
// account already has ("支票号重复"). `errorCol` takes the column at fault.
QString CheckRow(LedgerEnv& env, const QString& account, Entry& e, int* errorCol = nullptr);

// Stores a checked row; answers its key. An empty amount is stored as NULL
// on a new cheque and as 0 on an existing one. A cheque that vanished
// throws std::runtime_error("支票库中索引：<key> 出错。"); DbError otherwise
// (the table's unique number included).
qint64 Save(LedgerEnv& env, const QString& account, const Entry& e);

// Deletes one cheque; false when it was gone already.
bool Delete(DbConnection& conn, const QString& account, qint64 id);

// Deletes, in one transaction, the reimbursed cheques whose issue date text
// ("yyyy.mm.dd") lies in from..to (an empty bound is none). Answers the
// keys deleted.
std::vector<qint64> DeleteReimbursed(LedgerEnv& env, const QString& account, const QString& from,
                                     const QString& to);

// The register's filter (支票登记簿过滤) on a row's texts.
struct Filter {
  bool active = false;
  QString startDate, endDate;  // issue-date texts
  QString dept, person, number, purpose;
  int reimbursed = 0;  // 0 不限, 1 未报销, 2 已报销
};
bool Passes(const Filter& f, const QStringList& cells);

}  // namespace ChequeRegister
