// The edit copy of a voucher's project asset details and its storing.
#include "voucher/AssetDetails.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "outside/Log.h"
#include "outside/TextChecks.h"
#include "voucher/VouchHead.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherTask.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/basPubV.h"

namespace {
// Keeps the asset rows of a voucher's entries in a per-task work table, apart from the filed rows
// in GL_XmZcDetail. Load fills that table from the filed rows, EntryRows and SaveEntryRows read
// and replace the rows of one entry, and UpdateCodes and ShiftEntries keep codes and entry numbers
// in step with the voucher. Rows are tied to their entry by inid alone, so an entry that is
// inserted or deleted needs its ShiftEntries call before rows are read by the new numbers.
// TextRefusal holds the text rules, used both when an entry is saved and for the whole table.
const QString kRowColumns = QStringLiteral(
    "inid, cCode, cPerson_id, cDept_id, cCus_id, cSup_id, cItem_id, cItem_class, cStructure, cArea, "
    "curBuildCost, "
    "cName, cType, cUnit, iNumber, curInstall, curEquipment, bIfInstall");

// The texts of a row with their captions and column widths in bytes.
struct AssetText {
  // UTF-8 bytes, so it has to go through QString::fromUtf8 before it joins a message.
  const char* caption;
  int bytes;
  // Pointer to member, which lets one loop check the different texts of a row.
  QString AssetRow::*field;
};
// The order here decides which refusal is shown first when several texts of a row are bad.
const AssetText kAssetTexts[] = {{"结构", 30, &AssetRow::cStructure},
                                 {"面积", 10, &AssetRow::cArea},
                                 {"名称", 50, &AssetRow::cName},
                                 {"规格型号", 10, &AssetRow::cType},
                                 {"单位", 5, &AssetRow::cUnit}};
}  // namespace

bool AssetRow::IsEmpty() const {
  // Texts of blanks only count as empty, while a set bIfInstall alone makes the row count as
  // filled.
  return cStructure.trimmed().isEmpty() && cArea.trimmed().isEmpty() && curBuildCost.IsZero() &&
         cName.trimmed().isEmpty() && cType.trimmed().isEmpty() && cUnit.trimmed().isEmpty() &&
         iNumber == 0 && curInstall.IsZero() && curEquipment.IsZero() && !bIfInstall;
}

AssetDetails::AssetDetails(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task)
    : env_(env), msg_(msg), task_(task) {}

QString AssetDetails::table() const {
  // A table name cannot be bound as a parameter and is joined into the SQL, so it passes
  // CheckIdentifier first.
  return DbConnection::CheckIdentifier(VoucherWorkTables::AssetTable(task_));
}

bool AssetDetails::GetGCJS(const QString& code) {
  try {
    return env_.Conn().Scalar(QStringLiteral("SELECT bGCJS FROM code WHERE ccode = ?"), {code}).toInt() != 0;
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "reading the account's project flag failed:" << Log::Describe(e);
    msg_.Show(QStringLiteral("读取科目失败：") + e.Text());
    // A failed read looks like an account without asset details to the caller; only the message
    // tells them apart.
    return false;
  }
}

void AssetDetails::Clear() { env_.Conn().Execute(QStringLiteral("DELETE FROM ") + table()); }

void AssetDetails::Load(const VouchHead& head) {
  DbConnection& conn = env_.Conn();
  // Delete and insert share one transaction, so a failing insert does not leave the copy emptied.
  // Errors are not caught here and reach the caller.
  DbTransaction tx(conn);
  conn.Execute(QStringLiteral("DELETE FROM ") + table());
  // The same column list names target and source, which keeps the two sides aligned. ORDER BY iID
  // hands the rows over in their filed order.
  conn.Execute(QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + kRowColumns +
                   QStringLiteral(") SELECT ") + kRowColumns +
                   QStringLiteral(
                       " FROM GL_XmZcDetail WHERE dbill_date = ? AND cSign = ? AND iNo_id = ? ORDER BY iID"),
               {basPubV::DbDate(basPubV::StrToDate(head.dbill_date)), head.csign, head.ino_id});
  tx.Commit();
}

namespace {
// Reads only what AssetRow holds; inid and the auxiliary codes stay behind, which is why
// SaveEntryRows needs them passed in. Texts come back untrimmed, so TextRefusal can still see
// characters at their ends.
AssetRow RowOf(DbRecordset& rs) {
  AssetRow r;
  r.cStructure = rs.Text(QStringLiteral("cStructure"));
  r.cArea = rs.Text(QStringLiteral("cArea"));
  r.curBuildCost = Money::FromDb(rs.Fields(QStringLiteral("curBuildCost")));
  r.cName = rs.Text(QStringLiteral("cName"));
  r.cType = rs.Text(QStringLiteral("cType"));
  r.cUnit = rs.Text(QStringLiteral("cUnit"));
  r.iNumber = rs.Dbl(QStringLiteral("iNumber"));
  r.curInstall = Money::FromDb(rs.Fields(QStringLiteral("curInstall")));
  r.curEquipment = Money::FromDb(rs.Fields(QStringLiteral("curEquipment")));
  r.bIfInstall = rs.Int(QStringLiteral("bIfInstall")) != 0;
  return r;
}
}  // namespace

// Sorted by irow as in StoredTextRefusal, so a row number in its messages matches the position in
// this list.
QList<AssetRow> AssetDetails::EntryRows(int inid) {
  QList<AssetRow> rows;
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral("SELECT * FROM ") + table() + QStringLiteral(" WHERE inid = ? ORDER BY irow"),
      dbOpenSnapshot, {inid});
  for (; !rs->Eof(); rs->MoveNext()) rows << RowOf(*rs);
  return rows;
}

// Replaces all rows of the entry. Both checks run before the first statement, so a refusal leaves
// the old rows alone. An empty list passes them and simply removes the entry's rows.
bool AssetDetails::SaveEntryRows(int inid, const QList<AssetRow>& rows, const AssetCodes& codes) {
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].IsEmpty()) {
      msg_.Show(QStringLiteral("第") + QString::number(i + 1) + QStringLiteral("行不能为空！"),
                VoucherMessages::Icon::Error, QStringLiteral("提示信息"));
      return false;
    }
  }
  if (const QString refusal = TextRefusal(rows); !refusal.isEmpty()) {
    msg_.Show(refusal, VoucherMessages::Icon::Error, QStringLiteral("提示信息"));
    return false;
  }
  DbConnection& conn = env_.Conn();
  try {
    DbTransaction tx(conn);
    conn.Execute(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE inid = ?"), {inid});
    // The 18 placeholders follow kRowColumns by position; a column added there needs a placeholder
    // here and a value below at the same place.
    const QString insert = QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + kRowColumns +
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const AssetRow& r : rows) {
      // The person comes before the department, unlike in AssetCodes. Empty auxiliary codes are
      // stored as NULL, and texts are trimmed, the form whose width TextRefusal measured.
      conn.Execute(insert, {inid, codes.cCode, DbNullIfEmpty(codes.cPerson_id), DbNullIfEmpty(codes.cDept_id), DbNullIfEmpty(codes.cCus_id),
                            DbNullIfEmpty(codes.cSup_id), DbNullIfEmpty(codes.cItem_id), DbNullIfEmpty(codes.cItem_class),
                            r.cStructure.trimmed(), r.cArea.trimmed(), r.curBuildCost.ToDb(),
                            r.cName.trimmed(), r.cType.trimmed(), r.cUnit.trimmed(), r.iNumber,
                            r.curInstall.ToDb(), r.curEquipment.ToDb(), r.bIfInstall ? 1 : 0});
    }
    tx.Commit();
    return true;
  } catch (const DbError& e) {
    msg_.Show(QStringLiteral("由于") + e.Text() + QStringLiteral("原因，资产明细保存失败！"));
    return false;
  }
}

bool AssetDetails::UpdateCodes(int inid, const AssetCodes& c) {
  try {
    // cCode is not among the updated columns; rows get it only through SaveEntryRows or Load.
    env_.Conn().Execute(
        QStringLiteral("UPDATE ") + table() +
            QStringLiteral(" SET cDept_id = ?, cPerson_id = ?, cCus_id = ?, cSup_id = ?, cItem_id = "
                           "?, cItem_class = ? WHERE inid = ?"),
        {DbNullIfEmpty(c.cDept_id), DbNullIfEmpty(c.cPerson_id), DbNullIfEmpty(c.cCus_id), DbNullIfEmpty(c.cSup_id), DbNullIfEmpty(c.cItem_id), DbNullIfEmpty(c.cItem_class),
         inid});
    return true;
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "asset details update failed:" << Log::Describe(e);
    msg_.Show(QStringLiteral("由于") + e.Text() + QStringLiteral("原因，资产明细更新失败！"));
    return false;
  }
}

void AssetDetails::ShiftEntries(int inid, int delta) {
  DbConnection& conn = env_.Conn();
  DbTransaction tx(conn);
  // The rows of a deleted entry must go before the shift, or the next entry's rows would move onto
  // the same inid and mix with them.
  if (delta < 0)
    conn.Execute(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE inid = ?"), {inid});
  // With delta 1 at inid 3, rows of 3 and 4 become 4 and 5, leaving 3 free. With delta -1 at 3,
  // rows of 4 and 5 become 3 and 4.
  conn.Execute(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET inid = inid + ? WHERE inid ") +
                   (delta < 0 ? QStringLiteral("> ?") : QStringLiteral(">= ?")),
               {delta, inid});
  tx.Commit();
}

QString AssetDetails::TextRefusal(const QList<AssetRow>& rows, const QString& prefix) {
  for (int i = 0; i < rows.size(); ++i) {
    // arg works on the literal alone, so a percent sign in the prefix is left as it is.
    const QString row = prefix + QStringLiteral("第%1行: ").arg(i + 1);
    for (const AssetText& t : kAssetTexts) {
      // Before the trim, which would drop a line separator or NEL at an end unseen.
      const QString& typed = rows[i].*t.field;
      // Width is measured on the trimmed text because that is what gets stored.
      const QString text = typed.trimmed();
      const QString caption = QString::fromUtf8(t.caption);
      if (TextChecks::HasControlChar(typed)) return row + caption + QStringLiteral("含有控制字符");
      const int bytes = basPubV::GetByteLen(text);
      if (bytes > t.bytes)
        return row + caption + QStringLiteral("超过%1个字节(现有%2个字节)").arg(t.bytes).arg(bytes);
    }
  }
  return {};
}

// Collects the rows of one inid at a time and checks the group when the next inid begins.
QString AssetDetails::StoredTextRefusal(DbConnection& conn, const QString& table, const QList<int>& inids) {
  // Every row of the copy is filed with the voucher, so every row is read,
  // in one query; one of no entry (none should be) is named by its number.
  QList<AssetRow> rows;
  int inid = 0;
  const auto check = [&]() -> QString {
    // With inids {7, 9}, rows of inid 9 are reported as entry 2; rows of an inid 5 that is not
    // listed are reported as 5.
    const qsizetype at = inids.indexOf(inid);
    const QString refusal =
        TextRefusal(rows, QStringLiteral("第 %1 条分录: 资产明细").arg(at >= 0 ? at + 1 : inid));
    // Emptied so that row numbers start again at 1 for the next entry.
    rows.clear();
    return refusal;
  };
  // Sorting by inid is what makes each entry one unbroken group; irow then gives the row numbers.
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM ") + DbConnection::CheckIdentifier(table) +
                                   QStringLiteral(" ORDER BY inid, irow"),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const int next = static_cast<int>(rs->Int(QStringLiteral("inid")));
    // The empty test skips the first record, when no group has been collected yet.
    if (next != inid && !rows.isEmpty())
      if (QString refusal = check(); !refusal.isEmpty()) return refusal;
    inid = next;
    rows << RowOf(*rs);
  }
  // The last group has no following record to trigger its check, so it is checked here.
  return rows.isEmpty() ? QString() : check();
}

QString AssetDetails::TotalText(const QList<AssetRow>& rows) {
  Money sum;
  for (const AssetRow& r : rows) sum += r.Total();
  const QString t = sum.Format(2, true);
  // "#,###.00": no leading zero before the point.
  if (t.startsWith(QLatin1String("0."))) return t.mid(1);
  // "-0.50" becomes "-.50": the sign and the zero are cut off, then the sign is put back.
  if (t.startsWith(QLatin1String("-0."))) return QStringLiteral("-") + t.mid(2);
  return t;
}
