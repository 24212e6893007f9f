#pragma once
// The icons of the details window's buttons, drawn at run time.
#include <QIcon>

namespace cs::gui {

QIcon NewPageIcon();  // new cheat
QIcon DiskIcon();     // save note, save cheats
QIcon PrinterIcon();  // print note

// Icons of the note's format buttons.
QIcon LetterIcon(QChar letter, bool bold, bool italic, bool underline, bool strikeOut);
enum class AlignIconKind { kLeft, kCenter, kRight };
QIcon AlignIcon(AlignIconKind kind);
QIcon BulletIcon();

}  // namespace cs::gui
