/*
 * Builds the main window's controls, wires their keys and signals, and handles the choice of a
 * category and the closing of the window. BuildLayout must run first, because the keys, the drags
 * and the signal connections all use the pointers it stores in c_. After that, events drive
 * everything: a category click writes the chosen folder to state_.places, and the refill that
 * follows reads it from there. Positions given during the build are those of the default size;
 * PlaceMainControls works them out anew at each resize. Closing passes through closeEvent, which
 * can refuse while a transfer runs.
 */
#include "main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "core/platform/paths.h"
#include "core/settings/list_columns_setting.h"
#include "core/transfers/categories.h"
#include "generated/program_version.h"
#include "main/background_transfer.h"
#include "main/category_list.h"
#include "main/drag_drop.h"
#include "main/error_report.h"
#include "main/main_layout.h"
#include "main/panels.h"
#include "main/romgrid/rom_grid.h"
#include "main/transfer_panel.h"
#include "ui/text_bytes.h"
#include "ui/window_placement.h"

namespace cs::gui {

namespace {

const RomGridStyle kRomGridStyle{12, 17, false, {168, 42, 40, 124, 127, 150}};
const RomGridStyle kZipGridStyle{11, 16, true, {123, 40, 40, 92, 84, 120}};

// A black panel with its list inside, leaving a one-pixel frame.
template <class List>
List* FramedList(QWidget* window, QWidget*& panel, const QString& panelName, const QRect& place, List* list,
                 const QString& listName) {
  // The panel goes back to the caller through the reference parameter, the list through the return
  // value, so one call sets both pointers in c_.
  panel = new FillPanel(Qt::black, window);
  panel->setObjectName(panelName);
  panel->setGeometry(place);
  // The list is created without a parent. From here the panel deletes it, and its geometry counts
  // from the panel's corner.
  list->setParent(panel);
  list->setObjectName(listName);
  // A 98x308 panel gets a 96x306 list at (1, 1), so one black pixel shows on each side.
  // PlaceFramedList repeats this sum on a resize.
  list->setGeometry(1, 1, place.width() - 2, place.height() - 2);
  return list;
}

// The menu owns the action. The returned pointer is kept so that a command, and for some entries a
// key, can be attached later.
QAction* AddEntry(QMenu* menu, const QString& objectName, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(objectName);
  return action;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(QDir::currentPath(), true, parent) {}

MainWindow::MainWindow(const QString& workingDir, bool startTimers, QWidget* parent)
    : QWidget(parent), workingDir_(ToBytes(workingDir)) {
  // The order counts: BuildKeys and the drag part use controls made here, and ConnectHandlers ends
  // by calling dragDrop_, which must exist by then.
  BuildLayout();
  BuildKeys();
  dragDrop_ = std::make_unique<MainDragDrop>(*this, *c_.categoryList);
  ConnectHandlers();
  // "No" is the default button, so a stray Enter keeps the transfer running.
  // SetStopTransferQuestion can put another question in this place.
  askStopTransfer_ = [this] {
    return QMessageBox::question(this, QStringLiteral("Cartshelf 64"),
                                 QStringLiteral("A transfer is running. Stop it and exit?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
  // Comes after BuildLayout, whose resize to the default size would otherwise undo a restored one.
  RestorePlacement(this, QStringLiteral("TMain"));
  if (startTimers) c_.tickTimer->start();
}

// Defined here and not in the header, where MainDragDrop is only declared: deleting through the
// unique_ptr needs the complete type.
MainWindow::~MainWindow() = default;

// Creation order is also stacking order: a child made later lies over its earlier siblings. Keep
// shadows ahead of what they lie behind, and the panels that cover the lists after them.
void MainWindow::BuildLayout() {
  setObjectName(QStringLiteral("TMain"));
  setWindowTitle(QString::fromLatin1(cs::kWindowCaption));
  setMinimumSize(kMainMinimumSize);
  resize(kMainDefaultSize);
  setCursor(Qt::ArrowCursor);

  const QFont captionFont = ArialPx(15);
  const QFont italicFont = ArialPx(15, true, true);
  c_.exitButton = MakeFlatButton(this, "SpeedButton4", "&Exit", QRect(0, 0, 41, 22), italicFont);
  c_.categoryLabel = MakeLabel(this, "romlabel", "-", 114, 5);
  c_.configButton = MakeFlatButton(this, "Confi", "&Config", QRect(715, 0, 57, 22), italicFont);
  c_.aboutButton = MakeFlatButton(this, "SpeedButton3", "&About", QRect(776, 0, 55, 22), italicFont);

  c_.categoryList = FramedList(this, c_.categoryFrame, "Panel5", QRect(7, 23, 98, 308), new CategoryList, "dirlist");
  c_.categoryList->setContextMenuPolicy(Qt::PreventContextMenu);
  c_.romList =
      FramedList(this, c_.romListFrame, "Panel2", QRect(111, 23, 394, 308), new RomGrid(kRomGridStyle), "romgrid");
  c_.romList->SetRightPressMarksRow(true);
  // 360 is the frame's width of 394 less the 34 of kUpdateFromRight; the zip list's 280 is 314
  // less 34. A change to either needs the other changed too.
  c_.romUpdateButton = MakeUpdateButton(c_.romListFrame, "SpeedButton2", 360, 2);
  // In the free stretch of the top row, ending with the ROM list's right edge.
  c_.filterBox = new QLineEdit(this);
  c_.filterBox->setObjectName(QStringLiteral("filterbox"));
  // The box spans 325 to 505, and the ROM frame ends at 111 + 394 = 505. In a narrow window
  // PlaceMainControls cuts the width to half the list's.
  c_.filterBox->setGeometry(325, 1, 180, 21);
  c_.filterBox->setFont(ArialPx(12, false));
  c_.filterBox->setPlaceholderText(QStringLiteral("Filter (Ctrl+F)"));
  c_.filterBox->setClearButtonEnabled(true);

  // The grey shadow captions lie behind the flat buttons, which paint no background.
  c_.deleteAllShadow = MakeLabel(this, "Label5", "Delete all", 754, 85, QColor(kGrey));
  c_.deleteShadow = MakeLabel(this, "Label3", "Delete", 775, 109, QColor(kGrey));
  c_.updateAllShadow = MakeLabel(this, "Label4", "Update all", 750, 133, QColor(kGrey));
  c_.copyToZipButton = MakeFlatButton(this, "copytozip", "Copy to &Zip", QRect(510, 24, 89, 22), captionFont);
  c_.renameButton = MakeFlatButton(this, "rename", "&Rename", QRect(510, 48, 69, 22), captionFont);
  c_.detailsButton = MakeFlatButton(this, "Details", "&Datails", QRect(510, 72, 59, 22), captionFont);
  c_.romDeleteButton = MakeFlatButton(this, "RomDelete", "Delete", QRect(510, 96, 59, 22), captionFont);
  // Changes a copy of the button's own palette, so the colours other than the text stay as
  // MakeFlatButton left them.
  QPalette maroon = c_.romDeleteButton->palette();
  maroon.setColor(QPalette::ButtonText, QColor(kMaroon));
  c_.romDeleteButton->setPalette(maroon);
  c_.romDeleteButton->hide();
  c_.deleteAllButton = MakeFlatButton(this, "deleteallonzip", "Dele&te all", QRect(746, 80, 77, 22), captionFont);
  c_.zipDeleteButton = MakeFlatButton(this, "ZipDelete", "De&lete", QRect(768, 104, 55, 22), captionFont);
  c_.updateAllButton = MakeFlatButton(this, "Updateeep", "&Update all", QRect(742, 128, 81, 22), captionFont);

  const ShadowedLabel zipDrive = MakeShadowedLabel(this, "Label1", "Label2", "ZipDrive", 510, 136);
  c_.zipDriveLabel = zipDrive.label;
  c_.zipDriveShadow = zipDrive.shadow;
  // Zero matches the initial state_.zipFree. ListFillContext hands both labels to the fills.
  const ShadowedLabel freeSpace =
      MakeShadowedLabel(this, "zipfreelabel", "zipfreelabel2", FromBytes(FreeSpaceText(0)), 575, 135);
  c_.zipFreeLabel = freeSpace.label;
  c_.zipFreeShadow = freeSpace.shadow;

  // Made before the zip frame so that it lies under it. It stands 4 right and 6 down of the frame
  // at (509, 155), hence (513, 161), and is one pixel smaller each way: 313x169.
  c_.zipListShadow = new FillPanel(QColor(kGrey), this);
  c_.zipListShadow->setObjectName(QStringLiteral("Panel1"));
  c_.zipListShadow->setGeometry(513, 161, 313, 169);
  c_.zipList =
      FramedList(this, c_.zipListFrame, "Panel3", QRect(509, 155, 314, 170), new RomGrid(kZipGridStyle), "zipgrid");
  c_.zipList->SetRightPressMarksRow(false);
  c_.zipUpdateButton = MakeUpdateButton(c_.zipListFrame, "SpeedButton1", 280, 2);

  // Both panels stand over the ROM list, so they must be created after it.
  c_.waitPanel = MakeWaitPanel(this);
  c_.transferPanel = new TransferPanel(this);

  c_.statusBar = new QStatusBar(this);
  c_.statusBar->setObjectName(QStringLiteral("status"));
  c_.statusBar->setSizeGripEnabled(false);
  c_.statusField = MakePlainLabel(c_.statusBar);
  c_.statusField->setObjectName(QStringLiteral("statusfield"));
  // The stretch factor of 1 lets the text field take the free width of the bar.
  c_.statusBar->addWidget(c_.statusField, 1);

  c_.romMenu = new QMenu(this);
  c_.romMenu->setObjectName(QStringLiteral("rompop"));
  // The entries get no handler here. OnCommand later connects each one, together with its button
  // if it has one, so both ways run the same command.
  c_.copyToZipAction = AddEntry(c_.romMenu, "CopytoZip1", "Copy to Zip");
  c_.renameAction = AddEntry(c_.romMenu, "Umbenennen1", "Rename");
  c_.zipMenu = new QMenu(this);
  c_.zipMenu->setObjectName(QStringLiteral("zippop"));
  c_.updateAction = AddEntry(c_.zipMenu, "Update1", "Update");
  c_.deleteAction = AddEntry(c_.zipMenu, "Delete2", "Delete");
  c_.updateAllAction = AddEntry(c_.zipMenu, "Updateall1", "Update all");
  c_.deleteAllAction = AddEntry(c_.zipMenu, "Deleteall1", "Delete all");
  c_.categoryMenu = new QMenu(this);
  c_.categoryMenu->setObjectName(QStringLiteral("dirpop"));

  // One tick a second. The timer is only set up here; the constructor starts it, or a caller
  // drives RunTimerTick itself.
  c_.tickTimer = new QTimer(this);
  c_.tickTimer->setObjectName(QStringLiteral("TimerList"));
  c_.tickTimer->setInterval(1000);
  // Must stay after the creation of the controls, since it uses their pointers unchecked.
  PlaceMainControls(c_, size());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Of the controls PlaceMainControls touches, the status bar is made last, so once it exists the
  // others do too.
  if (c_.statusBar == nullptr) return;  // still being built
  PlaceMainControls(c_, event->size());
}

void MainWindow::BuildKeys() {
  // A key of a list works while that list has the focus; the menu entries show their keys.
  const auto listKey = [](RomGrid* list, QAction* action, std::initializer_list<QKeySequence> keys) {
    // A widget shortcut works only through a widget the action was added to, hence addAction on
    // the list even for entries that already belong to a menu.
    action->setShortcuts(QList<QKeySequence>(keys));
    action->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(action);
  };
  // This action is in no menu and has no button; OnCommand connects it for kShowDetails. Return is
  // the main key, Enter the one on the number pad.
  c_.detailsKey = new QAction(this);
  c_.detailsKey->setObjectName(QStringLiteral("detailskey"));
  listKey(c_.romList, c_.detailsKey, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  listKey(c_.romList, c_.renameAction, {QKeySequence(Qt::Key_F2)});
  listKey(c_.zipList, c_.deleteAction, {QKeySequence(Qt::Key_Delete)});

  c_.refreshKey = new QAction(this);
  c_.refreshKey->setObjectName(QStringLiteral("refreshkey"));
  c_.refreshKey->setShortcut(QKeySequence(Qt::Key_F5));
  c_.refreshKey->setShortcutContext(Qt::WindowShortcut);
  addAction(c_.refreshKey);
  // Both refills share one handler, so an exception in the first skips the second.
  connect(c_.refreshKey, &QAction::triggered, this, [this] {
    RunHandler([this] {
      RefillRomList();
      RefillZipList();
    });
  });

  c_.filterKey = new QAction(this);
  c_.filterKey->setObjectName(QStringLiteral("filterkey"));
  c_.filterKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  c_.filterKey->setShortcutContext(Qt::WindowShortcut);
  addAction(c_.filterKey);
  // The old text is selected, so typing replaces it at once.
  connect(c_.filterKey, &QAction::triggered, this, [this] {
    c_.filterBox->setFocus(Qt::ShortcutFocusReason);
    c_.filterBox->selectAll();
  });
  // textChanged also fires for the clear button and for text set by code, so the list's filter
  // follows the box in those cases too.
  connect(c_.filterBox, &QLineEdit::textChanged, this,
          [this](const QString& text) { c_.romList->SetFilterText(text); });

  QWidget* order[] = {c_.exitButton,      c_.categoryList,    c_.filterBox,       c_.romList,      c_.romUpdateButton,
                      c_.copyToZipButton, c_.renameButton,    c_.detailsButton,   c_.zipList,      c_.zipUpdateButton,
                      c_.deleteAllButton, c_.zipDeleteButton, c_.updateAllButton, c_.configButton, c_.aboutButton};
  // Each call links one neighbouring pair, so the pairs must run from front to back: 15 controls
  // take 14 calls.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::ConnectHandlers() {
  connect(c_.tickTimer, &QTimer::timeout, this, &MainWindow::RunTimerTick);
  connect(c_.exitButton, &QToolButton::clicked, this, [this] { RunHandler([this] { ExitClicked(); }); });
  connect(c_.romUpdateButton, &QToolButton::clicked, this, [this] { RunHandler([this] { RefillRomList(); }); });
  connect(c_.zipUpdateButton, &QToolButton::clicked, this, [this] { RunHandler([this] { RefillZipList(); }); });
  // The press arrives before the click and drops the remembered hover, so that a real click gets
  // past the check at the start of CategoryClicked.
  connect(c_.categoryList, &CategoryList::pressed, this, &MainWindow::CategoryPressed);
  connect(c_.categoryList, &CategoryList::clicked, this, [this] { RunHandler([this] { CategoryClicked(); }); });
  // popup returns at once, unlike exec, so no nested event loop runs inside the signal.
  connect(c_.romList, &RomGrid::ContextMenuRequested, c_.romMenu, [this](const QPoint& at) { c_.romMenu->popup(at); });
  connect(c_.zipList, &RomGrid::ContextMenuRequested, c_.zipMenu, [this](const QPoint& at) { c_.zipMenu->popup(at); });
  // The list asks through this function whenever it needs the value, so it sees the latest zipFree
  // without being told of a change.
  c_.romList->SetRoomOnDisk([this] { return state_.zipFree; });
  // The File column each list shows is kept at once, for the next start.
  const auto keepFileColumn = [this](WindowList list) {
    // The inner function outlives this call, so it holds list by value.
    return [this, list](bool shown) {
      // Until a settings file is known, a change is shown but not written.
      if (!state_.iniPath.empty())
        RunHandler([this, list, shown] { WriteFileColumnShown(state_.iniPath, list, shown); });
    };
  };
  connect(c_.romList, &RomGrid::FileColumnShownChanged, this, keepFileColumn(WindowList::kRoms));
  connect(c_.zipList, &RomGrid::FileColumnShownChanged, this, keepFileColumn(WindowList::kZip));
  dragDrop_->Install();
}

// Put together for each fill from the present state; each caption goes in with its shadow.
FillContext MainWindow::ListFillContext() {
  return FillContext{state_.places, state_.zipFree, {c_.zipFreeLabel, c_.zipFreeShadow},
                     c_.waitPanel,  this,           {c_.zipDriveLabel, c_.zipDriveShadow}};
}

void MainWindow::FillRomGrid(const std::string& dir, RomGrid& grid) {
  // The qualification is needed: inside the class the plain name finds this member, which hides
  // the free function.
  cs::gui::FillRomGrid(ListFillContext(), dir, grid);
}

void MainWindow::CategoryClicked() {
  if (dragDrop_->SavedCategoryRow()) return;  // a ROM-list drag is hovering: highlight only
  const int row = c_.categoryList->CurrentRow();
  const std::string entry = c_.categoryList->Entry(row);
  // With no entry, the caption, the places and the list stay as they were.
  if (entry.empty()) return;
  SetLabelText(c_.categoryLabel, FromBytes(entry));
  // "(all)" lists RomDir and every folder; a copy back from the zip disk goes to RomDir then.
  state_.places.allCategories = c_.categoryList->IsAllCategoriesRow(row);
  // Must be set before the refill: RefillRomList chooses between one folder and all of them by
  // allCategories, then reads the directory from the places.
  state_.places.currentDir =
      state_.places.allCategories ? state_.places.romDir : CategoryDirectory(state_.places.romDir, entry);
  RefillRomList();
}

void MainWindow::CategoryPressed() { dragDrop_->ForgetCategoryHover(); }

// Goes through closeEvent, so "Exit" asks about a transfer and saves the placement just as the
// close box does.
void MainWindow::ExitClicked() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (TransferRunning()) {
    // The files done so far stay; the one being copied is abandoned whole.
    if (askStopTransfer_()) StopTransferAndClose(this);
    // Refused whatever the answer. After a "Yes" the window closes once the transfer has ended;
    // that close comes through here again and takes the path below.
    event->ignore();
    return;
  }
  // Saved only when the window really closes, under the same name the constructor restores from.
  SavePlacement(this, QStringLiteral("TMain"));
  event->accept();
  emit Closed();
}

}  // namespace cs::gui
