// List fillers of module YujMod; see YujModLists.h.
#include "bookframe/ui/YujModLists.h"

#include <QComboBox>

#include "bookframe/YujMod.h"

namespace YujMod {
namespace {

void Fill(DbConnection& conn, QComboBox* box, bool blankFirst, VoucherPeople which) {
  box->clear();
  const QStringList names = VoucherPeopleNames(conn, which);
  if (names.isEmpty()) return;
  if (blankFirst) box->addItem(QString());
  box->addItems(names);
  box->setCurrentIndex(0);
}

}  // namespace

void FillMakerList(DbConnection& conn, QComboBox* box, bool blankFirst) {
  Fill(conn, box, blankFirst, VoucherPeople::Makers);
}

void FillPosterList(DbConnection& conn, QComboBox* box, bool blankFirst) {
  Fill(conn, box, blankFirst, VoucherPeople::Posters);
}

void FillAuditorList(DbConnection& conn, QComboBox* box, bool blankFirst) {
  Fill(conn, box, blankFirst, VoucherPeople::Auditors);
}

}  // namespace YujMod
