// What the update wizard and the audio configuration page show, on the Qt backend (offscreen):
// on every page each text is legible on its ground and lies on a plain one, and the controls
// lie on plain parts of the pictures, their grounds one surface with them
// (support/dialog_checks.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/module.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"
#include "state/trip_state.h"
#include "support/dialog_checks.h"
#include "support/process_harness.h"
#include "support/update_file_builder.h"
#include "update/update_dialog.h"
#include "update/update_dialog_template.h"

namespace dashview {
namespace {

using testing::TempDir;

class NoBoard : public UpdateLink {
  public:
    void SendUpdateStart() override {}
    void SendUpdateData(const uint8_t*, size_t) override {}
    void SendUpdateEnd() override {}
};

class UpdateDialogLook : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
        ASSERT_TRUE(StartWindowSystem(WindowBackend::Qt));
        card_ = dir_.File("card");
        std::filesystem::create_directories(card_ + "/TRIP");
        testing::UseRegistryFile(
            dir_, "[HKEY_LOCAL_MACHINE\\Platform\\Storage]\n\"SDMMC\"=\"" + card_ + "\"\n");
        const std::u16string ini = Utf8ToUtf16(dir_.File("TRIP.ini"));
        std::copy(ini.begin(), ini.end(), state_.iniPath);
        const std::u16string_view model = u"QX-4000";
        std::copy(model.begin(), model.end(), state_.deviceModel);
        resources_ = Module::ForProgram();
    }
    void TearDown() override {
        dialog_.reset();
        StopWindowSystem();
        unsetenv("DASHVIEW_REGISTRY");
    }
    UpdateDialog& Open() {
        dialog_ = std::make_unique<UpdateDialog>(state_, board_, resources_);
        EXPECT_TRUE(dialog_->Created());
        return *dialog_;
    }
    void ExpectPage(const std::string& name) {
        testing::ExpectDialogTextsChecked(dialog_->dialog(), UpdateDialogTemplate(), name);
        testing::ExpectControlsOnPlainGround(dialog_->dialog(), UpdateDialogTemplate(), name);
    }

    TempDir dir_;
    std::string card_;
    TripState state_;
    NoBoard board_;
    Module resources_;
    std::unique_ptr<UpdateDialog> dialog_;
};

TEST_F(UpdateDialogLook, EveryPageOfTheWizard) {
    std::ofstream(card_ + "/TRIP/VELO_PRJ.bin") << testing::UpdateFileOf("S105246801026B\r\n");
    UpdateDialog& u = Open();
    ASSERT_TRUE(u.updateFilePresent());
    const char* const pages[] = {"", "the file page", "the warnings", "the transfer", "the result"};
    for (int page = 1; page <= 4; ++page) {
        u.showPage(page);
        if (page == 3) u.setProgress(40);
        ExpectPage(pages[page]);
    }
}

TEST_F(UpdateDialogLook, TheAudioConfigurationPage) {
    UpdateDialog& u = Open();
    ASSERT_FALSE(u.updateFilePresent());
    ExpectPage("the audio configuration page");
}

}  // namespace
}  // namespace dashview
