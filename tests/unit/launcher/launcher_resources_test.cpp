// Bootpick's own resources, as the program carries them: the icon, the dialog's picture and the
// message of its dialog.
#include <gtest/gtest.h>

#include "launcher/selection_template.h"
#include "platform/module.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

TEST(LauncherResources, IconPictureAndMessageAreThere) {
    Module program = Module::ForProgram();
    auto icon = program.FindResource(kLauncherIconId, kResourceIcon);
    ASSERT_TRUE(icon.has_value());
    EXPECT_GT(icon->size, 54u);
    EXPECT_EQ(icon->data[0], 'B');

    Bitmap picture = program.LoadBitmap(kPictureBitmapId);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.Width(), 100);
    EXPECT_EQ(picture.Height(), 38);
    EXPECT_EQ(picture.BitsPerPixel(), 8);
    EXPECT_EQ(kPicturePlace, (Rect{40, 20, 140, 58}));

    EXPECT_EQ(Utf16ToUtf8(program.LoadString(kRetryMessageId)),
              "트립보드 연동을 확인후 다시 선택 해주세요!");
}

}  // namespace
}  // namespace dashview
