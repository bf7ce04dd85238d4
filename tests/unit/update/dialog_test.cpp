// UpdateDialog on the local window backend: template 140, the pages of the wizard, the "AGREE"
// rule, the audio configuration page and TRIP.ini, and where the update file is looked for.
// Texts and pictures are the program's own resources.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/module.h"
#include "platform/module_path.h"
#include "platform/program_files.h"
#include "platform/wide_format.h"
#include "platform/window_system.h"
#include "state/trip_state.h"
#include "support/process_harness.h"
#include "support/update_file_builder.h"
#include "update/update_dialog.h"
#include "update/update_dialog_template.h"

namespace dashview {
namespace {

using testing::TempDir;

// A link that must not be used: no test here presses "Next >>" a second time.
class NoBoard : public UpdateLink {
  public:
    void SendUpdateStart() override { ADD_FAILURE() << "update start sent"; }
    void SendUpdateData(const uint8_t*, size_t) override { ADD_FAILURE() << "block sent"; }
    void SendUpdateEnd() override { ADD_FAILURE() << "update end sent"; }
};

const int kAllControls[] = {kUpdateNext,      kUpdateExit,     kUpdateHint,     kUpdateBanner,
                            kUpdateStepTitle, kUpdateFileList, kUpdateWarning,  kUpdateAgree,
                            kUpdateProgress,  kUpdateAudioNo,  kUpdateAudioYes, kUpdatePicture};

class UpdateDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dashview-test-bus", 1);
        ASSERT_TRUE(StartWindowSystem(WindowBackend::Local));
        sdCard_ = dir_.File("card");
        std::filesystem::create_directories(sdCard_ + "/TRIP");
        testing::UseRegistryFile(
            dir_, "[HKEY_LOCAL_MACHINE\\Platform\\Storage]\n\"SDMMC\"=\"" + sdCard_ + "\"\n");
        const std::u16string ini = Utf8ToUtf16(dir_.File("TRIP.ini"));
        std::copy(ini.begin(), ini.end(), state_.iniPath);
        state_.hideMode = 1;
        state_.displayKind = DisplayKind::Full;
        state_.viewHalf = '1';
        resources_ = Module::ForProgram();
    }
    void TearDown() override {
        dialog_.reset();
        StopWindowSystem();
        unsetenv("DASHVIEW_REGISTRY");
    }

    void Device(const char16_t* model) {
        std::fill(std::begin(state_.deviceModel), std::end(state_.deviceModel), u'\0');
        std::u16string_view m(model);
        std::copy(m.begin(), m.end(), state_.deviceModel);
    }
    void PutOnCard() const {
        std::ofstream(sdCard_ + "/TRIP/VELO_PRJ.bin")
            << testing::UpdateFileOf("S105246801026B\r\n");
    }
    UpdateDialog& Open() {
        dialog_ = std::make_unique<UpdateDialog>(state_, board_, resources_);
        EXPECT_TRUE(dialog_->Created());
        return *dialog_;
    }
    std::set<int> Shown() {
        std::set<int> shown;
        for (int id : kAllControls)
            if (dialog_->dialog().IsShown(id)) shown.insert(id);
        return shown;
    }
    std::u16string String(uint16_t id) const { return resources_.LoadString(id); }

    TempDir dir_;
    std::string sdCard_;
    TripState state_;
    NoBoard board_;
    Module resources_;
    std::unique_ptr<UpdateDialog> dialog_;
};

TEST_F(UpdateDialogTest, TheWizardOpensOnTheFilePageWithTheCardsFile) {
    Device(u"QX-4000 A");
    PutOnCard();
    UpdateDialog& u = Open();
    Dialog& d = u.dialog();
    EXPECT_TRUE(u.updateFilePresent());
    EXPECT_EQ(d.GetWindow().Title(), u"Updater Manager V1.0");
    EXPECT_TRUE(d.GetWindow().IsTopmost());
    EXPECT_EQ(d.GetWindow().Geometry().Width(), 340);
    EXPECT_EQ(d.GetWindow().Geometry().Height(), 270);
    EXPECT_EQ(d.ControlRect(kUpdateBanner), (Rect{0, 0, 340, 40}));
    EXPECT_EQ(d.ControlRect(kUpdatePicture), (Rect{0, 40, 340, 270}));
    EXPECT_EQ(d.Text(kUpdateStepTitle), u"1. 업그레이드 항목 선택");
    EXPECT_EQ(d.Text(kUpdateNext), u"다음 >>");
    EXPECT_TRUE(d.IsEnabled(kUpdateNext));
    EXPECT_TRUE(d.IsEnabled(kUpdateExit));
    EXPECT_EQ(Shown(), (std::set<int>{kUpdateNext, kUpdateExit, kUpdateHint, kUpdateBanner,
                                      kUpdateStepTitle, kUpdateFileList, kUpdatePicture}));
    ASSERT_EQ(d.ColumnCount(kUpdateFileList), 2);
    EXPECT_EQ(d.ColumnHeading(kUpdateFileList, 0), u"항목");
    EXPECT_EQ(d.ColumnWidth(kUpdateFileList, 0), 40);
    EXPECT_EQ(d.ColumnHeading(kUpdateFileList, 1), u"프로그램");
    EXPECT_EQ(d.ColumnWidth(kUpdateFileList, 1), 260);
    EXPECT_FALSE(d.IsHeaderEnabled(kUpdateFileList));
    EXPECT_EQ(d.Cell(kUpdateFileList, 0, 0), u"   1");
    EXPECT_EQ(d.Cell(kUpdateFileList, 0, 1), u"SDMMC\\TRIP\\VELO_PRJ.bin");
    EXPECT_EQ(std::u16string(u.path()), u"SDMMC\\TRIP\\VELO_PRJ.bin");
}

TEST_F(UpdateDialogTest, AQx4100TakesTheCardsFileEvenWithOneBesideTheProgram) {
    char16_t beside[kModulePathCapacity] = u"VELO_PRJ.bin";
    ASSERT_TRUE(MakeModulePath(beside, 0));
    const std::string besidePath = Utf16ToUtf8(beside);
    std::ofstream(besidePath) << testing::UpdateFileOf("S9030000FC\r\n");
    Device(u"QX-4100");
    PutOnCard();
    UpdateDialog& u = Open();
    EXPECT_TRUE(u.updateFilePresent());
    EXPECT_EQ(std::u16string(u.path()), u"SDMMC\\TRIP\\VELO_PRJ.bin");
    EXPECT_EQ(StorageFileFor(u.path()), sdCard_ + "/TRIP/VELO_PRJ.bin");
    dialog_.reset();

    // Another device reads the one beside the program, and the card's is not looked at.
    Device(u"QX-5000");
    UpdateDialog& other = Open();
    EXPECT_TRUE(other.updateFilePresent());
    EXPECT_EQ(Utf16ToUtf8(other.path()), besidePath);
    std::filesystem::remove(besidePath);
}

TEST_F(UpdateDialogTest, NextIsEnabledOnTheWarningsPageOnlyWhileAgreeIsTicked) {
    Device(u"QX-4000");
    PutOnCard();
    UpdateDialog& u = Open();
    Dialog& d = u.dialog();
    ASSERT_TRUE(d.Click(kUpdateNext));
    EXPECT_EQ(u.updateStep(), 1);
    EXPECT_EQ(d.Text(kUpdateStepTitle), u"2. 주의 사항 확인");
    EXPECT_EQ(d.Text(kUpdateWarning), String(kStringWarnings));
    EXPECT_EQ(d.Text(kUpdateAgree), u"상기 주의사항을 모두 확인하였습니다.");
    EXPECT_EQ(Shown(), (std::set<int>{kUpdateNext, kUpdateExit, kUpdateBanner, kUpdateStepTitle,
                                      kUpdateWarning, kUpdateAgree, kUpdatePicture}));
    EXPECT_FALSE(d.IsEnabled(kUpdateNext));
    d.Click(kUpdateNext);  // a disabled button takes no press
    EXPECT_EQ(u.updateStep(), 1);
    d.Click(kUpdateAgree);
    EXPECT_TRUE(d.IsChecked(kUpdateAgree));
    EXPECT_TRUE(d.IsEnabled(kUpdateNext));
    d.Click(kUpdateAgree);
    EXPECT_FALSE(d.IsEnabled(kUpdateNext));
}

// Each page from a freshly opened wizard, against the table of shown and enabled controls.
TEST_F(UpdateDialogTest, EveryPageShowsItsControls) {
    Device(u"QX-4000");
    PutOnCard();
    const std::set<int> always = {kUpdateBanner, kUpdatePicture};
    struct Case {
        int page;
        uint16_t title;
        std::set<int> shown;  // besides the pictures
        bool nextEnabled, exitEnabled;
    } cases[] = {
        {0,
         kStringStepAudio,
         {kUpdateAudioNo, kUpdateAudioYes, kUpdateStepTitle, kUpdateExit},
         true,
         true},
        {1,
         kStringStepSelect,
         {kUpdateNext, kUpdateExit, kUpdateHint, kUpdateStepTitle, kUpdateFileList},
         true,
         true},
        {2,
         kStringStepWarnings,
         {kUpdateNext, kUpdateExit, kUpdateStepTitle, kUpdateWarning, kUpdateAgree},
         false,
         true},
        {3,
         kStringStepTransfer,
         {kUpdateNext, kUpdateExit, kUpdateStepTitle, kUpdateProgress},
         false,
         false},
        {4, kStringStepDone, {kUpdateExit, kUpdateStepTitle, kUpdateWarning}, true, true},
    };
    for (const Case& c : cases) {
        UpdateDialog& u = Open();
        u.showPage(c.page);
        std::set<int> expected = c.shown;
        expected.insert(always.begin(), always.end());
        EXPECT_EQ(Shown(), expected) << "page " << c.page;
        EXPECT_EQ(u.dialog().Text(kUpdateStepTitle), String(c.title)) << "page " << c.page;
        EXPECT_EQ(u.dialog().IsEnabled(kUpdateNext), c.nextEnabled) << "page " << c.page;
        EXPECT_EQ(u.dialog().IsEnabled(kUpdateExit), c.exitEnabled) << "page " << c.page;
    }
    // The result page says how the transfer went; without one it failed.
    EXPECT_EQ(dialog_->dialog().Text(kUpdateWarning),
              u"\n업그레이드 과정에 문제가 발생 했습니다.\n ");
}

TEST_F(UpdateDialogTest, TheAudioPageShowsTheOptionAndSavesTheChoice) {
    Device(u"QX-4000");  // no file on the card
    state_.iniOption = 1;
    UpdateDialog& u = Open();
    Dialog& d = u.dialog();
    EXPECT_FALSE(u.updateFilePresent());
    EXPECT_EQ(std::u16string(u.path()), u"UPDATE File is not exist.");
    EXPECT_EQ(d.GetWindow().Title(), u"Audio Configuration");
    EXPECT_EQ(d.Text(kUpdateStepTitle), u"1. JBL 오디오 사양 선택");
    EXPECT_EQ(d.ControlRect(kUpdateAudioNo), (Rect{20, 80, 90, 150}));
    EXPECT_EQ(d.ControlRect(kUpdateAudioYes), (Rect{130, 80, 200, 150}));
    EXPECT_TRUE(d.IsChecked(kUpdateAudioYes));
    EXPECT_FALSE(d.IsChecked(kUpdateAudioNo));
    EXPECT_FALSE(d.IsShown(kUpdateNext));

    d.Click(kUpdateAudioNo);
    EXPECT_FALSE(d.IsChecked(kUpdateAudioYes));
    d.Click(kUpdateExit);
    EXPECT_EQ(state_.iniOption, 0);
    EXPECT_EQ(dir_.Read("TRIP.ini"), std::string("\x01\x20\x31\x00", 4));

    state_.iniOption = 0;
    UpdateDialog& again = Open();
    EXPECT_TRUE(again.dialog().IsChecked(kUpdateAudioNo));
    again.dialog().Click(kUpdateAudioYes);
    again.dialog().Click(kUpdateExit);
    EXPECT_EQ(dir_.Read("TRIP.ini"), std::string("\x01\x20\x31\x01", 4));
}

// The wizard is one surface: where any control lies, the picture under the controls (bitmap
// 142, at (0, 40)) is exactly the static controls' ground 0xEFF3F7, so that no text sits in a
// box of another colour and no picture of its own runs under a button. Both modes.
TEST_F(UpdateDialogTest, UnderEveryControlThePictureIsTheStaticControlsGround) {
    const Bitmap picture = resources_.LoadBitmap(kPictureBitmapId);
    ASSERT_FALSE(picture.IsNull());
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "update mode" : "audio configuration mode");
        if (withFile) {
            Device(u"QX-4000 A");
            PutOnCard();
        } else {
            std::filesystem::remove(sdCard_ + "/TRIP/VELO_PRJ.bin");
        }
        Dialog& d = Open().dialog();
        const Rect under = d.ControlRect(kUpdatePicture);
        ASSERT_EQ(under.Width(), picture.Width());
        ASSERT_EQ(under.Height(), picture.Height());
        for (int id : kAllControls) {
            if (id == kUpdateBanner || id == kUpdatePicture) continue;
            SCOPED_TRACE("control " + std::to_string(id));
            const Rect r = d.ControlRect(id);
            int other = 0, pixels = 0;
            for (int y = std::max(r.top, under.top); y < std::min(r.bottom, under.bottom); ++y)
                for (int x = std::max(r.left, under.left); x < std::min(r.right, under.right);
                     ++x) {
                    ++pixels;
                    other += picture.PixelAt(x - under.left, y - under.top) != kUpdateFace;
                }
            EXPECT_GT(pixels, 0);
            EXPECT_EQ(other, 0);
        }
        dialog_.reset();
    }
}

TEST(ProgramResources, TheUpdateDialogsTextsAndPictures) {
    Module program = Module::ForProgram();
    EXPECT_EQ(program.LoadString(6), u"\n\n업그레이드가 모두 완료되었습니다.");
    EXPECT_EQ(program.LoadString(12), u"1. JBL 오디오 사양 선택");
    for (uint16_t id = 1; id <= 12; ++id) EXPECT_FALSE(program.LoadString(id).empty()) << id;
    struct Size {
        uint16_t id;
        int width, height;
    } sizes[] = {{kBannerBitmapId, 340, 40}, {kPictureBitmapId, 340, 230}};
    for (const Size& s : sizes) {
        auto resource = program.FindResource(s.id, kResourceBitmap);
        ASSERT_TRUE(resource.has_value()) << s.id;
        const uint8_t* p = resource->data;
        ASSERT_GE(resource->size, 54u);
        EXPECT_EQ(p[18] | p[19] << 8, s.width);
        EXPECT_EQ(p[22] | p[23] << 8, s.height);
        EXPECT_EQ(p[28], 24);  // bits per pixel
        EXPECT_FALSE(program.LoadBitmap(s.id).IsNull()) << s.id;
    }
}

}  // namespace
}  // namespace dashview
