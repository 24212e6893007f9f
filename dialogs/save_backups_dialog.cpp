#include "dialogs/save_backups_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <ctime>
#include <exception>

#include "core/saves/save_backups.h"
#include "core/transfers/backup_restore.h"
#include "ui/text_bytes.h"

namespace cs::gui {

namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

SaveBackupsDialog::SaveBackupsDialog(std::string ramDir, std::string base, QWidget* parent)
    : QDialog(parent), ramDir_(std::move(ramDir)), base_(std::move(base)) {
  setObjectName(QStringLiteral("savebackups"));
  setWindowTitle(QStringLiteral("Save backups"));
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
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->setMinimumSize(420, 200);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  restore_ = buttons->addButton(tr("Restore"), QDialogButtonBox::ActionRole);
  restore_->setObjectName(QStringLiteral("restorebackup"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(restore_, &QPushButton::clicked, this, &SaveBackupsDialog::restoreClicked);
  connect(list_, &QTreeWidget::itemSelectionChanged, this,
          [this] { restore_->setEnabled(!list_->selectedItems().isEmpty()); });
  Reload();
}

void SaveBackupsDialog::Reload() {
  list_->clear();
  try {
    for (const SaveBackup& backup : ListBackups(ramDir_, base_)) {
      auto* item = new QTreeWidgetItem(
          list_, {FromBytes(backup.saveName), FromBytes(StampText(backup.stamp)), QString::number(backup.bytes)});
      item->setData(0, kPathRole, FromBytes(backup.path));
      item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
  } catch (const std::exception& e) {
    showError_(FromBytes(e.what()));
  }
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  restore_->setEnabled(list_->currentItem() != nullptr);
}

void SaveBackupsDialog::restoreClicked() {
  const QTreeWidgetItem* item = list_->currentItem();
  if (item == nullptr) return;
  if (transferRunning_ && transferRunning_()) {
    showError_(tr("A transfer is running: a backup can be restored when it has ended."));
    return;
  }
  const QString saveName = item->text(0);
  const OperationReport report =
      RestoreBackup(ramDir_, ToBytes(item->data(0, kPathRole).toString()), std::time(nullptr));
  for (const FileProblem& problem : report.problems) showError_(FromBytes(problem.path + ": " + problem.cause));
  Reload();
  if (report.filesDone > 0) emit restored(saveName);
}

}  // namespace cs::gui
