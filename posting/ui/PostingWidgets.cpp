// Shared pieces of the posting windows; see PostingWidgets.h.
#include "posting/ui/PostingWidgets.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolBar>
#include <algorithm>

#include "bookframe/ui/rMenu.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "posting/ui/PostingPrint.h"
#include "outside/EngineReporter.h"
#include "outside/ui/WidgetReporter.h"

namespace PostingWidgets {

// Builds the pieces the posting windows share: read-only cells, reporters, print commands and
// remembered column widths. The toolbar and the right-click menu lead to the same four actions,
// page setup and the caller's print function with 1, 2 or 3. The menu commands and the width saver
// are children of the owner window, so callers keep no pointer to them. Widths are converted to
// stored units when the window closes and back again when the next one opens. The environment is
// kept by reference and must outlive the windows.
QTableWidgetItem* Item(const QString& text, Qt::Alignment align) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  item->setTextAlignment(align | Qt::AlignVCenter);
  return item;
}

// A given reporter wins and leaves `own` untouched. Otherwise the message-box reporter is stored
// in the caller's `own`, so later calls return the same object, and the reference is good only
// while `own` holds it.
EngineReporter& Reporter(EngineReporter* given, std::unique_ptr<EngineReporter>& own, QWidget* owner) {
  if (given) return *given;
  if (!own) own = std::make_unique<WidgetReporter>(owner);
  return *own;
}

namespace {
// Wraps another reporter and diverts only the progress calls. The inner reporter, the label and
// the bar are not owned, so they must outlive this object. The total is remembered from
// BeginProgress because StepProgress receives only the amount done.
class OwnBar : public EngineReporter {
 public:
  OwnBar(EngineReporter& inner, QLabel* label, QProgressBar* bar) : inner_(inner), label_(label), bar_(bar) {}
  void Show(Icon icon, const QString& caption, const QString& text) override { inner_.Show(icon, caption, text); }
  bool Ask(const QString& caption, const QString& text) override { return inner_.Ask(caption, text); }
  void SetBusy(bool busy) override { inner_.SetBusy(busy); }
  void BeginProgress(const QString& label, qint64 total) override {
    total_ = total;
    if (label_ && !label.isEmpty()) {
      label_->setText(label);
      label_->repaint();
    }
    Paint(0);
  }
  bool StepProgress(qint64 done) override {
    Paint(done);
    // True lets the run go on; this reporter has no means of stopping it.
    return true;
  }
  void EndProgress() override {}

 private:
  void Paint(qint64 done) {
    // The guard also protects the clamp and the division below, which need a total above zero.
    if (!bar_ || total_ <= 0) return;
    const qint64 part = std::clamp<qint64>(done, 0, total_);
    // Scales to the bar's own maximum: 50 of 200 on a bar up to 100 gives 25. Multiplying before
    // dividing keeps the fraction from being cut to 0.
    bar_->setValue(static_cast<int>(part * bar_->maximum() / total_));
    bar_->repaint();
  }
  EngineReporter& inner_;
  QLabel* label_;
  QProgressBar* bar_;
  qint64 total_ = 0;
};
}  // namespace

std::unique_ptr<EngineReporter> BarReporter(EngineReporter& inner, QLabel* label, QProgressBar* bar) {
  return std::make_unique<OwnBar>(inner, label, bar);
}

QString ErrorText(const DbError& e) { return QString::number(e.Number()) + QLatin1Char(' ') + e.Text(); }

QToolBar* PrintBar(QWidget* owner, LedgerEnv& env, const QString& format, std::function<void(int)> print) {
  auto* bar = new QToolBar(owner);
  // `env` is captured by reference, while `format` and `print` are copied, so the actions keep
  // working after this function returns.
  bar->addAction(QStringLiteral("设置"), owner, [&env, format] { PostingPrint::Setup(env, format); });
  bar->addAction(QStringLiteral("打印"), owner, [print] { print(1); });
  bar->addAction(QStringLiteral("预览"), owner, [print] { print(2); });
  bar->addAction(QStringLiteral("输出"), owner, [print] { print(3); });
  return bar;
}

namespace {

// The commands the print menu entries call by name.
class PrintCommands : public QObject {
  Q_OBJECT

 public:
  PrintCommands(QObject* parent, LedgerEnv& env, const QString& format, std::function<void(int)> print)
      : QObject(parent), env_(env), format_(format), print_(std::move(print)) {}
  // Q_INVOKABLE makes these reachable by their name as a string. Renaming one still compiles but
  // breaks a call by name.
  Q_INVOKABLE void rSetup() { PostingPrint::Setup(env_, format_); }
  Q_INVOKABLE void rPrint() { print_(1); }
  Q_INVOKABLE void rPreview() { print_(2); }
  Q_INVOKABLE void rDataOut() { print_(3); }
  Q_INVOKABLE void rHelp() {
    // The key event can live on the stack because sendEvent delivers it before returning. The
    // parent is the window, which thus handles help as if F1 had been pressed in it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    if (parent()) QCoreApplication::sendEvent(parent(), &press);
  }

 private:
  LedgerEnv& env_;
  QString format_;
  std::function<void(int)> print_;
};

// Saves the grid's widths when the window it watches closes.
class WidthKeeper : public QObject {
 public:
  WidthKeeper(QWidget* owner, QTableWidget* grid, LedgerEnv& env, const QString& key)
      : QObject(owner), grid_(grid), env_(env), key_(key) {
    owner->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && watched == parent()) {
      try {
        env_.SaveColWidths(key_, 0, ColumnWidths(*grid_));
      } catch (const DbError& e) {
        // The window closes all the same; the widths are simply not kept.
        qCWarning(glPosting).noquote() << "column widths of" << key_ << "not saved:" << Log::Describe(e);
      }
    }
    // False passes the event on, so the window still handles its own close.
    return false;
  }

 private:
  QTableWidget* grid_;
  LedgerEnv& env_;
  QString key_;
};

}  // namespace

void RightMenuOn(QWidget* area, const QStringList& keywords, QObject* target) {
  area->setContextMenuPolicy(Qt::CustomContextMenu);
  // With `target` as context the connection ends when `target` is destroyed, so the menu is never
  // shown for a dead object.
  QObject::connect(area, &QWidget::customContextMenuRequested, target,
                   [keywords, target] { rMenu::ShowRightMenu(keywords, {}, target); });
}

void PrintRightMenu(QWidget* owner, QWidget* area, LedgerEnv& env, const QString& format,
                    std::function<void(int)> print) {
  auto* commands = new PrintCommands(owner, env, format, std::move(print));
  RightMenuOn(area,
              {QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"), QStringLiteral("dataout"),
               QStringLiteral("se1"), QStringLiteral("help")},
              commands);
}

// One entry per column at 15 units a pixel, so 113 pixels are stored as 1695. The cap keeps the
// value within qint16: 3000 pixels would give 45000 and are stored as 32767.
QList<qint16> ColumnWidths(const QTableWidget& grid) {
  QList<qint16> widths;
  for (int c = 0; c < grid.columnCount(); ++c)
    widths << static_cast<qint16>(grid.isColumnHidden(c) ? 0 : std::min(32767, grid.columnWidth(c) * 15));
  return widths;
}

void KeepColumnWidths(QWidget* owner, QTableWidget* grid, LedgerEnv& env, const QString& key) {
  QList<qint16> saved;
  try {
    // Saved widths are used only if their number fits the grid, so the column count must be set
    // before this call. Otherwise the present widths stay.
    if (env.LoadColWidths(key, 0, saved) && saved.size() == grid->columnCount()) {
      for (int c = 0; c < grid->columnCount(); ++c) {
        grid->setColumnHidden(c, saved[c] <= 0);
        // Stored values of 1 to 14 would divide to 0, so a visible column gets at least one pixel.
        if (saved[c] > 0) grid->setColumnWidth(c, std::max(1, int(saved[c]) / 15));
      }
    }
  } catch (const DbError& e) {
    qCWarning(glPosting).noquote() << "column widths of" << key << "not read:" << Log::Describe(e);
  }
  new WidthKeeper(owner, grid, env, key);
}

}  // namespace PostingWidgets

#include "PostingWidgets.moc"
