// Reading stored option texts into the AccOptions properties.
#include <gtest/gtest.h>

#include "outside/AccOptions.h"

namespace {

TEST(AccOptions, StoredTextsReadAsFlagsAndNumbers) {
  struct Flag {
    const char* text;
    bool want;
  };
  // Case and surrounding blanks do not matter, and both 1 and -1 count as true. Any other text,
  // even "yes" or an empty one, reads as false instead of failing.
  for (const Flag& c :
       {Flag{"True", true}, Flag{"true", true}, Flag{" True ", true}, Flag{"1", true}, Flag{"-1", true},
        Flag{"False", false}, Flag{"0", false}, Flag{"", false}, Flag{"yes", false}}) {
    EXPECT_EQ(AccOptions::ParseBool(QString::fromLatin1(c.text)), c.want) << c.text;
  }
  struct Number {
    const char* text;
    int want;
  };
  // Parsing stops at the first character that cannot continue a whole number, so "45行" gives 45
  // and "12.7" gives 12 without rounding. The fallback -99 equals none of the parsed values, so a
  // result of -99 can only mean that no number was found.
  for (const Number& c : {Number{"25", 25}, Number{" 40 ", 40}, Number{"45行", 45}, Number{"-3", -3},
                          Number{"12.7", 12}, Number{"abc", -99}, Number{"", -99}}) {
    EXPECT_EQ(AccOptions::LeadingNumber(QString::fromUtf8(c.text), -99), c.want) << c.text;
  }
}

TEST(AccOptions, LoadRowsKeepsDefaultsAndRanges) {
  AccOptions o;
  const QHash<QString, QString> gl = {
      {QStringLiteral("bMakShtSort"), QStringLiteral("True")},
      {QStringLiteral("iMnyPrtLn"), QStringLiteral("100")},     // above 60
      {QStringLiteral("iFgnCurPrnLn"), QStringLiteral("abc")},  // no number
      {QStringLiteral("iMnyPzPrnLn"), QStringLiteral("0")},     // below 5
      {QStringLiteral("iItmSrtStl"), QStringLiteral("1")},
      {QStringLiteral("iDatOutStl"), QStringLiteral("True")},
      {QStringLiteral("iXchgRateStl"), QStringLiteral("True")},  // an AA key under GL is ignored
  };
  const QHash<QString, QString> aa = {{QStringLiteral("iCtlStlProvid"), QStringLiteral("True")}};
  o.LoadRows(gl, aa);
  EXPECT_TRUE(o.MakShtSort());
  // Out-of-range numbers move to the nearest limit, 100 to 60 and 0 to 5, while a text without a
  // number gives 25.
  EXPECT_EQ(o.MnyPrtLn(), 60);
  EXPECT_EQ(o.FgnCurPrnLn(), 25);
  EXPECT_EQ(o.MnyPzPrnLn(), 5);
  // The property is not the stored figure: a stored 1 comes out as 2.
  EXPECT_EQ(o.ItmSrtStl(), 2);
  EXPECT_TRUE(o.DatOutStl());
  EXPECT_FALSE(o.XchgRateStl());
  EXPECT_TRUE(o.CtlStlProvid());
  EXPECT_EQ(o.QuanDecDgt(), 2) << "missing key keeps its default";
}

TEST(AccOptions, ApplyOptionSetsTheMatchingProperty) {
  AccOptions o;
  // The option key and its property can differ in name; the result tells whether a property took
  // the value.
  EXPECT_TRUE(o.ApplyOption(QStringLiteral("GL"), QStringLiteral("bProofSndSprt"), QStringLiteral("True")));
  EXPECT_TRUE(o.ManualProofNo());
  // The key LoadRows ignored under GL is accepted under AA.
  EXPECT_TRUE(o.ApplyOption(QStringLiteral("AA"), QStringLiteral("iXchgRateStl"), QStringLiteral("False")));
  EXPECT_FALSE(o.XchgRateStl());
  EXPECT_TRUE(o.ApplyOption(QStringLiteral("GL"), QStringLiteral("iQuanDecDgt"), QStringLiteral("4")));
  EXPECT_EQ(o.QuanDecDgt(), 4);
  EXPECT_FALSE(o.ApplyOption(QStringLiteral("GL"), QStringLiteral("bPrnNewVer"), QStringLiteral("True")))
      << "an option without property";
}

}  // namespace
