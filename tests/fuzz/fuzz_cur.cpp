// The whole cursor-file path as the program runs it: our directory checks in
// front of Qt's icon decoder, for still cursors and for every frame of an
// animated one. Decoding makes images only, so no display is needed.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "main/cursors/cursor_loader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto check = [](const cs::gui::CursorImage& image) {
    cs::fuzz::Check(!image.image.isNull() && image.image.rect().contains(image.hotSpot), "hot spot inside a picture");
  };
  if (const auto still = cs::gui::DecodeCursorImage(bytes)) check(*still);
  if (const auto animation = cs::gui::DecodeAnimatedCursor(bytes))
    for (const auto& frame : animation->frames) check(frame);
  return 0;
}
