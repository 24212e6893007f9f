// Recognising RTF and the plain-text fallback for notes that are not RTF.
#include <QStringDecoder>
#include <QTextDocument>

#include "dialogs/richtext/codepage.h"
#include "dialogs/richtext/rtf_codec.h"

namespace cs::richtext {

bool LooksLikeRtf(const QByteArray& bytes) {
  qsizetype i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  return bytes.mid(i, 5) == "{\\rtf";
}

QString DecodePlainText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  return utf8.hasError() ? DecodeAnsi(bytes, 1252) : text;
}

void LoadNote(const QByteArray& bytes, QTextDocument* document) {
  if (ReadRtf(bytes, document)) return;
  // A note the user wrote with another editor.
  QString text = DecodePlainText(bytes);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.remove(QChar(0));
  document->setPlainText(text);
}

}  // namespace cs::richtext
