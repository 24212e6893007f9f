#pragma once
// Looks into a text document the way the note tests need it.
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cctype>
#include <ostream>
#include <string>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace cs::richtext::test {

// The character format of the first character of the first occurrence of needle.
inline QTextCharFormat FormatOf(const QTextDocument& document, const QString& needle) {
  QTextCursor cursor = document.find(needle);
  if (cursor.isNull()) return QTextCharFormat();
  cursor.setPosition(cursor.selectionStart() + 1);
  return cursor.charFormat();
}

// The block holding the first occurrence of needle (invalid when absent).
inline QTextBlock BlockOf(const QTextDocument& document, const QString& needle) {
  const QTextCursor cursor = document.find(needle);
  return cursor.isNull() ? QTextBlock() : cursor.block();
}

inline QStringList BlockTexts(const QTextDocument& document) {
  QStringList texts;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) texts << block.text();
  return texts;
}

// A case description as a parameterised test's name.
inline std::string TestName(const char* description) {
  std::string name;
  for (const char* p = description; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

}  // namespace cs::richtext::test
