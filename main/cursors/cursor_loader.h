#pragma once
// The program's own cursors, loaded from optional files in the program
// directory: a still ".cur" and animated ".ani" files. A file that is
// missing, too large, malformed or truncated leaves the platform's standard
// cursor of that kind in place.
#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "main/cursors/ani_reader.h"

namespace cs::gui {

// One decoded cursor picture with its hot spot (inside the picture).
struct CursorImage {
  QImage image;
  QPoint hotSpot;
};

// Decodes the first image of an ICO or CUR file. A CUR carries its hot spot
// in the directory entry; an ICO used as a cursor gets the centre. Works
// without a QGuiApplication (no pixmap is made here).
std::optional<CursorImage> DecodeCursorImage(const QByteArray& bytes);

// Every frame of an ".ani" file decoded, with its steps; nullopt when the
// container or any frame is bad.
struct DecodedAnimation {
  std::vector<CursorImage> frames;
  std::vector<AniStep> steps;
};
std::optional<DecodedAnimation> DecodeAnimatedCursor(const QByteArray& bytes);

// Cycles the frames of an animated cursor while it is running. The owner
// applies the frames: connect FrameChanged to a widget's setCursor, or use
// StartAsOverride to show it as the application's override cursor.
class AnimatedCursor : public QObject {
  Q_OBJECT
 public:
  // frames and steps must not be empty, and every step must name one of the frames.
  AnimatedCursor(std::vector<QCursor> frames, std::vector<AniStep> steps, QObject* parent = nullptr);
  ~AnimatedCursor() override;

  const QCursor& Current() const { return frames_[steps_[step_].frame]; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  const std::vector<AniStep>& Steps() const { return steps_; }
  int CurrentStep() const { return step_; }
  bool IsRunning() const { return timer_.isActive(); }

  // Starts at the first step; FrameChanged fires for it and at every later step.
  void Start();
  void Stop();
  // Shows the cursor as override cursor and animates it there until StopOverride.
  void StartAsOverride();
  void StopOverride();

  // Moves to the next step now (what the timer does); for tests and manual driving.
  void Advance();

 signals:
  void FrameChanged(const QCursor& cursor);

 private:
  void ShowStep();

  std::vector<QCursor> frames_;
  std::vector<AniStep> steps_;
  int step_ = 0;
  bool overriding_ = false;
  QTimer timer_;
};

struct ProgramCursors {
  // Still cursors; for an animated file its first frame.
  QCursor arrow, cross, drag, multiDrag, noDrop;
  // The animations behind the ".ani" cursors; null where the file failed.
  std::shared_ptr<AnimatedCursor> crossAnimation, dragAnimation, multiDragAnimation, noDropAnimation;
};

// Loads "pointer.cur", "mario.ani", "drag.ani", "drag2.ani", "no.ani" in that
// order from appDir (a directory value). A failed file keeps the standard
// shape of its kind: arrow, cross, drag-move (for both drag cursors), forbidden.
ProgramCursors LoadProgramCursors(const QString& appDir);

// One cursor file of either kind (told apart by its content); nullptr when it
// cannot be used. A still file gives an animation of one step that never ticks.
std::shared_ptr<AnimatedCursor> LoadCursorFile(const QString& path);

}  // namespace cs::gui
