// Compare audit: the auditor types a voucher's lines again without seeing
// them; each typed line is paired with a free stored line equal in account,
// auxiliary codes, direction and the three figures, and the voucher agrees
// when every line on both sides is paired.
#pragma once

#include <QList>
#include <QString>

class DbConnection;

struct CompareLine {
  QString mark;  // typed: "Y", "X" or ""; stored: the paired typed row (1-based) or ""
  QString itemClass, code, dept, person, item, cus, sup;
  QString dir;  // "借" or "贷"
  QString amount, foreign, quantity;  // as shown or typed ("1,000.00" allowed)
};

class ComparePairing {
 public:
  // The stored lines of a voucher in line order, with the figures of the
  // side its debit decides (a line with debit 0 is a credit line).
  // isignseq and ibook of the first line are returned; false when none.
  static bool LoadStored(DbConnection& conn, int period, const QString& csign, int number, int quanDecimals,
                         QList<CompareLine>& out, int* isignseq, int* ibook);

  QList<CompareLine> typed, stored;

  // Pairs typed line `row` (0-based) with the first free stored line that
  // agrees; marks it "Y" (true) or "X" (false).
  bool Match(int row);
  // Undoes the pairing of typed line `row`.
  void Unmatch(int row);
  // Clears every mark, then pairs every typed line in order.
  void MatchAll();
  // As many typed lines as stored ones, all typed "Y" and all stored paired.
  bool AllAgree() const;

 private:
  static bool Agrees(const CompareLine& typedLine, const CompareLine& storedLine);
};
