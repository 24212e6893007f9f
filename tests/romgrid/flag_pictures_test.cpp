// Flag kinds of country fields and the drawn flag pictures.
#include "main/romgrid/flag_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "main/romgrid/flag_delegate.h"

namespace cs::gui {
namespace {

// Checks which flag a country field stands for, the picture drawn for each kind and where the
// delegate puts a picture in its cell. Fields match as exact, case-sensitive codes of three
// letters, so "usa", " USA" and "USAX" are all unknown. The pictures are turned into images and
// read pixel by pixel.
TEST(FlagPictures, KindOfTheCountryFieldPaddedToThree) {
  const struct {
    const char* field;
    FlagKind kind;
  } cases[] = {
      {"EUR", FlagKind::kEurope}, {"FRA", FlagKind::kEurope},   {"GER", FlagKind::kEurope},
      {"USA", FlagKind::kUsa},    {"JAP", FlagKind::kJapan},    {"???", FlagKind::kUnknown},
      {"X", FlagKind::kUnknown},  {"", FlagKind::kUnknown},     {"usa", FlagKind::kUnknown},
      {"EU", FlagKind::kUnknown}, {" USA", FlagKind::kUnknown}, {"USAX", FlagKind::kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(FlagKindFor(c.field), c.kind) << '"' << c.field << '"';
}

TEST(FlagPictures, PicturesAre24By16WithABlackFrame) {
  std::set<qint64> distinct;
  for (FlagKind kind : {FlagKind::kEurope, FlagKind::kUsa, FlagKind::kJapan, FlagKind::kUnknown}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const QImage image = FlagPicture(kind).toImage();
    ASSERT_EQ(image.size(), QSize(24, 16));
    for (int x = 0; x < 24; ++x) {
      EXPECT_EQ(image.pixelColor(x, 0), Qt::black);
      EXPECT_EQ(image.pixelColor(x, 15), Qt::black);
    }
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(image.pixelColor(0, y), Qt::black);
      EXPECT_EQ(image.pixelColor(23, y), Qt::black);
    }
    EXPECT_NE(image.pixelColor(1, 1), Qt::black) << "the field starts inside the frame";
    // Copies of a pixmap share its cache key while separately drawn ones differ, so equal keys
    // mean that no second drawing took place.
    distinct.insert(FlagPicture(kind).cacheKey());
    EXPECT_EQ(FlagPicture(kind).cacheKey(), FlagPicture(kind).cacheKey()) << "one shared picture per kind";
  }
  EXPECT_EQ(distinct.size(), 4u);
  // Kept out of the loop above, since a null pixmap has no size or frame to look at.
  EXPECT_TRUE(FlagPicture(FlagKind::kNone).isNull());
}

TEST(FlagPictures, PicturesShowTheirFlags) {
  EXPECT_EQ(FlagPicture(FlagKind::kJapan).toImage().pixelColor(12, 8), QColor(188, 0, 45)) << "red disc";
  EXPECT_EQ(FlagPicture(FlagKind::kJapan).toImage().pixelColor(2, 2), QColor(224, 224, 224));
  EXPECT_EQ(FlagPicture(FlagKind::kEurope).toImage().pixelColor(12, 8), QColor(0, 51, 153)) << "ring, blue inside";
  const QImage unknown = FlagPicture(FlagKind::kUnknown).toImage();
  int white = 0;
  for (int y = 1; y < 15; ++y) {
    // Each comparison adds 0 or 1, and the bounds leave out the frame.
    for (int x = 1; x < 23; ++x) white += unknown.pixelColor(x, y) == Qt::white;
  }
  EXPECT_GT(white, 10) << "a white question mark";
}

TEST(FlagDelegate, PictureIsCentredBothWays) {
  // The spare width 42 - 24 = 18 gives 9 on the left, so 168 + 9 = 177; the spare height of 1
  // halves to 0, so the picture keeps the cell's top at 17.
  EXPECT_EQ(FlagDelegate::PictureRect(QRect(168, 17, 42, 17), QSize(24, 16)), QRect(177, 17, 24, 16));
  EXPECT_EQ(FlagDelegate::PictureRect(QRect(0, 0, 40, 30), QSize(24, 16)), QRect(8, 7, 24, 16));
}

}  // namespace
}  // namespace cs::gui
