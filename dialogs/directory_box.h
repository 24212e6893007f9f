#pragma once
// A directory list in the classic style: the path chain of the opened
// directory (root, each ancestor, the directory itself) followed by its
// visible sub-directories. Double-click or Enter on an entry opens it and
// makes it the value; a single click only highlights.
#include <QListWidget>
#include <optional>
#include <string>

namespace cs::gui {

// dir without trailing separators, except a root ("/" or "c:\"), which keeps its one.
std::string WithoutTrailingSeparator(const std::string& dir);

// The directory that holds dir (its value form), nullopt for a root.
std::optional<std::string> ParentDirectory(const std::string& dir);

// dir itself when it exists, else its nearest existing ancestor; nullopt when none exists.
std::optional<std::string> NearestExistingDirectory(const std::string& dir);

class DirectoryBox : public QListWidget {
  Q_OBJECT
 public:
  // Starts on the program's current directory.
  explicit DirectoryBox(QWidget* parent = nullptr);

  // The opened directory, without trailing separator except a root.
  const std::string& Value() const { return opened_; }

  // Opens dir, or its nearest existing ancestor when dir is gone (the box
  // shows existing directories only). False, and nothing changes, when not
  // even a root of it exists (a drive without a disk).
  bool OpenDirectory(const std::string& dir);

  // The full path an entry stands for.
  static std::string PathOf(const QListWidgetItem* item);

 signals:
  void DirectoryOpened();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();

  std::string opened_;
};

}  // namespace cs::gui
