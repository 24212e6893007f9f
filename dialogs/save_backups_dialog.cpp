/*
 * Lists the kept backups of one ROM's saves and puts the chosen one back. Reload fills the rows
 * from the RAM directory and hides each backup's path in its row; RestoreClicked hands that path
 * to the restore, shows what went wrong and reloads. The constructor ends with a Reload, so the
 * list, the button and the error sink must be set up before it.
 */
#include "dialogs/save_backups_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <exception>

#include "core/saves/save_backups.h"
#include "core/transfers/backup_restore.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

// Data role in column 0 that holds the backup's path, so a restore does not depend on the text
// shown.
constexpr int kPathRole = Qt::UserRole;
constexpr int kListWidth = 420;
// Wide enough for save names of some 80 characters, narrow enough for a
// 1,600-pixel screen at 200 %; a longer name shows whole in its tooltip.
constexpr int kWidestList = 760;

}  // namespace

SaveBackupsDialog::SaveBackupsDialog(std::string ramDir, std::string base, QWidget* parent)
    : QDialog(parent), ramDir_(std::move(ramDir)), base_(std::move(base)) {
  setObjectName(QStringLiteral("savebackups"));
  setWindowTitle(QStringLiteral("Save backups"));
  // In place before the Reload below, whose errors are shown before a caller can set another sink.
  showError_ = ErrorBoxOver(this);
  auto* layout = new QVBoxLayout(this);
  auto* caption =
      new QLabel(tr("Saves of %1 kept before they were replaced from the zip disk:").arg(FromBytes(base_)), this);
  caption->setTextFormat(Qt::PlainText);
  caption->setWordWrap(true);
  layout->addWidget(caption);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("backuplist"));
  list_->setHeaderLabels({tr("Save"), tr("Date"), tr("Size")});
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The spare width goes to the names in column 0, not to the last column.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Dates and sizes always show whole: two backups of one second differ only in their last characters.
  list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  list_->setMinimumSize(kListWidth, 200);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The action role neither accepts nor rejects, so the dialog stays open after a restore.
  restore_ = buttons->addButton(tr("Restore"), QDialogButtonBox::ActionRole);
  restore_->setObjectName(QStringLiteral("restorebackup"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(restore_, &QPushButton::clicked, this, &SaveBackupsDialog::RestoreClicked);
  connect(list_, &QTreeWidget::itemSelectionChanged, this,
          [this] { restore_->setEnabled(!list_->selectedItems().isEmpty()); });
  Reload();
}

// When the folder cannot be read, the error is shown and the steps after it still run: the list
// stays empty and the button is disabled.
void SaveBackupsDialog::Reload() {
  list_->clear();
  try {
    for (const SaveBackup& backup : ListBackups(ramDir_, base_)) {
      auto* item = new QTreeWidgetItem(
          list_, {FromBytes(backup.saveName), FromBytes(StampText(backup.stamp)), QString::number(backup.bytes)});
      item->setData(0, kPathRole, FromBytes(backup.path));
      item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
      item->setToolTip(0, item->text(0));
    }
  } catch (const std::exception& e) {
    showError_(FromBytes(e.what()));
  }
  WidenToTheNames();
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  // Set here as well as on a selection change, because an empty list selects nothing.
  restore_->setEnabled(list_->currentItem() != nullptr);
}

void SaveBackupsDialog::WidenToTheNames() {
  // QTreeView makes sizeHintForColumn protected; through the base class it is public.
  const QAbstractItemView& view = *list_;
  int needed = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < list_->columnCount(); ++column) {
    needed += std::max(view.sizeHintForColumn(column), list_->header()->sectionSizeHint(column));
  }
  // A need of 300 pixels gives 420, 600 stays 600, and 900 is cut to 760.
  list_->setMinimumWidth(std::clamp(needed, kListWidth, kWidestList));
}

void SaveBackupsDialog::RestoreClicked() {
  const QTreeWidgetItem* item = list_->currentItem();
  if (item == nullptr) return;
  // The check may be unset, and calling an empty std::function throws.
  if (transferRunning_ && transferRunning_()) {
    showError_(tr("A transfer is running: a backup can be restored when it has ended."));
    return;
  }
  // Copied now, because Reload deletes the row that item points to.
  const QString saveName = item->text(0);
  const OperationReport report =
      RestoreBackup(ramDir_, ToBytes(item->data(0, kPathRole).toString()), std::time(nullptr));
  for (const FileProblem& problem : report.problems) showError_(FromBytes(problem.path + ": " + problem.cause));
  Reload();
  if (report.filesDone > 0) emit Restored(saveName);
}

}  // namespace cs::gui
