// Matching of voucher lines to sub-columns, the opening skip set and the
// calculated columns; see ZhMatch.h.
#include "multicol/ZhMatch.h"

#include "outside/LedgerEnv.h"

namespace basSynDL {

namespace {

// The user items a group can test a line by.
bool IsTestedItem(const QString& cDef, int& item) {
  static const int kItems[] = {1, 2, 3, 8, 9, 10};
  for (int n : kItems)
    if (cDef == QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))) {
      item = n;
      return true;
    }
  return false;
}

// Whether d's balance is already within c's on the other side: c's code
// lies under d's, or on the same code c narrows what d leaves open.
bool Overlaps(const SynSubCol& d, const SynSubCol& c) {
  if (d.cCodes != c.cCodes) return c.cCodes.size() > d.cCodes.size() && c.cCodes.startsWith(d.cCodes);
  if (d.cAss_code.isEmpty() && !c.cAss_code.isEmpty() &&
      (d.cDef_name == c.cDef_name || (d.cDef_name.isEmpty() && !c.cDef_name.isEmpty())))
    return true;
  return d.cAss_code == c.cAss_code && d.cDef_name.isEmpty() && !c.cDef_name.isEmpty();
}

bool SameFacet(const SynSubCol& a, const SynSubCol& b) {
  return a.bd_c == b.bd_c && a.cCodes == b.cCodes && a.cAss_code == b.cAss_code && a.cDef_name == b.cDef_name;
}

// An exact running value num / den in ten-thousandths, den > 0; every step
// refuses an overflow rather than wrap.
struct Exact {
  __int128 num = 0;
  __int128 den = 1;
};

__int128 Gcd(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

bool Mul(__int128 a, __int128 b, __int128& out) { return !__builtin_mul_overflow(a, b, &out); }

bool Reduce(Exact& x) {
  const __int128 g = Gcd(x.num, x.den);
  if (g > 1) {
    x.num /= g;
    x.den /= g;
  }
  return true;
}

// x op v, v in ten-thousandths; false on overflow.
bool Apply(Exact& x, QChar op, std::int64_t v) {
  __int128 t;
  switch (op.unicode()) {
    case '+':
    case '-':
      if (!Mul(v, x.den, t)) return false;
      x.num = op == QLatin1Char('+') ? x.num + t : x.num - t;
      break;
    case '*':
      if (!Mul(x.num, v, x.num) || !Mul(x.den, 10000, x.den)) return false;
      break;
    case '/':
      if (v == 0) {
        x = Exact{};
        return true;
      }
      if (!Mul(x.num, 10000, x.num) || !Mul(x.den, v < 0 ? -v : v, x.den)) return false;
      if (v < 0) x.num = -x.num;
      break;
    default:  // an unknown operator adds nothing
      break;
  }
  return Reduce(x);
}

// The exact value rounded half up, once, to the cent the cell shows.
std::optional<Money> ToCents(const Exact& x) {
  __int128 den;
  if (!Mul(x.den, 100, den)) return std::nullopt;
  const __int128 n = x.num < 0 ? -x.num : x.num;
  __int128 cents = (n * 2 + den) / (den * 2);
  if (x.num < 0) cents = -cents;
  __int128 units;
  if (!Mul(cents, 100, units) || units > INT64_MAX || units < INT64_MIN) return std::nullopt;
  return Money::FromUnits(static_cast<std::int64_t>(units));
}

std::int64_t Units(const books::Figures& f, int kind) {
  switch (static_cast<SynValue>(kind)) {
    case SynValue::Quantity:
      return Money::FromDouble(f.quantity, 4).Units();
    case SynValue::Foreign:
      return f.foreign.Units();
    case SynValue::Amount:
      break;
  }
  return f.amount.Units();
}

}  // namespace

std::optional<SynMatch> FindSynCol(const SynDef& def, const CodeScheme& scheme, const SynLineKeys& line,
                                   SynAss testAss) {
  int grade = 0;
  for (int g = scheme.GradeCount(); g >= 1; --g)
    if (scheme.CodeLength(g) == line.account.size()) {
      grade = g;
      break;
    }
  if (grade == 0) return std::nullopt;
  const bool checkAss = testAss != SynAss::None;
  for (int g = grade; g >= 1; --g) {
    const QString prefix = line.account.left(scheme.CodeLength(g));
    for (int i = 0; i < int(def.gSubCols.size()); ++i) {
      const SynSubCol& s = def.gSubCols[i];
      if (s.cCodes != prefix) continue;
      if (checkAss && !s.cAss_code.isEmpty() && s.cAss_code != line.assCode) continue;
      const int gi = def.GroupIndex(s.iGroupNum);
      int item = 0;
      if (gi >= 0 && !s.cDef_name.isEmpty() && IsTestedItem(def.gGroups[gi].cDef, item) &&
          s.cDef_name != line.userDef[item - 1])
        continue;
      if (s.bSingle && s.bd_c != line.isDebit) continue;
      return SynMatch{i, gi, s.iAmtCol};
    }
  }
  return std::nullopt;
}

void MarkOverlapCols(SynDef& def) {
  for (const SynGroup& g : def.gGroups) {
    std::vector<int> debit, credit;
    for (int i = 0; i < int(def.gSubCols.size()); ++i)
      if (def.gSubCols[i].iGroupNum == g.iGroupNum) (def.gSubCols[i].bd_c ? debit : credit).push_back(i);
    if (!debit.empty() && !credit.empty()) {
      std::vector<int> marked;
      const auto scan = [&](const std::vector<int>& mine, const std::vector<int>& other) {
        for (int d : mine)
          for (int c : other)
            if (Overlaps(def.gSubCols[d], def.gSubCols[c])) {
              marked.push_back(d);
              break;
            }
      };
      scan(debit, credit);
      scan(credit, debit);
      for (int m : marked)
        for (int i = 0; i < int(def.gSubCols.size()); ++i)
          if (def.gSubCols[i].iGroupNum == g.iGroupNum && SameFacet(def.gSubCols[i], def.gSubCols[m]))
            def.gSubCols[i].bSkipOpen = true;
    }
    // The balance lookups see the account and the auxiliary code alone: a
    // later sub-column on the same two, with another item value or on the
    // other side of the same one (入 and 出 of one account), would bring the
    // same balance again.
    for (int j = 0; j < int(def.gSubCols.size()); ++j) {
      const SynSubCol& s = def.gSubCols[j];
      if (s.iGroupNum != g.iGroupNum || s.bSkipOpen) continue;
      for (int k = j + 1; k < int(def.gSubCols.size()); ++k) {
        SynSubCol& t = def.gSubCols[k];
        if (t.iGroupNum == g.iGroupNum && t.cCodes == s.cCodes && t.cAss_code == s.cAss_code)
          t.bSkipOpen = true;
      }
    }
  }
}

QString OperandName(const SynGroup& g, const SynSubCol& s) {
  return LedgerEnv::LeftByWidth(g.cSubName + QLatin1Char('_') + s.cNames, kNameWidth);
}

std::vector<std::optional<Money>> CalcSynCols(const SynDef& def, const std::vector<books::Figures>& subSums,
                                              const std::vector<SynGroupSums>& groups) {
  std::vector<std::optional<Money>> out(def.gCalcCols.size());
  for (size_t c = 0; c < def.gCalcCols.size(); ++c) {
    Exact value;
    QString pending;
    for (const SynSubCol& op : def.gCalcOps) {
      if (op.iGroupNum != def.gCalcCols[c].iGroupNum) continue;
      const int gi = op.cCodes.toInt() - 1;
      if (gi < 0 || gi >= int(def.gGroups.size()) || gi >= int(groups.size())) return out;
      const SynGroup& g = def.gGroups[gi];
      const SynGroupSums& sums = groups[gi];
      std::int64_t v = 0;
      if (op.cNames == g.cSubName + QStringLiteral("借合计")) {
        v = op.is_f == 0 ? sums.debit.Units() : 0;
      } else if (op.cNames == g.cSubName + QStringLiteral("贷合计")) {
        v = op.is_f == 0 ? sums.credit.Units() : 0;
      } else if (op.cNames == g.cSubName + QStringLiteral("余额")) {
        v = Units(sums.balance, op.is_f);
        if (sums.direction == QStringLiteral("贷")) v = -v;
      } else {
        int found = -1;
        for (int i = 0; i < int(def.gSubCols.size()); ++i)
          if (def.gSubCols[i].iGroupNum == g.iGroupNum && OperandName(g, def.gSubCols[i]) == op.cNames)
            found = i;
        if (found < 0 || found >= int(subSums.size())) return out;
        v = Units(subSums[found], op.is_f);
      }
      if (pending.isEmpty()) {
        value = Exact{v, 1};
      } else if (!Apply(value, pending.at(0), v)) {
        return out;
      }
      pending = op.cDef_name;
    }
    out[c] = ToCents(value);
    if (!out[c]) return out;
  }
  return out;
}

QString CalcText(const std::optional<Money>& value) {
  return value ? value->Format(2, true, true) : QString();
}

}  // namespace basSynDL
