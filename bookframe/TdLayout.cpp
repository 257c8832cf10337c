// Reading, checking and writing the pre-printed layouts of the format tool.
#include "bookframe/TdLayout.h"

#include <QDir>
#include <climits>
#include <cmath>

#include "bookframe/TdPaper.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/Log.h"
#include "outside/LoginSession.h"
#include "outside/SysDb.h"
#include "printctl/PrintFormatStore.h"

namespace TdLayout {

namespace {

// Moves pre-printed layouts between table rows of whole numbers and texts in millimetres. A layout
// is the rows sharing one itable_id: the row with ifield_id 0 describes the sheet, and a book's
// other rows are its columns. ReadVoucher and ReadBook fill the texts, CheckInput and CheckField
// test them, and Save converts them back, so the reading and writing sides must agree on units and
// packed texts. ShiftOffsets and CopyRows change many layouts at once, and CopyFromAccountSet puts
// its checks before CopyRows.
QString Fixed(qint64 v, int divisor, int decimals) {
  return QString::number(static_cast<double>(v) / divisor, 'f', decimals);
}

// Multiplies, rounds and then checks the range, so the limits apply to the stored number. With
// factor 10, "12.34" becomes 123, while "3276.8" becomes 32768 and is refused by the 16-bit limit.
qint64 Scaled(const QString& mm, int factor, qint64 low, qint64 high) {
  bool ok = false;
  const double v = mm.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) throw DbError(6, QStringLiteral("溢出"));
  const double r = std::round(v * factor);
  // The range is tested on the double, since casting a value the integer cannot hold is undefined
  // behaviour.
  if (r < static_cast<double>(low) || r > static_cast<double>(high)) throw DbError(6, QStringLiteral("溢出"));
  return static_cast<qint64>(r);
}

// One column list serves the SELECT and the INSERT of CopyRows, which keeps values and columns in
// the same order.
QString Cols() { return TdPaper::Columns().join(QLatin1Char(',')); }

const QString kVoucherPortrait = QStringLiteral("纵向");
const QString kLandscape = QStringLiteral("横向");

}  // namespace

// The stored number 123 is shown as "12.3"; reDw turns it back into 123.
QString cvDw(qint64 v) { return Fixed(v, 10, 1); }
QString cvDwB(qint64 v) { return Fixed(v, 100, 2); }
QString cvDw3(qint64 v) { return Fixed(v, 1000, 3); }
int reDw(const QString& mm) { return static_cast<int>(Scaled(mm, 10, -32768, 32767)); }
int reDwB(const QString& mm) { return static_cast<int>(Scaled(mm, 100, -32768, 32767)); }
int reDw3(const QString& mm) { return static_cast<int>(Scaled(mm, 1000, INT32_MIN, INT32_MAX)); }

QString PaperName(int code) {
  switch (code) {
    case 5:
      return QStringLiteral("Legal");
    case 8:
      return QStringLiteral("A3");
    case 9:
      return QStringLiteral("A4");
    case 39:
      return QStringLiteral("US Std Fanfold");
    case 256:
      return QStringLiteral("自定义纸型");
    default:
      return {};
  }
}

// Searches PaperName in reverse, so a new paper needs both a case there and its code in this list.
// An empty name gives 0, as each listed code has a name.
int PaperCode(const QString& name) {
  for (int code : {5, 8, 9, 39, 256})
    if (PaperName(code) == name.trimmed()) return code;
  return 0;
}

// Reads the leading whole number of each part and ignores the rest: "9,-1" gives 9 and -1, "12.7"
// gives 12, and ",1" gives 0 and 1. Parts beyond `count` are dropped.
QList<qint64> SplitNumbers(int count, const QString& text) {
  QList<qint64> out(count, 0);
  const QStringList parts = text.split(QLatin1Char(','));
  for (int i = 0; i < count && i < parts.size(); ++i) {
    const QString p = parts[i].trimmed();
    qsizetype n = 0;
    // A sign without digits is no number for toLongLong, which then yields 0.
    if (n < p.size() && (p[n] == u'-' || p[n] == u'+')) ++n;
    while (n < p.size() && p[n].isDigit()) ++n;
    out[i] = p.left(n).toLongLong();
  }
  return out;
}

namespace {
// `where` and the table name become part of the SQL text and are not bound as parameters, so
// `where` must stay a fixed condition, as in the two callers below.
QStringList Entries(const Target& t, const QString& where) {
  auto rs =
      t.db->OpenRecordset(QStringLiteral("SELECT itable_id, ctable_name FROM %1 WHERE %2 ORDER BY itable_id")
                              .arg(t.table, where));
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext())
    out << QString::number(rs->Int(QStringLiteral("itable_id"))) + QLatin1Char(' ') +
               rs->Text(QStringLiteral("ctable_name"));
  return out;
}
}  // namespace

QStringList VoucherEntries(const Target& t) {
  return Entries(t, QStringLiteral("ifield_id = 0 AND (itable_id = 16 OR itable_id = 17)"));
}
// The conditions here and in VoucherEntries must stay complementary, otherwise a layout would
// appear in both lists or in neither.
QStringList BookEntries(const Target& t) {
  return Entries(t, QStringLiteral("ifield_id = 0 AND itable_id <> 16 AND itable_id <> 17"));
}

// `out` is untouched when false is returned. The sheet row packs paper and orientation into
// cfield_name, and the left, top, right and bottom margins into ctable_down.
bool ReadVoucher(const Target& t, int id, bool y5Continuous, VoucherLayout& out) {
  auto rs = t.db->OpenRecordset(
      QStringLiteral("SELECT %1 FROM %2 WHERE itable_id = ? AND ifield_id = 0").arg(Cols(), t.table),
      dbOpenSnapshot, {id});
  if (rs->Eof()) return false;
  const QList<qint64> paper = SplitNumbers(2, rs->Text(QStringLiteral("cfield_name")));
  const QList<qint64> margins = SplitNumbers(4, rs->Text(QStringLiteral("ctable_down")));
  out.id = id;
  out.paper = PaperName(static_cast<int>(paper[0]));
  // Vouchers mark portrait by a negative number, so "9,-1" is A4 portrait; books use 1 for it.
  // Save writes the two forms separately.
  out.orientation = paper[1] < 0 ? kVoucherPortrait : kLandscape;
  out.left = cvDw(margins[0]);
  out.top = cvDw(margins[1]);
  out.right = cvDw(margins[2]);
  out.bottom = cvDw(margins[3]);
  out.name = rs->Text(QStringLiteral("ctable_name"));
  out.modName = rs->Text(QStringLiteral("ctable_up"));
  // In a voucher's row these two columns hold the paper's height and width, not an offset. A
  // stored 279400 is shown as "279.400" for continuous paper, and 2794 as "279.4" otherwise.
  const qint64 top = rs->Int(QStringLiteral("itable_top"));
  const qint64 left = rs->Int(QStringLiteral("itable_left"));
  out.height = y5Continuous ? cvDw3(top) : cvDw(top);
  out.width = y5Continuous ? cvDw3(left) : cvDw(left);
  // The interval is kept in 0.01 mm, so 850 is shown as "8.50".
  out.interval = cvDwB(rs->Int(QStringLiteral("ifieldwidth")));
  return true;
}

// Sorting by ifield_id puts the columns in ascending order of their number, which is also the
// order of out.fields.
bool ReadBook(const Target& t, int id, BookLayout& out) {
  auto rs = t.db->OpenRecordset(
      QStringLiteral("SELECT %1 FROM %2 WHERE itable_id = ? ORDER BY ifield_id").arg(Cols(), t.table),
      dbOpenSnapshot, {id});
  if (rs->Eof()) return false;
  // Clears the columns of a layout read earlier, which would otherwise stay in front of the new
  // ones. It comes after the test for rows, so a missing layout leaves `out` as it was.
  out = BookLayout{};
  out.id = id;
  for (; !rs->Eof(); rs->MoveNext()) {
    const qint64 field = rs->Int(QStringLiteral("ifield_id"));
    if (field == 0) {
      const QList<qint64> paper = SplitNumbers(2, rs->Text(QStringLiteral("cfield_name")));
      out.paper = PaperName(static_cast<int>(paper[0]));
      out.orientation = paper[1] == 1 ? kVoucherPortrait : kLandscape;
      out.name = rs->Text(QStringLiteral("ctable_name"));
      // For a book, ifieldwidth of the sheet row is the row height; in the column rows it is the
      // column width.
      out.height = cvDw(rs->Int(QStringLiteral("ifieldwidth")));
      out.left = cvDw(rs->Int(QStringLiteral("itable_left")));
      out.top = cvDw(rs->Int(QStringLiteral("itable_top")));
      out.upMod = rs->Text(QStringLiteral("ctable_up"));
      out.downMod = rs->Text(QStringLiteral("ctable_down"));
    } else {
      // The row's key itself is shown in tenths: ifield_id 15 appears as "1.5", and Save needs
      // this text to find the row again.
      out.fields.append({cvDw(field), rs->Text(QStringLiteral("cfield_name")),
                         cvDw(rs->Int(QStringLiteral("ifieldwidth")))});
    }
  }
  return true;
}

// The voucher interval is not tested, because Save takes a blank one as 0. The book columns are
// left to CheckField.
Missing CheckInput(const VoucherLayout& v, const BookLayout& b) {
  // In the order the boxes are tested: the first empty one is named.
  const struct {
    const QString* value;
    const char* box;
    const char* message;
  } order[] = {
      {&v.name, "txtPzName", "凭证类型名称不能为空！"},
      {&v.height, "txtPzHeight", "凭证自定义纸型长不能为空！"},
      {&v.width, "txtPzWidth", "凭证自定义纸型宽不能为空！"},
      {&v.left, "txtPzLeft", "凭证纸张位置左不能为空！"},
      {&v.right, "txtPzRight", "凭证纸张位置右不能为空！"},
      {&v.top, "txtPzTop", "凭证纸张位置上不能为空！"},
      {&v.bottom, "txtPzBottom", "凭证纸张位置下不能为空！"},
      {&v.modName, "txtPzModName", "凭证对应模板名称不能为空！"},
      {&v.paper, "txtPzZx", "凭证纸型不能为空！"},
      {&v.orientation, "cboPzFx", "凭证方向不能为空！"},
      {&b.name, "txtZbName", "账簿类型名称不能为空！"},
      {&b.height, "txtZbHeight", "账簿行高不能为空！"},
      {&b.left, "txtZbLeft", "账簿纸张位置左不能为空！"},
      {&b.top, "txtZbTop", "账簿纸张位置上不能为空！"},
      {&b.upMod, "txtZbUpModName", "账簿表头模板名称不能为空！"},
      {&b.downMod, "txtZbDownModName", "账簿表尾模板名称不能为空！"},
      {&b.paper, "txtZbZx", "账簿纸型不能为空！"},
      {&b.orientation, "cboZbFx", "账簿方向不能为空！"},
  };
  for (const auto& o : order)
    if (o.value->trimmed().isEmpty()) return {QString::fromUtf8(o.message), QString::fromLatin1(o.box)};
  return {};
}

QString CheckField(const BookField& f) {
  if (f.name.trimmed().isEmpty()) return QStringLiteral("账簿列名不能为空！");
  if (f.width.trimmed().isEmpty()) return QStringLiteral("账簿列间宽度不能为空！");
  bool ok = false;
  // A text that is no number passes here, as `ok` is then false; reDw refuses it in Save.
  if (f.width.trimmed().toDouble(&ok) < 0 && ok) return QStringLiteral("账簿列间宽度不能为负数！");
  return {};
}

// Only existing rows are updated and none are inserted or deleted, so a column number without a
// row changes nothing.
void Save(const Target& t, const VoucherLayout& v, const BookLayout& b, bool y5Continuous) {
  // Every number is converted before anything is written, so that an entry
  // out of range refuses the save as a whole.
  const int vWidth = y5Continuous ? reDw3(v.width) : reDw(v.width);
  const int vHeight = y5Continuous ? reDw3(v.height) : reDw(v.height);
  const int interval = reDwB(v.interval.trimmed().isEmpty() ? QStringLiteral("0") : v.interval);
  const QString margins = QStringList{QString::number(reDw(v.left)), QString::number(reDw(v.top)),
                                      QString::number(reDw(v.right)), QString::number(reDw(v.bottom))}
                              .join(QLatin1Char(','));
  // An unknown paper name leaves the first part empty, as in ",-1", which SplitNumbers reads back
  // as 0 and PaperName as no name.
  const QString vPaper = QStringLiteral("%1,%2")
                             .arg(PaperCode(v.paper) ? QString::number(PaperCode(v.paper)) : QString())
                             .arg(v.orientation == kVoucherPortrait ? -1 : 0);
  const QString bPaper = QStringLiteral("%1,%2")
                             .arg(PaperCode(b.paper) ? QString::number(PaperCode(b.paper)) : QString())
                             .arg(b.orientation == kVoucherPortrait ? 1 : 0);
  const int bLeft = reDw(b.left), bTop = reDw(b.top), bHeight = reDw(b.height);
  QList<std::pair<int, QVariantList>> fields;
  // The shown number becomes the key again ("1.5" gives 15). The values follow the order of the
  // SET list below; the layout id and the key are appended at execution for the WHERE clause.
  for (const BookField& f : b.fields)
    fields.append({reDw(f.seq), {b.name.trimmed(), f.name.trimmed(), reDw(f.width)}});

  DbConnection& db = *t.db;
  DbTransaction txn(db);
  // The width goes to itable_left and the height to itable_top, matching ReadVoucher.
  db.Execute(
      QStringLiteral("UPDATE %1 SET ctable_name = ?, itable_left = ?, itable_top = ?, ifieldwidth = ?, "
                     "cfield_name = ?, ctable_up = ?, ctable_down = ? WHERE itable_id = ? AND ifield_id = 0")
          .arg(t.table),
      {v.name.trimmed(), vWidth, vHeight, interval, vPaper, v.modName.trimmed(), margins, v.id});
  db.Execute(
      QStringLiteral("UPDATE %1 SET ctable_name = ?, itable_left = ?, itable_top = ?, cfield_name = ?, "
                     "ifieldwidth = ?, ctable_up = ?, ctable_down = ? WHERE itable_id = ? AND ifield_id = 0")
          .arg(t.table),
      {b.name.trimmed(), bLeft, bTop, bPaper, bHeight, b.upMod.trimmed(), b.downMod.trimmed(), b.id});
  // The book's name is repeated in its column rows, so renaming a book has to reach them too.
  for (const auto& [field, values] : fields)
    db.Execute(
        QStringLiteral("UPDATE %1 SET ctable_name = ?, cfield_name = ?, ifieldwidth = ? WHERE itable_id = ? "
                       "AND ifield_id = ?")
            .arg(t.table),
        QVariantList(values) << b.id << field);
  txn.Commit();
}

// The given values replace the stored offsets and are not added to them: a bookLeft of "5" stores
// 50 in each listed book, whatever stood there. All texts are converted before the transaction
// begins, so a bad one stops the call before any write.
void ShiftOffsets(const Target& t, const QList<int>& voucherIds, const QList<int>& bookIds, const Shift& s) {
  DbConnection& db = *t.db;
  const bool bookLeft = !s.bookLeft.trimmed().isEmpty(), bookTop = !s.bookTop.trimmed().isEmpty();
  const bool vLeft = !s.voucherLeft.trimmed().isEmpty(), vTop = !s.voucherTop.trimmed().isEmpty();
  const int bl = bookLeft ? reDw(s.bookLeft) : 0, bt = bookTop ? reDw(s.bookTop) : 0;
  const int vl = vLeft ? reDw(s.voucherLeft) : 0, vt = vTop ? reDw(s.voucherTop) : 0;
  DbTransaction txn(db);
  for (int id : bookIds) {
    if (bookLeft)
      db.Execute(
          QStringLiteral("UPDATE %1 SET itable_left = ? WHERE itable_id = ? AND ifield_id = 0").arg(t.table),
          {bl, id});
    if (bookTop)
      db.Execute(
          QStringLiteral("UPDATE %1 SET itable_top = ? WHERE itable_id = ? AND ifield_id = 0").arg(t.table),
          {bt, id});
  }
  // Voucher offsets are parts of the packed margin text, so each row is read, changed and written
  // back whole.
  if (vLeft || vTop) {
    for (int id : voucherIds) {
      const QString down =
          db.Scalar(QStringLiteral("SELECT ctable_down FROM %1 WHERE itable_id = ? AND ifield_id = 0")
                        .arg(t.table),
                    {id})
              .toString();
      // With "100,50,0,0" stored and a top of "7", the text becomes "100,70,0,0". Right and bottom
      // keep their numbers, and missing parts are written as 0.
      QList<qint64> m = SplitNumbers(4, down);
      if (vLeft) m[0] = vl;
      if (vTop) m[1] = vt;
      db.Execute(
          QStringLiteral("UPDATE %1 SET ctable_down = ? WHERE itable_id = ? AND ifield_id = 0").arg(t.table),
          {QStringLiteral("%1,%2,%3,%4").arg(m[0]).arg(m[1]).arg(m[2]).arg(m[3]), id});
    }
  }
  txn.Commit();
}

// An empty source leaves the target empty.
void CopyRows(const Target& from, const Target& to) {
  auto rs = from.db->OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(Cols(), from.table));
  QList<QVariantList> rows;
  for (; !rs->Eof(); rs->MoveNext()) {
    QVariantList values;
    for (int i = 0; i < TdPaper::Columns().size(); ++i) values << rs->Fields(i);
    rows << values;
  }
  // All rows are in memory by now, so the reading recordset can be closed before the target is
  // changed, even if both targets use one connection.
  rs.reset();
  DbTransaction txn(*to.db);
  to.db->Execute(QStringLiteral("DELETE FROM ") + to.table);
  // The ten placeholders must match the number of names in TdPaper::Columns.
  for (const QVariantList& r : rows)
    to.db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?,?,?)").arg(to.table, Cols()),
                   r);
  txn.Commit();
}

// A value that maps to family 0 is returned under that family's own name, whatever its stored
// spelling; other values are returned as stored. CopyFromAccountSet compares this text exactly.
QString PaperTypeOf(DbConnection& db, const QString& optionTable) {
  auto rs = db.OpenRecordset(
      QStringLiteral("SELECT cValue FROM %1 WHERE cSysID = 'GL' AND cName = 'sTDBM'").arg(optionTable));
  if (rs->Eof()) return {};
  const QString v = rs->Fields(0).toString();
  const int family = TdPaper::FamilyOfName(v);
  return family == 0 ? TdPaper::FamilyName(0) : v;
}

ClientCopy OpenClientCopy(const QString& accId, const QString& storePath) {
  // The id becomes part of table names, which SQL cannot bind as parameters, so nothing but digits
  // may pass. The loop accepts an empty id, hence the separate test after it.
  for (QChar c : accId)
    if (!c.isDigit()) throw DbError(-1, QStringLiteral("账套号无效：") + accId);
  if (accId.isEmpty()) throw DbError(-1, QStringLiteral("账套号无效"));
  ClientCopy cc;
  cc.db = std::make_unique<DbConnection>();
  cc.db->Open(DataPaths::SqliteConnText(storePath.isEmpty() ? PrintFormatStore::DefaultPath() : storePath));
  cc.printEx = QStringLiteral("PrintEx_") + accId;
  cc.bookType = QStringLiteral("GL_mybooktype_") + accId;
  cc.accInformation = QStringLiteral("AccInformation_") + accId;
  // Existing tables keep their rows, so opening the copy again loses nothing.
  cc.db->Execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (itable_id INTEGER, ifield_id INTEGER, ctable_name "
                     "TEXT, itable_left INTEGER, itable_top INTEGER, itable_line INTEGER, cfield_name TEXT, "
                     "ifieldwidth INTEGER, ctable_up TEXT, ctable_down TEXT)")
          .arg(cc.bookType));
  cc.db->Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (cSysID TEXT, cName TEXT, cValue TEXT)")
                     .arg(cc.accInformation));
  cc.db->Execute(
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (cSystemName TEXT, cTableCode TEXT, cTableName TEXT, "
                     "cPaperSize TEXT, iOrient INTEGER, iLeftMargin INTEGER, iRightMargin INTEGER, "
                     "iTopMargin INTEGER, iBottomMargin INTEGER)")
          .arg(cc.printEx));
  // The caller now owns the connection. A Target made from it holds a plain pointer, so the
  // ClientCopy must outlive that Target.
  return cc;
}

// Each refusal shows its message and returns false before `to` is touched. Database errors are not
// caught here and reach the caller as exceptions.
bool CopyFromAccountSet(LoginSession& login, const QString& accId, int year, const Target& to,
                        const QString& currentFamily, EngineReporter& reporter) {
  const QString caption = QStringLiteral("提示信息");
  DbConnection& sys = login.SysConnection();
  // The tests run from left to right, so the years are queried only for an account set that was
  // found.
  if (accId.isEmpty() || year <= 0 || !SysDb::FindAccountSet(sys, accId) ||
      !SysDb::AccountYears(sys, accId).contains(year)) {
    reporter.Info(caption, QStringLiteral("请选择存在的账套！"));
    return false;
  }
  // The layouts of another account set are its data: the operator must
  // hold a ledger right there.
  if (!SysDb::HasSubsystemRight(sys, accId, year, login.UserId(), QStringLiteral("GL"))) {
    reporter.Info(caption, QStringLiteral("您没有账套[%1]%2年度的权限，不能复制！").arg(accId).arg(year));
    return false;
  }
  const QString sourceText = DataPaths::AccountDbConnText(accId, year);
  if (!DbConnection::DatabaseExists(sourceText)) {
    reporter.Info(caption, QStringLiteral("请选择存在的账套！"));
    return false;
  }
  DbConnection source;
  source.Open(sourceText);
  // UPPER makes "True" and "true" count alike. Such an account set is refused before its paper
  // family is read.
  if (source.Exists(
          QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID = 'GL' AND cName = 'bPrnSaveInClient' "
                         "AND UPPER(cValue) = 'TRUE'"))) {
    reporter.Info(caption,
                  QStringLiteral("账套:[") + accId + QStringLiteral("]打印设置为客户端保存不能复制！"));
    return false;
  }
  const QString family = PaperTypeOf(source, QStringLiteral("AccInformation"));
  if (family.isEmpty()) {
    reporter.Info(caption, QStringLiteral("账套:") + accId + QStringLiteral("未设成套打，不能复制！"));
    return false;
  }
  // The layouts are copied without conversion, so both sides must have the same family.
  if (family != currentFamily) {
    reporter.Info(caption, QStringLiteral("与当前账套纸型不一致，不能复制！"));
    return false;
  }
  // The question comes after all checks, so the operator confirms only a copy that has passed
  // them.
  if (!reporter.Ask(caption, QStringLiteral("是否确认要将") + accId + QStringLiteral("账套") +
                                 QString::number(year) +
                                 QStringLiteral("年度的套打参数复制到当前年度账套？")))
    return false;
  // CopyRows returns after its commit, so the success message cannot appear for a copy that threw.
  CopyRows({&source, QStringLiteral("GL_mybooktype")}, to);
  reporter.Info(caption, QStringLiteral("复制完成！"));
  return true;
}

}  // namespace TdLayout
