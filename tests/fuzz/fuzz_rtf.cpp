// The note codec on any bytes: read them as RTF, save the result and read
// that again. No step may crash or hang, the saved note is 7-bit RTF, and
// reading it back gives the same text.
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "dialogs/richtext/rtf_codec.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Character formats resolve fonts, and Qt's font database wants an application.
void EnsureApplication() {
  static const QGuiApplication* const app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnsureApplication();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument document;
  cs::fuzz::Check(cs::richtext::ReadRtf(bytes, &document) == cs::richtext::LooksLikeRtf(bytes),
                  "ReadRtf takes exactly what looks like RTF");
  const QByteArray saved = cs::richtext::WriteRtf(document);
  for (char c : saved) cs::fuzz::Check(static_cast<unsigned char>(c) < 0x80, "saved note is 7-bit");
  QTextDocument again;
  cs::fuzz::Check(cs::richtext::ReadRtf(saved, &again), "saved note reads as RTF");
  cs::fuzz::Check(again.toPlainText() == document.toPlainText(), "saved note keeps the text");
  return 0;
}
