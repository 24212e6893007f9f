/*
 * Keeps the running byte count of a transfer and turns it into snapshots and display text.
 * FileStarted and BlockCopied move the count under the mutex, then pass a snapshot to the listener
 * if its interval has elapsed. BlockCopied's result carries a stop request back to the copier.
 * Snapshot gives other threads the same state on demand, and ProgressLine formats it.
 */
#include "core/transfers/transfer_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "core/platform/paths.h"

namespace cs {

TransferProgress::TransferProgress(std::uint64_t bytesTotal) : total_(bytesTotal) {}

void TransferProgress::AddToTotal(std::uint64_t bytes) {
  const std::lock_guard lock(mutex_);
  total_ += bytes;
}

void TransferProgress::FileStarted(const std::string& source, std::uint64_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    // A file that ended early (failed, or already in place) still counts as
    // handled, so the bar never stops short of its end.
    done_ = std::max(done_, fileStart_ + fileBytes_);
    fileStart_ = done_;
    fileBytes_ = bytes;
    file_ = source;
  }
  TellListener();
}

bool TransferProgress::BlockCopied(std::uint64_t bytes) {
  if (pause_ > Clock::duration::zero()) std::this_thread::sleep_for(pause_);
  {
    const std::lock_guard lock(mutex_);
    done_ += bytes;
  }
  TellListener();
  return !StopRequested();
}

ProgressSnapshot TransferProgress::SnapshotLocked() const {
  ProgressSnapshot snapshot;
  snapshot.file = file_;
  snapshot.bytesDone = done_;
  // Blocks may exceed the announced total; raising it to done_ keeps the unsigned subtraction
  // below from wrapping.
  snapshot.bytesTotal = std::max(total_, done_);
  snapshot.secondsElapsed = std::chrono::duration<double>(Clock::now() - start_).count();
  if (snapshot.secondsElapsed >= 1.0 && done_ > 0) {
    // The rate is the average since construction: 30 MB of 90 MB in 10 s gives 3 MB/s, so 20 s
    // left.
    const double rate = static_cast<double>(done_) / snapshot.secondsElapsed;
    snapshot.secondsLeft = static_cast<double>(snapshot.bytesTotal - done_) / rate;
  }
  snapshot.stopRequested = StopRequested();
  return snapshot;
}

ProgressSnapshot TransferProgress::Snapshot() const {
  const std::lock_guard lock(mutex_);
  return SnapshotLocked();
}

// lastTold_ is kept, so a replacement listener still waits out the interval since the last call.
void TransferProgress::SetListener(Listener listener, Clock::duration interval) {
  const std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
  interval_ = interval;
}

void TransferProgress::TellListener() {
  ProgressSnapshot snapshot;
  Listener listener;
  {
    const std::lock_guard lock(mutex_);
    if (!listener_) return;
    const Clock::time_point now = Clock::now();
    // A default lastTold_ means nobody was told yet, so the first call passes. Later ones inside
    // the interval are dropped, possibly including the last block's.
    if (lastTold_ != Clock::time_point{} && now - lastTold_ < interval_) return;
    lastTold_ = now;
    snapshot = SnapshotLocked();
    listener = listener_;
  }
  // Called on a copy after the lock is released, because a listener that calls Snapshot would
  // otherwise deadlock on the non-recursive mutex.
  listener(snapshot);
}

std::string ByteCountText(std::uint64_t bytes) {
  constexpr double kKilo = 1024.0;
  char text[32];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  } else if (bytes < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / kKilo);
  } else if (bytes < 1024ull * 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (kKilo * kKilo));
  } else {
    std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / (kKilo * kKilo * kKilo));
  }
  return text;
}

std::string DurationText(double seconds) {
  const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
  // 3723 seconds gives h = 1, m = 62 % 60 = 2 and s = 3, shown as "1:02:03".
  const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
  char text[32];
  if (h > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  }
  return text;
}

std::string ProgressLine(const ProgressSnapshot& snapshot) {
  std::string line = FileNamePart(snapshot.file);
  if (!line.empty()) line += "  ";
  line += ByteCountText(snapshot.bytesDone) + " of " + ByteCountText(snapshot.bytesTotal);
  if (snapshot.secondsLeft) line += "  " + DurationText(*snapshot.secondsLeft) + " left";
  return line;
}

}  // namespace cs
