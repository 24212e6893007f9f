#pragma once
// A shown ROM list with named rows, and the input a user would give it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "main/romgrid/rom_grid.h"
#include "main/romgrid/rom_grid_model.h"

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
    grid->SetHeadings({"Name", "Nat", "Size", "Files", "", "", "", ""});
    grid->show();
    QApplication::processEvents();
    QObject::connect(grid.get(), &RomGrid::rowClicked, [this] { clickMarks.push_back(grid->MarkedRows()); });
    QObject::connect(grid.get(), &RomGrid::contextMenuRequested, [this](const QPoint& at) { menus.push_back(at); });
  }

  // Rows named "r1".."r<count>" in column 0, current row 1, no marks.
  void Fill(int count) {
    grid->SetRowCount(count + 1);
    for (int row = 1; row <= count; ++row) grid->SetCell(0, row, "r" + std::to_string(row));
    grid->SetCurrentRow(1);
    grid->ClearMarks();
  }

  void SetMarks(const std::vector<int>& rows) {
    grid->ClearMarks();
    for (int row : rows) grid->SetMarked(row, true);
  }

  // The centre of a data row's cell in viewport coordinates.
  QPoint RowPoint(int row, int col = 0) const {
    return grid->visualRect(grid->romModel()->index(row - 1, col)).center();
  }
  QPoint BelowLastRow() const {
    const QRect last = grid->visualRect(grid->romModel()->index(grid->RowCount() - 2, 0));
    return QPoint(last.center().x(), last.bottom() + 20);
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

  std::vector<std::string> Column(int col) const {
    std::vector<std::string> cells;
    for (int row = 1; row < grid->RowCount(); ++row) cells.push_back(grid->Cell(col, row));
    return cells;
  }

  std::unique_ptr<RecordingGrid> grid;
  // The marks as they stood at each rowClicked.
  std::vector<std::vector<int>> clickMarks;
  // Where each pop-up menu was asked for (global).
  std::vector<QPoint> menus;
};

}  // namespace cs::gui::test
