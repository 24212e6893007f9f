/*
 * Gathers eight sizes of one picture from the compiled-in resources into a single QIcon.
 */
#include "main/program_icon.h"

namespace cs::gui {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/%1x%1/cartshelf64.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace cs::gui
