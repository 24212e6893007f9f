#pragma once
// A details window on a scratch collection: ROM directory, RAM directory with
// its picture folders, and recorders for status texts, errors, opened links.
#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

#include "core/settings/places.h"
#include "dialogs/details_window.h"
#include "tests/support/test_support.h"

namespace cs::gui::test {

class TromTest : public ::testing::Test {
 protected:
  TromTest() {
    // Window placements go to a scratch settings location, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    places.romDir = temp.MakeDir("roms/");
    places.ramDir = temp.MakeDir("ram/");
    places.zipDir = temp.MakeDir("zip/");
    places.currentDir = places.romDir;
    temp.MakeDir("ram/boxart/");
    temp.MakeDir("ram/screens/");
    window = MakeWindow();
  }

  std::unique_ptr<DetailsWindow> MakeWindow() {
    auto made = std::make_unique<DetailsWindow>(
        places, [this] { return currentPath; }, [this](const QString& text) { statuses << text; });
    made->SetErrorSink([this](const QString& text) { errors << text; });
    made->SetLinkOpener([this](const QUrl& url) {
      opened << url;
      return true;
    });
    return made;
  }

  // Writes a ROM file into the ROM directory (or below it) and returns its path.
  std::string AddRom(const std::string& relativePath, const std::string& internalName = "TEST ROM",
                     char country = 'E') {
    cs::test::RomImage romImage;
    romImage.name = internalName;
    romImage.country = country;
    romImage.size = 4194304;
    const std::string path = places.romDir + relativePath;
    cs::test::WriteRom(path, romImage);
    return path;
  }

  // Makes path the current row's ROM and fills the window for it.
  void ShowRom(const std::string& path) {
    currentPath = path;
    window->ShowRomDetails();
  }

  std::string Ram(const std::string& relative) const { return places.ramDir + relative; }

  static void WriteBitmap(const std::string& path, const QColor& colour, QSize size = QSize(40, 30),
                          const char* format = "BMP") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), format));
  }

  cs::test::TempDir temp;
  cs::Places places;
  std::string currentPath;
  QStringList statuses;
  QStringList errors;
  QList<QUrl> opened;
  std::unique_ptr<DetailsWindow> window;
};

// Runs act on the modal box as soon as one is open (it is opened by the code
// under test right after this call).
inline void WhenModalOpens(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start();
}

}  // namespace cs::gui::test
