#pragma once
// Which ROM links may be handed to the desktop. A link is typed by the user
// or comes from a ".txl" file someone else put there, so a click must never
// start a local program or open a local file: only web and mail addresses go
// out, and a bare address such as "www.example.com" is taken as a web page.
#include <QString>
#include <QUrl>
#include <optional>

namespace cs::gui {

inline constexpr const char* kLinkRefusedMessage = "Link not opened: only web and mail addresses are opened.";

// The address to open for the link text; nullopt when it must not be opened
// (an empty text, a local path, "file:", "javascript:" or any other scheme).
std::optional<QUrl> WebLinkTarget(const QString& text);

}  // namespace cs::gui
