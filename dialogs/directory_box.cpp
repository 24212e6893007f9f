/*
 * Lists a directory's ancestors and visible sub-directories as indented entries and lets the user
 * walk the tree through them. Start-up, double-click and Enter all go through OpenDirectory, which
 * settles on an existing directory, stores it in opened_, has Fill rebuild the list from it and
 * then raises the signal. The free functions work on the path text and keep one value form, on
 * which the climb to the root relies.
 */
#include "dialogs/directory_box.h"

#include <QKeyEvent>
#include <algorithm>
#include <filesystem>

#include "core/platform/errors.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/text/fields.h"
#include "ui/text_bytes.h"

namespace cs::gui {
namespace {

// Holds the full path, since the visible text is indented and below the root shows only the last
// name.
constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentPerLevel = 2;  // characters of indent per step down the chain

// An empty path counts as a root too, which ends every climb.
bool IsRoot(const std::string& dir) {
  std::string rest = dir;
  while (!rest.empty() && cs::fs::IsSeparator(rest.back())) rest.pop_back();
#ifdef _WIN32
  return rest.empty() || (rest.size() == 2 && rest[1] == ':');
#else
  return rest.empty();
#endif
}

std::vector<std::string> VisibleSubdirectories(const std::string& dir) {
  std::vector<std::string> names;
  try {
    for (const cs::fs::DirEntry& entry : cs::fs::ReadDirectory(cs::WithTrailingSeparator(dir)))
      if (entry.isDirectory && !entry.isHidden) names.push_back(entry.name);
  } catch (const cs::FileSystemError&) {
    // An unreadable directory can still be chosen; it just shows no entries below it.
  }
  // Ignores ASCII case; names that differ only in case are then ordered by their bytes, so "Data"
  // comes before "data" on each fill.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = cs::LowerAscii(a), lb = cs::LowerAscii(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

}  // namespace

std::string WithoutTrailingSeparator(const std::string& dir) {
#ifdef _WIN32
  // The separator is put back because "c:" alone means the current directory of that drive, not
  // its root.
  if (IsRoot(dir) && dir.size() >= 2 && dir[1] == ':') return dir.substr(0, 2) + cs::fs::kSeparator;
#endif
  if (IsRoot(dir)) return std::string(1, cs::fs::kSeparator);
  std::string result = dir;
  while (!result.empty() && result.back() == cs::fs::kSeparator) result.pop_back();
  return result;
}

std::optional<std::string> ParentDirectory(const std::string& dir) {
  if (IsRoot(dir)) return std::nullopt;
  return WithoutTrailingSeparator(cs::DirectoryPart(WithoutTrailingSeparator(dir)));
}

std::optional<std::string> NearestExistingDirectory(const std::string& dir) {
  // With only "/a" present, "/a/b/c" goes to "/a/b" and then "/a". After a root, ParentDirectory
  // gives nullopt and the loop ends.
  std::optional<std::string> candidate = WithoutTrailingSeparator(dir);
  while (candidate && !cs::fs::DirectoryExists(*candidate)) candidate = ParentDirectory(*candidate);
  return candidate;
}

DirectoryBox::DirectoryBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // PathOf copies the path out first; Fill then clears the list, which deletes the clicked item.
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenDirectory(PathOf(item)); });
  std::error_code ec;
  const std::string start = std::filesystem::current_path(ec).string();
  // Nothing can be connected to DirectoryOpened yet, so the owner reads the starting directory
  // from Value().
  OpenDirectory(ec ? cs::fs::RootDirectory() : start);
}

std::string DirectoryBox::PathOf(const QListWidgetItem* item) {
  return item ? ToBytes(item->data(kPathRole).toString()) : std::string();
}

bool DirectoryBox::OpenDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(dir), ec);
  // Normalizing resolves "." and ".." in the text, which the textual climb to a parent could not
  // handle.
  const auto found = NearestExistingDirectory(ec ? dir : absolute.lexically_normal().string());
  if (!found) return false;
  opened_ = *found;
  Fill();
  emit DirectoryOpened();
  return true;
}

void DirectoryBox::Fill() {
  clear();
  // Collected from the directory up to the root, then reversed. For "/home/user" the indents are
  // 0, 2 and 4, and the sub-directories get 6.
  std::vector<std::string> chain{opened_};
  while (auto parent = ParentDirectory(chain.back())) chain.push_back(*parent);
  std::reverse(chain.begin(), chain.end());

  const auto add = [this](const std::string& path, const std::string& caption, std::size_t level) {
    auto* item = new QListWidgetItem(
        QString(static_cast<int>(level * kIndentPerLevel), QLatin1Char(' ')) + FromBytes(caption), this);
    item->setData(kPathRole, FromBytes(path));
    return item;
  };
  for (std::size_t level = 0; level < chain.size(); ++level)
    add(chain[level], level == 0 ? chain[level] : cs::FileNamePart(chain[level]), level);
  // Highlights the opened directory, the last of the chain; entries added below do not move it.
  setCurrentRow(static_cast<int>(chain.size()) - 1);
  for (const std::string& name : VisibleSubdirectories(opened_))
    add(cs::WithTrailingSeparator(opened_) + name, name, chain.size());
}

void DirectoryBox::keyPressEvent(QKeyEvent* event) {
  // The event is consumed here, as otherwise Enter could reach the dialog and press its default
  // button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    OpenDirectory(PathOf(currentItem()));
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace cs::gui
