// A posted year with auxiliary items for the ledgers keyed by department,
// person, customer and project: the fixture year's account set, openings of
// auxiliary keys written as their twelve balance rows, opening detail lines
// of period 0, and vouchers posted month by month by the posting engine.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "BooksFixture.h"
#include "YebFixture.h"
#include "books/BookEngine.h"

// One voucher line with every auxiliary item; amounts in fen.
struct KeyedLine {
  QString code;
  qint64 debitFen = 0, creditFen = 0;
  QString dept, person, cus, sup, itemClass, item;
  QString digest = QStringLiteral("摘要");
};

class KeyedFixture : public YebFixture {
 protected:
  // A voucher of `period` on `date` (yyyy-MM-dd), audited.
  void KeyedVoucher(int period, const QString& sign, const QString& date, const QList<KeyedLine>& lines);
  // An opening detail line of period 0 (posted).
  void OpeningLine(const QString& date, const KeyedLine& line);
  // The year's opening of one auxiliary key (the line's code and items),
  // written into all twelve months of GL_accass.
  void KeyOpening(const KeyedLine& key, const QString& dir, qint64 fen);
  // The fixture year: see KeyedFixture.cpp.
  void KeyedYear();

  // Runs `cond` through `stage` (made on the collecting sink), or straight
  // into it, and answers the rows as text, one a line: the key with its
  // names (or "科目合计"), then the row as RowText gives it.
  QString KeyedBook(const books::BookCondition& cond,
                    const std::function<std::unique_ptr<books::BookSink>(books::BookSink&)>& stage = {});
  static QString KeyedText(const std::vector<books::BookRow>& rows);
};
