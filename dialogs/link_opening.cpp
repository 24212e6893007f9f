#include "dialogs/link_opening.h"

namespace cs::gui {

namespace {

// The scheme of text when it starts like "scheme:" (RFC 3986 letters), else empty.
QString SchemeOf(const QString& text) {
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon <= 0) return {};
  // isLetter accepts letters of any script, hence the extra ASCII limit.
  if (!text.at(0).isLetter() || text.at(0).unicode() > 127) return {};
  for (qsizetype i = 1; i < colon; ++i) {
    const QChar c = text.at(i);
    const bool allowed = c.unicode() < 128 && (c.isLetterOrNumber() || c == '+' || c == '-' || c == '.');
    if (!allowed) return {};
  }
  return text.left(colon).toLower();
}

// "host:8080/path" names a host with a port, not a scheme "host".
bool IsHostWithPort(const QString& text) {
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  qsizetype i = colon + 1;
  while (i < text.size() && text.at(i).isDigit()) ++i;
  // At least one digit must follow the colon, and the digits must run to the end or to a path,
  // query or fragment.
  return i > colon + 1 && (i == text.size() || text.at(i) == '/' || text.at(i) == '?' || text.at(i) == '#');
}

bool LooksLikeLocalPath(const QString& text) {
  const QChar first = text.at(0);
  return first == '/' || first == '\\' || first == '~' || first == '.' || first == '%' || first == '$';
}

std::optional<QUrl> Checked(const QUrl& url) {
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("mailto")) {
    if (url.path().isEmpty()) return std::nullopt;
    return url;
  }
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")) {
    if (url.host().isEmpty()) return std::nullopt;
    return url;
  }
  return std::nullopt;
}

}  // namespace

std::optional<QUrl> WebLinkTarget(const QString& text) {
  const QString link = text.trimmed();
  if (link.isEmpty()) return std::nullopt;
  const QString scheme = SchemeOf(link);
  if (!scheme.isEmpty() && !IsHostWithPort(link)) return Checked(QUrl(link, QUrl::TolerantMode));
  if (LooksLikeLocalPath(link)) return std::nullopt;
  return Checked(QUrl(QStringLiteral("http://") + link, QUrl::TolerantMode));
}

}  // namespace cs::gui
