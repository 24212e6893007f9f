#pragma once
// What the benchmarks share: a scratch collection of sparse ROM files,
// whole-process runs, and the ratio of one measurement against another from
// interleaved repetitions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/places.h"

namespace cs::bench {

// Writes bytes at the start of a new file of length bytes; the rest is a sparse hole.
void WriteSparseFile(const std::string& path, const std::string& bytes, std::uint64_t length);

// The 64 header bytes of a ROM: the internal name padded with blanks to 20
// bytes, the two id bytes and the country byte, in big-endian order unless
// swapped (every byte pair the other way round, order mark 0x80 first).
std::string RomHeader(const std::string& name, const char id[2], char country, bool swapped);

struct Collection {
  std::string root;  // ends in "/"
  Places places;     // roms/, ram/ and zip/ under root, CurrentDir = RomDir
};

// A fresh directory /tmp/<prefix>-XXXXXX with the three place directories in it.
Collection MakeCollection(const std::string& prefix);

// Starts args[0] with args (output to /dev/null, in workingDir when given)
// and waits; false unless it exits 0. seconds: from the start to the exit;
// peakKib: the process's peak resident memory.
bool RunToEnd(const std::vector<std::string>& args, double* seconds = nullptr, long* peakKib = nullptr,
              const std::string& workingDir = {});

// The wall-clock seconds that work takes.
double SecondsOf(const std::function<void()>& work);

// Times of measured against base taken in turn (A B A B ...), so a drift of
// a shared machine's speed falls on both alike. Each side returns the seconds
// of one run, what it prepares left out.
struct Interleaved {
  std::string measured;
  std::string base;
  std::function<double()> runMeasured;
  std::function<double()> runBase;
  int repetitions = 9;  // at least 9 are counted, after one warm-up run of each
};

// The median, min and max of some figures.
struct Spread {
  double median = 0, min = 0, max = 0;
};
Spread SpreadOf(std::vector<double> figures);

// Runs the pairs and prints each side's time and the ratio pair by pair
// (median, min, max) against target, with note; returns the ratios' spread.
Spread ReportInterleavedRatio(const Interleaved& pair, double target, const std::string& note = {});

}  // namespace cs::bench
