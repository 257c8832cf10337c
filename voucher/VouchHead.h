// Header of one voucher: the columns every line of the voucher repeats.
#pragma once

#include <QString>

struct VouchHead {
  int ibook = 0;       // 0 unposted, 1 posted
  int iperiod = 255;   // 1..12; 255 no voucher
  int isignseq = 255;  // order number of the type; 0 type not chosen
  QString csign;       // type letter
  int ino_id = -1;     // number shown; 0 not numbered yet
  int LoadedNo = 0;    // number when loaded or last stored; 0 new
  QString dbill_date;  // "yyyy.mm.dd"
  int idoc = -1;       // attachments; -1 blank
  QString SignTitle;
  QString ctext1, ctext2;
  QString cbook, ccheck, ccashier, cbill;
  int iflag = 255;  // 255 valid, 1 void (generated for outside rows), 2 error
  QString coutaccset;
  int ioutyear = 0;
  QString coutsysname;  // empty: made in the ledger
  QString coutsysver;
  int ioutperiod = 255;
  QString coutsign, coutno_id;
  bool bvouchedit = false;
  bool bvouchaddordele = false;
  bool bvouchmoneyhold = false;

  bool IsOutside() const { return !coutsysname.isEmpty() && coutsysname != QLatin1String("GL"); }
};
