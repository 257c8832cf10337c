// Print-format store on SQLite; see PrintFormatStore.h.
#include "printctl/PrintFormatStore.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "outside/DataPaths.h"
#include "outside/DbFailures.h"
#include "outside/Log.h"
#include "outside/PrivateFiles.h"
#include "printctl/PrintTypes.h"

namespace {

// Keeps each report's margins, fonts, spacing and paper in one SQLite table, keyed by a sub and a
// module ID. Every load or save opens its own StoreDb, which makes sure that the table and the
// fall-back row exist before anything is read. Loads take the report's own row or else the
// fall-back row; saves first make sure of the report's row and then update it. Print settings and
// page settings share that row but write different columns, so saving one leaves the other alone.
// The load and save methods answer 1, or 0 with a message.
const char* kWageMsg = "工资条间距应在0...2厘米之间。";
const char* kProofMsg = "凭证间距应在0...3厘米之间。";
// The fall-back row gone from the store (another program changed it).
const char* kNoRowMsg = "打印格式库中没有这张报表的打印设置，也没有默认的打印设置。";

// Text columns are TEXT so that keys come back exactly as stored.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS PrintSettings ("
    " cSubID TEXT NOT NULL, cModuleID TEXT NOT NULL,"
    " nTopMargin INTEGER NOT NULL DEFAULT 500, nBottomMargin INTEGER NOT NULL DEFAULT 500,"
    " nLeftMargin INTEGER NOT NULL DEFAULT 500, nRightMargin INTEGER NOT NULL DEFAULT 500,"
    " bSelfDefFont INTEGER NOT NULL DEFAULT 0, nCapFontRatio REAL NOT NULL DEFAULT 100,"
    " nFtNotFontRatio REAL NOT NULL DEFAULT 100, bStress INTEGER NOT NULL DEFAULT 0,"
    " bPrnSplit INTEGER NOT NULL DEFAULT 0, bAdjustCapWidth INTEGER NOT NULL DEFAULT 1,"
    " bAdjustFtNoteFont INTEGER NOT NULL DEFAULT 0, bPrnHeader INTEGER NOT NULL DEFAULT 0,"
    " nWageBarDist INTEGER NOT NULL DEFAULT 0, nPrevPageNo INTEGER NOT NULL DEFAULT 0,"
    " nBindingPos INTEGER NOT NULL DEFAULT 0, nDirection INTEGER NOT NULL DEFAULT 1,"
    " nPageType INTEGER NOT NULL DEFAULT 9, nOrientation INTEGER NOT NULL DEFAULT 1,"
    " nPageHeight INTEGER NOT NULL DEFAULT 2970, nPageWidth INTEGER NOT NULL DEFAULT 2100,"
    " PRIMARY KEY (cSubID, cModuleID))";

// One short-lived connection per operation; creates the file, the table and
// the fall-back row when they are missing.
class StoreDb {
 public:
  // The constructor cannot answer a failure; it leaves it in error_, so callers test ok() before
  // they use the object. The serial number gives each object a connection name of its own, because
  // Qt replaces an open connection when another is added under the same name.
  explicit StoreDb(const QString& path) {
    static QAtomicInt serial;
    name_ = QStringLiteral("tabprint_store_%1").arg(serial.fetchAndAddRelaxed(1));
    PrivateFiles::EnsureFolder(QFileInfo(path).absolutePath());
    PrivateFiles::PrepareDbFile(path);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path);
    if (!db_.open()) {
      failed(db_.lastError(), QStringLiteral("open ") + path);
      return;
    }
    QSqlQuery q(db_);
    // OR IGNORE keeps a fall-back row that is already there, with whatever values it has. A new
    // one takes the schema's defaults, such as paper 9 at 2100 by 2970.
    const QString fallBackRow = QStringLiteral(
        "INSERT OR IGNORE INTO PrintSettings (cSubID, cModuleID) VALUES ('Default', 'AllModules')");
    // The second statement runs only if the first succeeded, so lastQuery() names the one that
    // failed.
    if (!q.exec(QString::fromLatin1(kSchema)) || !q.exec(fallBackRow)) failed(q.lastError(), q.lastQuery());
  }
  ~StoreDb() {
    // The order matters: db_ must let go of the connection before removeDatabase, or Qt warns that
    // it is still in use. The queries are locals of the methods and are gone by then.
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
  // Rows are added with keys of at most 100 characters; every statement
  // cuts them alike, so that a longer key finds the row saved under it.
  static QString key(const QString& k) { return k.left(100); }
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  QSqlDatabase& db() { return db_; }

  // The row of the keys (or, with fallBack, the fall-back row); false when none.
  bool select(const QString& sub, const QString& mod, bool fallBack, QSqlRecord& row) {
    if (selectExact(sub, mod, row)) return true;
    return fallBack && selectExact(QStringLiteral("Default"), QStringLiteral("AllModules"), row);
  }
  // Answers false both for a missing row and for a failed statement. Only the failure sets error_,
  // which is how the load methods choose between kNoRowMsg and the engine's error.
  bool selectExact(const QString& sub, const QString& mod, QSqlRecord& row) {
    QSqlQuery q(db_);
    if (!prepare(q, QStringLiteral("SELECT * FROM PrintSettings WHERE cSubID = ? AND cModuleID = ?"))) return false;
    q.addBindValue(key(sub));
    q.addBindValue(key(mod));
    if (!q.exec()) {
      failed(q.lastError(), q.lastQuery());
      return false;
    }
    if (!q.next()) return false;
    // The record holds copies of the values, so it stays valid after the query has ended.
    row = q.record();
    return true;
  }
  // An existing row is left untouched. A new row starts from the schema's defaults, not from the
  // values of the fall-back row, in every column the following update does not set.
  bool ensureRow(const QString& sub, const QString& mod) {
    QSqlQuery q(db_);
    if (!prepare(q, QStringLiteral("INSERT OR IGNORE INTO PrintSettings (cSubID, cModuleID) VALUES (?, ?)")))
      return false;
    q.addBindValue(key(sub));
    q.addBindValue(key(mod));
    if (!q.exec()) failed(q.lastError(), q.lastQuery());
    return ok();
  }
  // Values are bound by position: values must match cols in order and number, and the two keys
  // come last. Column names go straight into the SQL text, so pass only fixed names. An UPDATE
  // that matches no row is no error to SQLite, hence the ensureRow call before it.
  bool update(const QString& sub, const QString& mod, const QStringList& cols, const QVariantList& values) {
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    QSqlQuery q(db_);
    if (!prepare(q, QStringLiteral("UPDATE PrintSettings SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE cSubID = ? AND cModuleID = ?")))
      return false;
    for (const QVariant& v : values) q.addBindValue(v);
    q.addBindValue(key(sub));
    q.addBindValue(key(mod));
    if (!q.exec()) failed(q.lastError(), q.lastQuery());
    return ok();
  }

 private:
  bool prepare(QSqlQuery& q, const QString& sql) {
    if (q.prepare(sql)) return true;
    failed(q.lastError(), sql);
    return false;
  }
  // What the engine said goes to the log; the user reads the kit's words.
  void failed(const QSqlError& e, const QString& what) {
    const DbError err = DbSqliteFailure(e, what);
    Log::Failure(glPrintctl, err);
    error_ = err.Text();
  }
  QString name_;
  QSqlDatabase db_;
  // Once set it is not cleared, so ok() stays false for the rest of the object's life.
  QString error_;
};

// Answers 0 so that a caller can set the message and return in one statement; in spacingOk the 0
// turns into false. A null message is allowed.
int fail(QString* message, const QString& text) {
  if (message) *message = text;
  return 0;
}

// Spacing check of the two print types that keep a spacing; 0 on a bad value.
bool spacingOk(int printType, int value, QString* message) {
  // Both limits are in 0.1 mm: a wage bar takes 1 to 199 (0.1 to 19.9 mm), a proof 0 to 299 (up to
  // 29.9 mm). Other print types pass with any value.
  if (printType == enmrtpWageBar && (value < 1 || value > 199))
    return fail(message, QString::fromUtf8(kWageMsg));
  if (printType == enmrtpProof && (value < 0 || value > 299))
    return fail(message, QString::fromUtf8(kProofMsg));
  return true;
}

}  // namespace

QString PrintFormatStore::DefaultPath() {
  return DataPaths::PrintFormatDir() + QStringLiteral("/Zodiruda.rad");
}

PrintFormatStore::PrintFormatStore(QString filePath) : path_(std::move(filePath)) {}

int PrintFormatStore::LoadPrintSettings(const QString& sub, const QString& mod, int printType, bool overlay,
                                        PrintSettings& s, QString* message) const {
  StoreDb st(path_);
  QSqlRecord r;
  if (!st.ok() || !st.select(sub, mod, true, r)) {
    return st.ok() ? fail(message, QString::fromUtf8(kNoRowMsg)) : fail(message, st.error());
  }
  // The row has a single set of margin columns. The overlay flag only picks the set in s that
  // receives them, so both modes read the same numbers under the same keys.
  MarginSet& m = s.Active(overlay);
  m.top = r.value("nTopMargin").toInt();
  m.bottom = r.value("nBottomMargin").toInt();
  m.left = r.value("nLeftMargin").toInt();
  m.right = r.value("nRightMargin").toInt();
  s.selfDefFont = r.value("bSelfDefFont").toInt() != 0;
  // Ratios are REAL in the table but whole numbers in s; a stored 99.6 loads as 99.
  s.capFontRatio = static_cast<int>(r.value("nCapFontRatio").toDouble());
  s.ftNoteFontRatio = static_cast<int>(r.value("nFtNotFontRatio").toDouble());
  // bStress is the inverse of pagedFlag: a stored 1 loads as 0 and a stored 0 as 1.
  // SavePrintSettings turns it back, so keep the two in step.
  s.pagedFlag = r.value("bStress").toInt() != 0 ? 0 : 1;
  s.prnSplit = r.value("bPrnSplit").toInt() != 0;
  s.adjustCapWidth = r.value("bAdjustCapWidth").toInt() != 0;
  s.adjustFtNoteFont = r.value("bAdjustFtNoteFont").toInt() != 0;
  s.prnHeader = r.value("bPrnHeader").toInt() != 0;
  // One column serves both spacings, and the print type decides how it is read. The margins, fonts
  // and flags are already in s at this point, so a 0 from the check leaves s partly filled.
  const int dist = r.value("nWageBarDist").toInt();
  if (!spacingOk(printType, dist, message)) return 0;
  if (printType == enmrtpWageBar) s.wageBarDist = dist;
  if (printType == enmrtpProof) s.proofDist = dist * 10;  // stored in 0.1 mm, kept in 0.01 mm
  s.prevPageNo = r.value("nPrevPageNo").toInt();
  s.bindingPos = r.value("nBindingPos").toInt();
  s.printOrient = r.value("nDirection").toInt();
  return 1;
}

int PrintFormatStore::SavePrintSettings(const QString& sub, const QString& mod, int printType, bool overlay,
                                        const PrintSettings& s, int pageCount, QString* message) const {
  // Print types without a spacing store 0. The check comes before the store is opened, so a
  // refused value writes nothing.
  int dist = 0;
  if (printType == enmrtpWageBar) dist = s.wageBarDist;
  // Whole division drops the last digit: 1234 is stored as 123 and loads as 1230.
  if (printType == enmrtpProof) dist = s.proofDist / 10;
  if (!spacingOk(printType, dist, message)) return 0;
  StoreDb st(path_);
  if (!st.ok() || !st.ensureRow(sub, mod)) return fail(message, st.error());
  const MarginSet& m = s.Active(overlay);
  // Held between 0 and the page count: 12 with 10 pages is stored as 10, and a negative page count
  // stands for 0.
  const int prev = std::max(0, std::min(s.prevPageNo, std::max(0, pageCount)));
  const QStringList cols{"nTopMargin",   "nBottomMargin",   "nLeftMargin",       "nRightMargin",
                         "bSelfDefFont", "nCapFontRatio",   "nFtNotFontRatio",   "bStress",
                         "bPrnSplit",    "bAdjustCapWidth", "bAdjustFtNoteFont", "bPrnHeader",
                         "nWageBarDist", "nPrevPageNo",     "nBindingPos",       "nDirection"};
  // In the same order as cols; a column added to one list needs its value at the same place in the
  // other.
  const QVariantList vals{m.top,
                          m.bottom,
                          m.left,
                          m.right,
                          int(s.selfDefFont),
                          double(s.capFontRatio),
                          double(s.ftNoteFontRatio),
                          int(s.pagedFlag == 0),
                          int(s.prnSplit),
                          int(s.adjustCapWidth),
                          int(s.adjustFtNoteFont),
                          int(s.prnHeader),
                          dist,
                          prev,
                          s.bindingPos,
                          s.printOrient};
  if (!st.update(sub, mod, cols, vals)) return fail(message, st.error());
  return 1;
}

int PrintFormatStore::LoadPageSettings(const QString& sub, const QString& mod, PageSettings& p,
                                       QString* message) const {
  StoreDb st(path_);
  QSqlRecord r;
  if (!st.ok() || !st.select(sub, mod, true, r)) {
    return st.ok() ? fail(message, QString::fromUtf8(kNoRowMsg)) : fail(message, st.error());
  }
  p.paperSize = r.value("nPageType").toInt();
  // Only 1 is kept as 1; every other stored number, 2 for instance, loads as 0.
  p.orientation = r.value("nOrientation").toInt() == 1 ? 1 : 0;
  p.height = r.value("nPageHeight").toInt();
  p.width = r.value("nPageWidth").toInt();
  return 1;
}

int PrintFormatStore::SavePageSettings(const QString& sub, const QString& mod, const PageSettings& p,
                                       QString* message) const {
  StoreDb st(path_);
  if (!st.ok() || !st.ensureRow(sub, mod)) return fail(message, st.error());
  // Only the four paper columns are named, so margins and fonts saved for the same keys survive.
  if (!st.update(sub, mod, {"nPageType", "nOrientation", "nPageHeight", "nPageWidth"},
                 {p.paperSize, p.orientation, p.height, p.width})) {
    return fail(message, st.error());
  }
  return 1;
}
