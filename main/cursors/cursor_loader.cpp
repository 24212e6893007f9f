/*
 * Turns cursor files into QCursor objects and plays the animated ones on a timer. Bytes come in
 * through a size-limited read; a RIFF start sends them through ParseAni and then frame by frame
 * through the single-image decoder, other content straight to that decoder. The pictures become
 * cursors held by an AnimatedCursor, whose step index picks the frame to show. A failure at any
 * stage travels up as an empty result, and the loader of the whole set then keeps its preset
 * platform shape.
 */
#include "main/cursors/cursor_loader.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <algorithm>
#include <string_view>

namespace cs::gui {
namespace {

constexpr qint64 kMaxCursorFileBytes = 4 * 1024 * 1024;
constexpr int kMaxCursorSide = 256;  // the largest size the ICO format can state
constexpr int kDirHeader = 6;        // reserved, type, count
constexpr int kDirEntry = 16;
constexpr quint16 kTypeIcon = 1;
constexpr quint16 kTypeCursor = 2;

// Little-endian read; the caller must have checked that at + 1 lies inside b. The casts through
// unsigned char stop a byte of 0x80 or more from being sign-extended: bytes 2C 81 give 0x812C.
quint16 Word(const QByteArray& b, int at) {
  return static_cast<quint16>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
quint32 Dword(const QByteArray& b, int at) { return Word(b, at) | static_cast<quint32>(Word(b, at + 2)) << 16; }
void PutWord(QByteArray& b, int at, quint16 v) {
  b[at] = static_cast<char>(v & 0xff);
  b[at + 1] = static_cast<char>(v >> 8);
}
void PutDword(QByteArray& b, int at, quint32 v) {
  PutWord(b, at, static_cast<quint16>(v & 0xffff));
  PutWord(b, at + 2, static_cast<quint16>(v >> 16));
}

std::optional<QByteArray> ReadLimited(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCursorFileBytes) return std::nullopt;
  // Asking for one byte beyond the limit shows a file that grew after the size check as too long,
  // instead of silently cutting it.
  QByteArray bytes = file.read(kMaxCursorFileBytes + 1);
  if (bytes.size() > kMaxCursorFileBytes) return std::nullopt;
  return bytes;
}

// Keeps the order of images, because the steps refer to frames by index.
std::vector<QCursor> ToCursors(const std::vector<CursorImage>& images) {
  std::vector<QCursor> cursors;
  for (const CursorImage& frame : images)
    cursors.emplace_back(QPixmap::fromImage(frame.image), frame.hotSpot.x(), frame.hotSpot.y());
  return cursors;
}

}  // namespace

std::optional<CursorImage> DecodeCursorImage(const QByteArray& bytes) {
  // These 22 bytes cover each directory read below, the last being the offset at bytes 18 to 21.
  if (bytes.size() < kDirHeader + kDirEntry) return std::nullopt;
  const quint16 type = Word(bytes, 2);
  if (Word(bytes, 0) != 0 || (type != kTypeIcon && type != kTypeCursor) || Word(bytes, 4) == 0) return std::nullopt;

  const int entry = kDirHeader;
  const quint32 imageSize = Dword(bytes, entry + 8);
  const quint32 imageOffset = Dword(bytes, entry + 12);
  const auto total = static_cast<quint32>(bytes.size());
  // Subtracting avoids a wrapped sum: with 1000 bytes, offset 22 and size 0xFFFFFFFF, the sum
  // would wrap to 21 and pass, while 1000 - 22 = 978 rejects it.
  if (imageSize == 0 || imageOffset > total || imageSize > total - imageOffset) return std::nullopt;

  // Qt's reader knows icons only, and would follow any offset the directory
  // states. So hand it a fresh single-image icon: our own directory entry in
  // front of exactly the byte range checked above.
  constexpr int kImageStart = kDirHeader + kDirEntry;
  QByteArray icon(kImageStart, '\0');
  PutWord(icon, 2, kTypeIcon);
  PutWord(icon, 4, 1);
  for (int i = 0; i < 4; ++i) icon[kDirHeader + i] = bytes[entry + i];  // width, height, colours, reserved
  PutWord(icon, kDirHeader + 4, 1);                                     // planes
  const QByteArray image = bytes.mid(static_cast<int>(imageOffset), static_cast<int>(imageSize));
  // A bitmap image states its own bit depth; the cursor's entry holds the hot spot there instead.
  // (A PNG image carries its own header and ignores the field.)
  const quint32 infoSize = image.size() >= 16 ? Dword(image, 0) : 0;
  const bool bitmap = infoSize == 40 || infoSize == 108 || infoSize == 124;
  PutWord(icon, kDirHeader + 6, bitmap ? Word(image, 14) : 32);
  PutDword(icon, kDirHeader + 8, imageSize);
  PutDword(icon, kDirHeader + 12, kImageStart);
  icon += image;

  QImage decoded;
  if (!decoded.loadFromData(icon, "ICO") || decoded.isNull()) return std::nullopt;
  if (decoded.width() > kMaxCursorSide || decoded.height() > kMaxCursorSide) return std::nullopt;

  QPoint hotSpot(decoded.width() / 2, decoded.height() / 2);
  // An icon's entry has no hot spot in these fields, so only a cursor reads them. A stated x of 40
  // in a picture 32 wide becomes 31.
  if (type == kTypeCursor)
    hotSpot = QPoint(std::min<int>(Word(bytes, entry + 4), decoded.width() - 1),
                     std::min<int>(Word(bytes, entry + 6), decoded.height() - 1));
  return CursorImage{decoded, hotSpot};
}

std::optional<DecodedAnimation> DecodeAnimatedCursor(const QByteArray& bytes) {
  const auto parsed = ParseAni(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!parsed) return std::nullopt;
  DecodedAnimation animation{{}, parsed->steps};
  for (const std::string& frame : parsed->frames) {
    auto image = DecodeCursorImage(QByteArray(frame.data(), static_cast<qsizetype>(frame.size())));
    // One bad frame rejects the whole file: skipping it would shift the later frames, and the
    // steps' indexes would name the wrong ones or run past the end.
    if (!image) return std::nullopt;
    animation.frames.push_back(std::move(*image));
  }
  return animation;
}

AnimatedCursor::AnimatedCursor(std::vector<QCursor> frames, std::vector<AniStep> steps, QObject* parent)
    : QObject(parent), frames_(std::move(frames)), steps_(std::move(steps)) {
  // Each step has its own duration, so ShowStep starts the timer anew every time instead of
  // letting it repeat.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &AnimatedCursor::Advance);
}

AnimatedCursor::~AnimatedCursor() { StopOverride(); }

void AnimatedCursor::Start() {
  step_ = 0;
  ShowStep();
}

void AnimatedCursor::Stop() { timer_.stop(); }

void AnimatedCursor::StartAsOverride() {
  // Qt keeps override cursors on a stack. Pushing only when not already overriding lets a repeated
  // start rewind the animation while the single restore in StopOverride still balances it.
  if (!overriding_) QGuiApplication::setOverrideCursor(Current());
  overriding_ = true;
  Start();
}

void AnimatedCursor::StopOverride() {
  Stop();
  if (overriding_) QGuiApplication::restoreOverrideCursor();
  overriding_ = false;
}

void AnimatedCursor::Advance() {
  // Wraps after the last step: with 3 steps, 2 goes to 0. An empty list would divide by zero,
  // hence the constructor's precondition.
  step_ = (step_ + 1) % static_cast<int>(steps_.size());
  ShowStep();
}

void AnimatedCursor::ShowStep() {
  if (overriding_) QGuiApplication::changeOverrideCursor(Current());
  emit FrameChanged(Current());
  // With a single step the timer never starts, so IsRunning stays false and the zero duration
  // given to still files is never used.
  if (steps_.size() > 1) timer_.start(steps_[step_].durationMs);
}

std::shared_ptr<AnimatedCursor> LoadCursorFile(const QString& path) {
  const auto bytes = ReadLimited(path);
  if (!bytes) return nullptr;
  if (bytes->startsWith("RIFF")) {
    const auto animation = DecodeAnimatedCursor(*bytes);
    if (!animation) return nullptr;
    return std::make_shared<AnimatedCursor>(ToCursors(animation->frames), animation->steps);
  }
  const auto still = DecodeCursorImage(*bytes);
  if (!still) return nullptr;
  return std::make_shared<AnimatedCursor>(ToCursors({*still}), std::vector<AniStep>{{0, 0}});
}

ProgramCursors LoadProgramCursors(const QString& appDir) {
  ProgramCursors cursors{
      Qt::ArrowCursor, Qt::CrossCursor, Qt::DragMoveCursor, Qt::DragMoveCursor, Qt::ForbiddenCursor, nullptr, nullptr,
      nullptr,         nullptr};
  struct Slot {
    const char* file;
    QCursor* cursor;
    std::shared_ptr<AnimatedCursor>* animation;
  };
  const Slot kinds[] = {{"pointer.cur", &cursors.arrow, nullptr},
                        {"mario.ani", &cursors.cross, &cursors.crossAnimation},
                        {"drag.ani", &cursors.drag, &cursors.dragAnimation},
                        {"drag2.ani", &cursors.multiDrag, &cursors.multiDragAnimation},
                        {"no.ani", &cursors.noDrop, &cursors.noDropAnimation}};
  for (const Slot& slot : kinds) {
    // The name is appended as it is, so appDir must already end with a separator.
    auto loaded = LoadCursorFile(appDir + QLatin1String(slot.file));
    if (!loaded) continue;
    *slot.cursor = loaded->Current();
    // Moving comes after Current() has been copied out, because it leaves loaded null. The pointer
    // slot has no animation, so its AnimatedCursor ends here and just the copied cursor remains.
    if (slot.animation) *slot.animation = std::move(loaded);
  }
  return cursors;
}

}  // namespace cs::gui
