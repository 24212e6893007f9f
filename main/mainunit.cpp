/*
 * Builds a main window of fixed size with a category list, a ROM list and a zip list, and connects
 * the signals that refill them. BuildLayout stores every control in c_ and has to come before
 * ConnectHandlers, which uses those pointers. A category click sets state_.places.currentDir, and
 * the ROM list's update button later refills from that same directory. The refills go through
 * FillRomGrid, which passes the window's state and labels along in a FillContext.
 */
#include "main/mainunit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "core/paths.h"
#include "dialogs/window_placement.h"
#include "main/category_list.h"
#include "main/error_report.h"
#include "main/panels.h"
#include "main/romgrid/rom_grid.h"

namespace cs::gui {

namespace {

const RomGridStyle kRomGridStyle{12, 17, false, {168, 42, 40, 124, 127, 64, 64, 64}};
const RomGridStyle kZipGridStyle{11, 16, true, {123, 40, 40, 92, 84, 64, 64, 64}};

// A black panel with its list inside, leaving a one-pixel frame.
template <class List>
List* FramedList(QWidget* window, QWidget*& panel, const QString& panelName, const QRect& place, List* list,
                 const QString& listName) {
  // Sets the caller's panel pointer through the reference; the list comes back as the return
  // value.
  panel = new FillPanel(Qt::black, window);
  panel->setObjectName(panelName);
  panel->setGeometry(place);
  // The list arrives without a parent. The panel now owns it, and the list's position counts from
  // the panel's corner.
  list->setParent(panel);
  list->setObjectName(listName);
  // For the 394x308 ROM panel this gives a 392x306 list at (1, 1), one pixel of black on each
  // side.
  list->setGeometry(1, 1, place.width() - 2, place.height() - 2);
  return list;
}

QAction* AddEntry(QMenu* menu, const QString& objectName, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(objectName);
  return action;
}

}  // namespace

// In normal use the process's current directory is the working directory and the timer runs from
// the start.
TMain::TMain(QWidget* parent) : TMain(QDir::currentPath(), true, parent) {}

TMain::TMain(const QString& workingDir, bool startTimers, QWidget* parent)
    : QWidget(parent), workingDir_(QFile::encodeName(workingDir).toStdString()) {
  // Controls first, then their connections, then the saved placement, and the timer last, when all
  // that a tick may use is in place.
  BuildLayout();
  ConnectHandlers();
  RestorePlacement(this, QStringLiteral("TMain"));
  if (startTimers) c_.TimerList->start();
}

TMain::~TMain() = default;

// Children made later lie over earlier ones, so the order of creation decides what covers what.
void TMain::BuildLayout() {
  setObjectName(QStringLiteral("TMain"));
  setWindowTitle(QStringLiteral("Cartshelf 64 V3.0b"));
  // The size cannot change, so the fixed coordinates below hold for the window's whole life.
  setFixedSize(kClientWidth, kClientHeight);
  setCursor(Qt::ArrowCursor);

  const QFont captionFont = ArialPx(15);
  const QFont italicFont = ArialPx(15, true, true);
  c_.SpeedButton4 = MakeFlatButton(this, "SpeedButton4", "Exit", QRect(0, 0, 41, 22), italicFont);
  // The dash stands until a category is clicked; dirlistClick then puts the category's name here.
  c_.romlabel = MakeLabel(this, "romlabel", "-", 114, 5);
  c_.Confi = MakeFlatButton(this, "Confi", "Config", QRect(715, 0, 57, 22), italicFont);
  c_.SpeedButton3 = MakeFlatButton(this, "SpeedButton3", "About", QRect(776, 0, 55, 22), italicFont);

  c_.dirlist = FramedList(this, c_.Panel5, "Panel5", QRect(7, 23, 98, 308), new CategoryList, "dirlist");
  c_.dirlist->setContextMenuPolicy(Qt::PreventContextMenu);
  c_.romgrid = FramedList(this, c_.Panel2, "Panel2", QRect(111, 23, 394, 308), new RomGrid(kRomGridStyle), "romgrid");
  c_.romgrid->SetRightPressMarksRow(true);
  // The button starts 34 pixels before the panel's right edge: 394 - 360. The zip list's button
  // keeps the same distance: 314 - 280.
  c_.SpeedButton2 = MakeUpdateButton(c_.Panel2, "SpeedButton2", 360, 2);

  // The grey shadow captions lie behind the flat buttons, which paint no background.
  c_.Label5 = MakeLabel(this, "Label5", "Delete all", 754, 85, QColor(kGrey));
  c_.Label3 = MakeLabel(this, "Label3", "Delete", 775, 109, QColor(kGrey));
  c_.Label4 = MakeLabel(this, "Label4", "Update all", 750, 133, QColor(kGrey));
  c_.copytozip = MakeFlatButton(this, "copytozip", "Copy to Zip", QRect(510, 24, 89, 22), captionFont);
  c_.rename = MakeFlatButton(this, "rename", "Rename", QRect(510, 48, 69, 22), captionFont);
  c_.Details = MakeFlatButton(this, "Details", "Datails", QRect(510, 72, 59, 22), captionFont);
  c_.RomDelete = MakeFlatButton(this, "RomDelete", "Delete", QRect(510, 96, 59, 22), captionFont);
  // Works on a copy of the button's palette, so only the text colour differs from the other
  // buttons.
  QPalette maroon = c_.RomDelete->palette();
  maroon.setColor(QPalette::ButtonText, QColor(kMaroon));
  c_.RomDelete->setPalette(maroon);
  c_.RomDelete->hide();
  c_.deleteallonzip = MakeFlatButton(this, "deleteallonzip", "Delete all", QRect(746, 80, 77, 22), captionFont);
  c_.ZipDelete = MakeFlatButton(this, "ZipDelete", "Delete", QRect(768, 104, 55, 22), captionFont);
  c_.Updateeep = MakeFlatButton(this, "Updateeep", "Update all", QRect(742, 128, 81, 22), captionFont);

  const ShadowedLabel zipDrive = MakeShadowedLabel(this, "Label1", "Label2", "ZipDrive", 510, 136);
  c_.Label1 = zipDrive.label;
  c_.Label2 = zipDrive.shadow;
  // Shows zero free space at first. fillContext passes both labels on to the fills.
  const ShadowedLabel freeSpace =
      MakeShadowedLabel(this, "zipfreelabel", "zipfreelabel2", QString::fromStdString(FreeSpaceText(0)), 575, 135);
  c_.zipfreelabel = freeSpace.label;
  c_.zipfreelabel2 = freeSpace.shadow;

  // Made before Panel3 so that it lies beneath. Panel3 ends at 823 across and 325 down, this panel
  // at 826 and 330, so a grey edge of 3 and 5 pixels shows at the right and below.
  c_.Panel1 = new FillPanel(QColor(kGrey), this);
  c_.Panel1->setObjectName(QStringLiteral("Panel1"));
  c_.Panel1->setGeometry(513, 161, 313, 169);
  c_.zipgrid = FramedList(this, c_.Panel3, "Panel3", QRect(509, 155, 314, 170), new RomGrid(kZipGridStyle), "zipgrid");
  c_.zipgrid->SetRightPressMarksRow(false);
  c_.SpeedButton1 = MakeUpdateButton(c_.Panel3, "SpeedButton1", 280, 2);

  // Created after the lists so that it is stacked above them.
  c_.wait = MakeWaitPanel(this);

  c_.status = new QStatusBar(this);
  c_.status->setObjectName(QStringLiteral("status"));
  c_.status->setSizeGripEnabled(false);
  c_.status->setGeometry(0, kClientHeight - 19, kClientWidth, 19);
  c_.statusField = new QLabel(c_.status);
  c_.statusField->setObjectName(QStringLiteral("statusfield"));
  // With a stretch factor of 1 the field takes the bar's free width.
  c_.status->addWidget(c_.statusField, 1);

  c_.rompop = new QMenu(this);
  c_.rompop->setObjectName(QStringLiteral("rompop"));
  c_.CopytoZip1 = AddEntry(c_.rompop, "CopytoZip1", "Copy to Zip");
  c_.Umbenennen1 = AddEntry(c_.rompop, "Umbenennen1", "Rename");
  c_.zippop = new QMenu(this);
  c_.zippop->setObjectName(QStringLiteral("zippop"));
  c_.Update1 = AddEntry(c_.zippop, "Update1", "Update");
  c_.Delete2 = AddEntry(c_.zippop, "Delete2", "Delete");
  c_.Updateall1 = AddEntry(c_.zippop, "Updateall1", "Update all");
  c_.Deleteall1 = AddEntry(c_.zippop, "Deleteall1", "Delete all");
  c_.dirpop = new QMenu(this);
  c_.dirpop->setObjectName(QStringLiteral("dirpop"));

  // The interval is one second. The timer stays stopped here; the constructor starts it only when
  // asked to.
  c_.TimerList = new QTimer(this);
  c_.TimerList->setObjectName(QStringLiteral("TimerList"));
  c_.TimerList->setInterval(1000);
}

void TMain::ConnectHandlers() {
  connect(c_.TimerList, &QTimer::timeout, this, &TMain::RunTimerTick);
  connect(c_.SpeedButton4, &QToolButton::clicked, this, [this] { RunHandler([this] { SpeedButton4Click(); }); });
  connect(c_.SpeedButton2, &QToolButton::clicked, this, [this] { RunHandler([this] { SpeedButton2Click(); }); });
  connect(c_.SpeedButton1, &QToolButton::clicked, this, [this] { RunHandler([this] { SpeedButton1Click(); }); });
  // The press comes before the click and resets SavedDirRow, so a real click is not taken for a
  // hovering drag in dirlistClick.
  connect(c_.dirlist, &CategoryList::pressed, this, &TMain::dirlistMouseDown);
  connect(c_.dirlist, &CategoryList::clicked, this, [this] { RunHandler([this] { dirlistClick(); }); });
  // popup shows the menu and returns at once, so the signal is not held up while the menu is open.
  connect(c_.romgrid, &RomGrid::contextMenuRequested, c_.rompop, [this](const QPoint& at) { c_.rompop->popup(at); });
  connect(c_.zipgrid, &RomGrid::contextMenuRequested, c_.zippop, [this](const QPoint& at) { c_.zippop->popup(at); });
  // The function captures the window and reads its state at each call, so colours follow the free
  // space without a new provider.
  c_.romgrid->SetCellColorProvider(
      [this](int col, int row, const std::string& text) { return romgridGetCellColor(col, row, text); });
}

FillContext TMain::fillContext() { return FillContext{state_, {c_.zipfreelabel, c_.zipfreelabel2}, c_.wait, this}; }

// Without the cs::gui:: prefix the call would find this member, whose name hides the free
// function.
void TMain::FillRomGrid(const std::string& dir, RomGrid& grid) { cs::gui::FillRomGrid(fillContext(), dir, grid); }

void TMain::ShowStatus(const std::string& message) {
  // The bytes are read in the system's local encoding, with their length given, so a zero byte
  // does not end the text early.
  c_.statusField->setText(QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())));
  // Draws at once instead of waiting for the event loop, so the message shows even when the
  // running handler goes on working.
  repaint();
}

// Converts back with the same local encoding that ShowStatus reads from.
std::string TMain::StatusText() const { return c_.statusField->text().toLocal8Bit().toStdString(); }

std::optional<QColor> TMain::romgridGetCellColor(int col, int /*row*/, const std::string& text) const {
  // Only column 2 is coloured by the free space on the zip disk; an empty result means no colour
  // is given for the cell.
  if (col != 2) return std::nullopt;
  return SizeCellColour(text, state_.ZipFree);
}

void TMain::dirlistClick() {
  if (state_.SavedDirRow != -1) return;  // a ROM-list drag is hovering: highlight only
  const std::string entry = c_.dirlist->Entry(c_.dirlist->CurrentRow());
  // An empty entry changes nothing: caption, directory and list stay.
  if (entry.empty()) return;
  // The entry holds file-name bytes, so it is decoded as a file name and not as ordinary text.
  SetLabelText(c_.romlabel, QFile::decodeName(QByteArray::fromStdString(entry)));
  // Stored before the fill, and kept so that SpeedButton2Click can read the same folder again.
  state_.places.currentDir = CategoryDirectory(state_.places.romDir, entry);
  FillRomGrid(state_.places.currentDir, *c_.romgrid);
}

// -1 stands for no saved row, the value dirlistClick tests for.
void TMain::dirlistMouseDown() { state_.SavedDirRow = -1; }

void TMain::SpeedButton1Click() { FillRomGrid(state_.places.zipDir, *c_.zipgrid); }

void TMain::SpeedButton2Click() { FillRomGrid(state_.places.currentDir, *c_.romgrid); }

// Leads to closeEvent, so the placement is saved on this way out too.
void TMain::SpeedButton4Click() { close(); }

void TMain::closeEvent(QCloseEvent* event) {
  // Uses the same name as RestorePlacement in the constructor; with another one the next start
  // would not find the saved place.
  SavePlacement(this, QStringLiteral("TMain"));
  event->accept();
  emit closed();
}

}  // namespace cs::gui
