// The print widths of a new account set (摘要宽度 40, 金额宽度 16, …), or a
// summary of `digest` characters, in force while a test runs: the book
// layouts read them through zwconst. For tests of the printed books.
#pragma once

#include "bookframe/PubMod1Prn.h"
#include "outside/AccOptions.h"

class DefaultPrintWidths {
 public:
  explicit DefaultPrintWidths(AccOptions& o, int digest = 40) : o_(o), saved_(o) {
    o.SetBreifWdth(digest);
    o.SetMnyDgt(16);
    o.SetFgnCurDgt(14);
    o.SetQuanDgt(14);
    o.SetExchLength(10);
    o.SetPriceLength(12);
    PubMod1::InitPrnWidths(o);
  }
  ~DefaultPrintWidths() {
    o_ = saved_;
    zwconst::gBreifWidth = zwconst::gMnyWidth = zwconst::gExchWidth = zwconst::gFgnCurWidth =
        zwconst::gQuanWidth = zwconst::gPriceWidth = 0;
  }
  DefaultPrintWidths(const DefaultPrintWidths&) = delete;
  DefaultPrintWidths& operator=(const DefaultPrintWidths&) = delete;

 private:
  AccOptions& o_;
  AccOptions saved_;
};
