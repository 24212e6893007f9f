#pragma once
// Windows ANSI code pages as rich-edit notes use them for 8-bit text.
#include <QString>

namespace cs::richtext {

// True for the code pages DecodeAnsiByte knows: 1250, 1251, 1252, 1253, 1254.
bool IsSupportedCodePage(int codePage);

// The code page a font's \fcharset stands for, or 0 when the charset names
// none of the supported ones (the document's code page applies then).
int CodePageOfCharset(int charset);

// One byte of text in codePage as a UTF-16 unit; unknown code pages read as 1252.
char16_t DecodeAnsiByte(unsigned char byte, int codePage);

// Bytes of text in codePage (unknown: 1252), one character per byte.
QString DecodeAnsi(const QByteArray& bytes, int codePage);

// The Windows-1252 byte for unit, or -1 when 1252 has no such character.
int EncodeCp1252(char16_t unit);

}  // namespace cs::richtext
