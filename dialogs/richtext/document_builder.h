#pragma once
// Fills a text document paragraph by paragraph from what the RTF reader
// found: text runs with their character properties, then the paragraph's
// properties when its mark arrives. Runs of equal properties are inserted
// together, consecutive list paragraphs of one kind share one list.
#include <QColor>
#include <QString>
#include <QTextCursor>
#include <optional>

class QTextDocument;
class QTextList;

namespace cs::richtext {

struct CharProps {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int halfPoints = 0;            // 0: the document's default size
  std::optional<QColor> colour;  // none: the default colour
  QString family;                // empty: the document's default font

  bool operator==(const CharProps&) const = default;
};

enum class ListKind { kNone, kDisc, kDecimal, kLowerAlpha, kUpperAlpha, kLowerRoman, kUpperRoman };

struct ParaProps {
  Qt::Alignment alignment = Qt::AlignLeft;
  int leftTwips = 0;
  int firstLineTwips = 0;
  ListKind list = ListKind::kNone;
};

// Twips per layout pixel at 96 dots per inch; the writer uses the same scale.
inline constexpr double kTwipsPerPixel = 15.0;

// The font sizes reader and writer keep to, in half points.
inline constexpr int kMinHalfPoints = 2;     // 1 pt
inline constexpr int kMaxHalfPoints = 3276;  // 1638 pt

class DocumentBuilder {
 public:
  explicit DocumentBuilder(QTextDocument* document);
  ~DocumentBuilder();
  DocumentBuilder(const DocumentBuilder&) = delete;
  DocumentBuilder& operator=(const DocumentBuilder&) = delete;

  void AppendText(const QString& text, const CharProps& props);
  // Closes the current paragraph with para; the next text starts a new one.
  void EndParagraph(const ParaProps& para);
  // Closes the last paragraph unless a paragraph mark already did: the final
  // mark that rich-edit always streams out opens no empty paragraph.
  void Finish(const ParaProps& para);

 private:
  void Flush();
  void StartPendingBlock();
  void ApplyParagraph(const ParaProps& para);

  QTextCursor cursor_;
  QString pending_;
  CharProps pendingProps_;
  bool blockPending_ = false;
  QTextList* list_ = nullptr;
  ListKind listKind_ = ListKind::kNone;
};

}  // namespace cs::richtext
