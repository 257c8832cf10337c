// The cashier's list windows that open in their own size (the
// reconciliation query, the balance adjustment table): each carries the
// program's icon as the cashier's other windows do, and its size hint is
// the size it is made in, which the frame of the main window's area takes
// when the window opens there, so that its lists show every column.
#include <QTableWidget>

#include "BankLinesFixture.h"
#include "cashier/ui/frmYETJB.h"
#include "cashier/ui/frmYHDZCXNew.h"
#include "outside/ui/PubMod1Windows.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

class ListWindowLookTest : public BankLinesTest {};

TEST_P(ListWindowLookTest, EachCarriesTheProgramsIconAndOpensInItsOwnSize) {
  const QImage program = PubMod1::RunModeIcon().pixmap(16, 16).toImage();
  ASSERT_FALSE(program.isNull());
  frmYHDZCXNew query(env());
  frmYETJB adjustment(env());
  for (QWidget* w : {static_cast<QWidget*>(&query), static_cast<QWidget*>(&adjustment)}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    EXPECT_EQ(w->windowIcon().pixmap(16, 16).toImage(), program);
    EXPECT_EQ(w->sizeHint(), w->size());
    for (QTableWidget* list : w->findChildren<QTableWidget*>()) {
      int shown = 0;
      for (int c = 0; c < list->columnCount(); ++c)
        if (!list->isColumnHidden(c)) shown += list->columnWidth(c);
      EXPECT_LT(shown, w->sizeHint().width()) << list->objectName().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ListWindowLookTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
