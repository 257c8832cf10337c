// Pairing of typed and stored voucher lines for the compare audit.
#include "voucher/CompareAudit.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Money.h"

namespace {

// A figure as a number: thousands separators dropped, empty = 0.
double Figure(const QString& text) {
  // "1,234.50" becomes 1234.5; text that is no number counts as 0, like an empty cell.
  QString t = text.trimmed();
  t.remove(QLatin1Char(','));
  return t.isEmpty() ? 0.0 : t.toDouble();
}

QString Amount(const QVariant& v) {
  const Money m = Money::FromDb(v);
  // Zero becomes empty text, which Figure reads back as 0, so an empty typed cell agrees with a
  // stored zero.
  return m.IsZero() ? QString() : m.Format(2, true);
}

QString Quantity(const QVariant& v, int decimals) {
  const double q = v.toDouble();
  const QString t = QString::number(q, 'f', decimals);
  // The formatted text is tested rather than q, so 0.004 with two decimals comes out empty, and so
  // does "-0.00".
  return t.toDouble() == 0.0 ? QString() : t;
}

}  // namespace

bool ComparePairing::LoadStored(DbConnection& conn, int period, const QString& csign, int number,
                                int quanDecimals, QList<CompareLine>& out, int* isignseq, int* ibook) {
  // The list is emptied even when no voucher is found; isignseq and ibook are left untouched in
  // that case.
  out.clear();
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT isignseq, ibook, citem_class, ccode, cdept_id, cperson_id, citem_id, ccus_id, "
                     "csup_id, md, mc, md_f, mc_f, nd_s, nc_s FROM GL_accvouch WHERE iperiod = ? AND csign = ? "
                     "AND ino_id = ? ORDER BY iperiod, isignseq, ino_id, inid"),
      dbOpenSnapshot, {period, csign, number});
  if (rs->Eof()) return false;
  // Both values are taken from the first line only and stand for the whole voucher. Either pointer
  // may be null.
  if (isignseq) *isignseq = rs->Fields(0).toInt();
  if (ibook) *ibook = rs->Fields(1).toInt();
  for (; !rs->Eof(); rs->MoveNext()) {
    CompareLine l;
    l.itemClass = rs->Text(QStringLiteral("citem_class"));
    l.code = rs->Text(QStringLiteral("ccode"));
    l.dept = rs->Text(QStringLiteral("cdept_id"));
    l.person = rs->Text(QStringLiteral("cperson_id"));
    l.item = rs->Text(QStringLiteral("citem_id"));
    l.cus = rs->Text(QStringLiteral("ccus_id"));
    l.sup = rs->Text(QStringLiteral("csup_id"));
    // A line is a debit when md is not zero and a credit otherwise, even with both amounts zero.
    // The same choice then picks the foreign amount and the quantity, so the three figures come
    // from one side.
    const bool debit = !Money::FromDb(rs->Fields(QStringLiteral("md"))).IsZero();
    l.dir = debit ? QStringLiteral("借") : QStringLiteral("贷");
    l.amount = Amount(rs->Fields(debit ? QStringLiteral("md") : QStringLiteral("mc")));
    l.foreign = Amount(rs->Fields(debit ? QStringLiteral("md_f") : QStringLiteral("mc_f")));
    l.quantity = Quantity(rs->Fields(debit ? QStringLiteral("nd_s") : QStringLiteral("nc_s")), quanDecimals);
    out << l;
  }
  return true;
}

bool ComparePairing::Agrees(const CompareLine& a, const CompareLine& s) {
  // Codes must be equal as text, figures as numbers: "1,234.50" agrees with "1234.5". The marks
  // take no part.
  return a.itemClass == s.itemClass && a.code == s.code && a.dept == s.dept && a.person == s.person &&
         a.item == s.item && a.cus == s.cus && a.sup == s.sup && a.dir == s.dir &&
         Figure(a.amount) == Figure(s.amount) && Figure(a.foreign) == Figure(s.foreign) &&
         Figure(a.quantity) == Figure(s.quantity);
}

bool ComparePairing::Match(int row) {
  if (row < 0 || row >= typed.size()) return false;
  for (int i = 0; i < stored.size(); ++i) {
    // A stored line that already has a partner is skipped, so two identical typed lines need two
    // stored ones. A typed row that is already paired needs Unmatch first, else it would take a
    // second stored line.
    if (!stored[i].mark.isEmpty() || !Agrees(typed[row], stored[i])) continue;
    typed[row].mark = QStringLiteral("Y");
    // The stored line keeps the typed row's number counted from 1, so row 0 leaves "1". Unmatch
    // finds the pair again through this number, so rows must not shift while marks stand.
    stored[i].mark = QString::number(row + 1);
    return true;
  }
  typed[row].mark = QStringLiteral("X");
  return false;
}

void ComparePairing::Unmatch(int row) {
  if (row < 0 || row >= typed.size()) return;
  const QString name = QString::number(row + 1);
  for (CompareLine& s : stored) {
    // A row marked "X" has no partner; nothing is found for it and its mark stays.
    if (s.mark == name) {
      s.mark.clear();
      typed[row].mark.clear();
      return;
    }
  }
}

void ComparePairing::MatchAll() {
  // Old marks have to go first, because Match passes over marked stored lines and would report
  // their partners as "X".
  for (CompareLine& l : typed) l.mark.clear();
  for (CompareLine& l : stored) l.mark.clear();
  // Taking the first free line is enough: stored lines that agree with the same typed line are
  // interchangeable, so the order of rows does not change how many pairs are found.
  for (int i = 0; i < typed.size(); ++i) Match(i);
}

bool ComparePairing::AllAgree() const {
  // Unequal counts mean some line has no partner. Two empty lists agree.
  if (typed.size() != stored.size()) return false;
  for (const CompareLine& l : typed)
    if (l.mark != QLatin1String("Y")) return false;
  for (const CompareLine& l : stored)
    if (l.mark.isEmpty()) return false;
  return true;
}
