#pragma once
// A drop-down list of the drives present (Windows) or mounted volumes
// (elsewhere). Its value is the chosen drive: the lower-case drive letter on
// Windows, the mount point ending in "/" elsewhere. A value that is not among
// the entries (a zip drive without its disk) is kept as the value although
// the box cannot show it, so writing the value back loses nothing.
#include <QComboBox>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/platform_fs.h"

namespace cs::gui {

using VolumeSource = std::function<std::vector<cs::fs::Volume>()>;

// The drive value of a volume root: "e" for "e:\" on Windows, the root itself elsewhere.
std::string DriveValueOfRoot(const std::string& root);

// The root directory of a drive value: "e:\" for "e" on Windows, the value itself elsewhere.
// Empty stays empty.
std::string RootOfDriveValue(const std::string& value);

// The drive value of the volume that holds dir: on Windows its lower-case
// first letter, elsewhere the longest mount point among volumes that dir lies
// in. Empty when none fits.
std::string DriveOfDirectory(const std::string& dir, const std::vector<cs::fs::Volume>& volumes);

// The drive value and the folder below its root (relative, ending in the
// separator, empty for the root itself) that name dir: on a listed removable
// volume, that volume and the rest of the path; any other dir keeps its own
// drive value, as a zip drive without its disk does.
std::pair<std::string, std::string> SplitZipDirectory(const std::string& dir,
                                                      const std::vector<cs::fs::Volume>& volumes);

// The text an entry shows: the drive (letter and colon, or mount point),
// followed by the volume name for drives that are not removable.
QString DriveCaption(const cs::fs::Volume& volume);

class DriveBox : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveBox(QWidget* parent = nullptr);

  // Where refresh() takes the volumes from; cs::fs::ListVolumes unless replaced.
  void SetVolumeSource(VolumeSource source) { source_ = std::move(source); }
  // Reads the volumes again, keeping the value.
  void Refresh();
  const std::vector<cs::fs::Volume>& Volumes() const { return volumes_; }

  const std::string& Value() const { return value_; }
  // Chooses the drive; raises ValueChanged when it differs, like a choice by the user.
  void SetValue(const std::string& value);

 signals:
  void ValueChanged();

 private:
  void ShowValue();

  VolumeSource source_;
  std::vector<cs::fs::Volume> volumes_;
  std::string value_;
};

}  // namespace cs::gui
