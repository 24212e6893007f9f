#include "dialogs/details_info_block.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "core/platform/paths.h"
#include "core/rom/save_type_lookup.h"
#include "core/text/fields.h"
#include "dialogs/rom_check_runner.h"
#include "dialogs/url_label.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

// "catalogue", "header", "save size": where the kind was learnt, in the line's words.
QString SourceWords(SaveTypeSource source) {
  switch (source) {
    case SaveTypeSource::kHeader: return QStringLiteral("header");
    case SaveTypeSource::kCatalogue: return QStringLiteral("catalogue");
    case SaveTypeSource::kSize: return QStringLiteral("save size");
    case SaveTypeSource::kUnknown: break;
  }
  return {};
}

// The lines of the information block, each cut to the block's width so none
// runs out of it: the file name (the last line) in the middle, so that its
// start and its extension stay in sight; the block's tooltip tells it whole.
QString FittedInfoLines(QStringList lines, const QLabel& block) {
  const QFontMetrics metrics(block.font());
  const int room = block.contentsRect().width();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const Qt::TextElideMode mode = i + 1 == lines.size() ? Qt::ElideMiddle : Qt::ElideRight;
    lines[i] = metrics.elidedText(lines[i], mode, room);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

void DetailsInfoBlock::Show(const RomRecord& record) {
  const std::string& path = record.path;
  // The name is the header's bytes, in Shift-JIS on Japanese cartridges.
  const std::string name = Trim(record.name);
  const std::string rest = "\r\n" + Trim(record.country) + "\r\n" + SizeText(record) + "\r\n" + Trim(record.sideFiles) +
                           "\r\n" + FileNamePart(path) + "\r\n";
  text_ = FromHeaderName(name, IsJapaneseCartridge(record)) + FromBytes(rest);
  QString shown = text_;
  shown.chop(2);
  lines->setText(FittedInfoLines(shown.split(QStringLiteral("\r\n")), *lines));
  lines->setToolTip(FromBytes(FileNamePart(path)));

  // The check reads 1 MiB, so it runs off the window's thread; a ROM chosen
  // before it answers cancels it.
  if (path.empty()) {
    StopCheck();
  } else {
    checkLine->setText(QStringLiteral("checking..."));
    checkRunner->Start(path);
  }
  checkLine->setToolTip(QString());
}

void DetailsInfoBlock::StopCheck() {
  checkRunner->Cancel();
  checkLine->clear();
}

QString DetailsInfoBlock::ShowSaveType(const cs::Places& places, const std::string& romPath) {
  saveTypeLine->clear();
  saveTypeLine->setToolTip(QString());
  if (romPath.empty()) return {};
  RomSaveFacts facts;
  QString problem;
  try {
    facts = LookUpRomSaveFacts(places, romPath);
  } catch (const std::exception& e) {
    // A catalogue file that cannot be read: the kind is told without it.
    problem = QStringLiteral("The ROM catalogue could not be read: ") + FromBytes(e.what());
  }
  QString kind = FromBytes(SaveTypeText(facts.saveType.type));
  if (facts.saveType.source != SaveTypeSource::kUnknown)
    kind += QStringLiteral(" (") + SourceWords(facts.saveType.source) + QLatin1Char(')');
  const QString name = facts.catalogue ? FromBytes(facts.catalogue->name) : QString();
  if (name.isEmpty()) {
    saveTypeLine->setText(kind);
    return problem;
  }
  // The kind stays whole; a long name gives way, and the tooltip holds all.
  const QString separator = QStringLiteral(" \u00B7 ");
  const QFontMetrics metrics(saveTypeLine->font());
  const int room = saveTypeLine->width() - metrics.horizontalAdvance(separator + kind);
  const QString shownName = metrics.elidedText(name, Qt::ElideRight, std::max(room, 0));
  saveTypeLine->setText(shownName + separator + kind);
  if (shownName != name) saveTypeLine->setToolTip(name + separator + kind);
  return problem;
}

void DetailsInfoBlock::ShowLink(const QString& address) {
  link->setText(address);
  link->SetUrl(address);
}

}  // namespace cs::gui
