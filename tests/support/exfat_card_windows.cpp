// Windows has no exFAT image to mount from inside a test: every card test skips there.
#include "tests/support/exfat_card.h"

namespace cs::test {

ExfatCard::ExfatCard(const std::string& dir, std::uint64_t, std::uint32_t clusterBytes)
    : path_(dir),
      why_("an exFAT card image is mounted on Linux only (loop device and FUSE)"),
      clusterBytes_(clusterBytes) {}

ExfatCard::~ExfatCard() = default;

std::uint64_t ExfatCard::AvailableBytes() const { return 0; }

bool ExfatCard::LeaveAvailable(std::uint64_t) { return false; }

void ExfatCard::Pull() {}

}  // namespace cs::test
