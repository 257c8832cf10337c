// A whole voucher as the engines take it: header, entries, cash-flow splits.
#pragma once

#include <QList>

#include "voucher/VouchHead.h"
#include "voucher/VoucherEntry.h"

struct Voucher {
  VouchHead head;
  QList<VoucherEntry> entries;  // in entry order
  QList<CashSplit> cash;

  Money DebitTotal() const {
    Money s;
    for (const auto& e : entries) s += e.md;
    return s;
  }
  Money CreditTotal() const {
    Money s;
    for (const auto& e : entries) s += e.mc;
    return s;
  }
};
