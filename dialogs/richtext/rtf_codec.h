#pragma once
// Rich Text Format to and from Qt's text document, without window code.
// The reader takes what a Windows rich-edit control streams out (and any
// other RTF 1.x); the writer emits standard RTF 1.x.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace cs::richtext {

// True when bytes look like RTF ("{\rtf" after optional blanks).
bool LooksLikeRtf(const QByteArray& bytes);

// Replaces document's content with the RTF in bytes. False (document left
// empty) when bytes are not RTF. Never crashes or hangs on hostile input.
bool ReadRtf(const QByteArray& bytes, QTextDocument* document);

// The whole document as RTF 1.x (ANSI code page 1252, \u for the rest).
QByteArray WriteRtf(const QTextDocument& document);

// Text of a plain-text file that another editor may have written: UTF-8 when
// it is valid UTF-8, otherwise the Windows code page of the earlier
// program's files (1252).
QString DecodePlainText(const QByteArray& bytes);

// Loads a note: RTF when it reads as RTF, otherwise the bytes as plain text.
void LoadNote(const QByteArray& bytes, QTextDocument* document);

}  // namespace cs::richtext
