// Window placement and the record of volume roots go to a scratch home, never the user's own.
#include <gtest/gtest.h>
#include <QSettings>

#include "tests/support/test_support.h"

namespace {

class ScratchSettingsHome : public ::testing::Environment {
 public:
  void SetUp() override {
    home_ = std::make_unique<cs::test::TempDir>();
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home_->Path()));
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(home_->Path() + "state"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(home_->Path()));
  }
  void TearDown() override { home_.reset(); }

 private:
  std::unique_ptr<cs::test::TempDir> home_;
};

[[maybe_unused]] ::testing::Environment* const kHome = ::testing::AddGlobalTestEnvironment(new ScratchSettingsHome);

}  // namespace
