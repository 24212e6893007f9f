#pragma once
// The controls of the main window, as the window itself keeps them. Only the
// window's own files use them; the other units get the few things they need
// through RomLists, StatusLine and CommandTriggers.

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;
class QWidget;

namespace cs::gui {

class CategoryList;
class RomGrid;
class TransferPanel;

struct MainControls {
  QToolButton* exitButton = nullptr;    // "Exit"
  QToolButton* configButton = nullptr;  // "Config"
  QToolButton* aboutButton = nullptr;   // "About"
  QLabel* categoryLabel = nullptr;

  QWidget* categoryFrame = nullptr;  // black frame of categoryList
  CategoryList* categoryList = nullptr;
  QLineEdit* filterBox = nullptr;   // above romList: shows only the ROMs that match
  QWidget* romListFrame = nullptr;  // black frame of romList
  RomGrid* romList = nullptr;
  QToolButton* romUpdateButton = nullptr;  // "Update" of romList
  QWidget* zipListShadow = nullptr;        // grey shadow behind zipListFrame
  QWidget* zipListFrame = nullptr;         // black frame of zipList
  RomGrid* zipList = nullptr;
  QToolButton* zipUpdateButton = nullptr;  // "Update" of zipList

  QToolButton* copyToZipButton = nullptr;
  QToolButton* renameButton = nullptr;
  QToolButton* detailsButton = nullptr;
  QToolButton* romDeleteButton = nullptr;  // hidden, no handler
  QToolButton* deleteAllButton = nullptr;
  QToolButton* zipDeleteButton = nullptr;
  QToolButton* updateAllButton = nullptr;
  QLabel* deleteAllShadow = nullptr;  // grey shadow copies of "Delete all", "Delete", "Update all"
  QLabel* deleteShadow = nullptr;
  QLabel* updateAllShadow = nullptr;

  QLabel* zipDriveLabel = nullptr;   // "ZipDrive"
  QLabel* zipDriveShadow = nullptr;  // its grey shadow copy
  QLabel* zipFreeLabel = nullptr;
  QLabel* zipFreeShadow = nullptr;  // its grey shadow copy

  QFrame* waitPanel = nullptr;
  TransferPanel* transferPanel = nullptr;  // the wait panel of a transfer, in the same place
  QStatusBar* statusBar = nullptr;
  QLabel* statusField = nullptr;  // the status bar's one text field

  QMenu* romMenu = nullptr;
  QAction* copyToZipAction = nullptr;
  QAction* renameAction = nullptr;
  QMenu* zipMenu = nullptr;
  QAction* updateAction = nullptr;
  QAction* deleteAction = nullptr;
  QAction* updateAllAction = nullptr;
  QAction* deleteAllAction = nullptr;
  QMenu* categoryMenu = nullptr;  // no entries: a right press on categoryList shows nothing
  QAction* detailsKey = nullptr;  // Enter on romList: the details of its current ROM
  QAction* refreshKey = nullptr;  // F5 anywhere in the window: both lists anew
  QAction* filterKey = nullptr;   // Ctrl+F: to filterBox

  QTimer* tickTimer = nullptr;  // one tick a second: Startup once, then watch
};

}  // namespace cs::gui
