/*
 * Feeds hand-built cursor and animation data to DecodeCursorImage and LoadProgramCursors and
 * checks the pictures, hot spots and timing that come back. The decoding tests work on bytes in
 * memory; the fixture tests write files into a temporary directory and pass its path to the
 * loader. A missing or damaged file must leave the standard Qt shape for its cursor. The playback
 * tests tell frames apart by giving each one its own hot spot, and run the animation either under
 * a real event loop or step by step.
 */
#include "main/cursors/cursor_loader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>

#include "tests/cursors/cursor_bytes.h"
#include "tests/support/test_support.h"

namespace cs::gui {
namespace {

using cs::test::AniFile;
using cs::test::AniLayout;
using cs::test::CursorFile;
using cs::test::TempDir;
using cs::test::WriteFile;

// The size is passed explicitly because cursor data contains zero bytes, at which a plain C string
// conversion would stop.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

TEST(CursorDecoding, CursorKeepsItsHotSpotAndSize) {
  struct Case {
    int side, hotX, hotY;
    std::uint16_t type;
    QPoint expected;
  };
  // The last pixel of a picture is side - 1, so 200 and 90 both become 31 at side 32, while 47 is
  // still inside a side of 48. For type 1 the 0, 0 in the entry is not used and 32 / 2 = 16 is
  // expected.
  const Case cases[] = {
      {32, 5, 7, 2, {5, 7}},
      {48, 0, 47, 2, {0, 47}},
      {32, 200, 90, 2, {31, 31}},  // a hot spot outside the picture is pulled onto its edge
      {32, 0, 0, 1, {16, 16}},     // an icon has no hot spot: the centre
  };
  for (const Case& c : cases) {
    const auto image = DecodeCursorImage(Bytes(CursorFile(c.side, c.hotX, c.hotY, c.type, 0xff204080)));
    ASSERT_TRUE(image) << c.side << " type " << c.type;
    EXPECT_EQ(image->image.size(), QSize(c.side, c.side));
    EXPECT_EQ(image->hotSpot, c.expected);
    EXPECT_EQ(image->image.pixel(3, 3), 0xff204080u);
  }
}

TEST(CursorDecoding, PngImageInACursorIsDecoded) {
  QImage picture(48, 48, QImage::Format_ARGB32);
  picture.fill(QColor(10, 200, 30));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "PNG"));
  std::string file;
  // Three 16-bit little-endian words open the file: 0, the type 2 for a cursor, and the count of 1
  // image.
  for (const std::uint32_t v : {0u, 2u, 1u}) cs::test::PutLe(file, v, 2);
  // 0x30 is 48, the width and the height. The length of 4 keeps the two zero bytes, which the
  // string constructor would otherwise drop.
  file += std::string("\x30\x30\0\0", 4);
  cs::test::PutLe(file, 20, 2);  // hot spot
  cs::test::PutLe(file, 9, 2);
  cs::test::PutLe(file, static_cast<std::uint32_t>(png.size()), 4);
  // The picture starts right after the 6-byte header and the single 16-byte entry: 6 + 16 = 22.
  cs::test::PutLe(file, 22, 4);
  file += png.toStdString();
  const auto image = DecodeCursorImage(Bytes(file));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->image.size(), QSize(48, 48));
  EXPECT_EQ(image->hotSpot, QPoint(20, 9));
  EXPECT_EQ(QColor(image->image.pixel(5, 5)), QColor(10, 200, 30));
}

TEST(CursorDecoding, DirectoryPointingOutsideTheFileIsRejected) {
  std::string file = CursorFile(32, 1, 1);
  // One offset lies far beyond the end; the other is the first position past the last byte, which
  // catches an off-by-one in the bounds check.
  for (const std::uint32_t offset : {0x7fffffffu, static_cast<std::uint32_t>(file.size())}) {
    std::string bad = file;
    std::string dword;
    cs::test::PutLe(dword, offset, 4);
    // The offset field sits 12 bytes into the first entry, after the 6-byte header, hence 18.
    bad.replace(18, 4, dword);
    EXPECT_FALSE(DecodeCursorImage(Bytes(bad))) << offset;
  }
  EXPECT_FALSE(DecodeCursorImage(Bytes(file.substr(0, file.size() / 2))));
  EXPECT_FALSE(DecodeCursorImage(QByteArray()));
}

// The temporary directory stands for the program's directory. Each test gets a fresh fixture, so
// files written by one are not seen by another.
class ProgramCursorFiles : public ::testing::Test {
 protected:
  QString AppDir() const { return QString::fromStdString(dir_.Path()); }
  void Write(const std::string& name, const std::string& bytes) const { WriteFile(dir_ / name, bytes); }

  TempDir dir_;
};

TEST_F(ProgramCursorFiles, MissingFilesLeaveTheStandardShapes) {
  const ProgramCursors cursors = LoadProgramCursors(AppDir());
  EXPECT_EQ(cursors.arrow.shape(), Qt::ArrowCursor);
  EXPECT_EQ(cursors.cross.shape(), Qt::CrossCursor);
  EXPECT_EQ(cursors.drag.shape(), Qt::DragMoveCursor);
  EXPECT_EQ(cursors.multiDrag.shape(), Qt::DragMoveCursor);
  EXPECT_EQ(cursors.noDrop.shape(), Qt::ForbiddenCursor);
  EXPECT_FALSE(cursors.crossAnimation || cursors.dragAnimation || cursors.multiDragAnimation ||
               cursors.noDropAnimation);
}

TEST_F(ProgramCursorFiles, EachFileReplacesItsOwnCursor) {
  Write("pointer.cur", CursorFile(32, 4, 6));
  AniLayout drag;
  drag.frames = {CursorFile(32, 10, 11), CursorFile(32, 12, 13)};
  // Rates count sixtieths of a second: 3 * 1000 / 60 = 50 ms and 9 * 1000 / 60 = 150 ms, the
  // durations checked below.
  drag.rate = std::vector<std::uint32_t>{3, 9};
  Write("drag.ani", AniFile(drag));
  AniLayout noDrop;
  noDrop.frames = {CursorFile(16, 8, 8)};
  Write("no.ani", AniFile(noDrop));

  const ProgramCursors cursors = LoadProgramCursors(AppDir());
  EXPECT_EQ(cursors.arrow.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursors.arrow.hotSpot(), QPoint(4, 6));
  EXPECT_EQ(cursors.arrow.pixmap().size(), QSize(32, 32));
  // No file was written for these two, so the files that are present must not affect them.
  EXPECT_EQ(cursors.cross.shape(), Qt::CrossCursor);
  EXPECT_EQ(cursors.multiDrag.shape(), Qt::DragMoveCursor);

  // The still cursor of an animation is its first step, here frame 0 with hot spot 10, 11.
  EXPECT_EQ(cursors.drag.hotSpot(), QPoint(10, 11));
  ASSERT_TRUE(cursors.dragAnimation);
  EXPECT_EQ(cursors.dragAnimation->FrameCount(), 2);
  ASSERT_EQ(cursors.dragAnimation->Steps().size(), 2u);
  EXPECT_EQ(cursors.dragAnimation->Steps()[0].durationMs, 50);
  EXPECT_EQ(cursors.dragAnimation->Steps()[1].durationMs, 150);

  EXPECT_EQ(cursors.noDrop.hotSpot(), QPoint(8, 8));
  EXPECT_EQ(cursors.noDrop.pixmap().size(), QSize(16, 16));
}

TEST_F(ProgramCursorFiles, DamagedFilesLeaveTheStandardShapes) {
  std::vector<cs::test::BrokenFile> broken = cs::test::BrokenFiles();
  AniLayout badFrame;  // the container is fine but a frame is not a picture
  badFrame.frames = {CursorFile(32, 1, 1), "not an icon"};
  broken.push_back({"frame that is no icon", AniFile(badFrame)});
  broken.push_back({"cursor truncated", CursorFile(32, 1, 1).substr(0, 300)});

  for (const auto& file : broken) {
    // Every round overwrites all five files with the same damage, so each cursor meets each kind
    // of it.
    for (const char* name : {"pointer.cur", "mario.ani", "drag.ani", "drag2.ani", "no.ani"}) Write(name, file.bytes);
    const ProgramCursors cursors = LoadProgramCursors(AppDir());
    EXPECT_EQ(cursors.arrow.shape(), Qt::ArrowCursor) << file.what;
    EXPECT_EQ(cursors.cross.shape(), Qt::CrossCursor) << file.what;
    EXPECT_EQ(cursors.drag.shape(), Qt::DragMoveCursor) << file.what;
    EXPECT_EQ(cursors.multiDrag.shape(), Qt::DragMoveCursor) << file.what;
    EXPECT_EQ(cursors.noDrop.shape(), Qt::ForbiddenCursor) << file.what;
  }
}

TEST_F(ProgramCursorFiles, AnimationCyclesItsFramesWhileRunning) {
  AniLayout layout;
  layout.frames = {CursorFile(32, 1, 1), CursorFile(32, 2, 2), CursorFile(32, 3, 3)};
  // The playing order differs from the stored order, so a player that ignored it would report 1,
  // 2, 3 instead of 1, 3, 2.
  layout.seq = std::vector<std::uint32_t>{0, 2, 1};
  // One sixtieth of a second is about 17 ms a step, so the 400 ms below leave room for several
  // rounds.
  layout.displayRate = 1;
  Write("mario.ani", AniFile(layout));
  const auto animation = LoadProgramCursors(AppDir()).crossAnimation;
  ASSERT_TRUE(animation);

  std::vector<QPoint> shown;
  QObject::connect(animation.get(), &AnimatedCursor::FrameChanged,
                   [&](const QCursor& cursor) { shown.push_back(cursor.hotSpot()); });
  animation->Start();
  QEventLoop loop;
  QTimer::singleShot(400, &loop, &QEventLoop::quit);
  loop.exec();
  animation->Stop();
  // Only a lower bound, since timers may fire late on a busy machine. Four entries prove that the
  // three steps wrap around.
  ASSERT_GE(shown.size(), 4u);
  const QPoint order[] = {{1, 1}, {3, 3}, {2, 2}};
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], order[i % 3]) << i;

  // The further 100 ms would fit several steps, so an unchanged count shows that the timer has
  // really stopped.
  const std::size_t stopped = shown.size();
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(shown.size(), stopped);
}

TEST_F(ProgramCursorFiles, OverrideCursorFollowsTheAnimationAndIsRestored) {
  AniLayout layout;
  layout.frames = {CursorFile(32, 1, 1), CursorFile(32, 2, 2)};
  Write("no.ani", AniFile(layout));
  const auto animation = LoadProgramCursors(AppDir()).noDropAnimation;
  ASSERT_TRUE(animation);
  animation->StartAsOverride();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(1, 1));
  // No event loop runs in this test, so no timer can step in between; Advance moves from frame 0
  // to frame 1 by hand.
  animation->Advance();
  EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(2, 2));
  animation->StopOverride();
  // Qt returns null only when its stack of override cursors is empty, so a step that pushed a
  // second cursor instead of changing the first would fail here.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(animation->IsRunning());
}

}  // namespace
}  // namespace cs::gui
