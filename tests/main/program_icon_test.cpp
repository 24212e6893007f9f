// The icon the windows show is the installed one, in every size.
#include "main/program_icon.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace cs::gui::test {
namespace {

TEST(ProgramIcon, HoldsEverySizeFrom16To256Drawn) {
  const QIcon icon = ProgramIcon();
  QList<QSize> expected;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) expected.append(QSize(size, size));
  EXPECT_EQ(icon.availableSizes(), expected);
  for (const QSize& size : expected) {
    const QImage image = icon.pixmap(size).toImage();
    ASSERT_EQ(image.size(), size);
    // Drawn, not blank: the centre lies on a cartridge, a corner is transparent.
    EXPECT_GT(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 200) << size.width();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size.width();
  }
}

}  // namespace
}  // namespace cs::gui::test
