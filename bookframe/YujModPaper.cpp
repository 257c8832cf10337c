// Paper names; see YujModPaper.h.
#include "bookframe/YujModPaper.h"

#include <QStringList>

namespace YujMod {
namespace {
// Index = code - 1.
const QStringList& names() {
  static const QStringList n{"LETTER",
                             "LETTERSMALL",
                             "TABLOID",
                             "LEDGER",
                             "LEGAL",
                             "STATEMENT",
                             "EXECUTIVE",
                             "A3",
                             "A4",
                             "A4SMALL",
                             "A5",
                             "B4",
                             "B5",
                             "FOLIO",
                             "QUARTO",
                             "10X14",
                             "11X17",
                             "NOTE",
                             "ENV_9",
                             "ENV_10",
                             "ENV_11",
                             "ENV_12",
                             "ENV_14",
                             "CSHEET",
                             "DSHEET",
                             "ESHEET",
                             " ENV_DL",
                             "ENV_C5",
                             "ENV_C3",
                             "ENV_C4",
                             "ENV_C6",
                             "ENV_C65",
                             "ENV_B4",
                             "ENV_B5",
                             "ENV_B6",
                             "ENV_ITALY",
                             "ENV_MONARCH",
                             "ENV_PERSONAL",
                             "FANFOLD_US",
                             "FANFOLD_STD_GERMAN",
                             "FANFOLD_LGL_GERMAN",
                             "ISO_B4",
                             "PANESE_POSTCARD",
                             "9X11",
                             "10X11",
                             "15X11",
                             "ENV_INVITE",
                             "RESERVED_48",
                             "RESERVED_49",
                             "LETTER_EXTRA",
                             "LEGAL_EXTRA",
                             "TABLOID_EXTRA",
                             "A4_EXTRA",
                             "LETTER_TRANSVERSE",
                             "A4_TRANSVERSE",
                             "LETTER_EXTRA_TRANSVERSE",
                             "A_PLUS",
                             "B_PLUS",
                             "LETTER_PLUS",
                             "A4_PLUS",
                             "A5_TRANSVERSE",
                             "B5_TRANSVERSE",
                             "A3_EXTRA",
                             "A5_EXTRA",
                             "B5_EXTRA",
                             "A2",
                             "A3_TRANSVERSE",
                             "A3_EXTRA_TRANSVERSE"};
  return n;
}
}  // namespace

QString PaperName(int code) {
  if (code == 256) return QStringLiteral("SELF_DEFINED");
  if (code < 1 || code > names().size()) return {};
  return names()[code - 1];
}

int PaperCode(const QString& name) {
  if (name == QLatin1String("SELF_DEFINED")) return 256;
  const int i = static_cast<int>(names().indexOf(name));
  return i < 0 ? 0 : i + 1;
}
}  // namespace YujMod
