#include "ui/text_bytes.h"

#include <QByteArray>
#include <QFile>

#include "core/text/text_encoding.h"

namespace cs::gui {

// Lists decode every shown cell on each paint: the bytes are read in place, not copied.
QString FromBytes(std::string_view bytes) {
#ifdef _WIN32
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
#else
  return QFile::decodeName(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
#endif
}

std::string ToBytes(const QString& text) {
#ifdef _WIN32
  return text.toStdString();  // UTF-8, as the core's file-system layer takes names on Windows
#else
  return QFile::encodeName(text).toStdString();
#endif
}

QString FromHeaderName(std::string_view bytes, bool japaneseCartridge) {
  return QString::fromStdString(HeaderNameToUtf8(bytes, japaneseCartridge));
}

}  // namespace cs::gui
