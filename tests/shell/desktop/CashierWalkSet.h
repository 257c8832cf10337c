// What the cashier's walks find in their account set beside DesktopWalk's
// lines: the bank account 100201 reconciled from 1 January with both
// openings, its journal (receipts and payments of the first three months,
// entered audited and signed so that the walk's posting posts them), a bank
// statement with lines that match a receipt and a payment by their
// settlement, number and amount and a bank charge that matches nothing, the cheque register's
// cheques (one reimbursed), and in April, the first open month, cashier's
// vouchers made by the accountant 会计 that nobody has signed or audited.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"

namespace cashwalk {

// One bank voucher: 100201 against `other`, debit on the bank for a receipt.
struct BankVoucher {
  int period;
  int day;
  const char* sign;  // 收 or 付
  int no;
  bool receipt;
  qint64 fen;
  const char* settle;
  const char* ticket;
  const char* digest;
  const char* other;  // the counter account
};

// The journal: a receipt by transfer cheque, a payment by cash cheque, in
// each of January to March.
constexpr BankVoucher kJournal[] = {
    {1, 5, "收", 1, true, 500000, "202", "ZZ001", "收到货款", "6001"},
    {1, 18, "付", 1, false, 120000, "201", "XJ002", "提取备用金", "1001"},
    {2, 8, "收", 1, true, 260000, "202", "ZZ003", "收到货款", "6001"},
    {2, 20, "付", 1, false, 45000, "201", "XJ004", "提取备用金", "1001"},
    {3, 6, "收", 1, true, 310000, "202", "ZZ005", "收到货款", "6001"},
    {3, 16, "付", 1, false, 80000, "201", "XJ006", "提取备用金", "1001"},
};

// April's cashier vouchers, made by 会计 and neither signed nor audited.
constexpr BankVoucher kWaiting[] = {
    {4, 3, "收", 1, true, 150000, "202", "ZZ101", "收到货款", "6001"},
    {4, 9, "付", 1, false, 20000, "201", "XJ102", "提取备用金", "1001"},
};

inline int SignSeq(const char* sign) { return QString::fromUtf8(sign) == QStringLiteral("收") ? 1 : 2; }

// The two lines of a bank voucher; posted marks are left to the posting.
inline void AddVoucher(TestAccountSet& set, const BankVoucher& v, const QVariant& maker, const QVariant& checker,
                       const QVariant& cashier) {
  const Money amount = Money::FromFen(v.fen);
  for (int side = 0; side < 2; ++side) {
    const bool bank = side == 0;
    const bool debit = bank == v.receipt;
    set.acc().Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                       "idoc, cbill, ccheck, ccashier, cdigest, ccode, ccode_equal, md, mc, csettle, cn_id, dt_date) "
                       "VALUES (0, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {v.period, QString::fromUtf8(v.sign), SignSeq(v.sign), v.no, side + 1,
         QDate(set.year(), v.period, v.day), maker, checker, cashier, QString::fromUtf8(v.digest),
         bank ? QStringLiteral("100201") : QString::fromLatin1(v.other),
         bank ? QString::fromLatin1(v.other) : QStringLiteral("100201"), debit ? amount : Money(),
         debit ? Money() : amount, bank ? QVariant(QString::fromLatin1(v.settle)) : QVariant(),
         bank ? QVariant(QString::fromLatin1(v.ticket)) : QVariant(),
         bank ? QVariant(QDate(set.year(), v.period, v.day)) : QVariant()});
  }
}

// A statement line (not an opening one) of 100201.
inline void AddStatement(TestAccountSet& set, const QDate& date, bool debit, qint64 fen, const QVariant& settle,
                         const QVariant& ticket) {
  set.acc().Execute(QStringLiteral("INSERT INTO rp_bankrecp (ccode, ddate, csettle, cn_id, bd_c, mmoney, "
                                   "mbalance, ibegin, bdelete) VALUES ('100201', ?, ?, ?, ?, ?, 0, 2, 0)"),
                    {date, settle, ticket, debit ? 1 : 0, Money::FromFen(fen)});
}

// Everything above; run before DesktopWalk's posting, which posts the
// journal of January to March with the rest.
inline void Build(TestAccountSet& set) {
  const QVariant accountant = set.plain().name, supervisor = set.supervisor().name;
  for (const BankVoucher& v : kJournal) AddVoucher(set, v, supervisor, accountant, supervisor);
  for (const BankVoucher& v : kWaiting) AddVoucher(set, v, accountant, QVariant(), QVariant());
  set.acc().Execute(QStringLiteral("UPDATE code SET bd_c = 1, dbegin = ? WHERE ccode = '100201'"),
                    {QDate(set.year(), 1, 1)});
  YhPubMod::SetRjzBegin(set.acc(), QStringLiteral("100201"), Money::FromFen(1000000));
  YhPubMod::SetBankBegin(set.acc(), QStringLiteral("100201"), Money::FromFen(1000000));
  // The bank's side, debit being money in: January's receipt and payment
  // as the journal has them, a day or two later, and a charge the journal
  // has not.
  AddStatement(set, QDate(set.year(), 1, 6), true, 500000, QStringLiteral("202"), QStringLiteral("ZZ001"));
  AddStatement(set, QDate(set.year(), 1, 20), false, 120000, QStringLiteral("201"), QStringLiteral("XJ002"));
  AddStatement(set, QDate(set.year(), 1, 31), false, 3500, QVariant(), QVariant());
  const struct {
    const char* no;
    int month, day;
    const char* dept;
    const char* name;
    qint64 fen;
    const char* use;
    int outMonth, outDay;  // 0: not reimbursed
  } cheques[] = {{"ZZ001", 1, 4, "财务部", "李四", 500000, "货款", 1, 6},
                 {"C1001", 3, 2, "行政部", "张三", 80000, "备用金", 0, 0}};
  for (const auto& c : cheques)
    set.acc().Execute(QStringLiteral("INSERT INTO RP_cheque (ccode, ccheque_id, dbill_date, cdept, cname, mmoney, "
                                     "ctext, dout) VALUES ('100201', ?, ?, ?, ?, ?, ?, ?)"),
                      {QString::fromLatin1(c.no), QDate(set.year(), c.month, c.day), QString::fromUtf8(c.dept),
                       QString::fromUtf8(c.name), Money::FromFen(c.fen), QString::fromUtf8(c.use),
                       c.outMonth ? QVariant(QDate(set.year(), c.outMonth, c.outDay)) : QVariant()});
}

}  // namespace cashwalk
