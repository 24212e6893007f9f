#pragma once
// A hint to the processor to fetch memory that will be read soon, for the
// walks over lists of thousands whose next item lies anywhere in memory.
#include <cstddef>

namespace cs {

// Nothing where the compiler offers no such hint; never changes a result.
inline void PrefetchMemory(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// The same for each cache line of an object of bytes bytes at address.
inline void PrefetchObject(const void* address, std::size_t bytes) {
  constexpr std::size_t kLine = 64;
  const auto* start = static_cast<const char*>(address);
  for (std::size_t at = 0; at < bytes; at += kLine) PrefetchMemory(start + at);
}

}  // namespace cs
