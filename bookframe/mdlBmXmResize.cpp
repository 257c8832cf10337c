// Resize plans of the department and project windows; see mdlBmXmResize.h.
#include "bookframe/mdlBmXmResize.h"

namespace mdlBmXm {
namespace {

using Edge = std::optional<double>;
// Stands for a side left free. It differs from 0, which pins the side to the parent's edge, so the
// two must not be swapped in the calls below.
constexpr std::nullopt_t Null = std::nullopt;

// Arguments run width, height, then left, right, top, bottom, all in layout units. Centre and fit
// keep their false defaults, since they apply to items only.
Placement B(const char* control, double w, double h, Edge l, Edge r, Edge t, Edge b) {
  Placement p;
  p.kind = Placement::Block;
  p.control = QString::fromLatin1(control);
  p.width = w;
  p.height = h;
  p.left = l;
  p.right = r;
  p.top = t;
  p.bottom = b;
  return p;
}

// Takes B's result and turns it into an item, so the edge order is the same in both; centre and
// fit can be set only through here.
Placement I(const char* control, double w, double h, Edge l, Edge r, Edge t, Edge b, bool centre = false,
            bool fit = false) {
  Placement p = B(control, w, h, l, r, t, b);
  p.kind = Placement::Item;
  p.centre = centre;
  p.fit = fit;
  return p;
}

// A label of the title area, at the left, `top` units down.
Placement Caption(const char* control, double top, double w = 2) {
  return I(control, w, 1, 1, Null, top, Null);
}
Placement Combo(double top) { return I("cboKm", 18, 1, 4, Null, top, Null); }
// Starts at 4 like the account combo, but is 1.7 high instead of 1. Callers therefore pass a top
// 0.3 above the caption's: 5.2 beside a caption at 5.5 puts both middles at about 6.
Placement RefGrid(const char* control, double top) { return B(control, 18, 1.7, 4, Null, top, Null); }
// Given on all four sides, so it follows the window's size. The 7 and 1.75 repeat the heights of
// Picture3 and Picture2 in ResizeForm; change them together or the grid overlaps the strips or
// leaves a gap.
Placement Grid(const char* control = "ReVivo1") { return B(control, 10, 18.5, 0, 0, 7, 1.75); }

// Keys are compared exactly, case included. An unknown key yields an empty list, and ResizeForm
// then still places the title area, the status strip and the info labels.
QList<Placement> KeyPlacements(const QString& key, const std::function<bool(const QString&)>& visible) {
  if (key == QLatin1String("BmKmMxz"))
    return {Caption("lblKM", 3.5), I("cboKm", 18, 1, 4, Null, 3.2, Null), Caption("lblBm", 5.5, 45), Grid()};
  if (key == QLatin1String("BmMxz")) return {Caption("lblBm", 5.5), RefGrid("RefGridBm", 5.2), Grid()};
  if (key == QLatin1String("BmSLMxz"))
    return {Caption("lblKM", 3.5), I("cboKm", 18, 1, 4, Null, 3.2, Null), Caption("lblBm", 5.5),
            RefGrid("RefGridBm", 5.2), Grid()};
  if (key == QLatin1String("XmKmMxz") || key == QLatin1String("XmFLMxz"))
    return {Caption("lblKM", 5.5), Combo(5), Grid()};
  if (key == QLatin1String("XmMxz"))
    return {Caption("lblXm", 3.5), Caption("lblBm", 5.5), RefGrid("RefGridXm", 3.2),
            RefGrid("RefGridBm", 5.2), Grid()};
  if (key == QLatin1String("XmSLMxz"))
    return {Caption("lblXm", 3.5), RefGrid("RefGridXm", 3.2), Caption("lblKM", 5.5), Combo(5), Grid()};
  // Both grids get the same rectangle, so they lie on top of each other.
  if (key == QLatin1String("XmBmMxz"))
    return {Caption("lblKM", 5.5), Combo(5), Grid("ReVivo1"), Grid("ReVivo2")};
  if (key == QLatin1String("XmFLMxz1"))
    return {Caption("lblFL", 3.5), I("lblFLName", 20, 1, 4, Null, 3.5, Null), Caption("lblKM", 5.5), Combo(5),
            Grid()};
  if (key == QLatin1String("XmKmYE")) return {Caption("lblBm", 5.5), Grid()};
  // Without a `visible` function no label counts as shown, which leaves lblKM alone at 5.5.
  if (key == QLatin1String("ZYHZ")) {
    // The labels shown stack upwards from 5.5.
    auto shown = [&](const char* c) { return visible && visible(QString::fromLatin1(c)); };
    // No width: the labels keep their own.
    auto label = [](const char* c, double top) { return I(c, 0, 1, 1, Null, top, Null); };
    // The lowest label always sits at 5.5 and each one above it is 1.25 higher: with both shown
    // the tops are 3, 4.25 and 5.5. lblKM is placed without asking whether it is visible; a hidden
    // lblBm or lblXm gets no placement.
    QList<Placement> out;
    if (shown("lblXm") && shown("lblBm"))
      out << label("lblKM", 3) << label("lblBm", 4.25) << label("lblXm", 5.5);
    else if (shown("lblXm"))
      out << label("lblKM", 4.25) << label("lblXm", 5.5);
    else if (shown("lblBm"))
      out << label("lblKM", 4.25) << label("lblBm", 5.5);
    else
      out << label("lblKM", 5.5);
    return out << Grid();
  }
  return {};
}

// Pinned to the right edge, one unit high and one unit apart, so they touch without overlapping;
// the last ends at 6.5, above the grid's top at 7.
QList<Placement> InfoLabels() {
  return {I("lblsl", 12, 1, Null, 0, 3.5, Null, false, true),
          I("lblwb", 12, 1, Null, 0, 4.5, Null, false, true),
          I("lblMonth", 12, 1, Null, 0, 5.5, Null, false, true)};
}

}  // namespace

ResizePlan ResizeForm(const QString& key, const std::function<bool(const QString&)>& visible) {
  ResizePlan plan;
  plan.always = {B("Picture3", 10, 7, 0, 0, 0, Null), I("lblHead", 8.5, 1.7, Null, Null, 1, Null, true),
                 B("Picture2", 10, 1.75, 0, 0, Null, 0)};
  // Goes into both lists below, because withoutStop replaces withStop as a whole and must place
  // the key's controls by itself.
  const QList<Placement> rest = KeyPlacements(key, visible) + InfoLabels();
  // The button covers 0 to 5 from the left, hence the message label's left of 5; withoutStop moves
  // that label to 0.
  plan.withStop = QList<Placement>{I("cmdStop", 5, 1.7, 0, Null, 0, Null, false, true),
                                   I("lblMsg", 50, 1, 5, Null, 0, Null, false, true)} +
                  rest;
  plan.withoutStop = QList<Placement>{I("lblMsg", 50, 1, 0, Null, 0, Null, false, true)} + rest;
  return plan;
}

// Everything goes into `always`; withStop and withoutStop stay empty. An unknown key gets just the
// two strips and the date label.
ResizePlan ResizeRptForm(const QString& key) {
  ResizePlan plan;
  plan.always = {B("Picture3", 10, 5.5, 0, 0, 0, Null), I("lblDate", 8.5, 1.7, Null, Null, 4, Null, true),
                 B("Picture2", 10, 1.75, 0, 0, Null, 0)};
  QList<Placement>& p = plan.always;
  const Placement msg = I("lblMsg", 50, 1, 0, Null, 0, Null, false, true);
  if (key == QLatin1String("XMTJ")) {
    // The header begins at 5.5, where Picture3 ends, and is 3.5 high, so the grid starts at 5.5 +
    // 3.5 = 9.
    p << I("lblHead", 8.5, 1.7, Null, Null, 1, Null, true) << B("Header", 10, 3.5, 0, 0, 5.5, Null)
      << B("GrdXMTJ", 10, 18.5, 0, 0, 9, 1.75) << msg;
  } else if (key == QLatin1String("BMSZ")) {
    p << I("lblHead", 11.9, 1.7, Null, Null, 1, Null, true) << B("SSTab1", 10, 18.5, 0, 0, 5.5, 1.75) << msg;
    for (const char* i : {"0", "1", "2"}) {
      // The temporary byte array lives until the end of the whole statement, and B copies the name
      // into a QString before that, so no placement keeps the pointer. The header's top lies 1.4
      // above its parent's edge; being 3.5 high, it reaches down to 2.1, about where the grid
      // starts.
      p << B(QStringLiteral("Header(%1)").arg(QLatin1String(i)).toLatin1().constData(), 10, 3.5, 0, 0, -1.4,
             Null)
        << B(QStringLiteral("MsGrid1(%1)").arg(QLatin1String(i)).toLatin1().constData(), 10, 15, 0, 0, 2,
             10.5);
    }
  } else if (key == QLatin1String("ViewItem") || key == QLatin1String("ItemZC")) {
    // lblDate is already in the list at 4; the entry added here comes after it, at 3 and fitted to
    // its text, so the order of the list matters. The shared `msg` is not used, because the stop
    // button takes the first 5 units.
    p << I("lblHead", 18.7, 1.7, Null, Null, 1, Null, true) << B("ReVivo1", 10, 18.5, 0, 0, 5.5, 1.75)
      << I("lblDate", 5, 1, Null, Null, 3, Null, true, true)
      << I("lblDW", 8, 1, Null, 0, 3.5, Null, false, true)
      << I("cmdStop", 5, 1.7, 0, Null, 0, Null, false, true)
      << I("lblMsg", 50, 1, 5, Null, 0, Null, false, true);
  }
  return plan;
}

}  // namespace mdlBmXm
