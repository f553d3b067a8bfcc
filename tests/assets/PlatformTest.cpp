// Bundle folder names per platform and the local asset folder.
#include "TempFolder.h"

#include "assets/PathUtil.h"
#include "assets/Utility.h"

#include <gtest/gtest.h>

using AssetBundles::RuntimePlatform;
using AssetBundles::Utility;

TEST(Platform, BundleFolderNames) {
    // nullopt stands for a platform without a bundle folder. The macOS editor has none, although
    // the macOS player does.
    const std::pair<RuntimePlatform, std::optional<std::string>> cases[] = {
        {RuntimePlatform::OSXPlayer, "OSX"},       {RuntimePlatform::WindowsPlayer, "Windows"},
        {RuntimePlatform::IPhonePlayer, "iOS"},    {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::WebGLPlayer, "WebGL"},   {RuntimePlatform::LinuxPlayer, std::nullopt},
        {RuntimePlatform::OSXEditor, std::nullopt},
    };
    for (const auto& [platform, folder] : cases) EXPECT_EQ(Utility::GetPlatformForAssetBundles(platform), folder);
    EXPECT_EQ(Utility::GetPlatformName(), std::nullopt) << "a desktop Linux player has no bundle folder";
}

TEST(Platform, AssetPathPerPlatform) {
    VelmorTest::TempFolder folder;
    // AssetPath is static, so it is emptied first; a value left by another test could otherwise
    // show up below.
    Velmor::PathUtil::AssetPath.clear();
    Velmor::PathUtil::Init();
    EXPECT_EQ(Velmor::PathUtil::GetAssetPath(), "") << "nothing on this platform";

    Velmor::PathUtil::Init(RuntimePlatform::Android, "", "/data/cache");
    EXPECT_EQ(Velmor::PathUtil::GetAssetFilePath("a.xml"), "/data/cache/a.xml");

    const std::string data = (folder.Path() / "Game" / "Assets").string();
    // In the editor the last part of the data path is replaced: Game/Assets becomes Game/Caches/,
    // with a closing slash so that a file name can follow. Init also has to create that folder, as
    // nothing in this test does.
    Velmor::PathUtil::Init(RuntimePlatform::LinuxEditor, data, "");
    EXPECT_EQ(Velmor::PathUtil::GetAssetPath(), (folder.Path() / "Game" / "Caches/").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Game" / "Caches"));
    // Leaves no path into the temporary folder behind for later tests.
    Velmor::PathUtil::AssetPath.clear();
}
