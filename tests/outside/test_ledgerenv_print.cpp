// Per-user page settings and column widths, and work-table names.
#include "ledgerenv_fixture.h"

namespace {

// The result of reading page settings that were never saved: six fields, with the first two filled
// in and the other four empty. Callers can rely on the list having its full length.
const QStringList kNothingStored = {QStringLiteral("9"), QStringLiteral("True"), {}, {}, {}, {}};

TEST_F(LedgerEnvTest, PageSettingsPerFormatAndUser) {
  LedgerEnv& zhang = Bind(set->plain().id);
  // Settings are kept per format name and operator. This first read must come before the saves
  // below, since they store values under the same name.
  EXPECT_EQ(zhang.GetPrnSet(QStringLiteral("GLBmMxzJe")), kNothingStored)
      << "unknown name is still printable";

  const QStringList landscape = {QStringLiteral("8"),   QStringLiteral("False"), QStringLiteral("150"),
                                 QStringLiteral("200"), QStringLiteral("150"),   QStringLiteral("120")};
  zhang.SavePrnSet(QStringLiteral("GLBmMxzJe"), landscape);
  EXPECT_EQ(zhang.GetPrnSet(QStringLiteral("GLBmMxzJe")), landscape);
  EXPECT_EQ(zhang.GetPrnSet(QStringLiteral("GLBmMxzSl")), kNothingStored) << "another format";

  const QStringList portrait = {QStringLiteral("9"),   QStringLiteral("True"), QStringLiteral("100"),
                                QStringLiteral("100"), QStringLiteral("100"),  QStringLiteral("100")};
  zhang.SavePrnSet(QStringLiteral("GLBmMxzJe"), portrait);
  EXPECT_EQ(zhang.GetPrnSet(QStringLiteral("GLBmMxzJe")), portrait) << "saving again replaces";

  // The second operator works on the same account set, so finding nothing here shows that the
  // operator is part of the key.
  LedgerEnv& li = Bind(set->supervisor().id);
  EXPECT_EQ(li.GetPrnSet(QStringLiteral("GLBmMxzJe")), kNothingStored) << "another operator";
}

TEST_F(LedgerEnvTest, ColumnWidthsComeBackForTheSameUserKeyAndFormat) {
  LedgerEnv& zhang = Bind(set->plain().id);
  // Widths are signed 16-bit numbers. Zero, -1 and 32767, the largest value, would expose a lost
  // sign or a narrowed number in the stored form.
  const QList<qint16> amount = {0, 340, 340, 850, 2200, -1, 32767};
  const QList<qint16> foreign = {0, 400, 400};
  zhang.SaveColWidths(QStringLiteral("GL110201"), 0, amount);
  zhang.SaveColWidths(QStringLiteral("GL110201"), 2, foreign);

  QList<qint16> got;
  ASSERT_TRUE(zhang.LoadColWidths(QStringLiteral("GL110201"), 0, got));
  EXPECT_EQ(got, amount);
  // got still holds the seven widths of format 0. Loading must replace the list, leaving three
  // entries, and not append to it or overwrite only its beginning.
  ASSERT_TRUE(zhang.LoadColWidths(QStringLiteral("GL110201"), 2, got));
  EXPECT_EQ(got, foreign);

  // Nothing saved: false, and the caller's list is left as it was.
  QList<qint16> untouched = {7};
  EXPECT_FALSE(zhang.LoadColWidths(QStringLiteral("GL110202"), 0, untouched));
  EXPECT_EQ(untouched, QList<qint16>{7});

  // An empty grid stores nothing and keeps what was saved.
  zhang.SaveColWidths(QStringLiteral("GL110201"), 0, {});
  ASSERT_TRUE(zhang.LoadColWidths(QStringLiteral("GL110201"), 0, got));
  EXPECT_EQ(got, amount);

  LedgerEnv& li = Bind(set->supervisor().id);
  QList<qint16> other;
  EXPECT_FALSE(li.LoadColWidths(QStringLiteral("GL110201"), 0, other)) << "widths are per operator";
}

TEST_F(LedgerEnvTest, SavingInsideACallersTransactionFollowsIt) {
  LedgerEnv& e = Bind();
  const QStringList a4 = {QStringLiteral("9"),   QStringLiteral("True"), QStringLiteral("100"),
                          QStringLiteral("100"), QStringLiteral("100"),  QStringLiteral("100")};
  {
    // The guard rolls back when it goes out of scope without Commit. Both savers must therefore
    // join the transaction already open on this connection; if they committed on their own, their
    // rows would survive the rollback.
    DbTransaction txn(e.Conn());
    e.SavePrnSet(QStringLiteral("GLDl"), a4);
    e.SaveColWidths(QStringLiteral("GL03051"), 1, {300, 400});
  }  // rolled back
  QList<qint16> widths;
  EXPECT_EQ(e.GetPrnSet(QStringLiteral("GLDl")), kNothingStored);
  EXPECT_FALSE(e.LoadColWidths(QStringLiteral("GL03051"), 1, widths));
  {
    DbTransaction txn(e.Conn());
    e.SavePrnSet(QStringLiteral("GLDl"), a4);
    // Without this call the block would end in a rollback like the one above, and the settings
    // would be lost.
    txn.Commit();
  }
  EXPECT_EQ(e.GetPrnSet(QStringLiteral("GLDl")), a4);
}

TEST_F(LedgerEnvTest, NewTempTableNamesAreUnusedInTheWorkDatabase) {
  LedgerEnv& e = Bind();
  QStringList names;
  for (int i = 0; i < 3; ++i) {
    const QString n = e.NewTempTable(QStringLiteral("DLCX"));
    EXPECT_TRUE(n.startsWith(QStringLiteral("DLCX"))) << n.toStdString();
    // CheckIdentifier returns a valid name unchanged, so equality shows that the name can be
    // placed directly into SQL text, as the CREATE TABLE below does.
    EXPECT_EQ(DbConnection::CheckIdentifier(n), n);
    EXPECT_FALSE(names.contains(n));
    names << n;
    // Creating the table is what marks the name as taken for the second environment, whose own
    // counter knows nothing of these three names.
    e.WorkDb().Execute(QStringLiteral("CREATE TABLE %1 (a1 TEXT)").arg(n));
  }
  // A new environment (a re-login) starts counting again, yet never hands out
  // a name whose table is still in the work database.
  LedgerEnv& again = Bind();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(names.contains(again.NewTempTable(QStringLiteral("DLCX"))));
  // A prefix with a blank cannot form an identifier and raises an error; it is not quietly
  // repaired.
  EXPECT_THROW(again.NewTempTable(QStringLiteral("DL CX")), DbError);
}

// The machine name goes into the path of the work database, so it must be usable on whatever
// station the test runs. The call is static and needs no fixture.
TEST(LedgerEnvWork, MachineNameIsAnIdentifier) {
  const QString m = LedgerEnv::MachineName();
  EXPECT_FALSE(m.isEmpty());
  EXPECT_EQ(DbConnection::CheckIdentifier(m), m);
}

}  // namespace
