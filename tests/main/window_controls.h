#pragma once
// The main window's controls as a user, a test or an accessibility tool finds
// them: by their object names. A name that is missing fails the test.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include "main/category_list.h"
#include "main/romgrid/rom_grid.h"
#include "main/transfer_panel.h"

namespace cs::gui::test {

struct WindowControls {
  explicit WindowControls(const QWidget& window);

  QToolButton* exitButton;
  QToolButton* configButton;
  QToolButton* aboutButton;
  QLabel* categoryLabel;

  CategoryList* categoryList;
  RomGrid* romList;
  QToolButton* romUpdateButton;
  QWidget* zipListShadow;
  RomGrid* zipList;
  QToolButton* zipUpdateButton;

  QToolButton* copyToZipButton;
  QToolButton* renameButton;
  QToolButton* detailsButton;
  QToolButton* romDeleteButton;
  QToolButton* deleteAllButton;
  QToolButton* zipDeleteButton;
  QToolButton* updateAllButton;
  QLabel* deleteAllShadow;
  QLabel* deleteShadow;
  QLabel* updateAllShadow;

  QLabel* zipDriveLabel;
  QLabel* zipDriveShadow;
  QLabel* zipFreeLabel;
  QLabel* zipFreeShadow;

  QFrame* waitPanel;
  TransferPanel* transferPanel;
  QStatusBar* statusBar;
  QLabel* statusField;

  QMenu* romMenu;
  QAction* copyToZipAction;
  QAction* renameAction;
  QMenu* zipMenu;
  QAction* updateAction;
  QAction* deleteAction;
  QAction* updateAllAction;
  QAction* deleteAllAction;
  QMenu* categoryMenu;
};

}  // namespace cs::gui::test
