// A posted quarter of customer and supplier accounts for the partner books,
// on either engine: classes and districts of the partners, a credit line,
// customers kept by department too, salesmen on the customers' lines, and
// one unposted sale in March. The figures are in PartnerFixture.cpp.
#pragma once

#include <QString>
#include <QStringList>

#include "KeyedFixture.h"
#include "partner/PartnerQuery.h"

class PartnerFixture : public KeyedFixture {
 protected:
  void SetUp() override;
  void PartnerYear();
  // A query of book `code` over months 1 to 3.
  static partner::PartnerQuery Query(int code, partner::Item first, partner::Item second);
};
