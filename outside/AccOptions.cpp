// Reading option rows of AccInformation into the AccOptions properties.
#include "outside/AccOptions.h"

#include <functional>
#include <vector>

namespace {

// How a stored key feeds its property.
struct OptionKey {
  // LoadRows compares this exactly with "AA"; an entry with any other text is looked up among the
  // GL rows.
  const char* sysId;
  const char* key;
  // Receives the target object as well as the text, so an entry can use the property's present
  // value as its fallback.
  std::function<void(AccOptions&, const QString&)> apply;
};

// Unrecognized text turns a flag off instead of leaving it as it was. The numeric-looking
// iPlanCtlStl goes through here too: "1" gives true, "0" false.
bool Flag(const QString& s) { return AccOptions::ParseBool(s); }

// "0" by code, "1" by name -> property 1 by code, 2 by name.
int SortStyle(const QString& s) { return AccOptions::LeadingNumber(s, 0) == 1 ? 2 : 1; }

// Lines per page: the stored number, kept inside the range the options
// window allows; a text that is no number gives the range's lowest value.
int Lines(const QString& s, int low, int high) {
  // The low bound doubles as the fallback. With 25 and 60, "30" stays 30, "80" becomes 60, and "7"
  // or an empty text becomes 25.
  const int n = AccOptions::LeadingNumber(s, low);
  return n < low ? low : (n > high ? high : n);
}

// One table, built on first use, serves both LoadRows and ApplyOption, so a key added here works
// for loading and for single changes. Entries treat unreadable text differently: flags become
// false, line counts drop to their lowest value, sort styles become 1, and widths and decimals
// keep what the property holds.
const std::vector<OptionKey>& Keys() {
  static const std::vector<OptionKey> keys = {
      {"GL", "bMakShtSort", [](AccOptions& o, const QString& s) { o.SetMakShtSort(Flag(s)); }},
      {"GL", "bCurRed", [](AccOptions& o, const QString& s) { o.SetCurRed(Flag(s)); }},
      {"GL", "bOthCtlSubj", [](AccOptions& o, const QString& s) { o.SetOthCtlSubj(Flag(s)); }},
      {"GL", "bCashierFromBill", [](AccOptions& o, const QString& s) { o.SetCashierFromBill(Flag(s)); }},
      {"GL", "bProofModify", [](AccOptions& o, const QString& s) { o.SetProofModify(Flag(s)); }},
      {"GL", "bCheque", [](AccOptions& o, const QString& s) { o.SetCheque(Flag(s)); }},
      {"GL", "bVouchCode", [](AccOptions& o, const QString& s) { o.SetVouchCode(Flag(s)); }},
      {"GL", "bMakShtCtl", [](AccOptions& o, const QString& s) { o.SetMakShtCtl(Flag(s)); }},
      {"GL", "iPlanCtlStl", [](AccOptions& o, const QString& s) { o.SetPlanCtlStl(Flag(s)); }},
      {"AA", "iXchgRateStl", [](AccOptions& o, const QString& s) { o.SetXchgRateStl(Flag(s)); }},
      {"AA", "iCtlStlCust", [](AccOptions& o, const QString& s) { o.SetCtlStlCust(Flag(s)); }},
      {"AA", "iCtlStlProvid", [](AccOptions& o, const QString& s) { o.SetCtlStlProvid(Flag(s)); }},
      {"GL", "bProofSndSprt", [](AccOptions& o, const QString& s) { o.SetManualProofNo(Flag(s)); }},
      {"GL", "bProofFoldNote", [](AccOptions& o, const QString& s) { o.SetProofFoldNote(Flag(s)); }},
      {"GL", "bProofVert", [](AccOptions& o, const QString& s) { o.SetProofVert(Flag(s)); }},
      {"GL", "bProofSign", [](AccOptions& o, const QString& s) { o.SetProofSign(Flag(s)); }},
      {"GL", "bQryCtlSubj", [](AccOptions& o, const QString& s) { o.SetQryCtlSubj(Flag(s)); }},
      {"GL", "bAlgnWithBlk", [](AccOptions& o, const QString& s) { o.SetAlgnWithBlk(Flag(s)); }},
      {"GL", "bProofFitPrt", [](AccOptions& o, const QString& s) { o.SetProofFitPrt(Flag(s)); }},
      {"GL", "iDatOutStl", [](AccOptions& o, const QString& s) { o.SetDatOutStl(Flag(s)); }},
      {"GL", "iBreifWdth",
       [](AccOptions& o, const QString& s) { o.SetBreifWdth(AccOptions::LeadingNumber(s, o.BreifWdth())); }},
      {"GL", "iFgnCurDgt",
       [](AccOptions& o, const QString& s) { o.SetFgnCurDgt(AccOptions::LeadingNumber(s, o.FgnCurDgt())); }},
      {"GL", "iQuanDgt",
       [](AccOptions& o, const QString& s) { o.SetQuanDgt(AccOptions::LeadingNumber(s, o.QuanDgt())); }},
      {"GL", "iMnyDgt",
       [](AccOptions& o, const QString& s) { o.SetMnyDgt(AccOptions::LeadingNumber(s, o.MnyDgt())); }},
      {"GL", "iExchLength",
       [](AccOptions& o, const QString& s) {
         // The current value is read before the setter runs, so a text without a leading number
         // leaves the width unchanged. No range is applied to the widths and decimals, unlike the
         // lines per page.
         o.SetExchLength(AccOptions::LeadingNumber(s, o.ExchLength()));
       }},
      {"GL", "iPriceLength",
       [](AccOptions& o, const QString& s) {
         o.SetPriceLength(AccOptions::LeadingNumber(s, o.PriceLength()));
       }},
      {"GL", "iQuanDecDgt",
       [](AccOptions& o, const QString& s) {
         o.SetQuanDecDgt(AccOptions::LeadingNumber(s, o.QuanDecDgt()));
       }},
      {"GL", "iPriceDecDgt",
       [](AccOptions& o, const QString& s) {
         o.SetPriceDecDgt(AccOptions::LeadingNumber(s, o.PriceDecDgt()));
       }},
      {"GL", "iDepSrtStl", [](AccOptions& o, const QString& s) { o.SetDepSrtStl(SortStyle(s)); }},
      {"GL", "iPerSrtStl", [](AccOptions& o, const QString& s) { o.SetPerSrtStl(SortStyle(s)); }},
      {"GL", "iItmSrtStl", [](AccOptions& o, const QString& s) { o.SetItmSrtStl(SortStyle(s)); }},
      {"GL", "iMnyPrtLn", [](AccOptions& o, const QString& s) { o.SetMnyPrtLn(Lines(s, 25, 60)); }},
      {"GL", "iFgnCurPrnLn", [](AccOptions& o, const QString& s) { o.SetFgnCurPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iQuanMnyPrnLn", [](AccOptions& o, const QString& s) { o.SetQuanMnyPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iQuanFgnCurPrnLn",
       [](AccOptions& o, const QString& s) { o.SetQuanFgnCurPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iMnyDryPrnLn", [](AccOptions& o, const QString& s) { o.SetMnyDryPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iFgnCurDryPrnLn",
       [](AccOptions& o, const QString& s) { o.SetFgnCurDryPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iQuanMnyDryPrnLn",
       [](AccOptions& o, const QString& s) { o.SetQuanMnyDryPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iQuanFgnDryPrnLn",
       [](AccOptions& o, const QString& s) { o.SetQuanFgnDryPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iMnyMulPrnLn", [](AccOptions& o, const QString& s) { o.SetMnyMulPrnLn(Lines(s, 25, 60)); }},
      {"GL", "iMnyPzPrnLn", [](AccOptions& o, const QString& s) { o.SetMnyPzPrnLn(Lines(s, 5, 20)); }},
      {"GL", "iQuanFgnPzPrnLn",
       [](AccOptions& o, const QString& s) { o.SetQuanFgnPzPrnLn(Lines(s, 5, 20)); }},
  };
  return keys;
}

}  // namespace

// Surrounding blanks are ignored, and only the word is compared without regard to case. Everything
// else is false, including an empty text, "2" and "Yes".
bool AccOptions::ParseBool(const QString& stored) {
  const QString s = stored.trimmed();
  return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1") ||
         s == QLatin1String("-1");
}

int AccOptions::LeadingNumber(const QString& stored, int fallback) {
  const QString s = stored.trimmed();
  int i = 0;
  bool negative = false;
  // At most one sign is accepted, directly before the digits; in "- 5" the blank ends the number
  // before it begins.
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    negative = s[i] == u'-';
    ++i;
  }
  // Remembers where digits must start, after the sign, so that a lone "-" is recognized as no
  // number.
  const int digitsFrom = i;
  long long n = 0;
  // Only the ASCII digits 0 to 9 count, and reading ends at the first other character, so "2.5"
  // gives 2.
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && n < 1000000000LL) {
    n = n * 10 + (s[i].unicode() - u'0');
    ++i;
  }
  // Tests whether a digit was read, not whether the result is zero: "0" gives 0, while an empty
  // text gives the fallback.
  if (i == digitsFrom) return fallback;
  return static_cast<int>(negative ? -n : n);
}

// Walks the known keys and not the rows, so rows without a property are ignored. A missing key
// leaves the property untouched, which on a second load of the same object means its earlier
// value, not the initial one. The hash lookup needs the exact case of the key.
void AccOptions::LoadRows(const QHash<QString, QString>& glRows, const QHash<QString, QString>& aaRows) {
  for (const OptionKey& k : Keys()) {
    const QHash<QString, QString>& rows = QLatin1String(k.sysId) == QLatin1String("AA") ? aaRows : glRows;
    const auto it = rows.constFind(QLatin1String(k.key));
    if (it != rows.constEnd()) k.apply(*this, it.value());
  }
}

// Unlike LoadRows, this ignores case in both system and key. True means that the key is known, not
// that the text was usable: "abc" for iMnyPrtLn sets 25 and still returns true. Only the property
// changes; nothing is stored here.
bool AccOptions::ApplyOption(const QString& sysId, const QString& key, const QString& stored) {
  for (const OptionKey& k : Keys()) {
    if (sysId.compare(QLatin1String(k.sysId), Qt::CaseInsensitive) == 0 &&
        key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0) {
      k.apply(*this, stored);
      return true;
    }
  }
  return false;
}
