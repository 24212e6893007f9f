#include "dialogs/details_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QStringList>
#include <QTextEdit>

#include "core/platform/paths.h"
#include "core/platform/platform_fs.h"
#include "core/rom/rom_reader.h"
#include "dialogs/input_box.h"
#include "dialogs/link_opening.h"
#include "dialogs/placeholder_pictures.h"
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
  if (content.kind == SideFileContent::Kind::kRead) {
    QImage image;
    if (image.loadFromData(reinterpret_cast<const uchar*>(content.bytes.data()), int(content.bytes.size()))) {
      picture->setPixmap(
          QPixmap::fromImage(image.scaled(placeholder.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
      return {};
    }
  }
  picture->setPixmap(placeholder);
  switch (content.kind) {
    case SideFileContent::Kind::kMissing: return {};
    case SideFileContent::Kind::kUnreadable:
      return what + QStringLiteral(" could not be read: ") + FromBytes(content.error);
    case SideFileContent::Kind::kRead: break;
  }
  return what + QStringLiteral(" could not be read: ") + FromBytes(path) +
         QStringLiteral(" is not a picture in a format that can be read (BMP, PNG, JPEG).");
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
  // FormCreate: both placeholders until the first fill.
  ShowPlaceholders();
  showError_ = ErrorBoxOver(this);
  openLink_ = DesktopLinkOpener();
  runDialog_ = [](QDialog& dialog) { dialog.exec(); };
  info_.lines->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(info_.lines, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(tr("Save backups..."), this, &DetailsWindow::SaveBackupsRequested)->setEnabled(!base_.empty());
    menu.exec(info_.lines->mapToGlobal(at));
  });
}

void DetailsWindow::SaveBackupsRequested() {
  if (base_.empty() || places_.ramDir.empty()) return;
  SaveBackupsDialog dialog(places_.ramDir, base_, this);
  dialog.SetErrorSink(showError_);
  dialog.SetTransferCheck(transferRunning_);
  connect(&dialog, &SaveBackupsDialog::Restored, this,
          [this](const QString& saveName) { showStatus_(saveName + tr(" restored from its backup.")); });
  runDialog_(dialog);
}

DetailsWindow::~DetailsWindow() { SavePlacementAtExit(); }

void DetailsWindow::SetArrowCursor(const QCursor& arrow) { setCursor(arrow); }

void DetailsWindow::ShowPlaceholders() {
  pictures_.boxart->setPixmap(pictures_.noArt);
  pictures_.screen->setPixmap(pictures_.testCard);
}

void DetailsWindow::ShowRomDetails() {
  const std::string romPath = currentRomPath_ ? currentRomPath_() : std::string();
  // A damaged file shows as its "Error !" row does, with its file name.
  const RomRecord record = romPath.empty() ? UnreadableRecord() : ReadRomRecordOrDamaged(romPath, places_);
  const std::string& path = record.path;
  info_.Show(record);

  QStringList problems;
  const auto report = [&problems](const QString& problem) {
    if (!problem.isEmpty()) problems << problem;
  };

  report(info_.ShowSaveType(places_, path));

  const std::string base = BaseNameOf(path);
  base_ = base;
  info_.ShowLink(FromBytes(record.link));
  paths_ = SideFilePathsFor(places_.ramDir, base);

  report(LoadPicture(pictures_.boxart, paths_.boxart, pictures_.noArt, tr("Box art")));
  report(LoadPicture(pictures_.screen, paths_.screen, pictures_.testCard, tr("Screenshot")));

  // Each box is emptied whatever its file holds, so a failed read can never
  // leave the last ROM's text under this ROM's paths.
  report(cheats_.Show(ReadSideFile(paths_.cheat)));
  report(note_.Show(ReadSideFile(paths_.note)));

  if (!problems.isEmpty() && showStatus_) showStatus_(problems.join(QLatin1Char(' ')));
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

void DetailsWindow::PrintNote() {
  // The block's first line is the name, trimmed already.
  const QString title = info_.Text().section(QLatin1Char('\r'), 0, 0);
  std::unique_ptr<QPrinter> printer = printerFactory_ ? printerFactory_() : DefaultPrinter();
  if (!printer) {
    if (showError_) showError_(QString::fromLatin1(kNoPrinterMessage));
    return;
  }
  if (const std::optional<QString> error = PrintDocument(*note_.edit->document(), *printer, title)) {
    if (showError_) showError_(*error);
    return;
  }
  if (showStatus_) showStatus_(QStringLiteral("Note printed."));
}

void DetailsWindow::SaveNote() {
  WriteSideFile(paths_.note, note_.FileBytes().toStdString(), QStringLiteral("Note saved."));
}

void DetailsWindow::SaveCheats() { WriteSideFile(paths_.cheat, cheats_.FileBytes(), QStringLiteral("Cheat saved.")); }

void DetailsWindow::EditLink() {
  const std::optional<QString> link =
      InputBox::Ask(this, QStringLiteral("Link"), QStringLiteral("Enter URL for this ROM:"), info_.link->Url());
  if (!link) return;
  info_.ShowLink(*link);
  WriteSideFile(paths_.link, LinkFileBytes(ToBytes(*link)), QString());
}

void DetailsWindow::OpenLink() {
  const QString link = info_.link->Url();
  if (link.trimmed().isEmpty()) return;
  const std::optional<QUrl> target = WebLinkTarget(link);
  if (!target) {
    if (showStatus_) showStatus_(QString::fromLatin1(kLinkRefusedMessage));
    return;
  }
  if (openLink_ && !openLink_(*target) && showStatus_) showStatus_(tr("The link could not be opened."));
}

void DetailsWindow::setVisible(bool visible) {
  if (visible && !isVisible()) {
    RestorePlacement(this, QString::fromLatin1(kPlacementName));
    shownDuringRun_ = true;
  }
  // Nobody reads the line of a hidden window, and the next showing fills it
  // afresh: a check still reading for it would only take the disk's time.
  if (!visible && info_.checkRunner != nullptr) info_.StopCheck();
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
