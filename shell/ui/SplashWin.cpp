// A plain painted start-up picture: the program's title on a quiet ground.
#include "shell/ui/SplashWin.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>

SplashWin::SplashWin(const QString& title) {
  QPixmap picture(420, 200);
  picture.fill(QColor(236, 240, 246));
  {
    // The inner block ends the painter before the pixmap is handed to the splash screen.
    QPainter p(&picture);
    p.setPen(QColor(40, 70, 120));
    QFont font = QApplication::font();
    font.setPointSize(22);
    font.setBold(true);
    p.setFont(font);
    // Cutting 40 off the bottom centres the title in the upper 160 of 200 pixels, clear of the
    // wait line, which ends at 184.
    p.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, title);
    font.setPointSize(10);
    font.setBold(false);
    p.setFont(font);
    p.drawText(picture.rect().adjusted(0, 0, 0, -16), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("正在打开账套，请稍候..."));
  }
  screen_ = std::make_unique<QSplashScreen>(picture);
  screen_->show();
  // Paints the picture now, before the caller goes on with work that runs no event loop.
  QApplication::processEvents();
}

SplashWin::~SplashWin() {
  if (screen_) screen_->close();
}
