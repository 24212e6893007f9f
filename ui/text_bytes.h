#pragma once
// The one crossing between the core's byte strings and Qt's text. Every byte
// string the core hands out is a file name or is made of file names and file
// contents, so both directions use the core's file name encoding: UTF-8 on
// Windows (the core's file-system layer converts to the system's UTF-16),
// Qt's file name encoding elsewhere (UTF-8, and the composed/decomposed forms
// macOS needs).
#include <QString>
#include <string>
#include <string_view>

namespace cs::gui {

QString FromBytes(std::string_view bytes);
std::string ToBytes(const QString& text);

// The exception: a cartridge's internal name is header bytes, not a file
// name, in Shift-JIS on Japanese cartridges and Windows-1252 on the others
// (HeaderNameToUtf8 of the core, whose rule says which).
QString FromHeaderName(std::string_view bytes, bool japaneseCartridge);

}  // namespace cs::gui
