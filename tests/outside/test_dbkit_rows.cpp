// Database kit: the packed rows of buffered recordsets. What a packing can
// get wrong: NULL turned into an empty text or back, the width of a number,
// a double's bits, bytes of a blob past a NUL, texts beyond ASCII, rows that
// do not fit the chunk they were started in, rows edited or deleted in place,
// and the memory a read keeps.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>
#include <vector>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DbRecordsetRows.h"
#include "support/TestEngines.h"

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Same type, same nullness, same value (doubles bit for bit).
void ExpectSame(const QVariant& got, const QVariant& want, const std::string& what) {
  EXPECT_EQ(got.isValid(), want.isValid()) << what;
  EXPECT_EQ(got.isNull(), want.isNull()) << what;
  EXPECT_EQ(got.typeId(), want.typeId()) << what;
  if (want.typeId() == QMetaType::Double && !want.isNull()) {
    const double a = got.toDouble(), b = want.toDouble();
    EXPECT_EQ(std::signbit(a), std::signbit(b)) << what;
    EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << what << ": " << a << " vs " << b;
  } else {
    EXPECT_EQ(got, want) << what;
  }
}

std::vector<QVariant> EveryKindOfValue() {
  return {QVariant(),
          QVariant(QMetaType::fromType<QString>()),  // a typed NULL, as a server driver answers one
          QVariant(QString::fromLatin1("")),
          QVariant(QStringLiteral("购买办公用品一批 — Müller ☃ 😀")),
          QVariant::fromValue<qlonglong>(0),
          QVariant::fromValue<qlonglong>(-1),
          QVariant::fromValue<qlonglong>(kMax),
          QVariant::fromValue<qlonglong>(kMin),
          QVariant(std::numeric_limits<int>::min()),
          QVariant(300),
          QVariant(0.1),
          QVariant(-0.0),
          QVariant(1e300),
          QVariant(std::numeric_limits<double>::denorm_min()),
          QVariant(std::numeric_limits<double>::quiet_NaN()),
          QVariant(QByteArray("a\0b\xff", 4)),
          QVariant(QByteArray("", 0)),
          QVariant(QDate(2026, 2, 28)),
          QVariant(QDate(1, 1, 1)),
          QVariant(true),
          QVariant(false),
          QVariant(QDateTime(QDate(2026, 3, 1), QTime(8, 30, 5))),
          QVariant(QTime(23, 59))};
}

TEST(DbRowStore, EveryKindOfValueComesBackAsItWasGiven) {
  const std::vector<QVariant> values = EveryKindOfValue();
  DbRowStore store(static_cast<int>(values.size()));
  for (int r = 0; r < 3; ++r) {
    store.BeginRow();
    for (const QVariant& v : values) store.AddValue(v);
    store.EndRow();
  }
  ASSERT_EQ(store.Rows(), 3);
  for (int r = 2; r >= 0; --r) {  // out of order: the row looked at last must not leak into the next
    for (size_t c = 0; c < values.size(); ++c) {
      ExpectSame(store.Value(r, static_cast<int>(c)), values[c], "row " + std::to_string(r) + " cell " + std::to_string(c));
    }
  }
}

TEST(DbRowStore, ANullTextIsANullNotAnEmptyText) {
  DbRowStore store(2);
  store.BeginRow();
  store.AddValue(QVariant(QString()));  // what a null text binds as: NULL
  store.AddValue(QVariant(QString::fromLatin1("")));
  store.EndRow();
  EXPECT_TRUE(store.Value(0, 0).isNull());
  EXPECT_EQ(store.Value(0, 0).typeId(), QMetaType::QString);
  EXPECT_FALSE(store.Value(0, 1).isNull());
  EXPECT_TRUE(store.Value(0, 1).toString().isEmpty());
}

// Rows of growing length cross many chunk ends, one is larger than any
// chunk; each must still read whole, and rows replaced or removed must
// leave their neighbours as they were.
TEST(DbRowStore, RowsCrossingChunksReplacedAndRemovedStayWhole) {
  DbRowStore store(3);
  auto text = [](int r) { return QString(r % 97 + 1, QChar(0x4e00 + r % 200)); };
  const int rows = 30000;
  for (int r = 0; r < rows; ++r) {
    store.BeginRow();
    store.AddInt(r);
    const QByteArray t = text(r).toUtf8();
    store.AddText(t.constData(), static_cast<int>(t.size()));
    if (r == 1234) {
      const QByteArray big(6 * 1024 * 1024, 'x');
      store.AddBlob(big.constData(), static_cast<int>(big.size()));
    } else {
      store.AddNull();
    }
    store.EndRow();
  }
  store.Replace(10, {QVariant::fromValue<qlonglong>(-10), QVariant(QStringLiteral("改")), QVariant(2.5)});
  store.Remove(11);
  ASSERT_EQ(store.Rows(), rows - 1);
  EXPECT_EQ(store.Value(10, 0).toLongLong(), -10);
  EXPECT_EQ(store.Value(10, 1).toString(), QStringLiteral("改"));
  EXPECT_EQ(store.Value(10, 2).toDouble(), 2.5);
  EXPECT_EQ(store.Value(11, 0).toLongLong(), 12);
  EXPECT_EQ(store.Value(1233, 2).toByteArray().size(), 6 * 1024 * 1024);
  int wrong = 0;
  for (int i = 0; i < store.Rows(); ++i) {
    if (i == 10) continue;
    const int r = i < 11 ? i : i + 1;
    if (store.Value(i, 0).toLongLong() != r || store.Value(i, 1).toString() != text(r)) ++wrong;
    if (r != 1234 && store.Value(i, 2).isValid()) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  store.Clear();
  EXPECT_EQ(store.Rows(), 0);
  EXPECT_LT(store.Bytes(), 1024u);
}

class DbKitRows : public EngineTest {
 protected:
  void SetUp() override {
    conn.Open(db.NewDatabase());
    const bool server = !conn.IsSqlite();
    conn.Execute(QStringLiteral("CREATE TABLE r (id %1, ctext TEXT, nbig BIGINT, nint INTEGER, rval %2, "
                                "bdata %3, dbill_date %4)")
                     .arg(conn.AutoKeyType(), server ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"),
                          server ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"), conn.DateType()));
  }
  TestDb db{GetParam()};
  DbConnection conn;
};

struct Stored {
  QVariant text, big, whole, real, blob, date;
};

const Stored kRows[] = {
    {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    {QString::fromLatin1(""), 0, 0, 0.0, QByteArray("", 0), QDate(2026, 1, 1)},
    {QStringLiteral("应收账款——北京分公司（美元户）"), kMax, -2147483647, 0.1, QByteArray("\0\x01\xfe", 3),
     QDate(2026, 12, 31)},
    {QStringLiteral("a\tb\"c'd"), kMin, 7, -1e300, QByteArray("x", 1), QDate(1999, 2, 28)},
};

// Each recordset kind reads every value as the database holds it: the
// buffered rows decode to what the streamed ones read from the engine.
TEST_P(DbKitRows, EveryOpenKindReadsBackNullsEmptiesLargeNumbersBlobsAndChineseAlike) {
  for (const Stored& s : kRows) {
    conn.Execute(QStringLiteral("INSERT INTO r (ctext, nbig, nint, rval, bdata, dbill_date) VALUES (?, ?, ?, ?, ?, ?)"),
                 {s.text, s.big, s.whole, s.real, s.blob, s.date});
  }
  const QString sql = QStringLiteral("SELECT ctext, nbig, nint, rval, bdata, dbill_date FROM r ORDER BY id");
  for (int options : {int(dbOpenSnapshot), int(dbOpenForwardOnly), int(dbOpenDynaset)}) {
    SCOPED_TRACE(options);
    auto rs = conn.OpenRecordset(sql, options);
    EXPECT_EQ(rs->FieldTypeOf(QStringLiteral("ctext")), DbRecordset::adVarWChar);
    EXPECT_EQ(rs->FieldTypeOf(QStringLiteral("rval")), DbRecordset::adDouble);
    EXPECT_EQ(rs->FieldTypeOf(QStringLiteral("dbill_date")), DbRecordset::adDBTimeStamp);
    int row = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++row) {
      ASSERT_LT(row, 4);
      const Stored& s = kRows[row];
      SCOPED_TRACE(row);
      EXPECT_EQ(rs->IsNull(QStringLiteral("ctext")), s.text.isNull());
      EXPECT_EQ(rs->Text(QStringLiteral("ctext")), s.text.toString());
      EXPECT_EQ(rs->IsNull(QStringLiteral("nbig")), s.big.isNull());
      EXPECT_EQ(rs->Int(QStringLiteral("nbig")), s.big.toLongLong());
      EXPECT_EQ(rs->Int(QStringLiteral("nint")), s.whole.toLongLong());
      EXPECT_EQ(rs->IsNull(QStringLiteral("rval")), s.real.isNull());
      EXPECT_EQ(rs->Dbl(QStringLiteral("rval")), s.real.toDouble());
      EXPECT_EQ(rs->IsNull(QStringLiteral("bdata")), s.blob.isNull());
      EXPECT_EQ(rs->Fields(QStringLiteral("bdata")).toByteArray(), s.blob.toByteArray());
      EXPECT_EQ(rs->IsNull(QStringLiteral("dbill_date")), s.date.isNull());
      EXPECT_EQ(rs->Text(QStringLiteral("dbill_date")), s.date.toDate().toString(Qt::ISODate));
    }
    EXPECT_EQ(row, 4);
  }
}

// The readers by field number give what the field's value converts to, in
// every open kind: a streamed read takes them from the engine without the
// value, so a text, a number, a blob or NULL read as another type must come
// out as the value's own conversion would, and a field or row that is not
// there must be refused the same way.
TEST_P(DbKitRows, ReadersByNumberGiveWhatTheFieldConvertsTo) {
  for (const Stored& s : kRows) {
    conn.Execute(QStringLiteral("INSERT INTO r (ctext, nbig, nint, rval, bdata, dbill_date) VALUES (?, ?, ?, ?, ?, ?)"),
                 {s.text, s.big, s.whole, s.real, s.blob, s.date});
  }
  conn.Execute(QStringLiteral("INSERT INTO r (ctext, nbig, rval) VALUES ('12.5', 1234567, 2.5)"));
  const QString sql = QStringLiteral(
      "SELECT ctext, nbig, nint, rval, bdata, dbill_date, '-3' AS stext, rval / 2 AS half FROM r ORDER BY id");
  // A reader's answer as text, or the refusal it raised.
  auto read = [](auto f) -> QString {
    try {
      return f();
    } catch (const DbError&) {
      return QStringLiteral("<refused>");
    } catch (const std::exception&) {
      return QStringLiteral("<range>");
    }
  };
  for (int options : {int(dbOpenSnapshot), int(dbOpenForwardOnly), int(dbOpenDynaset)}) {
    SCOPED_TRACE(options);
    auto rs = conn.OpenRecordset(sql, options);
    int rows = 0;
    // Each field's text as TextInto keeps it from row to row.
    std::vector<QString> kept(static_cast<size_t>(rs->FieldCount() + 2));
    for (; !rs->Eof(); rs->MoveNext(), ++rows) {
      for (int c = -1; c <= rs->FieldCount(); ++c) {
        SCOPED_TRACE(testing::Message() << "row " << rows << " field " << c);
        const DbRecordset& r = *rs;
        EXPECT_EQ(read([&] { return r.Text(c); }), read([&] { return r.Fields(c).toString(); }));
        QString& into = kept[static_cast<size_t>(c + 1)];
        EXPECT_EQ(read([&] {
                    r.TextInto(c, into);
                    return into.isNull() ? QStringLiteral("<null>") : into;
                  }),
                  read([&] {
                    const QString t = r.Fields(c).toString();
                    return t.isNull() ? QStringLiteral("<null>") : t;
                  }));
        EXPECT_EQ(read([&] { return QString::number(r.Int(c)); }),
                  read([&] { return QString::number(r.Fields(c).toLongLong()); }));
        EXPECT_EQ(read([&] { return QString::number(r.Dbl(c), 'g', 17); }),
                  read([&] { return QString::number(r.Fields(c).toDouble(), 'g', 17); }));
        EXPECT_EQ(read([&] { return QString::number(r.IsNull(c)); }),
                  read([&] { return QString::number(r.Fields(c).isNull()); }));
        EXPECT_EQ(read([&] { return QString::number(r.Amount(c).Units()); }),
                  read([&] { return QString::number(Money::FromDb(r.Fields(c)).Units()); }));
      }
    }
    EXPECT_EQ(rows, 5);
    EXPECT_THROW(rs->Text(0), DbError);  // past the last row
  }
  auto one = conn.OpenRecordset(QStringLiteral("SELECT nbig FROM r WHERE nbig = ?"), dbOpenForwardOnly, {1234567});
  EXPECT_EQ(one->Amount(0), Money::FromUnits(1234567));
  EXPECT_EQ(one->Amount(QStringLiteral("nbig")), Money::FromUnits(1234567));
}

// A text that a reader keeps from the row before and that the next row
// repeats is left as it is (no new characters made), on both engines; a
// different text or NULL replaces it. The reader is told whether its text
// changed: NULL after NULL is no change, "" after NULL is one.
TEST_P(DbKitRows, ATextRepeatedFromTheRowBeforeIsKeptAsItIs) {
  for (const QVariant& text :
       {QVariant(QStringLiteral("管理费用")), QVariant(QStringLiteral("管理费用")),
        QVariant(QStringLiteral("管理")), QVariant(), QVariant(), QVariant(QString(""))})
    conn.Execute(QStringLiteral("INSERT INTO r (ctext) VALUES (?)"), {text});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ctext FROM r ORDER BY id"), dbOpenForwardOnly);
  QString kept;
  EXPECT_TRUE(rs->TextInto(0, kept));
  EXPECT_EQ(kept, QStringLiteral("管理费用"));
  const QChar* first = kept.constData();
  rs->MoveNext();
  EXPECT_FALSE(rs->TextInto(0, kept));
  EXPECT_EQ(kept, QStringLiteral("管理费用"));
  EXPECT_EQ(kept.constData(), first);
  rs->MoveNext();
  EXPECT_TRUE(rs->TextInto(0, kept));
  EXPECT_EQ(kept, QStringLiteral("管理"));
  rs->MoveNext();
  EXPECT_TRUE(rs->TextInto(0, kept));
  EXPECT_TRUE(kept.isNull());
  rs->MoveNext();
  EXPECT_FALSE(rs->TextInto(0, kept));
  EXPECT_TRUE(kept.isNull());
  rs->MoveNext();
  EXPECT_TRUE(rs->TextInto(0, kept));
  EXPECT_TRUE(kept.isEmpty());
  EXPECT_FALSE(kept.isNull());
}

// Rows added and edited through an updatable recordset read back from it as
// the database then holds them: a null text is NULL, not "".
TEST_P(DbKitRows, EditedRowsReadBackAsStored) {
  conn.Execute(QStringLiteral("INSERT INTO r (ctext, nbig) VALUES ('原', 1), ('留', 2)"));
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT id, ctext, nbig, rval FROM r ORDER BY id"), dbOpenDynaset);
  rs->Edit();
  rs->SetField(QStringLiteral("ctext"), QStringLiteral("改过的摘要，长于原来的"));
  rs->SetField(QStringLiteral("nbig"), kMin);
  rs->Update();
  rs->AddNew();
  rs->SetField(QStringLiteral("ctext"), QString());
  rs->SetField(QStringLiteral("rval"), 2.25);
  rs->Update();
  EXPECT_TRUE(rs->IsNull(QStringLiteral("ctext")));
  EXPECT_TRUE(rs->IsNull(QStringLiteral("nbig")));
  rs->Edit();
  rs->SetField(QStringLiteral("nbig"), kMax);
  rs->Update();

  std::vector<std::vector<QString>> seen, stored;
  auto texts = [](DbRecordset& r, std::vector<std::vector<QString>>& out) {
    for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
      std::vector<QString> row;
      for (int c = 1; c < r.FieldCount(); ++c)
        row.push_back(r.IsNull(r.FieldName(c)) ? QStringLiteral("<null>") : r.Text(r.FieldName(c)));
      out.push_back(row);
    }
  };
  texts(*rs, seen);
  texts(*conn.OpenRecordset(QStringLiteral("SELECT id, ctext, nbig, rval FROM r ORDER BY id")), stored);
  EXPECT_EQ(seen, stored);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0][1], QString::number(kMin));
  EXPECT_EQ(stored[2][0], QStringLiteral("<null>"));
  EXPECT_EQ(stored[2][1], QString::number(kMax));

  rs->MoveFirst();
  rs->MoveNext();
  rs->Delete();
  rs->MoveNext();
  EXPECT_EQ(rs->Int(QStringLiteral("nbig")), kMax);
  rs->MoveFirst();
  EXPECT_EQ(rs->Int(QStringLiteral("nbig")), kMin);
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM r")).toInt(), 2);
}

// A buffered read the engine stops part-way (the server refuses a division
// by zero when it reaches that row; SQLite answers NULL) reports the failure
// and leaves the connection ready for the next statement.
TEST_P(DbKitRows, AReadStoppedPartWayLeavesTheConnectionReady) {
  for (int n : {5, 2, 1, 0, 4}) conn.Execute(QStringLiteral("INSERT INTO r (nint) VALUES (?)"), {n});
  const QString sql = QStringLiteral("SELECT 10 / nint AS q FROM r ORDER BY id");
  for (int options : {int(dbOpenSnapshot), int(dbOpenForwardOnly)}) {
    SCOPED_TRACE(options);
    if (conn.IsSqlite()) {
      auto rs = conn.OpenRecordset(sql, options);
      int nulls = 0;
      for (; !rs->Eof(); rs->MoveNext()) nulls += rs->IsNull(QStringLiteral("q")) ? 1 : 0;
      EXPECT_EQ(nulls, 1);
    } else {
      EXPECT_THROW(
          {
            auto rs = conn.OpenRecordset(sql, options);
            while (!rs->Eof()) rs->MoveNext();
          },
          DbError);
    }
    EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM r")).toInt(), 5);
    auto again = conn.OpenRecordset(QStringLiteral("SELECT nint FROM r WHERE nint > ? ORDER BY nint"), dbOpenSnapshot, {1});
    EXPECT_EQ(again->RecordCount(), 3);
    EXPECT_EQ(again->Int(QStringLiteral("nint")), 2);
  }
}

// A streamed read names its columns when first asked, not at its opening;
// asked after its last row, on a read of no row, or after the connection
// closed under it, it still gives each column's name and type as the
// statement had them.
TEST_P(DbKitRows, AStreamedReadNamesItsColumnsAlsoAfterItsEnd) {
  conn.Execute(QStringLiteral("INSERT INTO r (ctext, rval, dbill_date) VALUES ('a', 1.5, ?)"),
               {QDate(2026, 3, 1)});
  const QString sql = QStringLiteral("SELECT ctext, nint, rval, dbill_date FROM r WHERE id > ?");
  auto expectColumns = [](const DbRecordset& rs, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(rs.FieldCount(), 4);
    EXPECT_EQ(rs.FieldNames(), QStringList({"ctext", "nint", "rval", "dbill_date"}));
    EXPECT_EQ(rs.FieldName(2), QStringLiteral("rval"));
    EXPECT_EQ(rs.FieldIndex(QStringLiteral("RVAL")), 2);
    EXPECT_EQ(rs.FieldTypeOf(QStringLiteral("ctext")), DbRecordset::adVarWChar);
    EXPECT_EQ(rs.FieldTypeOf(QStringLiteral("nint")), DbRecordset::adInteger);
    EXPECT_EQ(rs.FieldTypeOf(QStringLiteral("rval")), DbRecordset::adDouble);
    EXPECT_EQ(rs.FieldTypeOf(QStringLiteral("dbill_date")), DbRecordset::adDBTimeStamp);
  };
  {
    auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, {0});
    int rows = 0;
    for (; !rs->Eof(); rs->MoveNext()) rows += rs->Text(0) == QStringLiteral("a") ? 1 : 0;
    EXPECT_EQ(rows, 1);
    expectColumns(*rs, "after the last row");
  }
  expectColumns(*conn.OpenRecordset(sql, dbOpenForwardOnly, {1000}), "of no row");
  {
    auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, {0});
    expectColumns(*rs, "on its first row");
    EXPECT_EQ(rs->Text(0), QStringLiteral("a"));
  }
  // The file engine's stream ends where it stands (its statement goes with
  // the connection).
  const bool file = conn.IsSqlite();
  auto open = conn.OpenRecordset(sql, dbOpenForwardOnly, {0});
  conn.Close();
  if (file) {
    EXPECT_TRUE(open->Eof());
  }
  expectColumns(*open, "after the connection closed under it");
}

// Streamed reads of one text, as a book asks them query after query: two
// open at once each read their own rows; one left part-way and the next
// read from its first row; a row another station changed, a column added
// (to a read kept from before) and a stream the connection closes under all
// read as stored.
TEST_P(DbKitRows, StreamsOfOneTextReadTheirOwnRowsEachTime) {
  for (int n : {1, 2, 3}) conn.Execute(QStringLiteral("INSERT INTO r (nint, ctext) VALUES (?, ?)"), {n, QString::number(n)});
  const QString sql = QStringLiteral("SELECT nint, ctext FROM r WHERE nint >= ? ORDER BY nint");
  auto read = [&](DbRecordset& rs) {
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Text(1);
    return out.join(QLatin1Char(','));
  };
  {
    auto outer = conn.OpenRecordset(sql, dbOpenForwardOnly, {1});
    EXPECT_EQ(outer->Text(1), QStringLiteral("1"));
    auto inner = conn.OpenRecordset(sql, dbOpenForwardOnly, {2});
    EXPECT_EQ(read(*inner), QStringLiteral("2,3"));
    EXPECT_EQ(read(*outer), QStringLiteral("1,2,3"));
  }
  {
    auto partWay = conn.OpenRecordset(sql, dbOpenForwardOnly, {1});
    EXPECT_EQ(partWay->Text(1), QStringLiteral("1"));
  }
  auto again = conn.OpenRecordset(sql, dbOpenForwardOnly, {1});
  EXPECT_EQ(read(*again), QStringLiteral("1,2,3"));
  again.reset();
  const QString every = QStringLiteral("SELECT * FROM r WHERE nint >= ? ORDER BY nint");
  conn.OpenRecordset(every, dbOpenForwardOnly, {3});

  DbConnection other;
  other.Open(conn.Name());
  other.Execute(QStringLiteral("UPDATE r SET ctext = '二' WHERE nint = 2"));
  other.Execute(QStringLiteral("ALTER TABLE r ADD COLUMN cmore TEXT"));
  other.Close();
  auto changed = conn.OpenRecordset(sql, dbOpenForwardOnly, {2});
  EXPECT_EQ(read(*changed), QStringLiteral("二,3"));
  auto wide = conn.OpenRecordset(every, dbOpenForwardOnly, {3});
  EXPECT_EQ(wide->FieldIndex(QStringLiteral("cmore")), wide->FieldCount() - 1);
  EXPECT_EQ(wide->Int(QStringLiteral("nint")), 3);

  // SQLite streams still reading when the connection closes end there (the
  // engine's handle closes, nothing of it kept alive by their statements);
  // a server's keep the rows they had already fetched.
  auto open = conn.OpenRecordset(sql, dbOpenForwardOnly, {1});
  EXPECT_EQ(open->Text(1), QStringLiteral("1"));
  const bool sqlite = conn.IsSqlite();
  conn.Close();
  if (sqlite) {
    EXPECT_TRUE(open->Eof());
    EXPECT_TRUE(wide->Eof());
  }
  open.reset();
  EXPECT_FALSE(conn.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, DbKitRows, kTestEngines, TestEngineName);

// A buffered read of voucher-like rows keeps no more than twice what the
// same rows take in the database file.
TEST(DbKitRowsMemory, ABufferedReadKeepsAboutWhatTheRowsTakeOnDisk) {
  TestDb db(TestEngine::Sqlite);
  DbConnection conn;
  conn.Open(db.NewDatabase());
  QStringList cols;
  for (int i = 0; i < 40; ++i) cols << QStringLiteral("c%1 %2").arg(i).arg(i % 4 == 0 ? "TEXT" : "INTEGER");
  conn.Execute(QStringLiteral("CREATE TABLE lines (%1)").arg(cols.join(QLatin1Char(','))));
  const int rows = 20000;
  conn.BeginTrans();
  for (int r = 0; r < rows; ++r) {
    conn.Execute(QStringLiteral("INSERT INTO lines (c0, c1, c2, c4, c5, c8) VALUES (?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("购买办公用品一批"), r, 1234500 + r, QStringLiteral("660201"), r % 12,
                  QStringLiteral("2026-03-15")});
  }
  conn.CommitTrans();
  const qint64 onDisk = conn.Scalar(QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), "
                                                   "pragma_page_size()"))
                            .toLongLong();
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT * FROM lines"));
  ASSERT_EQ(rs->RecordCount(), rows);
  EXPECT_LE(static_cast<qint64>(rs->BufferedBytes()), 2 * onDisk) << "on disk " << onDisk;
  rs->MoveLast();
  EXPECT_EQ(rs->Int(QStringLiteral("c2")), 1234500 + rows - 1);
  EXPECT_EQ(rs->Text(QStringLiteral("c0")), QStringLiteral("购买办公用品一批"));
  EXPECT_TRUE(rs->IsNull(QStringLiteral("c3")));
}

}  // namespace
