/*
 * Builds a 64-byte ROM header from its fields. Everything is laid out at big-endian offsets first,
 * and only the finished header is converted to the order asked for.
 */
#include "core/rom/rom_header.h"

#include <algorithm>

#include "core/rom/boot_code.h"

namespace cs {

namespace {

void PutWord(std::string& header, std::size_t offset, std::uint32_t word) {
  // The highest byte goes first: shifts of 24, 16, 8 and 0 turn 0x80371240 into 80 37 12 40.
  for (std::size_t i = 0; i < 4; ++i) header[offset + i] = static_cast<char>((word >> (24 - 8 * i)) & 0xFF);
}

void PutPadded(std::string& header, std::size_t offset, std::string text, std::size_t length, char pad) {
  // Cuts as well as pads: a 25-byte name loses its last 5 bytes instead of running into the fields
  // behind it.
  text.resize(length, pad);
  std::copy(text.begin(), text.end(), header.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

std::string RomHeaderBytes(const RomHeaderFields& fields) {
  std::string header(kRomHeaderBytes, '\0');
  PutWord(header, 0, 0x80371240);
  PutWord(header, kClockRateOffset, fields.clockRate);
  PutWord(header, kBootAddressOffset, fields.bootAddress);
  PutWord(header, kChecksumOffset, fields.checksums[0]);
  PutWord(header, kChecksumOffset + 4, fields.checksums[1]);
  PutPadded(header, kNameOffset, fields.name, kNameLength, ' ');
  header[kMediaFormatOffset] = fields.mediaFormat;
  PutPadded(header, kCartridgeIdOffset, fields.cartridgeId, kCartridgeIdLength, '\0');
  header[kCountryOffset] = fields.country;
  // Every reordering is its own inverse, so the reader's conversion writes too.
  ToBigEndian(header, fields.order);
  return header;
}

}  // namespace cs
