// The desktop window: labels by run mode, the slide-out list, and Ctrl+F6.
#include "shell/ui/frmBG2000.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPainter>
#include <QPropertyAnimation>

#include "outside/DataPaths.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "shell/DesktopLabels.h"
#include "shell/DesktopPictures.h"
#include "shell/LockCleanup.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

namespace {
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);
const QColor kSelected(149, 169, 157);
const QColor kUnusable(150, 150, 150);
// Sizes used where a picture is missing.
constexpr int kTopHeight = 64;
constexpr int kColumnWidth = 180;
constexpr int kPanelWidth = 230;
constexpr int kPanelHeight = 400;
// At 96 dots per inch a pixel is 15 twips, so 400 twips are 26.7 pixels, rounded to 27.
constexpr int kLabelLeft = 27;  // 400 twips
constexpr int kFixedSpacing = 27;
// How long the list panel takes to slide out.
constexpr int kSlideMs = 150;
// The named lock that keeps two stations from clearing at once.
const QString kClearLocksTask = QStringLiteral("SYSLOCKCLEARLOCKS");

// A new pixmap holds undefined pixels, so the gradient has to cover all of it before the border is
// drawn.
QPixmap DrawnPanel(const QSize& size) {
  QPixmap pixmap(size);
  QPainter p(&pixmap);
  QLinearGradient fill(0, 0, size.width(), 0);
  fill.setColorAt(0, QColor(214, 226, 218));
  fill.setColorAt(1, QColor(244, 248, 244));
  p.fillRect(pixmap.rect(), fill);
  p.setPen(QColor(149, 169, 157));
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size. For a 230 by 400
  // panel the rectangle is cut to 229 by 399, which keeps the right and bottom edges in the
  // picture.
  p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

// Replaces the label's whole style sheet, so a background set by an earlier call is gone unless it
// is given again.
void SetTextColour(QLabel* l, const QColor& c, const QColor* background = nullptr) {
  QString css = QStringLiteral("color: %1;").arg(c.name());
  css += background ? QStringLiteral("background-color: %1;").arg(background->name())
                    : QStringLiteral("background: transparent;");
  l->setStyleSheet(css);
  // The colour is also kept as a property, because pointerOnBackground has to compare it and would
  // otherwise need to parse the style sheet.
  l->setProperty("textColour", c.name());
}
}  // namespace

frmBG2000::frmBG2000(frmMain* main, QWidget* parent) : QWidget(parent), main_(main) {
  setObjectName(QStringLiteral("frmBG2000"));
  setWindowTitle(QStringLiteral("桌面"));
  // Without tracking, moves arrive only while a button is held, and the hover colours depend on
  // them. The labels and pictures below need it set for themselves.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  imgDesktopTop = new QLabel(this);
  imgDesktopTop->setObjectName(QStringLiteral("imgDesktopTop"));
  imgCtlMain = new QLabel(this);
  imgCtlMain->setObjectName(QStringLiteral("imgCtlMain"));
  imgCtlMain->setScaledContents(true);
  imgCtlMain->setMouseTracking(true);
  // Clicks and moves on the child widgets are handled in this window's eventFilter, not in classes
  // of their own.
  imgCtlMain->installEventFilter(this);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10.5);
  for (int i = 0; i < DesktopLabels::kFirstLevelCount; ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("lblFirstFunction%1").arg(i));
    l->setFont(font);
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    l->installEventFilter(this);
    SetTextColour(l, kWhite);
    lblFirstFunction[i] = l;
    auto* arrow = new QLabel(QStringLiteral("▸"), this);
    arrow->setObjectName(QStringLiteral("imgArrow%1").arg(i));
    arrow->setFixedSize(16, 16);
    arrow->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    imgArrow[i] = arrow;
    // Lines separate neighbouring labels, so the first label gets none; code that uses linMain
    // tests the entry first.
    if (i > 0) {
      auto* line = new QFrame(this);
      line->setObjectName(QStringLiteral("linMain%1").arg(i));
      line->setFrameShape(QFrame::HLine);
      line->setStyleSheet(QStringLiteral("color: white; background-color: white;"));
      line->setFixedHeight(1);
      line->hide();
      linMain[i] = line;
    }
  }
  picCtlRight = new QFrame(this);
  picCtlRight->setObjectName(QStringLiteral("picCtlRight"));
  picCtlRight->setStyleSheet(QStringLiteral("#picCtlRight { background-color: rgb(236, 240, 236); }"));
  picCtlRight->hide();
  imgCtlRight = new QLabel(picCtlRight);
  imgCtlRight->setObjectName(QStringLiteral("imgCtlRight"));
  imgCtlRight->setMouseTracking(true);
  imgCtlRight->installEventFilter(this);
  // The list labels lie on the panel's picture and slide out with it.
  for (int j = 0; j < DesktopLabels::kSecondLevelCount; ++j) {
    auto* l = new QLabel(imgCtlRight);
    l->setObjectName(QStringLiteral("lblSecondFunction2_%1").arg(j));
    l->setCursor(Qt::PointingHandCursor);
    l->setMouseTracking(true);
    l->installEventFilter(this);
    l->hide();
    lblSecondFunction2[j] = l;
  }
  slide_ = new QPropertyAnimation(this, "panelWidth", this);
  slide_->setDuration(kSlideMs);
  // This runs when the slide reaches its end, not when stop() breaks it off, so closing a
  // half-open panel does not widen it again.
  connect(slide_, &QPropertyAnimation::finished, this, [this] {
    // The picture ends at the panel's left edge.
    picCtlRight->resize(imgCtlRight->width(), picCtlRight->height());
    imgCtlRight->move(0, 0);
  });
  // Kept as a replaceable function so that the question can be answered without a dialog.
  // ClearAllLocks takes an empty one as a no.
  Confirm = [this](const QString& question) {
    return QMessageBox::question(this, ZwMain::gTitle, question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  };
  // The order matters: the pictures set the column's place, and the run mode then fills labels
  // that already exist.
  LoadPictures();
  applyRunMode();
  PubMod1::SetFormIcon(this);
  // The desktop always fills the main window's client area.
  if (main_ && main_->MdiArea()) {
    mdiViewport_ = main_->MdiArea()->viewport();
    // The desktop has to follow the main window's client area, and the resize of that viewport is
    // what calls Form_Resize.
    mdiViewport_->installEventFilter(this);
  }
}

void frmBG2000::LoadPictures() {
  const QDir res(DesktopPictures::ResFolder(DataPaths::ProgramDir()));
  // Without an open ledger the industry is 0, and the centre picture is chosen for that value.
  const int industry = ZwMain::gLedgerEnv ? ZwMain::gLedgerEnv->Options().IndustryType() : 0;
  QPixmap top(res.filePath(QStringLiteral("DeskTop.bmp")));
  QPixmap column(res.filePath(QStringLiteral("DeskStart.bmp")));
  QPixmap center(res.filePath(DesktopPictures::CenterPicture(industry)));
  QPixmap menu(res.filePath(QStringLiteral("DeskMenu.bmp")));
  // The first picture missing leaves it and those after it empty.
  if (top.isNull()) column = center = menu = QPixmap();
  if (column.isNull()) center = menu = QPixmap();
  if (center.isNull()) menu = QPixmap();
  imgDesktopTop->setPixmap(top);
  // Drawn in its colour, the band spans the desktop as a resize leaves it:
  // a picture loaded again (a re-login) comes with no resize after it.
  imgDesktopTop->setFixedSize(top.isNull() ? QSize(qMax(width(), kColumnWidth), kTopHeight) : top.size());
  imgDesktopTop->setStyleSheet(top.isNull() ? QStringLiteral("background-color: rgb(28, 66, 58);")
                                            : QString());
  imgCtlMain->setPixmap(column);
  imgCtlMain->setStyleSheet(column.isNull() ? QStringLiteral("background-color: rgb(45, 92, 80);")
                                            : QString());
  // No label shows the centre picture; paintEvent draws it, which is why this method ends with
  // update().
  center_ = center;
  // Without the panel's artwork a plain drawn one stands in, so that the
  // slide-out shows.
  if (menu.isNull()) menu = DrawnPanel(QSize(kPanelWidth, kPanelHeight));
  imgCtlRight->setPixmap(menu);
  // The panel takes the size of its picture, and slideOut, placePanel and fillSecond measure from
  // it. The drawn substitute keeps that size from being empty.
  const QSize panel = menu.size();
  imgCtlRight->setGeometry(0, 0, panel.width(), panel.height());
  picCtlRight->resize(panel);
  imgDesktopTop->move(0, 0);
  // The column starts where the band ends, so the band's height must be settled first.
  imgCtlMain->move(0, imgDesktopTop->height());
  update();
}

void frmBG2000::applyRunMode() {
  for (int i = 0; i < DesktopLabels::kFirstLevelCount; ++i) {
    const DesktopLabels::Label* label = DesktopLabels::Find(ZwMain::gRunMode, i);
    lblFirstFunction[i]->setVisible(label != nullptr);
    lblFirstFunction[i]->setText(label ? label->caption : QString());
    lblFirstFunction[i]->adjustSize();
    // An arrow marks a label that opens a list; a label with a bar of its own starts that function
    // directly and has none.
    imgArrow[i]->setVisible(label && label->bar.isEmpty());
    if (linMain[i] && !label) linMain[i]->hide();
    // Grey from the start where nothing is behind the label yet, not only
    // once the mouse has passed over it.
    if (label) setFirstColour(i, kWhite);
  }
}

void frmBG2000::SetFirstFunction(const QString& indexes, bool visible) {
  if (indexes.isEmpty()) return;
  QStringList entries = indexes.split(QLatin1Char('|'));
  // Each index is expected to end with a bar sign: "0|3|" names labels 0 and 3, while "0|3" names
  // just 0. A text with no bar sign, such as "3", is taken whole.
  if (indexes.contains(QLatin1Char('|'))) entries.removeLast();  // text after the last "|"
  for (const QString& e : entries) {
    bool ok = false;
    const int i = e.trimmed().toInt(&ok);
    // Entries that are not numbers, or lie outside the label range, are passed over without a
    // message.
    if (ok && i >= 0 && i < DesktopLabels::kFirstLevelCount) lblFirstFunction[i]->setVisible(visible);
  }
  LoadPictures();
  for (int i = 0; i < DesktopLabels::kFirstLevelCount; ++i) {
    const DesktopLabels::Label* label = DesktopLabels::Find(ZwMain::gRunMode, i);
    if (label) lblFirstFunction[i]->setText(label->caption);
    // isVisibleTo asks whether the label would show if the desktop did, so the arrows come out
    // right even before the desktop is on screen.
    imgArrow[i]->setVisible(lblFirstFunction[i]->isVisibleTo(this) && label && label->bar.isEmpty());
  }
  PubMod1::SetFormIcon(this);
}

void frmBG2000::Form_Resize() {
  QWidget* area = parentWidget();
  while (area && !qobject_cast<QMdiArea*>(area)) area = area->parentWidget();
  QSize target = size();
  if (auto* mdi = qobject_cast<QMdiArea*>(area))
    target = mdi->viewport()->size();
  else if (mdiViewport_)
    target = mdiViewport_->size();
  // Inside an MDI area the desktop sits in a frame widget, which must be stretched to the client
  // area as well; resizing the desktop alone would leave the frame at its old size.
  if (QWidget* frame = parentWidget(); frame && frame != area)
    frame->setGeometry(QRect(QPoint(0, 0), target));
  resize(target);
  // The column's width follows the width of the top picture: a band 1000 pixels wide gives 212.
  // Without that picture the fixed width is used.
  const int columnWidth = imgDesktopTop->pixmap().isNull()
                              ? kColumnWidth
                              : static_cast<int>(imgDesktopTop->width() * 1.77 / 8.33);
  imgCtlMain->setGeometry(0, imgDesktopTop->height(), columnWidth,
                          qMax(0, height() - imgDesktopTop->height()));
  // The resize above may already have laid out the labels, but with the old column width, and it
  // does nothing when the size is unchanged.
  layoutFirst();
  // Keeps the desktop behind the other windows of the area.
  if (QWidget* frame = parentWidget()) frame->lower();
}

void frmBG2000::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The plain band has no picture to give it a width, so it is stretched with the window; a loaded
  // picture keeps its own size.
  if (imgDesktopTop->pixmap().isNull()) imgDesktopTop->setFixedWidth(qMax(width(), kColumnWidth));
  imgCtlMain->setGeometry(imgCtlMain->x(), imgCtlMain->y(), imgCtlMain->width(),
                          qMax(0, height() - imgCtlMain->y()));
  layoutFirst();
}

void frmBG2000::layoutFirst() {
  int count = 0;
  for (int i = 0; i < DesktopLabels::kFirstLevelCount; ++i) {
    if (lblFirstFunction[i]->isVisibleTo(this))
      ++count;
    else
      imgArrow[i]->hide();
  }
  // Nothing is shown, so there is nothing to place.
  if (count == 0) return;
  const int labelHeight = lblFirstFunction[0]->sizeHint().height();
  int spacing = kFixedSpacing;
  if (ZwMain::gRunMode == QLatin1String("ZW"))
    spacing = qMax(4, qRound(double(height() - imgCtlMain->y() - labelHeight * count - 40) / (count + 1)));
  int previousTop = -1;
  for (int i = 0; i < DesktopLabels::kFirstLevelCount; ++i) {
    QLabel* l = lblFirstFunction[i];
    if (!l->isVisibleTo(this)) continue;
    // The first label shown starts half a gap below the column's top; -1 stands for no label
    // placed yet. With the column at 64, labels of 20 and a gap of 48, the tops are 88, 156 and so
    // on.
    const int top = previousTop < 0 ? imgCtlMain->y() + spacing / 2 : previousTop + labelHeight + spacing;
    l->setGeometry(kLabelLeft, top, imgCtlMain->width() - kLabelLeft - 28, labelHeight);
    imgArrow[i]->move(imgCtlMain->x() + imgCtlMain->width() - imgArrow[i]->width() - 12,
                      top + labelHeight / 2 - imgArrow[i]->height() / 2);
    if (previousTop >= 0 && linMain[i]) {
      // The terms come down to top - spacing / 2, the middle of the gap above the label. For
      // labels at 88 and 156, 20 high with a gap of 48, the line lies at 132.
      linMain[i]->setGeometry(21, top + labelHeight / 2 - spacing / 2 - labelHeight / 2,
                              imgCtlMain->x() + imgCtlMain->width() - 8 - 21, 1);
      linMain[i]->show();
    }
    previousTop = top;
  }
}

void frmBG2000::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter p(this);
  p.fillRect(rect(), QColor(222, 232, 226));
  if (!center_.isNull()) {
    const QRect free(imgCtlMain->width(), imgDesktopTop->height(), width() - imgCtlMain->width(),
                     height() - imgDesktopTop->height());
    // The picture grows or shrinks to fit the space right of the column and keeps its proportions:
    // 400 by 200 in a space of 800 by 600 becomes 800 by 400, centred.
    const QSize s = center_.size().scaled(free.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(free.center() - QPoint(s.width() / 2, s.height() / 2), s), center_);
  }
}

bool frmBG2000::Usable(const QString& bar) const {
  // A missing main window, an unknown bar and a disabled action all count as not usable, and the
  // labels are greyed on this answer.
  if (!main_) return false;
  const QAction* a = main_->Bar(bar);
  return a && a->isEnabled();
}

void frmBG2000::runMenu(const QString& bar) {
  if (!main_) return;
  if (QAction* a = main_->Bar(bar)) a->trigger();
}

void frmBG2000::setFirstColour(int i, const QColor& colour) {
  // A label that starts a function not yet built stays grey, like its menu item.
  const DesktopLabels::Label* label = DesktopLabels::Find(ZwMain::gRunMode, i);
  // The colour asked for gives way to grey here, so callers may pass the hover or selected colour
  // without checking first. A label that opens a list has no bar and is never greyed by this test.
  const bool unusable = label && !label->bar.isEmpty() && !Usable(label->bar);
  SetTextColour(lblFirstFunction[i], unusable ? kUnusable : colour);
  // Pointed at, it says so, as its second-level and menu twins do.
  lblFirstFunction[i]->setToolTip(unusable ? label->caption + QStringLiteral("（尚未提供）") : QString());
}

// Changes the look alone; ClickFirst keeps selected_ in step itself.
void frmBG2000::markSelected(int i, bool selected) {
  setFirstColour(i, selected ? kSelected : kWhite);
  imgArrow[i]->setText(selected ? QStringLiteral("◂") : QStringLiteral("▸"));
}

void frmBG2000::placePanel(int i) {
  QLabel* l = lblFirstFunction[i];
  int top = l->y();
  // A panel that would run below the column is lined up with the label's bottom edge instead. For
  // a column ending at 600, a panel of 400 and a label at 500 that is 20 high, the top becomes
  // 120; a label at 300 would give -80, which is raised to 4.
  if (top + picCtlRight->height() > imgCtlMain->y() + imgCtlMain->height())
    top = l->y() + l->height() - picCtlRight->height();
  if (top < 0) top = 4;
  picCtlRight->move(imgCtlMain->x() + imgCtlMain->width() - 8, top);
}

int frmBG2000::PanelWidth() const { return picCtlRight->width(); }

void frmBG2000::SetPanelWidth(int width) {
  picCtlRight->resize(qMax(1, width), picCtlRight->height());
  // The picture's right edge stays on the panel's right edge. At a width of 50, a picture of 230
  // lies at -180, so it seems to slide out from behind the column.
  imgCtlRight->move(picCtlRight->width() - imgCtlRight->width(), 0);
}

void frmBG2000::closePanel() {
  // A slide still running would go on setting the width after the panel is closed.
  slide_->stop();
  imgCtlRight->move(picCtlRight->width() - imgCtlRight->width(), 0);
  picCtlRight->resize(qMax(1, picCtlRight->width() - imgCtlRight->width()), picCtlRight->height());
  picCtlRight->hide();
  panelOpen_ = false;
}

void frmBG2000::slideOut() {
  slide_->stop();
  // Narrowed before it is shown, so that the full panel does not flash up ahead of the slide.
  SetPanelWidth(1);
  picCtlRight->show();
  picCtlRight->raise();
  slide_->setStartValue(1);
  slide_->setEndValue(imgCtlRight->width());
  slide_->start();
}

void frmBG2000::showPanelAt(int i) {
  // Moving to another label shows the panel at once, without slide-out.
  slide_->stop();
  picCtlRight->hide();
  placePanel(i);
  picCtlRight->resize(imgCtlRight->width(), picCtlRight->height());
  imgCtlRight->move(0, 0);
  picCtlRight->show();
  picCtlRight->raise();
}

void frmBG2000::ClickFirst(int i) {
  if (i < 0 || i >= DesktopLabels::kFirstLevelCount) return;
  WindowBusy busy(this);
  QApplication::processEvents();
  QString list;
  if (const DesktopLabels::Label* label = DesktopLabels::Find(ZwMain::gRunMode, i)) {
    // A label whose function is not usable ends the click here, and a list that is open stays
    // open.
    if (!label->bar.isEmpty() && !Usable(label->bar)) {
      setFirstColour(i, kWhite);
      busy.End();
      return;
    }
    if (!label->bar.isEmpty())
      runMenu(label->bar);
    else
      list = DesktopLabels::ListText(*label);
  }
  for (QLabel* s : lblSecondFunction2) s->hide();
  if (!list.isEmpty()) {
    // Three cases follow for a label with a list: no panel open slides it out, a click on the open
    // label closes it, and a click on another label moves it there at once.
    if (!panelOpen_) {
      if (selected_ >= 0) markSelected(selected_, false);
      markSelected(i, true);
      placePanel(i);
      slideOut();
      panelOpen_ = true;
      openLabel_ = i;
      selected_ = i;
      // Called after openLabel_ is set, since fillSecond looks up the items through it.
      fillSecond(list);
    } else if (i == selected_) {
      markSelected(i, false);
      closePanel();
      selected_ = -1;
    } else {
      if (selected_ >= 0) markSelected(selected_, false);
      openLabel_ = i;
      showPanelAt(i);
      markSelected(i, true);
      selected_ = i;
      fillSecond(list);
    }
  } else {
    if (panelOpen_) closePanel();
    if (selected_ >= 0 && selected_ != i) markSelected(selected_, false);
    markSelected(i, true);
    // The label keeps the selected colour, yet no list is open, so selected_ holds none. The next
    // click on it therefore starts the function again.
    selected_ = -1;
  }
  listText_ = list;
  busy.End();
  QApplication::processEvents();
}

void frmBG2000::fillSecond(const QString& list) {
  // The same labels serve each list, so text colour and enabled state left by the previous one are
  // reset first.
  for (QLabel* s : lblSecondFunction2) {
    s->hide();
    s->setEnabled(true);
    SetTextColour(s, Qt::black);
  }
  const QStringList items = list.split(QLatin1Char('\t'));
  const int n = qMin<int>(items.size(), DesktopLabels::kSecondLevelCount);
  const DesktopLabels::Label* label = DesktopLabels::Find(ZwMain::gRunMode, openLabel_);
  // The items are spread evenly with one step of margin at each end: a panel 400 high with 7 items
  // has a step of 50, which puts the middles at 50 to 350.
  const int step = qRound(double(picCtlRight->height()) / (n + 1));
  for (int j = 0; j < n; ++j) {
    QLabel* s = lblSecondFunction2[j];
    s->setText(QStringLiteral("· ") + items[j]);
    s->setToolTip(s->text().mid(1));
    // An item whose window is not built is shown disabled, as in the menu.
    const bool usable = label && j < label->items.size() && Usable(label->items[j].bar);
    s->setEnabled(usable);
    if (!usable) {
      SetTextColour(s, kUnusable);
      s->setToolTip(s->toolTip() + QStringLiteral("（尚未提供）"));
    }
    const int h = s->sizeHint().height();
    s->setGeometry(2, (j + 1) * step - h / 2, imgCtlRight->width() - 6, h);
    s->show();
  }
}

void frmBG2000::ClickSecond(int j) {
  if (!panelOpen_ || j < 0 || j >= DesktopLabels::kSecondLevelCount) return;
  // An event filter sees mouse events before a disabled widget discards them, so a click on a
  // greyed item does get this far.
  if (!lblSecondFunction2[j]->isEnabled()) return;
  const DesktopLabels::Label* label = DesktopLabels::Find(ZwMain::gRunMode, openLabel_);
  SetTextColour(lblSecondFunction2[j], kWhite, &kSelected);
  if (label && j < label->items.size()) runMenu(label->items[j].bar);
  SetTextColour(lblSecondFunction2[j], Qt::black);
  // A second click on the label whose list is open closes the panel and takes the selected mark
  // off the label.
  ClickFirst(openLabel_);
}

void frmBG2000::hoverFirst(int i) {
  // Repeated moves over the same label fall through both branches and change no colours. On the
  // selected label just the previously hovered one is reset, so the selected colour is not
  // overwritten.
  if (i != selected_ && i != hovered_) {
    if (hovered_ >= 0 && hovered_ != selected_) setFirstColour(hovered_, kWhite);
    setFirstColour(i, kCyan);
  } else if (i == selected_ && hovered_ >= 0 && hovered_ != selected_) {
    setFirstColour(hovered_, kWhite);
  }
  hovered_ = i;
}

void frmBG2000::hoverSecond(int j) {
  for (int k = 0; k < DesktopLabels::kSecondLevelCount; ++k)
    if (k != j && lblSecondFunction2[k]->isVisible() && lblSecondFunction2[k]->isEnabled())
      SetTextColour(lblSecondFunction2[k], Qt::black);
  // Tested after the loop, so that pointing at a greyed item still takes the highlight off the one
  // before.
  if (!lblSecondFunction2[j]->isEnabled()) return;
  SetTextColour(lblSecondFunction2[j], kWhite, &kSelected);
}

void frmBG2000::pointerOnBackground() {
  // A label in the selected colour keeps it: the one whose list is open,
  // and the one whose function was the last started at once.
  if (hovered_ < 0 || lblFirstFunction[hovered_]->property("textColour").toString() == kSelected.name()) return;
  setFirstColour(hovered_, kWhite);
  hovered_ = -1;
}

void frmBG2000::mouseMoveEvent(QMouseEvent* event) {
  pointerOnBackground();
  QWidget::mouseMoveEvent(event);
}

bool frmBG2000::eventFilter(QObject* watched, QEvent* event) {
  if (mdiViewport_ && watched == mdiViewport_.data()) {
    // The viewport already has its new size when the event arrives. The event is then passed on,
    // because the area needs it as well.
    if (event->type() == QEvent::Resize) Form_Resize();
    return false;
  }
  // A click counts on release of the left button; the type is tested first, which makes the cast
  // to a mouse event valid.
  const bool click = event->type() == QEvent::MouseButtonRelease &&
                     static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
  const bool over = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
  for (int i = 0; i < DesktopLabels::kFirstLevelCount; ++i) {
    if (watched != lblFirstFunction[i]) continue;
    if (click)
      ClickFirst(i);
    else if (over)
      hoverFirst(i);
    // A move over a label is the label's own: passed on, it would reach the
    // desktop as a move over the background and undo what the label shows.
    return click || event->type() == QEvent::MouseMove;
  }
  for (int j = 0; j < DesktopLabels::kSecondLevelCount; ++j) {
    if (watched != lblSecondFunction2[j]) continue;
    if (click)
      ClickSecond(j);
    else if (over)
      hoverSecond(j);
    return click || event->type() == QEvent::MouseMove;
  }
  // The column and the panel's picture cover the desktop, so a move over them between the labels
  // is treated as a move over the background.
  if ((watched == imgCtlMain || watched == imgCtlRight) && event->type() == QEvent::MouseMove)
    pointerOnBackground();
  return QWidget::eventFilter(watched, event);
}

void frmBG2000::keyReleaseEvent(QKeyEvent* event) {
  // F7 and F9 are the program-wide pad shortcuts; Ctrl alone with F6 clears.
  if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::ControlModifier) {
    ClearAllLocks();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void frmBG2000::ClearAllLocks() {
  if (!ZwMain::gLedgerEnv) return;
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  // Another station's locks guard its unsaved work: only the supervisor may
  // drop them.
  if (!env.User().IsMaster) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("只有会计主管才能进行此功能"), ZwMain::gTitle, this);
    return;
  }
  if (!Confirm || !Confirm(QStringLiteral("是否清除所有站点的锁定记录？"))) return;
  // Taken after the question is answered, so that a waiting dialog does not hold up another
  // station. If the task is refused, nothing is cleared.
  if (!ZwMain::CheckTask(kClearLocksTask, -1)) return;
  const QStringList failures = LockCleanup::ClearAllLocks(env.Conn());
  // Called whether or not some locks failed to clear, and before the message, which may stay open
  // for a long time.
  ZwMain::CheckTask(kClearLocksTask, 0);
  if (failures.isEmpty())
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("所有站点的锁定记录清除完毕"), ZwMain::gTitle,
                   this);
  else
    ZwMain::MsgBox(QMessageBox::Critical,
                   QStringLiteral("锁定记录未能全部清除：\n") + failures.join(QLatin1Char('\n')),
                   ZwMain::gTitle, this);
}
