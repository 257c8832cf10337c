// The customer and supplier aging ranges; see PartnerAgeRanges.h.
#include "partner/PartnerAgeRanges.h"

#include <algorithm>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/Log.h"

namespace partner {
namespace {

// Keeps the day ranges of the aging in AP_billage, one set per kind told apart by cFlag, and edits
// them as numbered rows. LoadAgeSlots supplies the slots for the computation and stores defaults
// when a kind has none; RelabelAgeTemplates replaces placeholder labels with day texts. For
// editing, the rows are read once, changed in memory by Enter, Add, Delete and DropBlank, and
// reach the table only through SaveAgeRanges. A bound of 0 in the table, shown as a blank days
// cell, marks the open-ended range.
const QString kTable = QStringLiteral("AP_billage");

// The result of FindTable is dereferenced unchecked, so the schema list has to contain this
// table's definition.
void EnsureRangeTable(DbConnection& conn) {
  if (conn.TableExists(kTable)) return;
  const std::vector<TableDef> tables = AccSchema::Tables();
  AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, kTable));
}

// Two digits with a leading zero, 3 giving "03", so that ORDER BY cNum on the text follows the
// numeric order up to 99.
QString Num(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

void Report(EngineReporter& reporter, const DbError& e) {
  Log::Failure(glBooks, e);
  reporter.Show(EngineReporter::Icon::Information, kAgeRangeCaption,
                kAgeRangeWriteFailed + QLatin1Char('\n') + e.Text());
}

// The stored (cNum, iCount, cDays) of a kind in number order.
std::vector<AgeSlot> ReadStored(DbConnection& conn, AgeKind kind) {
  std::vector<AgeSlot> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cNum, iCount, cDays FROM AP_billage WHERE cFlag = ? ORDER BY cNum"),
      dbOpenForwardOnly, {AgeFlag(kind)});
  for (; !rs->Eof(); rs->MoveNext())
    out.push_back({rs->Fields(0).toString(), rs->Fields(1).toInt(), rs->Fields(2).toString()});
  return out;
}

void InsertRange(DbConnection& conn, AgeKind kind, const QString& num, int bound, const QString& label) {
  conn.Execute(QStringLiteral("INSERT INTO AP_billage (cNum, iCount, cDays, cFlag) VALUES (?, ?, ?, ?)"),
               {num, bound, label, AgeFlag(kind)});
}

}  // namespace

QString AgeFlag(AgeKind kind) {
  return kind == AgeKind::Customer ? QStringLiteral("GR") : QStringLiteral("GP");
}

// Slot 0 is put in front on loading and is not among the defaults written to the table. When
// storing the defaults fails, the result is entirely empty, without slot 0, and the user has
// already been told.
std::vector<AgeSlot> LoadAgeSlots(DbConnection& conn, AgeKind kind, EngineReporter& reporter) {
  EnsureRangeTable(conn);
  std::vector<AgeSlot> stored = ReadStored(conn, kind);
  if (stored.empty()) {
    static const struct {
      int bound;
      const char* label;
    } defaults[] = {{30, "1-30天"},    {60, "31-60天"},    {90, "61-90天"},
                    {120, "91-120天"}, {365, "121-365天"}, {0, "365天以上"}};
    try {
      // The six defaults are committed together, because a partly filled set would no longer be
      // empty and would pass for the user's own ranges on the next load.
      DbTransaction tx(conn);
      int k = 0;
      for (const auto& d : defaults) InsertRange(conn, kind, Num(++k), d.bound, QString::fromUtf8(d.label));
      tx.Commit();
    } catch (const DbError& e) {
      Report(reporter, e);
      return {};
    }
    stored = ReadStored(conn, kind);
  }
  std::vector<AgeSlot> out{{QStringLiteral("0"), 0, QStringLiteral("账期内")}};
  out.insert(out.end(), stored.begin(), stored.end());
  return out;
}

bool RelabelAgeTemplates(DbConnection& conn, AgeKind kind, EngineReporter& reporter) {
  EnsureRangeTable(conn);
  const QString placeholder = kind == AgeKind::Customer ? QStringLiteral("GLAR") : QStringLiteral("GLAP");
  std::vector<AgeSlot> rows;
  {
    // The inner block ends the recordset before the updates to the same table begin.
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT cNum, iCount FROM AP_billage WHERE cDays = ? AND cFlag = ? ORDER BY cNum"),
        dbOpenForwardOnly, {placeholder, AgeFlag(kind)});
    for (; !rs->Eof(); rs->MoveNext()) rows.push_back({rs->Fields(0).toString(), rs->Fields(1).toInt(), {}});
  }
  if (rows.empty()) return true;
  bool openEnded = false;
  // Carries the bound before the current one: 30 and 60 become "1-30天" and "31-60天", each lower
  // limit being the previous bound plus one.
  int previous = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int b = rows[i].bound;
    if (b == 0) {
      openEnded = true;
      rows[i].label = QStringLiteral("%1天以上").arg(previous);
    } else {
      rows[i].label = QStringLiteral("%1-%2天").arg(i == 0 ? 1 : previous + 1).arg(b);
    }
    previous = b;
  }
  try {
    DbTransaction tx(conn);
    for (const AgeSlot& r : rows)
      conn.Execute(QStringLiteral("UPDATE AP_billage SET cDays = ? WHERE cNum = ? AND cFlag = ?"),
                   {r.label, r.num, AgeFlag(kind)});
    // Without a row of bound 0 the last range would have an upper limit; after 30 and 60 a third
    // row "03" is added as "61天以上".
    if (!openEnded)
      InsertRange(conn, kind, Num(static_cast<int>(rows.size()) + 1), 0,
                  QStringLiteral("%1天以上").arg(rows.back().bound + 1));
    tx.Commit();
  } catch (const DbError& e) {
    Report(reporter, e);
    return false;
  }
  return true;
}

AgeRangeRows::AgeRangeRows(std::vector<Row> rows) : rows_(std::move(rows)) {}

// Unlike LoadAgeSlots this writes no defaults; an empty set shows as one open-ended row, so the
// editor has at least one row to work on.
AgeRangeRows AgeRangeRows::Read(DbConnection& conn, AgeKind kind) {
  EnsureRangeTable(conn);
  std::vector<Row> rows;
  for (const AgeSlot& s : ReadStored(conn, kind))
    rows.push_back({s.num, s.label, s.bound == 0 ? QString() : QString::number(s.bound)});
  if (rows.empty()) rows.push_back({QStringLiteral("01"), QStringLiteral("0天以上"), {}});
  return AgeRangeRows(std::move(rows));
}

void AgeRangeRows::Renumber() {
  int k = 0;
  for (Row& r : rows_) r.num = Num(++k);
}

// Row numbers count from 1 here. A blank cell gives 0, the same value that marks the open-ended
// range when saved.
int AgeRangeRows::Days(int r) const { return rows_[static_cast<size_t>(r - 1)].days.trimmed().toInt(); }
bool AgeRangeRows::Blank(int r) const { return rows_[static_cast<size_t>(r - 1)].days.trimmed().isEmpty(); }

// Returns the refusal text, or an empty string when the entry is taken. Every check comes before
// the first change, so a refused entry leaves the rows as they were.
QString AgeRangeRows::Enter(int r, const QString& text) {
  const int k = Count();
  if (r < 1 || r > k) return {};
  const QString t = text.trimmed();
  bool ok = true;
  const int v = t.isEmpty() ? 0 : t.toInt(&ok);
  // Days are whole numbers; a text that is none, or a bound below one day,
  // would give ranges the computation cannot order.
  if (!ok) return QStringLiteral("总天数应为整数！");
  if (!t.isEmpty() && v <= 0) return QStringLiteral("总天数应大于0！");
  // Giving the only range a bound closes it, so a new open-ended row has to follow: 30 makes row
  // 01 "1-30天" and appends row 02.
  if (k == 1) {
    if (t.isEmpty()) {
      // The only range stays open-ended from the first day.
      At(1) = {At(1).num, QStringLiteral("0天以上"), {}};
      return {};
    }
    At(1).days = t;
    At(1).label = QStringLiteral("1-%1天").arg(v);
    rows_.push_back({QStringLiteral("02"), QStringLiteral("%1天以上").arg(v), {}});
    return {};
  }
  if (r < k) {
    if (t.isEmpty()) return QStringLiteral("请输入总天数！");
    // The last row is left out of this check because it is the open-ended one and has no bound to
    // stay below.
    if (r + 1 < k && !Blank(r + 1) && v >= Days(r + 1))
      return QStringLiteral("总天数应小于%1").arg(Days(r + 1));
  }
  if (r == k && t.isEmpty()) {
    At(r).days.clear();
    At(r).label = QStringLiteral("%1天以上").arg(Days(r - 1) + 1);
    return {};
  }
  if (r > 1 && Days(r - 1) >= v) return QStringLiteral("总天数应大于%1").arg(Days(r - 1));
  At(r).days = t;
  // A bound typed into the last row closes that range and appends a fresh open-ended row, which is
  // how the list grows at its end.
  if (r == k) {
    At(r).label = QStringLiteral("%1-%2天").arg(Days(r - 1) + 1).arg(v);
    rows_.push_back({Num(k + 1), QStringLiteral("%1天以上").arg(v), {}});
    return {};
  }
  // The next range starts one day after this bound, so its label changes too. With 30, a new row
  // and 60, entering 45 gives "31-45天" here and "46-60天" below.
  At(r + 1).label = r + 1 == k ? QStringLiteral("%1天以上").arg(v + 1)
                               : QStringLiteral("%1-%2天").arg(v + 1).arg(Days(r + 1));
  At(r).label =
      r == 1 ? QStringLiteral("1-%1天").arg(v) : QStringLiteral("%1-%2天").arg(Days(r - 1) + 1).arg(v);
  return {};
}

// Inserts before row r, so the open-ended row stays last. The new row has neither label nor days
// until Enter fills it, and DropBlank can take it out again.
int AgeRangeRows::Add(int r) {
  r = std::clamp(r, 1, Count());
  rows_.insert(rows_.begin() + (r - 1), Row{});
  Renumber();
  return r;
}

bool AgeRangeRows::Delete(int r, EngineReporter& reporter) {
  const int k = Count();
  if (r < 1 || r > k) return false;
  // The last row is the open-ended one, and the ranges must keep it.
  if (r == k) {
    reporter.Show(EngineReporter::Icon::Information, kAgeRangeCaption, QStringLiteral("此行不能删除！"));
    return false;
  }
  if (!reporter.Ask(kAgeRangeCaption, QStringLiteral("是否要删除序号为 %1 的区间吗？").arg(At(r).num)))
    return false;
  // The following row takes over the deleted range, so its label is rewritten first, while the row
  // numbers still match; erasing invalidates this reference. Deleting the first of 30, 60 and the
  // open row leaves "1-60天" as row 01.
  Row& next = At(r + 1);
  if (r == 1)
    next.label = Blank(2) ? QStringLiteral("0天以上") : QStringLiteral("1-%1天").arg(Days(2));
  else if (r + 1 == k)
    next.label = QStringLiteral("%1天以上").arg(Days(r - 1));
  else
    next.label = QStringLiteral("%1-%2天").arg(Days(r - 1)).arg(Days(r + 1));
  rows_.erase(rows_.begin() + (r - 1));
  Renumber();
  return true;
}

void AgeRangeRows::DropBlank() {
  for (auto it = rows_.begin(); it != rows_.end(); ++it)
    if (it->label.trimmed().isEmpty()) {
      // Erasing invalidates the iterator, so the loop ends here. The neighbours' labels need no
      // change, since Add left them alone.
      rows_.erase(it);
      Renumber();
      return;
    }
}

bool SaveAgeRanges(DbConnection& conn, AgeKind kind, const AgeRangeRows& rows, EngineReporter& reporter) {
  try {
    EnsureRangeTable(conn);
    // The rows overwrite the stored ones by position: every column is set,
    // so the kind's ranges are replaced as a whole.
    DbTransaction tx(conn);
    // The old ranges are deleted in the same transaction as the inserts, so the change is
    // committed only once the new set is complete.
    conn.Execute(QStringLiteral("DELETE FROM AP_billage WHERE cFlag = ?"), {AgeFlag(kind)});
    // A blank days cell converts to 0, the stored mark of the open-ended range, which Read turns
    // back into a blank.
    for (const AgeRangeRows::Row& r : rows.Rows())
      InsertRange(conn, kind, r.num, r.days.trimmed().toInt(), r.label);
    tx.Commit();
  } catch (const DbError& e) {
    Report(reporter, e);
    return false;
  }
  return true;
}

}  // namespace partner
