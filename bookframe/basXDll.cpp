// Archive names of module basXDll; see basXDll.h.
#include "bookframe/basXDll.h"

#include "outside/LedgerEnv.h"

namespace basXDll {

// Each lookup passes a local record to the environment and reads it only after a true answer, so
// an unfilled record never reaches a book row. Outside the project lookup, an exception from the
// environment passes on to the caller.
QString GetBmName(LedgerEnv& env, const QString& deptCode) {
  BmInfo rec;
  return env.GetBmInfo(deptCode, rec) ? rec.DeptName : QString();
}

QString GetGrName(LedgerEnv& env, const QString& personCode) {
  GrInfo rec;
  return env.GetGrInfo(personCode, rec) ? rec.PersonName : QString();
}

QString GetCusName(LedgerEnv& env, const QString& cusCode) {
  CusInfo rec;
  return env.GetCusInfo(cusCode, rec) ? rec.CusName : QString();
}

QString GetVenName(LedgerEnv& env, const QString& venCode) {
  VenInfo rec;
  return env.GetVenInfo(venCode, rec) ? rec.VenName : QString();
}

QString GetXmName(LedgerEnv& env, const QString& itemClass, const QString& itemCode) {
  // Any exception becomes an empty name, so the caller cannot tell a failed lookup from an unknown
  // code.
  try {
    XmInfo rec;
    return env.GetXmInfo(itemClass, itemCode, rec) ? rec.ItemName : QString();
  } catch (...) {
    return QString();
  }
}

bool IsBmEnd(LedgerEnv& env, const QString& deptCode) {
  BmInfo rec;
  return env.GetBmInfo(deptCode, rec) && rec.IsEnd;
}

}  // namespace basXDll
