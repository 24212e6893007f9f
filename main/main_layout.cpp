#include "main/main_layout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

#include "main/category_list.h"
#include "main/main_controls.h"
#include "main/romgrid/rom_grid.h"
#include "main/transfer_panel.h"

namespace cs::gui {

namespace {

// The frames at the default size.
constexpr QRect kCategoryFrame{7, 23, 98, 308};
constexpr QRect kRomFrame{111, 23, 394, 308};
constexpr QRect kZipFrame{509, 155, 314, 170};
constexpr int kStatusHeight = 19;
constexpr int kFilterWidth = 180;
// The "Update" button of a list sits this far left of its frame's right edge.
constexpr int kUpdateFromRight = 34;

void MoveTo(QWidget* widget, int x, int y) { widget->move(x, y); }

// Keeps a control where it stood at the default size, relative to anchor.
void KeepRelative(QWidget* widget, QPoint defaultPos, QPoint defaultAnchor, QPoint anchor) {
  widget->move(defaultPos - defaultAnchor + anchor);
}

void PlaceFramedList(QWidget* frame, QWidget* list, const QRect& place) {
  frame->setGeometry(place);
  list->setGeometry(1, 1, place.width() - 2, place.height() - 2);
}

}  // namespace

MainListPlaces MainListPlacesAt(QSize windowSize) {
  const QSize size = windowSize.expandedTo(kMainMinimumSize);
  const int dx = size.width() - kMainDefaultSize.width();
  const int dy = size.height() - kMainDefaultSize.height();
  // Wider: a sixth to the category names, half to the ROM list, the rest to
  // the zip list. Narrower: the ROM list alone gives way, since the zip
  // list's width carries its buttons and the drive captions above it.
  const int categoryGrowth = dx > 0 ? dx / 6 : 0;
  const int romGrowth = dx > 0 ? dx / 2 : dx;
  const int zipGrowth = dx > 0 ? dx - categoryGrowth - romGrowth : 0;

  MainListPlaces places;
  places.categoryFrame = kCategoryFrame.adjusted(0, 0, categoryGrowth, dy);
  places.romFrame = kRomFrame.translated(categoryGrowth, 0).adjusted(0, 0, romGrowth, dy);
  places.zipFrame = kZipFrame.translated(categoryGrowth + romGrowth, 0).adjusted(0, 0, zipGrowth, dy);
  return places;
}

void PlaceMainControls(const MainControls& c, QSize windowSize) {
  const QSize size = windowSize.expandedTo(kMainMinimumSize);
  const MainListPlaces places = MainListPlacesAt(size);
  const QRect& rom = places.romFrame;
  const QRect& zip = places.zipFrame;

  PlaceFramedList(c.categoryFrame, c.categoryList, places.categoryFrame);
  PlaceFramedList(c.romListFrame, c.romList, rom);
  PlaceFramedList(c.zipListFrame, c.zipList, zip);
  c.zipListShadow->setGeometry(zip.translated(4, 6).adjusted(0, 0, -1, -1));
  MoveTo(c.romUpdateButton, rom.width() - kUpdateFromRight, 2);
  MoveTo(c.zipUpdateButton, zip.width() - kUpdateFromRight, 2);

  // The top row: "Exit" at the left corner, "Config" and "About" at the right
  // one; the category caption and the filter box over the ROM list, the box
  // ending with the list and leaving the caption at least half of it.
  const QPoint topRight(size.width(), 0);
  const QPoint defaultTopRight(kMainDefaultSize.width(), 0);
  KeepRelative(c.configButton, {715, 0}, defaultTopRight, topRight);
  KeepRelative(c.aboutButton, {776, 0}, defaultTopRight, topRight);
  MoveTo(c.categoryLabel, rom.left() + 3, 5);
  const int filterWidth = std::min(kFilterWidth, rom.width() / 2);
  c.filterBox->setGeometry(rom.right() + 1 - filterWidth, 1, filterWidth, 21);

  // The ROM list's buttons in a column at its right edge.
  const QPoint romTopRight(rom.right() + 1, rom.top());
  const QPoint defaultRomTopRight(kRomFrame.right() + 1, kRomFrame.top());
  for (const auto& [button, at] : {std::pair{c.copyToZipButton, QPoint(510, 24)},
                                   {c.renameButton, QPoint(510, 48)},
                                   {c.detailsButton, QPoint(510, 72)},
                                   {c.romDeleteButton, QPoint(510, 96)}}) {
    KeepRelative(button, at, defaultRomTopRight, romTopRight);
  }

  // Above the zip list: the drive captions at its left edge, its buttons
  // (and their shadow captions) ending with its right edge.
  const QPoint zipTopRight(zip.right() + 1, zip.top());
  const QPoint defaultZipTopRight(kZipFrame.right() + 1, kZipFrame.top());
  for (const auto& [widget, at] : {std::pair<QWidget*, QPoint>{c.deleteAllButton, {746, 80}},
                                   {c.zipDeleteButton, {768, 104}},
                                   {c.updateAllButton, {742, 128}},
                                   {c.deleteAllShadow, {754, 85}},
                                   {c.deleteShadow, {775, 109}},
                                   {c.updateAllShadow, {750, 133}}}) {
    KeepRelative(widget, at, defaultZipTopRight, zipTopRight);
  }
  // The free-space pair stands beside the caption or, with no disk, in its
  // place: all four move together.
  const QPoint captionAt = QPoint(510, 136) - kZipFrame.topLeft() + zip.topLeft();
  const QPoint shift = captionAt - c.zipDriveLabel->pos();
  for (QLabel* label : {c.zipDriveLabel, c.zipDriveShadow, c.zipFreeLabel, c.zipFreeShadow}) {
    label->move(label->pos() + shift);
  }

  // The wait panels over the middle of the ROM list.
  const QPoint romCentreShift = rom.center() - kRomFrame.center();
  c.waitPanel->move(QPoint(216, 160) + romCentreShift);
  c.transferPanel->move(QPoint(143, 118) + romCentreShift);

  c.statusBar->setGeometry(0, size.height() - kStatusHeight, size.width(), kStatusHeight);
}

}  // namespace cs::gui
