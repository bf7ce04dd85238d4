// The firmware update end to end: the wizard on Qt's offscreen platform, the real serial link
// on a pty, and tripsim's loader as the trip board on the other end. The technician's presses
// are the dialog's own clicks; the clock (this program's and tripsim's) runs ten times faster.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/serial_link.h"
#include "platform/clock.h"
#include "platform/module.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"
#include "state/trip_state.h"
#include "support/debug_capture.h"
#include "support/process_harness.h"
#include "support/update_file_builder.h"
#include "update/update_dialog.h"
#include "update/update_dialog_template.h"

namespace dashview {
namespace {

using testing::ChildProcess;
using testing::DebugCapture;
using testing::TempDir;

constexpr uint32_t kWait = 20000;  // real ms; only reached when something is broken
constexpr double kTimeScale = 0.1;

class UpdateOverTheLine : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
        runtime_ = new TempDir();
        setenv("XDG_RUNTIME_DIR", runtime_->Path().c_str(), 1);
        running_ = StartWindowSystem(WindowBackend::Qt);
    }
    static void TearDownTestSuite() {
        StopWindowSystem();
        delete runtime_;
    }

    void SetUp() override {
        ASSERT_TRUE(running_);
        Clock::Get().SetScaled(kTimeScale);
        std::filesystem::create_directories(dir_.File("card/TRIP"));
        testing::UseRegistryFile(dir_, "[HKEY_LOCAL_MACHINE\\Platform\\Storage]\n\"SDMMC\"=\"" +
                                           dir_.File("card") + "\"\n");
        const std::u16string model = u"QX-4000";
        std::copy(model.begin(), model.end(), state_.deviceModel);
        resources_ = Module::ForProgram();
    }
    void TearDown() override {
        state_.link.Close();
        if (board_) {
            board_->Kill();
            board_->Wait(kWait);
        }
        Clock::Get().SetReal();
        unsetenv("DASHVIEW_REGISTRY");
    }

    std::string UpdateFile() const { return dir_.File("card/TRIP/VELO_PRJ.bin"); }

    // tripsim on the line with the loader options; the link opened once the board is there.
    void StartBoard(std::vector<std::string> loaderOptions = {}) {
        const std::string line = dir_.File("ttyTRIP");
        std::vector<std::string> argv{TRIPSIM,
                                      "--pty",
                                      line,
                                      "--model",
                                      "6",
                                      "--stay",
                                      "--loader-out",
                                      dir_.File("received.s19"),
                                      "--log",
                                      dir_.File("board.log")};
        argv.insert(argv.end(), loaderOptions.begin(), loaderOptions.end());
        board_ = std::make_unique<ChildProcess>();
        char scale[32];
        std::snprintf(scale, sizeof scale, "DASHVIEW_TIME_SCALE=%g", kTimeScale);
        ASSERT_TRUE(board_->Start(argv, {scale}, dir_.File("board.out")));
        ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return std::filesystem::exists(line); }));
        state_.link.SetPortName(Utf8ToUtf16(line));
        ASSERT_TRUE(state_.link.Open());
        ASSERT_TRUE(testing::WaitUntil(kWait, [&] { return state_.link.boardSeen() == 1; }));
    }

    // The technician's way through the wizard: "Next >>", "AGREE", "Next >>" (the transfer).
    UpdateDialog& RunWizard() {
        dialog_ = std::make_unique<UpdateDialog>(state_, link_, resources_);
        EXPECT_TRUE(dialog_->Created());
        EXPECT_TRUE(dialog_->updateFilePresent());
        Dialog& d = dialog_->dialog();
        d.GetWindow().Show();
        d.Click(kUpdateNext);
        d.Click(kUpdateAgree);
        EXPECT_TRUE(d.IsEnabled(kUpdateNext));
        d.Click(kUpdateNext);
        EXPECT_EQ(dialog_->updateStep(), 2);
        EXPECT_TRUE(d.IsEnabled(kUpdateExit));
        EXPECT_FALSE(d.IsShown(kUpdateNext));
        EXPECT_EQ(d.Text(kUpdateStepTitle), resources_.LoadString(kStringStepDone));
        return *dialog_;
    }

    std::string BoardLog() const { return dir_.Read("board.log"); }
    size_t Lines(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& line : debug_.Lines()) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    static inline bool running_ = false;
    static inline TempDir* runtime_ = nullptr;
    TempDir dir_;
    TripState state_;
    SerialUpdateLink link_{state_.link};
    Module resources_;
    std::unique_ptr<ChildProcess> board_;
    std::unique_ptr<UpdateDialog> dialog_;
    DebugCapture debug_;
};

TEST_F(UpdateOverTheLine, SeveralHundredRecordsReachTheBoardAndTheFileGoes) {
    const std::string payload = testing::FirmwareText(400, 16);
    dir_.Write("card/TRIP/VELO_PRJ.bin", testing::UpdateFileOf(payload));
    StartBoard();
    UpdateDialog& u = RunWizard();
    EXPECT_TRUE(u.updateSucceeded());
    EXPECT_EQ(u.dialog().Text(kUpdateWarning), resources_.LoadString(kStringSucceeded));
    EXPECT_EQ(u.progress(), 100);
    EXPECT_EQ(u.dialog().Progress(kUpdateProgress), 100);
    EXPECT_TRUE(u.panelShown());
    EXPECT_EQ(state_.link.updateMode(), 0);
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
    EXPECT_EQ(Lines("WAIT_TIMEOUT"), 0u);
    EXPECT_EQ(debug_.Count("0\r\n"), 1u);
    EXPECT_EQ(debug_.Count("401\r\n"), 1u);  // 402 records, counted from 0
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        return BoardLog().find("update end: 402 records written") != std::string::npos;
    })) << BoardLog();
    EXPECT_EQ(dir_.Read("received.s19"), payload);
}

TEST_F(UpdateOverTheLine, ALostAcknowledgementIsSentAgainAndTheTransferSucceeds) {
    const std::string payload = testing::FirmwareText(20, 16);
    dir_.Write("card/TRIP/VELO_PRJ.bin", testing::UpdateFileOf(payload));
    StartBoard({"--loader-drop", "2"});
    UpdateDialog& u = RunWizard();
    EXPECT_TRUE(u.updateSucceeded());
    EXPECT_EQ(debug_.Count("WAIT_TIMEOUT cnt=1\r\n"), 1u);
    EXPECT_EQ(Lines("WAIT_TIMEOUT"), 1u);
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
    ASSERT_TRUE(testing::WaitUntil(kWait, [&] {
        return BoardLog().find("update end: 22 records written") != std::string::npos;
    })) << BoardLog();
    EXPECT_EQ(dir_.Read("received.s19"), payload);
}

TEST_F(UpdateOverTheLine, ABoardThatRefusesEveryBlockGetsThreeResendingsThenTheFailureText) {
    dir_.Write("card/TRIP/VELO_PRJ.bin", testing::UpdateFileOf(testing::FirmwareText(5, 16)));
    StartBoard({"--loader-nak", "all"});
    UpdateDialog& u = RunWizard();
    EXPECT_FALSE(u.updateSucceeded());
    EXPECT_EQ(u.dialog().Text(kUpdateWarning), resources_.LoadString(kStringFailed));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(debug_.Count("WAIT_TIMEOUT cnt=" + std::to_string(n) + "\r\n"), 1u);
    EXPECT_EQ(Lines("WAIT_TIMEOUT"), 3u);
    EXPECT_EQ(state_.link.updateMode(), 1);  // no update end was sent
    EXPECT_TRUE(std::filesystem::exists(UpdateFile()));
    // The first block, sent four times, and nothing after it.
    const std::string log = BoardLog();
    size_t sendings = 0;
    for (size_t at = log.find("<- update block S0"); at != std::string::npos;
         at = log.find("<- update block S0", at + 1))
        ++sendings;
    EXPECT_EQ(sendings, 4u) << log;
    EXPECT_EQ(log.find("<- update block S1"), std::string::npos) << log;
    EXPECT_EQ(log.find("<- update end"), std::string::npos) << log;
}

TEST_F(UpdateOverTheLine, AWrongHeaderCrcSendsNothingAfterThreeReads) {
    dir_.Write("card/TRIP/VELO_PRJ.bin",
               testing::UpdateFileOf(testing::FirmwareText(5, 16), /*wrongCrc=*/true));
    StartBoard();
    UpdateDialog& u = RunWizard();
    EXPECT_FALSE(u.updateSucceeded());
    EXPECT_EQ(u.dialog().Text(kUpdateWarning), resources_.LoadString(kStringFailed));
    EXPECT_EQ(Lines("CRC16 is not different("), 3u);
    EXPECT_EQ(state_.link.updateMode(), 0);
    EXPECT_TRUE(std::filesystem::exists(UpdateFile()));
    EXPECT_EQ(BoardLog().find("<- update"), std::string::npos) << BoardLog();
}

}  // namespace
}  // namespace dashview
