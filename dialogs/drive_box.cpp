/*
 * Converts between volume roots, drive values and captions, and keeps a combo box in step with a
 * chosen drive. The value leads and the selected row follows: Refresh and SetValue both end in
 * ShowValue, which looks value_ up in volumes_. Row i stands for volumes_[i], so the two are
 * refilled together.
 */
#include "dialogs/drive_box.h"

#include <QSignalBlocker>
#include <algorithm>

#include "core/platform/paths.h"
#include "core/text/fields.h"
#include "ui/text_bytes.h"

namespace cs::gui {

#ifdef _WIN32
std::string DriveValueOfRoot(const std::string& root) {
  return root.empty() ? std::string() : std::string(1, cs::LowerAscii(root[0]));
}

std::string RootOfDriveValue(const std::string& value) {
  return value.empty() ? std::string() : value.substr(0, 1) + ":\\";
}

std::string DriveOfDirectory(const std::string& dir, const std::vector<cs::fs::Volume>&) {
  return DriveValueOfRoot(dir);
}

QString DriveCaption(const cs::fs::Volume& volume) {
  QString caption = FromBytes(DriveValueOfRoot(volume.root)) + QLatin1Char(':');
  if (!volume.removable && !volume.label.empty()) caption += QLatin1Char(' ') + FromBytes(volume.label);
  return caption;
}
#else
std::string DriveValueOfRoot(const std::string& root) { return root; }

std::string RootOfDriveValue(const std::string& value) { return cs::WithTrailingSeparator(value); }

std::string DriveOfDirectory(const std::string& dir, const std::vector<cs::fs::Volume>& volumes) {
  // The added separator makes "/media/usb" match the mount point "/media/usb/" while "/media/usb2"
  // does not. "/" matches as well, but the longer root wins.
  const std::string inside = cs::WithTrailingSeparator(dir);
  std::string best;
  for (const cs::fs::Volume& volume : volumes) {
    if (inside.compare(0, volume.root.size(), volume.root) == 0 && volume.root.size() > best.size()) best = volume.root;
  }
  return best;
}

QString DriveCaption(const cs::fs::Volume& volume) {
  QString caption = FromBytes(volume.root);
  if (!volume.removable && !volume.label.empty())
    caption += QStringLiteral(" [") + FromBytes(volume.label) + QLatin1Char(']');
  return caption;
}
#endif

std::pair<std::string, std::string> SplitZipDirectory(const std::string& dir,
                                                      const std::vector<cs::fs::Volume>& volumes) {
  std::string drive = DriveOfDirectory(dir, volumes);
  const bool onRemovable = std::any_of(volumes.begin(), volumes.end(), [&](const cs::fs::Volume& volume) {
    return volume.removable && !drive.empty() && DriveValueOfRoot(volume.root) == drive;
  });
  // Elsewhere than on Windows this makes the whole path the drive value, which leaves the folder
  // part empty. On a removable "/media/zip/", "/media/zip/roms" gives "/media/zip/" and "roms/".
  if (!onRemovable) drive = DriveValueOfRoot(dir);
  const std::string root = RootOfDriveValue(drive);
  const std::string inside = cs::WithTrailingSeparator(dir);
  return {drive, inside.compare(0, root.size(), root) == 0 ? inside.substr(root.size()) : std::string()};
}

DriveBox::DriveBox(QWidget* parent) : QComboBox(parent), source_(&cs::fs::ListVolumes) {
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The index is -1 when no entry is selected; the value is then kept.
    if (index < 0 || index >= static_cast<int>(volumes_.size())) return;
    const std::string chosen = DriveValueOfRoot(volumes_[static_cast<std::size_t>(index)].root);
    if (chosen == value_) return;
    value_ = chosen;
    emit ValueChanged();
  });
}

void DriveBox::Refresh() {
  volumes_ = source_ ? source_() : std::vector<cs::fs::Volume>{};
  // Clearing and adding entries moves the current index, and the first entry added becomes
  // current. Unblocked, that would replace value_ with the first volume.
  const QSignalBlocker quiet(this);
  clear();
  for (const cs::fs::Volume& volume : volumes_) addItem(DriveCaption(volume));
  ShowValue();
}

void DriveBox::SetValue(const std::string& value) {
  // Compared before value_ is overwritten; the signal comes last, so listeners find both value and
  // box up to date.
  const bool changed = value != value_;
  value_ = value;
  ShowValue();
  if (changed) emit ValueChanged();
}

void DriveBox::ShowValue() {
  // Stays -1 for a value without an entry, which leaves the box blank and value_ untouched.
  int shown = -1;
  for (std::size_t i = 0; i < volumes_.size(); ++i) {
    if (DriveValueOfRoot(volumes_[i].root) == value_) shown = static_cast<int>(i);
  }
  // When called from Refresh this restores the blocked state it found, so signals stay off until
  // Refresh returns.
  const QSignalBlocker quiet(this);
  setCurrentIndex(shown);
}

}  // namespace cs::gui
