// Print templates and print widths; see PubMod1Prn.h.
#include "bookframe/PubMod1Prn.h"

#include "bookframe/PrnBindEnv.h"
#include "outside/AccDefaults.h"
#include "outside/AccOptions.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"

namespace zwconst {
// Looks up a report's template names in PrintEx and turns the account set's print-width options
// into six global column widths. The globals stay 0 until InitPrnWidths has run and then hold the
// last options passed, so changed options need another call. OwnPrnWidths compares the options
// themselves and does not depend on the globals.
int gBreifWidth = 0;
int gMnyWidth = 0;
int gExchWidth = 0;
int gFgnCurWidth = 0;
int gQuanWidth = 0;
int gPriceWidth = 0;
}  // namespace zwconst

namespace PubMod1 {

void GetPrintTemplate(const QString& formatName, QStringList& names, const PrnBindEnv& env) {
  auto rs = env.conn->OpenRecordset(
      QStringLiteral("SELECT ititleres, cResPathHead, cResPathtail FROM PrintEx WHERE cSystemName = 'GL' AND "
                     "cTableCode = ? ORDER BY cSystemName"),
      dbOpenSnapshot, {formatName});
  if (rs->Eof()) {
    // The format is recorded before the message is shown, so a second look-up of the same name
    // returns silently.
    if (env.missingTemplatesSaid) {
      if (env.missingTemplatesSaid->contains(formatName)) return;
      env.missingTemplatesSaid->insert(formatName);
    }
    IPrintUi* ui = env.ui ? env.ui : TablePrintControl::DefaultUi();
    if (ui) {
      ui->Message(QStringLiteral("提示信息"),
                  QStringLiteral("没找到") + formatName + QStringLiteral("的模板"), IPrintUi::Information);
    }
    return;
  }
  while (names.size() < 3) names << QString();
  // Any ititleres other than 1 takes both template names from the row.
  const int res = static_cast<int>(rs->Int(QStringLiteral("ititleres")));
  names[0] = QString::number(res);
  if (res == 1) {
    names[1] = names[2] = QStringLiteral("printdef");
  } else {
    names[1] = rs->Text(QStringLiteral("cResPathHead"));
    names[2] = rs->Text(QStringLiteral("cResPathtail"));
  }
}

void InitPrnWidths(const AccOptions& o) {
  zwconst::gMnyWidth = o.MnyDgt() * 90;
  // A summary of 20 characters gives 20 * 180 = 3600 twips.
  zwconst::gBreifWidth = o.BreifWdth() * 180;
  zwconst::gExchWidth = o.ExchLength() * 90;
  zwconst::gFgnCurWidth = o.FgnCurDgt() * 90;
  zwconst::gQuanWidth = o.QuanDgt() * 90;
  zwconst::gPriceWidth = o.PriceLength() * 90;
}

bool OwnPrnWidths(const AccOptions& o) {
  const std::pair<const char*, int> widths[] = {
      {"iBreifWdth", o.BreifWdth()}, {"iMnyDgt", o.MnyDgt()},   {"iExchLength", o.ExchLength()},
      {"iFgnCurDgt", o.FgnCurDgt()}, {"iQuanDgt", o.QuanDgt()}, {"iPriceLength", o.PriceLength()}};
  for (const AccDefaults::OptionRow& row : AccDefaults::Options()) {
    // Only a strictly larger value counts: against a default of "14", 14 is not the user's own
    // width but 15 is.
    for (const auto& [name, value] : widths)
      if (qstrcmp(row.name, name) == 0 && value > QByteArray(row.value).toInt()) return true;
  }
  return false;
}

}  // namespace PubMod1
