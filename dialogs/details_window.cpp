#include "dialogs/details_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "core/files/cheat_list.h"
#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "core/rom/save_type_lookup.h"
#include "core/text/fields.h"
#include "dialogs/format_buttons.h"
#include "dialogs/input_box.h"
#include "dialogs/link_opening.h"
#include "dialogs/placeholder_pictures.h"
#include "dialogs/richtext/rtf_codec.h"
#include "dialogs/rom_check_runner.h"
#include "dialogs/save_backups_dialog.h"
#include "dialogs/url_label.h"
#include "ui/text_bytes.h"
#include "ui/window_placement.h"

namespace cs::gui {

namespace {

// Shows the picture at path stretched to the box, or the placeholder; a
// problem text when the file is there but no picture that can be read. The
// format is told by the file's contents: a ".bmp" that is really a PNG shows.
QString LoadPicture(QLabel* picture, const std::string& path, const QPixmap& placeholder, const QString& what) {
  const SideFileContent content = ReadSideFile(path);
  if (content.kind == SideFileContent::Kind::Read) {
    QImage image;
    if (image.loadFromData(reinterpret_cast<const uchar*>(content.bytes.data()), int(content.bytes.size()))) {
      picture->setPixmap(
          QPixmap::fromImage(image.scaled(placeholder.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
      return {};
    }
  }
  picture->setPixmap(placeholder);
  switch (content.kind) {
    case SideFileContent::Kind::Missing: return {};
    case SideFileContent::Kind::Unreadable:
      return what + QStringLiteral(" could not be read: ") + FromBytes(content.error);
    case SideFileContent::Kind::Read: break;
  }
  return what + QStringLiteral(" could not be read: ") + FromBytes(path) +
         QStringLiteral(" is not a picture in a format that can be read (BMP, PNG, JPEG).");
}

// "catalogue", "header", "save size": where the kind was learnt, in the line's words.
QString SourceWords(SaveTypeSource source) {
  switch (source) {
    case SaveTypeSource::Header: return QStringLiteral("header");
    case SaveTypeSource::Catalogue: return QStringLiteral("catalogue");
    case SaveTypeSource::Size: return QStringLiteral("save size");
    case SaveTypeSource::Unknown: break;
  }
  return {};
}

}  // namespace

DetailsWindow::DetailsWindow(const cs::Places& places, CurrentRomPath currentRomPath, StatusSink showStatus,
                             QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      places_(places),
      currentRomPath_(std::move(currentRomPath)),
      showStatus_(std::move(showStatus)) {
  setObjectName(QStringLiteral("rom"));
  setWindowTitle(QStringLiteral("Details"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(655, 410);
  BuildControls();
  // Escape closes the window as its close box does, wherever the focus is in it.
  auto* closeKey = new QAction(this);
  closeKey->setObjectName(QStringLiteral("closekey"));
  closeKey->setShortcut(QKeySequence(Qt::Key_Escape));
  closeKey->setShortcutContext(Qt::WindowShortcut);
  addAction(closeKey);
  connect(closeKey, &QAction::triggered, this, &QWidget::close);
  infoCaption_ = QStringLiteral("-\r\n-\r\n-\r\n-\r\n-\r\n");
  // FormCreate: both placeholders until the first fill.
  ShowPlaceholders();
  showError_ = ErrorBoxOver(this);
  openLink_ = DesktopLinkOpener();
  runDialog_ = [](QDialog& dialog) { dialog.exec(); };
  info_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(info_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(tr("Save backups..."), this, &DetailsWindow::saveBackupsRequested)->setEnabled(!base_.empty());
    menu.exec(info_->mapToGlobal(at));
  });
}

void DetailsWindow::saveBackupsRequested() {
  if (base_.empty() || places_.ramDir.empty()) return;
  SaveBackupsDialog dialog(places_.ramDir, base_, this);
  dialog.SetErrorSink(showError_);
  dialog.SetTransferCheck(transferRunning_);
  connect(&dialog, &SaveBackupsDialog::restored, this,
          [this](const QString& saveName) { showStatus_(saveName + tr(" restored from its backup.")); });
  runDialog_(dialog);
}

DetailsWindow::~DetailsWindow() { SavePlacementAtExit(); }

void DetailsWindow::SetArrowCursor(const QCursor& arrow) { setCursor(arrow); }

void DetailsWindow::ShowPlaceholders() {
  boxartPicture_->setPixmap(noArtPicture_->pixmap());
  screenPicture_->setPixmap(testCardPicture_->pixmap());
}

QToolButton* DetailsWindow::button(int number) const {
  return number >= 1 && number <= 5 ? buttons_[number - 1] : nullptr;
}

namespace {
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

void DetailsWindow::ShowRomDetails() {
  const std::string romPath = currentRomPath_ ? currentRomPath_() : std::string();
  // A damaged file shows as its "Error !" row does, with its file name.
  const RomRecord record = romPath.empty() ? UnreadableRecord() : ReadRomRecordOrDamaged(romPath, places_);
  const std::string& path = record.path;

  // The name is the header's bytes, in Shift-JIS on Japanese cartridges.
  const std::string name = Trim(record.name);
  const std::string rest = "\r\n" + Trim(record.country) + "\r\n" + SizeText(record) + "\r\n" + Trim(record.sideFiles) +
                           "\r\n" + FileNamePart(path) + "\r\n";
  infoCaption_ = FromHeaderName(name, IsJapaneseCartridge(record)) + FromBytes(rest);
  QString shown = infoCaption_;
  shown.chop(2);
  info_->setText(FittedInfoLines(shown.split(QStringLiteral("\r\n")), *info_));
  const QString fileName = FromBytes(FileNamePart(path));
  info_->setToolTip(fileName);

  // The check reads 1 MiB, so it runs off this thread; a ROM chosen before
  // it answers cancels it.
  if (path.empty()) {
    checkRunner_->Cancel();
    checkLine_->clear();
  } else {
    checkLine_->setText(tr("checking..."));
    checkRunner_->Start(path);
  }
  checkLine_->setToolTip(QString());

  QStringList problems;
  const auto report = [&problems](const QString& problem) {
    if (!problem.isEmpty()) problems << problem;
  };

  report(ShowSaveType(path));

  const std::string base = BaseNameOf(path);
  base_ = base;
  SetLink(FromBytes(record.link));
  paths_ = SideFilePathsFor(places_.ramDir, base);

  report(LoadPicture(boxartPicture_, paths_.boxart, noArtPicture_->pixmap(), tr("Box art")));
  report(LoadPicture(screenPicture_, paths_.screen, testCardPicture_->pixmap(), tr("Screenshot")));

  // Both boxes are emptied before anything is read, so a failed read can
  // never leave the last ROM's text under this ROM's paths.
  cheats_->clear();
  const SideFileContent cheats = ReadSideFile(paths_.cheat);
  if (cheats.kind == SideFileContent::Kind::Read) {
    // Cheat lists are shared between systems: one written in the Windows
    // code page must not turn into replacement characters here, which a save
    // would then write over the real ones.
    const std::string text = CheatTextFromFile(cheats.bytes);
    cheats_->setPlainText(richtext::DecodePlainText(QByteArray(text.data(), qsizetype(text.size()))));
  }
  if (cheats.kind == SideFileContent::Kind::Unreadable)
    report(tr("Cheats could not be read: ") + FromBytes(cheats.error));

  note_->clear();
  note_->setCurrentCharFormat(QTextCharFormat());
  const SideFileContent noteFile = ReadSideFile(paths_.note);
  if (noteFile.kind == SideFileContent::Kind::Read) {
    richtext::LoadNote(QByteArray(noteFile.bytes.data(), qsizetype(noteFile.bytes.size())), note_->document());
  }
  if (noteFile.kind == SideFileContent::Kind::Unreadable)
    report(tr("Note could not be read: ") + FromBytes(noteFile.error));
  // Undo must not bring back an empty box or another ROM's note.
  note_->document()->clearUndoRedoStacks();
  note_->document()->setModified(false);
  note_->moveCursor(QTextCursor::Start);
  noteChanged();

  if (!problems.isEmpty() && showStatus_) showStatus_(problems.join(QLatin1Char(' ')));
}

QString DetailsWindow::ShowSaveType(const std::string& romPath) {
  saveTypeLine_->clear();
  saveTypeLine_->setToolTip(QString());
  if (romPath.empty()) return {};
  RomSaveFacts facts;
  QString problem;
  try {
    facts = LookUpRomSaveFacts(places_, romPath);
  } catch (const std::exception& e) {
    // A catalogue file that cannot be read: the kind is told without it.
    problem = tr("The ROM catalogue could not be read: ") + FromBytes(e.what());
  }
  QString kind = FromBytes(SaveTypeText(facts.saveType.type));
  if (facts.saveType.source != SaveTypeSource::Unknown)
    kind += QStringLiteral(" (") + SourceWords(facts.saveType.source) + QLatin1Char(')');
  const QString name = facts.catalogue ? FromBytes(facts.catalogue->name) : QString();
  if (name.isEmpty()) {
    saveTypeLine_->setText(kind);
    return problem;
  }
  // The kind stays whole; a long name gives way, and the tooltip holds all.
  const QString separator = QStringLiteral(" \u00B7 ");
  const QFontMetrics metrics(saveTypeLine_->font());
  const int room = saveTypeLine_->width() - metrics.horizontalAdvance(separator + kind);
  const QString shownName = metrics.elidedText(name, Qt::ElideRight, std::max(room, 0));
  saveTypeLine_->setText(shownName + separator + kind);
  if (shownName != name) saveTypeLine_->setToolTip(name + separator + kind);
  return problem;
}

void DetailsWindow::SetLink(const QString& link) {
  linkLabel_->setText(link);
  linkLabel_->setUrl(link);
}

void DetailsWindow::WriteSideFile(const std::string& path, const std::string& bytes, const QString& doneMessage) {
  if (path.empty()) {
    if (showError_) showError_(QStringLiteral("Not saved: choose the RAM directory in Config first."));
    return;
  }
  try {
    fs::WriteFileAtomically(path, bytes);
  } catch (const std::exception& e) {
    if (showError_) showError_(FromBytes(e.what()));
    return;
  }
  if (!doneMessage.isEmpty() && showStatus_) showStatus_(doneMessage);
}

void DetailsWindow::printNoteClicked() {
  // The caption's first line is the name, trimmed already.
  const QString title = infoCaption_.section(QLatin1Char('\r'), 0, 0);
  std::unique_ptr<QPrinter> printer = printerFactory_ ? printerFactory_() : DefaultPrinter();
  if (!printer) {
    if (showError_) showError_(QString::fromLatin1(kNoPrinterMessage));
    return;
  }
  if (const std::optional<QString> error = PrintDocument(*note_->document(), *printer, title)) {
    if (showError_) showError_(*error);
    return;
  }
  if (showStatus_) showStatus_(QStringLiteral("Note printed."));
}

void DetailsWindow::saveNoteClicked() {
  const QByteArray rtf = richtext::WriteRtf(*note_->document());
  WriteSideFile(paths_.note, rtf.toStdString(), QStringLiteral("Note saved."));
}

void DetailsWindow::saveCheatsClicked() {
  WriteSideFile(paths_.cheat, CheatFileFromText(ToBytes(cheats_->toPlainText())), QStringLiteral("Cheat saved."));
}

void DetailsWindow::newCheatClicked() {
  cheats_->setPlainText(FromBytes(WithNewCheat(ToBytes(cheats_->toPlainText()))));
  cheats_->moveCursor(QTextCursor::End);
}

void DetailsWindow::editLinkClicked() {
  const std::optional<QString> link =
      InputBox::Ask(this, QStringLiteral("Link"), QStringLiteral("Enter URL for this ROM:"), linkLabel_->url());
  if (!link) return;
  SetLink(*link);
  WriteSideFile(paths_.link, LinkFileBytes(ToBytes(*link)), QString());
}

void DetailsWindow::linkClicked() {
  const QString link = linkLabel_->url();
  if (link.trimmed().isEmpty()) return;
  const std::optional<QUrl> target = WebLinkTarget(link);
  if (!target) {
    if (showStatus_) showStatus_(QString::fromLatin1(kLinkRefusedMessage));
    return;
  }
  if (openLink_ && !openLink_(*target) && showStatus_) showStatus_(tr("The link could not be opened."));
}

void DetailsWindow::noteChanged() { formatButtons_->Refresh(); }

void DetailsWindow::setVisible(bool visible) {
  if (visible && !isVisible()) {
    RestorePlacement(this, QString::fromLatin1(kPlacementName));
    shownDuringRun_ = true;
  }
  // Nobody reads the line of a hidden window, and the next showing fills it
  // afresh: a check still reading for it would only take the disk's time.
  if (!visible && checkRunner_ != nullptr) {
    checkRunner_->Cancel();
    checkLine_->clear();
  }
  QWidget::setVisible(visible);
}

void DetailsWindow::closeEvent(QCloseEvent* event) {
  SavePlacement(this, QString::fromLatin1(kPlacementName));
  QWidget::closeEvent(event);
}

void DetailsWindow::SavePlacementAtExit() {
  if (shownDuringRun_) SavePlacement(this, QString::fromLatin1(kPlacementName));
}

}  // namespace cs::gui
