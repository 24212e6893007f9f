#include "dialogs/common/text_bytes.h"

#include <QByteArray>
#include <QFile>

#include "core/text_encoding.h"

namespace cs::gui {

// Lists decode every shown cell on each paint: the bytes are read in place, not copied.
QString FromBytes(std::string_view bytes) {
  return QFile::decodeName(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

QString FromHeaderName(std::string_view bytes, bool japaneseCartridge) {
  return QString::fromStdString(HeaderNameToUtf8(bytes, japaneseCartridge));
}

}  // namespace cs::gui
