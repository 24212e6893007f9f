/*
 * Finds the main window's controls by their Qt object names, once, on construction, and keeps
 * plain pointers to them. Each lookup goes through one helper that checks name and class together.
 * A failed lookup is recorded as a test failure and leaves a null pointer, so one run reports the
 * other missing names too. The window keeps ownership, so the pointers must not be used after it
 * is destroyed.
 */
#include "tests/main/window_controls.h"

#include <gtest/gtest.h>

namespace cs::gui::test {

namespace {

template <class Control>
Control* Named(const QWidget& window, const char* objectName) {
  // findChild searches the whole tree below the window and matches the class as well: an object
  // with the right name but another class also gives null.
  auto* control = window.findChild<Control*>(QString::fromLatin1(objectName));
  // ADD_FAILURE records the failure and goes on. FAIL would not compile here, as it returns
  // without a value.
  if (control == nullptr) ADD_FAILURE() << "no control named " << objectName;
  return control;
}

}  // namespace

// The strings must equal the object names set in the window. The compiler can't check that, so a
// name changed on one side shows up when the tests run.
WindowControls::WindowControls(const QWidget& window)
    : exitButton(Named<QToolButton>(window, "SpeedButton4")),
      configButton(Named<QToolButton>(window, "Confi")),
      aboutButton(Named<QToolButton>(window, "SpeedButton3")),
      categoryLabel(Named<QLabel>(window, "romlabel")),
      categoryList(Named<CategoryList>(window, "dirlist")),
      romList(Named<RomGrid>(window, "romgrid")),
      romUpdateButton(Named<QToolButton>(window, "SpeedButton2")),
      zipListShadow(Named<QWidget>(window, "Panel1")),
      zipList(Named<RomGrid>(window, "zipgrid")),
      zipUpdateButton(Named<QToolButton>(window, "SpeedButton1")),
      copyToZipButton(Named<QToolButton>(window, "copytozip")),
      renameButton(Named<QToolButton>(window, "rename")),
      detailsButton(Named<QToolButton>(window, "Details")),
      romDeleteButton(Named<QToolButton>(window, "RomDelete")),
      deleteAllButton(Named<QToolButton>(window, "deleteallonzip")),
      zipDeleteButton(Named<QToolButton>(window, "ZipDelete")),
      updateAllButton(Named<QToolButton>(window, "Updateeep")),
      deleteAllShadow(Named<QLabel>(window, "Label5")),
      deleteShadow(Named<QLabel>(window, "Label3")),
      updateAllShadow(Named<QLabel>(window, "Label4")),
      zipDriveLabel(Named<QLabel>(window, "Label1")),
      zipDriveShadow(Named<QLabel>(window, "Label2")),
      zipFreeLabel(Named<QLabel>(window, "zipfreelabel")),
      zipFreeShadow(Named<QLabel>(window, "zipfreelabel2")),
      waitPanel(Named<QFrame>(window, "wait")),
      transferPanel(Named<TransferPanel>(window, "transferwait")),
      statusBar(Named<QStatusBar>(window, "status")),
      statusField(Named<QLabel>(window, "statusfield")),
      romMenu(Named<QMenu>(window, "rompop")),
      copyToZipAction(Named<QAction>(window, "CopytoZip1")),
      renameAction(Named<QAction>(window, "Umbenennen1")),
      zipMenu(Named<QMenu>(window, "zippop")),
      updateAction(Named<QAction>(window, "Update1")),
      deleteAction(Named<QAction>(window, "Delete2")),
      updateAllAction(Named<QAction>(window, "Updateall1")),
      deleteAllAction(Named<QAction>(window, "Deleteall1")),
      categoryMenu(Named<QMenu>(window, "dirpop")) {}

}  // namespace cs::gui::test
