#pragma once
// A shown ROM list with named rows, and the input a user would give it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/rom/rom_record.h"
#include "main/romgrid/rom_grid.h"
#include "main/romgrid/rom_list_model.h"

namespace cs::gui::test {

// Records the drags it would start instead of running QDrag's blocking loop.
class RecordingGrid : public RomGrid {
 public:
  using RomGrid::RomGrid;
  std::vector<std::vector<int>> drags;

 protected:
  void BeginRowDrag(const std::vector<int>& rows) override { drags.push_back(rows); }
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid = std::make_unique<RecordingGrid>(RomGridStyle{});
    grid->resize(392, 240);
    grid->show();
    QApplication::processEvents();
    QObject::connect(grid.get(), &RomGrid::RowClicked, [this] { clickMarks.push_back(grid->MarkedRows()); });
    QObject::connect(grid.get(), &RomGrid::ContextMenuRequested, [this](const QPoint& at) { menus.push_back(at); });
  }

  // A readable ROM of the name, size, side files and path given.
  static RomRecord Record(const std::string& name, std::uint64_t sizeMbit = 8, const std::string& sideFiles = "-",
                          const std::string& path = {}) {
    RomRecord record;
    record.name = name;
    record.country = "USA";
    record.sizeMbit = sizeMbit;
    record.sideFiles = sideFiles;
    record.path = path.empty() ? "/roms/" + name + ".z64" : path;
    return record;
  }

  // Rows named "r0".."r<count-1>", current row 0, no marks.
  void Fill(int count) {
    std::vector<RomRecord> records;
    for (int row = 0; row < count; ++row) records.push_back(Record("r" + std::to_string(row)));
    grid->ShowRecords(std::move(records));
    grid->ClearMarks();
  }

  void SetMarks(const std::vector<int>& rows) {
    grid->ClearMarks();
    for (int row : rows) grid->SetMarked(row, true);
  }

  // The centre of a row's cell in viewport coordinates.
  QPoint RowPoint(int row, int col = 0) const { return grid->visualRect(grid->model()->index(row, col)).center(); }
  QPoint BelowLastRow() const {
    const QRect last = grid->visualRect(grid->model()->index(grid->RowCount() - 1, 0));
    return QPoint(last.center().x(), last.bottom() + 20);
  }

  // A left click on the heading of col, as the user gives it.
  void ClickHeading(int col) {
    QHeaderView* heading = grid->horizontalHeader();
    const QPoint at(heading->sectionViewportPosition(col) + 5, heading->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, heading->viewport()->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(heading->viewport(), &event);
    }
  }

  void Mouse(QEvent::Type type, const QPoint& point, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, point, grid->viewport()->mapToGlobal(point), button, held, modifiers);
    QApplication::sendEvent(grid->viewport(), &event);
  }
  void Press(const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, point, button, button, modifiers);
  }
  void MoveHeld(const QPoint& point) { Mouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton); }
  void Release(const QPoint& point) { Mouse(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton); }

  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(grid.get(), &event);
  }

  // The texts a column shows, top to bottom.
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> cells;
    for (int row = 0; row < grid->RowCount(); ++row) {
      cells.push_back(grid->model()->index(row, col).data(Qt::DisplayRole).toString().toStdString());
    }
    return cells;
  }

  std::unique_ptr<RecordingGrid> grid;
  // The marks as they stood at each RowClicked.
  std::vector<std::vector<int>> clickMarks;
  // Where each pop-up menu was asked for (global).
  std::vector<QPoint> menus;
};

}  // namespace cs::gui::test
