// The pre-printed format tool's engine: one voucher layout and one book
// layout of a family shown in millimetres, their saving into the template,
// the account set or the client copy (one transaction per target), the
// shift of offsets and the copies of whole families.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DbConnection;
class EngineReporter;
class LedgerEnv;
class LoginSession;

namespace TdLayout {

// ---- units: stored whole numbers, shown millimetres ---------------------
QString cvDw(qint64 v);   // v / 10, "#0.0"
QString cvDwB(qint64 v);  // v / 100, "#0.00"
QString cvDw3(qint64 v);  // v / 1000, "#0.000"
// Shown millimetres back to stored numbers, rounded half away from zero.
// Throws DbError "溢出" when the result does not fit 16 bits (reDw, reDwB)
// or 32 bits (reDw3), or the text is no number.
int reDw(const QString& mm);
int reDwB(const QString& mm);
int reDw3(const QString& mm);

// Paper names of the tool: 5 "Legal", 8 "A3", 9 "A4", 39 "US Std Fanfold",
// 256 "自定义纸型"; "" for any other code, 0 for any other name.
QString PaperName(int code);
int PaperCode(const QString& name);
// The `count` numbers a comma-separated text begins with (missing ones 0).
QList<qint64> SplitNumbers(int count, const QString& text);

// A place that holds layouts: a database and one of its tables.
struct Target {
  DbConnection* db = nullptr;
  QString table;  // quoted when it is a template family table
};

// What the tool shows of a voucher layout (texts as in the boxes).
struct VoucherLayout {
  int id = 0;
  QString name, paper, orientation;  // orientation "横向" / "纵向"
  QString height, width, left, top, right, bottom, modName, interval;
};
struct BookField {
  QString seq, name, width;  // "序号" shown as cvDw of ifield_id
};
struct BookLayout {
  int id = 0;
  QString name, paper, orientation, left, top, height, upMod, downMod;
  QList<BookField> fields;
};

// "id name" entries of the voucher layouts (16, 17) and of the book layouts.
QStringList VoucherEntries(const Target& t);
QStringList BookEntries(const Target& t);
// False when the layout has no row (the window then keeps what it shows).
// y5Continuous: the voucher paper is stored in 0.001 mm.
bool ReadVoucher(const Target& t, int id, bool y5Continuous, VoucherLayout& out);
bool ReadBook(const Target& t, int id, BookLayout& out);

// The first empty entry: its message and the name of its box; empty when
// every entry is filled.
struct Missing {
  QString message, box;
};
Missing CheckInput(const VoucherLayout& v, const BookLayout& b);
// The grid row check: "账簿列名不能为空！" ... ; "" when the row is fine.
QString CheckField(const BookField& f);

// Writes both layouts and the field widths into one target, in one
// transaction. DbError on failure (the target then unchanged).
void Save(const Target& t, const VoucherLayout& v, const BookLayout& b, bool y5Continuous);

// The offset shift over every listed layout of one target, in one
// transaction; an empty value keeps the stored one.
struct Shift {
  QString voucherLeft, voucherTop, bookLeft, bookTop;  // millimetres
};
void ShiftOffsets(const Target& t, const QList<int>& voucherIds, const QList<int>& bookIds, const Shift& s);

// Replaces every row of `to` by the rows of `from`, in one transaction on `to`.
void CopyRows(const Target& from, const Target& to);

// ---- where the layouts live ------------------------------------------
// The family of a target's option row ("sTDBM" of AccInformation-like
// table `optionTable`): the tool's family name, "" when there is no row.
QString PaperTypeOf(DbConnection& db, const QString& optionTable);

// The client copy of an account set in the print control's store: tables
// PrintEx_<id>, GL_mybooktype_<id> and AccInformation_<id>, made when
// missing. accId must be digits; throws DbError otherwise.
struct ClientCopy {
  std::unique_ptr<DbConnection> db;
  QString printEx, bookType, accInformation;
};
ClientCopy OpenClientCopy(const QString& accId, const QString& storePath = {});

// The copy from another account set and year into `to` (the account set's
// table or its client copy), whose family is `currentFamily` (tool name).
// The source is opened by its validated id and year, and only when the
// login object grants the operator a ledger right there. Messages as the
// tool shows them; answers true when copied.
bool CopyFromAccountSet(LoginSession& login, const QString& accId, int year, const Target& to,
                        const QString& currentFamily, EngineReporter& reporter);

}  // namespace TdLayout
