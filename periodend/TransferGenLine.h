// One line of a generated transfer voucher as the corresponding, exchange,
// cost-of-sales and selling-price generators make it, before it goes to the
// generated-voucher work table.
#pragma once

#include <QString>

#include "outside/Money.h"

namespace TransferGen {

struct GenLine {
  QString tranId;  // business number: the voucher it belongs to
  QString sign;    // voucher type word, "" none
  QString digest;
  int idoc = 0;  // attachments
  int inid = 0;  // 1.. within its voucher
  QString code;
  QString currency;                                 // "" none
  QString dept, person, cus, sup, item, itemClass;  // "" none
  Money md, mc, mdF, mcF;
  double ndS = 0, ncS = 0;
  double rate = 0;
};

}  // namespace TransferGen
