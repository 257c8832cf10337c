// Tidying the numbers of one month: deleting voided unposted vouchers and
// closing the gaps after the last posted number of each voucher type. Each
// voucher's lines, cash-flow rows and project-asset rows move or go together
// in one transaction.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class VoucherEnv;
class VoucherMessages;

class PzRenumber {
 public:
  // A voided unposted voucher of the month (line 1).
  struct VoidedVoucher {
    QString billDate;  // "yyyy-mm-dd"
    int isignseq = 0;
    QString csign;
    int ino_id = 0;
    QString maker;
    bool deletable = false;  // numbered after the last posted voucher of its type
  };

  PzRenumber(VoucherEnv& env, VoucherMessages& msg, int period);

  // Highest posted number per type order (isignseq) in the month.
  QHash<int, int> BaseNumbers() const;
  // Voided unposted vouchers in type order, number, date.
  QList<VoidedVoucher> VoidedVouchers() const;
  // Deletes one voided voucher; on failure rolls back and shows
  // csign-number + "号凭证整理失败！". True when deleted.
  bool Delete(const VoidedVoucher& v);
  // Moves the unposted vouchers of every type down to follow the last posted
  // number without gaps, in number order. A failure rolls that voucher back,
  // shows "整理断号失败！" and leaves the rest of its type; a read of the
  // month that fails shows it too and ends the closing. Answers the count
  // of vouchers moved.
  int CloseGaps();

 private:
  void closeGaps(int& moved);
  bool move(int isignseq, const QString& csign, int from, int to);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  int period_;
};
