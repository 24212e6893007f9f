#pragma once
// The progress of one transfer command over all of its files: what is being
// copied, how many bytes of how many are done, how long it has taken and how
// long it will still take, and the request to stop. The copying thread feeds
// it block by block; the window or the command line reads it from another
// thread at its own pace.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "core/platform/copy_progress.h"

namespace cs {

struct ProgressSnapshot {
  std::string file;  // the source being copied, empty before the first
  std::uint64_t bytesDone = 0;
  std::uint64_t bytesTotal = 0;
  double secondsElapsed = 0;
  std::optional<double> secondsLeft;  // known once the transfer has run for a second
  bool stopRequested = false;
};

class TransferProgress : public CopyObserver {
 public:
  using Clock = std::chrono::steady_clock;
  using Listener = std::function<void(const ProgressSnapshot&)>;

  // bytesTotal: the sum of the sizes of the files the command will copy.
  explicit TransferProgress(std::uint64_t bytesTotal = 0);

  void AddToTotal(std::uint64_t bytes);

  // Asks the copy to stop at its next block; safe from any thread.
  void RequestStop() { stop_.store(true); }
  bool StopRequested() const override { return stop_.load(); }

  void FileStarted(const std::string& source, std::uint64_t bytes) override;
  bool BlockCopied(std::uint64_t bytes) override;

  ProgressSnapshot Snapshot() const;

  // Called on the copying thread at most every interval with the state (the command line's display).
  void SetListener(Listener listener, Clock::duration interval = std::chrono::milliseconds(100));

  // Every block waits this long: a slowed copy whose progress can be watched and stopped in its middle.
  void SetPausePerBlock(Clock::duration pause) { pause_ = pause; }

 private:
  ProgressSnapshot SnapshotLocked() const;
  void TellListener();

  mutable std::mutex mutex_;
  std::atomic<bool> stop_{false};
  Clock::time_point start_ = Clock::now();
  std::string file_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  std::uint64_t fileStart_ = 0;  // done_ when the current file began
  std::uint64_t fileBytes_ = 0;
  Listener listener_;
  Clock::duration interval_{};
  Clock::time_point lastTold_{};
  Clock::duration pause_{};
};

// "512 KB", "12.3 MB", "1.2 GB": a byte count as people read it.
std::string ByteCountText(std::uint64_t bytes);

// "0:07", "12:45", "1:02:03": a duration rounded up to whole seconds.
std::string DurationText(double seconds);

// "Game.v64  12.3 MB of 64.0 MB  0:42 left": the one line a progress display shows.
std::string ProgressLine(const ProgressSnapshot& snapshot);

}  // namespace cs
