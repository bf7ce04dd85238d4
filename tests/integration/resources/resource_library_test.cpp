// The resource libraries as built: every identifier, size, depth and palette rule, the version
// resource, loading by the ".dll" name, isolation between libraries, unloading, and a keyed
// draw of every bitmap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/module.h"
#include "platform/wide_format.h"

namespace dashview {
namespace {

constexpr ColorRef kMagenta = 0x00FF00FF;

std::string BinDir() {
    const char* dir = std::getenv("DASHVIEW_BINARY_DIR");
    return std::string(dir != nullptr ? dir : "build") + "/bin";
}

struct SizeRow {
    int width, height;
    std::vector<uint16_t> ids;
};

// The sizes each library's users draw with.
const std::vector<SizeRow> kFalconSizes = {
    {800, 480, {3074, 3077}},
    {790, 66, {3076}},
    {610, 208, {3080}},
    {87,
     66,
     {3073, 3081, 3084, 3085, 3086, 3087, 3088, 3089, 3090, 3092, 3102, 3103, 3114, 3117, 3125,
      3135}},
    {64, 59, {3071, 3072, 3094, 3095, 3098, 3099, 3122, 3123}},
    {99, 40, {3082, 3083, 3100, 3101, 3110, 3111, 3129, 3130}},
    {99, 56, {3106, 3107, 3108, 3109, 3124, 3126, 3127, 3128}},
    {90, 40, {3078, 3091, 3093, 3136, 3137, 3141}},
    {100, 40, {3112, 3113, 3120, 3121}},
    {85, 52, {3115, 3116, 3118, 3119}},
    {87, 86, {3096, 3097, 3131, 3132}},
    {150, 25, {3139, 3140}},
    {69, 13, {3075, 3105}},
    {152, 31, {3138}},
    {93, 28, {3104}},
    {79, 22, {3133}},
    {68, 34, {3134}},
    {87, 5, {3079}},
};
const std::vector<SizeRow> kHeronSizes = {
    {800, 480, {1121}},
    {790, 66, {1120}},
    {570, 208, {1119}},
    {71,
     70,
     {1125, 1128, 1129, 1130, 1131, 1135, 1136, 1137, 1138, 1148, 1149, 1150, 1151, 1170, 1171,
      1172, 1173}},
    {142, 41, {1114, 1115, 1122, 1126, 1127, 1133, 1159, 1160, 1161, 1162, 1165, 1167}},
    {93, 40, {1123, 1124, 1157, 1158, 1166, 1177, 1178}},
    {112, 53, {1113, 1168, 1169, 1174, 1175, 1176}},
    {111, 53, {1141, 1142, 1143, 1145, 1146, 1147}},
    {80, 40, {1132, 1134, 1139, 1140}},
    {150, 25, {1116, 1117}},
    {63, 23, {1144, 1155}},
    {88, 30, {1152, 1153}},
    {30, 30, {1154, 1156}},
    {89, 86, {1163, 1164}},
    {27, 15, {1180, 1181}},
    {123, 33, {1118}},
    {90, 51, {1179}},
};

struct LibraryCase {
    const char* name;
    uint16_t first, last;
    uint16_t withoutKey;
    const std::vector<SizeRow>* sizes;
};
const LibraryCase kLibraries[] = {{"dll_falcon", 3071, 3141, 3139, &kFalconSizes},
                                  {"dll_heron", 1113, 1181, 1117, &kHeronSizes}};

std::u16string DllPath(const char* name) {
    return Utf8ToUtf16(BinDir() + "/" + name + ".dll");
}

bool Mapped(const char* name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(std::string("/") + name + ".so") != std::string::npos) return true;
    return false;
}

TEST(ResourceLibrary, EveryBitmapHasItsIdSizeDepthAndPaletteRule) {
    for (const LibraryCase& library : kLibraries) {
        SCOPED_TRACE(library.name);
        Module module;
        ASSERT_TRUE(module.Load(DllPath(library.name)));
        std::map<uint16_t, std::pair<int, int>> expected;
        for (const SizeRow& row : *library.sizes)
            for (uint16_t id : row.ids) expected[id] = {row.width, row.height};
        std::vector<uint16_t> ids = module.ResourceIds(kResourceBitmap);
        ASSERT_EQ(ids.size(), static_cast<size_t>(library.last - library.first + 1));
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], library.first + i);
        ASSERT_EQ(expected.size(), ids.size());
        for (uint16_t id : ids) {
            SCOPED_TRACE(id);
            std::optional<Resource> resource = module.FindResource(id, kResourceBitmap);
            ASSERT_TRUE(resource);
            EXPECT_EQ(resource->language, kLanguageKorean);
            DibInfo info;
            ASSERT_TRUE(ParseDib(resource->data, resource->size, &info));
            EXPECT_EQ(info.width, expected[id].first);
            EXPECT_EQ(info.height, expected[id].second);
            EXPECT_EQ(info.bitsPerPixel, 8);
            EXPECT_EQ(info.compression, kBiRgb);
            EXPECT_TRUE(info.bottomUp);
            EXPECT_GE(info.palette.size(), 62u);
            EXPECT_LE(info.palette.size(), 256u);
            bool hasKey = false;
            for (ColorRef c : info.palette) hasKey |= c == kMagenta;
            EXPECT_EQ(hasKey, id != library.withoutKey);
            Bitmap bitmap = module.LoadBitmap(id);
            ASSERT_FALSE(bitmap.IsNull());
            EXPECT_EQ(bitmap.Width(), expected[id].first);
            EXPECT_EQ(bitmap.ResourceId(), id);
        }
    }
}

TEST(ResourceLibrary, CarriesItsVersionAndExportsNothing) {
    for (const LibraryCase& library : kLibraries) {
        SCOPED_TRACE(library.name);
        Module module;
        ASSERT_TRUE(module.Load(DllPath(library.name)));
        std::optional<Resource> resource =
            module.FindResource(kVersionResourceId, kResourceVersion);
        ASSERT_TRUE(resource);
        VersionInfo version;
        ASSERT_TRUE(ParseVersionInfo(resource->data, resource->size, &version));
        const std::u16string file = Utf8ToUtf16(std::string(library.name) + ".dll");
        EXPECT_EQ(version.Value(u"FileVersion"), u"1.0.0.1");
        EXPECT_EQ(version.Value(u"ProductVersion"), u"1.0.0.1");
        EXPECT_EQ(version.Value(u"InternalName"), file);
        EXPECT_EQ(version.Value(u"OriginalFilename"), file);
        for (const char16_t* key : {u"CompanyName", u"FileDescription", u"ProductName"}) {
            EXPECT_TRUE(version.Has(key));
            EXPECT_EQ(version.Value(key), u"");
        }

        // The shared object's own version, and no exported function (a sanitizer build may
        // add type descriptions, which are data).
        char real[4096];
        const std::string so = BinDir() + "/" + library.name + ".so";
        ASSERT_NE(realpath(so.c_str(), real), nullptr);
        const std::string target(real);
        EXPECT_EQ(target.substr(target.rfind('/') + 1), std::string(library.name) + ".so.1.0.0.1");
        std::string command = "nm -D --defined-only " + so;
        FILE* nm = popen(command.c_str(), "r");
        ASSERT_NE(nm, nullptr);
        char line[512];
        std::string exported;
        while (fgets(line, sizeof line, nm) != nullptr) {
            // "<address> <type> <name>": T, t, W and i are code.
            const char* type = std::strchr(line, ' ');
            if (type != nullptr && std::strchr("TtWi", type[1]) != nullptr) exported += line;
        }
        EXPECT_EQ(pclose(nm), 0);
        EXPECT_EQ(exported, "");
    }
}

TEST(ResourceLibrary, ResourcesAreReachedOnlyThroughTheirOwnLibrary) {
    Module falcon, heron;
    ASSERT_TRUE(falcon.Load(DllPath("dll_falcon")));
    ASSERT_TRUE(heron.Load(DllPath("dll_heron")));
    EXPECT_EQ(heron.File(), BinDir() + "/dll_heron.so");
    Bitmap background = heron.LoadBitmap(1121);
    ASSERT_FALSE(background.IsNull());
    EXPECT_EQ(background.Width(), 800);
    EXPECT_EQ(background.Height(), 480);
    EXPECT_TRUE(heron.LoadBitmap(3074).IsNull());
    EXPECT_FALSE(heron.FindResource(3074, kResourceBitmap));
    EXPECT_FALSE(falcon.FindResource(1121, kResourceBitmap));
    EXPECT_FALSE(falcon.LoadBitmap(3074).IsNull());
    EXPECT_FALSE(Module::ForProgram().FindResource(3074, kResourceBitmap));
    EXPECT_FALSE(heron.FindResource(1121, kResourcePng));
}

TEST(ResourceLibrary, LoadingAndUnloadingLeaveNothingBehind) {
    for (int round = 0; round < 2; ++round) {
        {
            Module falcon, heron;
            ASSERT_TRUE(falcon.Load(DllPath("dll_falcon")));
            ASSERT_TRUE(heron.Load(DllPath("dll_heron")));
            EXPECT_TRUE(Mapped("dll_falcon"));
            EXPECT_TRUE(Mapped("dll_heron"));
            heron.Free();
            EXPECT_FALSE(heron.IsLoaded());
            EXPECT_FALSE(heron.FindResource(1121, kResourceBitmap));
            EXPECT_FALSE(Mapped("dll_heron"));
            EXPECT_TRUE(falcon.FindResource(3074, kResourceBitmap));
        }
        EXPECT_FALSE(Mapped("dll_falcon"));
        EXPECT_FALSE(Mapped("dll_heron"));
    }
    Module missing;
    EXPECT_FALSE(missing.Load(DllPath("dll_nothing")));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(LibraryFileFor(u"\\Storage Card\\App\\dll_kite.DLL"),
              "/Storage Card/App/dll_kite.so");
}

TEST(ResourceLibrary, AKeyedDrawOfEveryBitmapLandsWhereItShould) {
    constexpr ColorRef kGround = 0x00336699;
    for (const LibraryCase& library : kLibraries) {
        Module module;
        ASSERT_TRUE(module.Load(DllPath(library.name)));
        for (uint16_t id : module.ResourceIds(kResourceBitmap)) {
            SCOPED_TRACE(id);
            Bitmap bitmap = module.LoadBitmap(id);
            ASSERT_FALSE(bitmap.IsNull());
            auto canvas = Dc::CreateCompatible(nullptr);
            Bitmap target = CreateCompatibleBitmap(*canvas, 820, 500);
            canvas->SelectBitmap(target);
            canvas->FillRect(Rect{0, 0, 820, 500}, kGround);
            auto source = Dc::CreateCompatible(canvas.get());
            source->SelectBitmap(bitmap);
            const int x = 7, y = 5, w = bitmap.Width(), h = bitmap.Height();
            ASSERT_TRUE(canvas->TransparentBlt(x, y, w, h, *source, 0, 0, w, h, kMagenta));
            int keyed = 0, wrong = 0;
            for (int py = 0; py < 500; ++py)
                for (int px = 0; px < 820; ++px) {
                    const bool inside = px >= x && py >= y && px < x + w && py < y + h;
                    ColorRef want = kGround;
                    if (inside) {
                        ColorRef s = bitmap.PixelAt(px - x, py - y);
                        keyed += s == kMagenta;
                        if (s != kMagenta) want = s;
                    }
                    wrong += target.PixelAt(px, py) != want;
                }
            EXPECT_EQ(wrong, 0);
            if (id == library.withoutKey) {
                EXPECT_EQ(keyed, 0);
            }
        }
    }
}

}  // namespace
}  // namespace dashview
