// Voucher paper kinds and their stored rows; see VoucherPaper.h.
#include "voucher/VoucherPaper.h"

#include <QStringList>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace VoucherPaper {

namespace {

// Meant for the pre-printed kinds only: a plain kind would get 17 as well, so callers ask IsFit()
// first. plainCode() has the same condition the other way round.
int fitTable(Kind k) { return k == FitAmount ? 16 : 17; }
QString plainCode(Kind k) { return k == PlainAmount ? QStringLiteral("GLPzJe") : QStringLiteral("GLPzSlWb"); }

// Up to `count` numbers of a comma list; missing items are 0.
QList<int> numbers(const QString& text, int count) {
  // The result has exactly `count` items, so callers index it without a check: "50,60" read for
  // four gives 50, 60, 0, 0. Surplus items are dropped and text that is no number counts as 0.
  const QStringList parts = text.trimmed().split(QLatin1Char(','));
  QList<int> out;
  for (int i = 0; i < count; ++i) out << (i < parts.size() ? parts[i].trimmed().toInt() : 0);
  return out;
}

// The one place that knows which table and key belong to a kind for reading; Store() repeats the
// same conditions in its updates.
std::unique_ptr<DbRecordset> row(DbConnection& conn, Kind kind) {
  if (IsFit(kind))
    return conn.OpenRecordset(
        QStringLiteral("SELECT * FROM GL_mybooktype WHERE itable_id = ? AND ifield_id = 0"), dbOpenSnapshot,
        {fitTable(kind)});
  return conn.OpenRecordset(
      QStringLiteral("SELECT * FROM PrintEx WHERE cSystemName = 'GL' AND cTableCode = ?"), dbOpenSnapshot,
      {plainCode(kind)});
}

QString change(const char* label, int was, int now) {
  return QStringLiteral("\n  %1：[%2] => [%3]").arg(QString::fromUtf8(label)).arg(was).arg(now);
}

}  // namespace

Kind KindOf(bool fitPrint, bool quantity) {
  if (fitPrint) return quantity ? FitQuantity : FitAmount;
  return quantity ? PlainQuantity : PlainAmount;
}

std::optional<Paper> Read(DbConnection& conn, Kind kind) {
  auto rs = row(conn, kind);
  if (rs->Eof()) return std::nullopt;
  Paper p;
  if (IsFit(kind)) {
    const QList<int> po = numbers(rs->Text(QStringLiteral("cfield_name")), 2);
    p.paper = po[0];
    // "9,-1" is paper 9 upright and "9,0" is paper 9 across. A missing second item reads as 0 and
    // so as landscape.
    p.portrait = po[1] < 0;
    const QList<int> m = numbers(rs->Text(QStringLiteral("ctable_down")), 4);
    p.left = m[0];
    p.top = m[1];
    p.right = m[2];
    p.bottom = m[3];
    p.spacing = static_cast<int>(rs->Int(QStringLiteral("ifieldwidth")));
    // Both parts must be there. SizeQuestion() relies on this flag, since a width or height of
    // NULL cannot be told from a number once it is in selfWidth or selfHeight.
    p.selfStored = !rs->IsNull(QStringLiteral("itable_left")) && !rs->IsNull(QStringLiteral("itable_top"));
    p.selfWidth = static_cast<int>(rs->Int(QStringLiteral("itable_left")));
    p.selfHeight = static_cast<int>(rs->Int(QStringLiteral("itable_top")));
    p.templateName = rs->Text(QStringLiteral("ctable_up")).trimmed();
  } else {
    p.paper = rs->Text(QStringLiteral("cPaperSize")).trimmed().toInt();
    p.portrait = rs->Int(QStringLiteral("iOrient")) != 0;
    const QString stored = rs->Text(QStringLiteral("cResPathtail"));
    const QList<int> m = numbers(stored, 5);
    p.left = m[0];
    p.top = m[1];
    p.right = m[2];
    p.bottom = m[3];
    p.spacing = m[4];
    // A new set holds no margins there: the form keeps off the edges a
    // printer cannot reach instead of running from edge to edge.
    bool any = false;
    // Only the success flag of the conversion matters here. "0,0,0,0,0" begins with a number and
    // keeps its zero margins, while an empty text gets kDefaultMargin on all four sides; the
    // spacing is left as read.
    stored.section(QLatin1Char(','), 0, 0).trimmed().toInt(&any);
    if (!any) p.left = p.top = p.right = p.bottom = kDefaultMargin;
    p.selfStored = !rs->IsNull(QStringLiteral("iSelfSize")) && !rs->IsNull(QStringLiteral("iPageHeight"));
    p.selfWidth = static_cast<int>(rs->Int(QStringLiteral("iSelfSize")));
    p.selfHeight = static_cast<int>(rs->Int(QStringLiteral("iPageHeight")));
    p.templateName = rs->Text(QStringLiteral("cResPathHead")).trimmed();
  }
  return p;
}

// `fitOff` may be null. It is cleared at the start, so a value left from an earlier call does not
// survive.
QString TitleTemplate(DbConnection& conn, Kind kind, const QString& repDir, int lines, bool* fitOff) {
  if (fitOff) *fitOff = false;
  if (IsFit(kind)) {
    if (const auto p = Read(conn, kind)) return repDir + p->templateName + QStringLiteral(".rep");
    if (fitOff) *fitOff = true;
    // From here the voucher is handled as its plain counterpart: FitQuantity without a row goes on
    // as PlainQuantity, so the number of lines becomes part of the file name.
    kind = PlainOf(kind);
  }
  const auto p = Read(conn, kind);
  // With the base name "A" and 5 lines the file is "A5.rep" in repDir. Without a plain row the
  // base name is empty and "5.rep" is left.
  return repDir + (p ? p->templateName : QString()) + QString::number(lines) + QStringLiteral(".rep");
}

QString MarginQuestion(const Paper& was, const Paper& now) {
  // Paper number and orientation are not compared, so a change of these alone asks nothing. Once
  // one value differs all five are listed, the unchanged ones too, as in [100] => [100].
  if (was.left == now.left && was.top == now.top && was.right == now.right && was.bottom == now.bottom &&
      was.spacing == now.spacing)
    return {};
  return QStringLiteral("页面设置已改变(长度单位为0.1毫米)") + change("左", was.left, now.left) +
         change("右", was.right, now.right) + change("上", was.top, now.top) +
         change("下", was.bottom, now.bottom) + change("凭证间距", was.spacing, now.spacing) +
         QStringLiteral("\n是否保存？");
}

QString SizeQuestion(const Paper& was, int width, int height) {
  // An incompletely stored size asks even when the numbers agree, so that the missing part can be
  // stored.
  if (was.selfStored && was.selfWidth == width && was.selfHeight == height) return {};
  return QStringLiteral("自定义纸张已改变(长度单位为0.1毫米)") + change("宽", was.selfWidth, width) +
         change("高", was.selfHeight, height) + QStringLiteral("\n是否保存？");
}

bool Store(DbConnection& conn, Kind kind, const Paper& now, bool withMargins, bool withSize) {
  // An UPDATE that meets no row succeeds without a word, so the row is looked for first and its
  // absence reported as false.
  if (!Read(conn, kind)) return false;
  // Up to three updates follow. If one throws, Commit() is not reached and the caller gets the
  // DbError.
  DbTransaction tx(conn);
  // The order left, top, right, bottom must stay the one Read() takes apart; the questions show
  // the sides in another order.
  const QString margins =
      QStringLiteral("%1,%2,%3,%4").arg(now.left).arg(now.top).arg(now.right).arg(now.bottom);
  if (IsFit(kind)) {
    const QString where = QStringLiteral(" WHERE itable_id = ? AND ifield_id = 0");
    // Landscape and portrait are 0 and -1 here but 0 and 1 in PrintEx; Read() tests for below zero
    // in the one and for non-zero in the other.
    conn.Execute(QStringLiteral("UPDATE GL_mybooktype SET cfield_name = ?") + where,
                 {QStringLiteral("%1,%2").arg(now.paper).arg(now.portrait ? -1 : 0), fitTable(kind)});
    if (withMargins)
      conn.Execute(QStringLiteral("UPDATE GL_mybooktype SET ctable_down = ?, ifieldwidth = ?") + where,
                   {margins, now.spacing, fitTable(kind)});
    if (withSize)
      conn.Execute(QStringLiteral("UPDATE GL_mybooktype SET itable_left = ?, itable_top = ?") + where,
                   {now.selfWidth, now.selfHeight, fitTable(kind)});
  } else {
    const QString where = QStringLiteral(" WHERE cSystemName = 'GL' AND cTableCode = ?");
    conn.Execute(QStringLiteral("UPDATE PrintEx SET cPaperSize = ?, iOrient = ?") + where,
                 {QString::number(now.paper), now.portrait ? 1 : 0, plainCode(kind)});
    // The spacing travels as the fifth item of the margin text, as in "100,100,100,100,50", so the
    // two can only be stored together. The pre-printed kinds have a column of their own for it.
    if (withMargins)
      conn.Execute(QStringLiteral("UPDATE PrintEx SET cResPathtail = ?") + where,
                   {margins + QLatin1Char(',') + QString::number(now.spacing), plainCode(kind)});
    if (withSize)
      conn.Execute(QStringLiteral("UPDATE PrintEx SET iSelfSize = ?, iPageHeight = ?") + where,
                   {now.selfWidth, now.selfHeight, plainCode(kind)});
  }
  tx.Commit();
  return true;
}

}  // namespace VoucherPaper
