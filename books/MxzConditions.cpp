// The detail ledgers' saved condition; see MxzConditions.h.
#include "books/MxzConditions.h"

#include "outside/CondFields.h"

namespace books {
namespace {
// One table serves both directions, so an item is read back into the member it was written from.
// Changing a number here cuts that member off from conditions already saved under the old one.
const CondField<MxzSaved> kFields[] = {{1, nullptr, &MxzSaved::range, nullptr, kCondTrueFalse},
                                       {3, nullptr, &MxzSaved::km1},
                                       {4, nullptr, &MxzSaved::km2},
                                       {5, nullptr, &MxzSaved::month1},
                                       {6, nullptr, &MxzSaved::month2},
                                       {9, nullptr, &MxzSaved::include, nullptr, kCondTrueFalse},
                                       {10, nullptr, &MxzSaved::order, nullptr, kCondTrueFalse},
                                       {11, nullptr, &MxzSaved::firstLevel}};
}  // namespace

QList<CondItem> MxzItems(const MxzSaved& s) { return CondItems(kFields, s); }

// A member without an item keeps its value, so defaults must be in `s` beforehand.
void MxzFromItems(const QList<CondItem>& items, MxzSaved& s) { FromCondItems(kFields, items, s); }

}  // namespace books
