// The start-up picture shown while the account set is being opened; it
// closes when the object goes.
#pragma once

#include <QString>
#include <memory>

class QSplashScreen;

class SplashWin {
 public:
  explicit SplashWin(const QString& title);
  ~SplashWin();
  SplashWin(const SplashWin&) = delete;
  SplashWin& operator=(const SplashWin&) = delete;

 private:
  std::unique_ptr<QSplashScreen> screen_;
};
