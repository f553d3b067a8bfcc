// Asset patch lists: merging patches, cleaning, sorting and their XML form.
#include "data/DUZAssetBundleXml.h"
#include "data/DUZAssetPatchXml.h"
#include "data/XMLUtil.h"
#include "data/global/DUZAssetBundleXml.h"
#include "data/global/DUZAssetPatchXml.h"
#include "data/XMLImporter.h"
#include "engine/resource/FolderSource.h"
#include "engine/time/TestEngine.h"

#include "TempFolder.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

using Velmor::XMLUtil;

namespace {

// Each asset takes the patch's own revision, so Patch(1, {"a", "b"}) holds a and b, both at Rev 1.
Velmor::DUZAssetPatch Patch(int rev, std::initializer_list<const char*> names) {
    Velmor::DUZAssetPatch patch;
    patch.Rev = rev;
    for (const char* name : names) patch.AddAsset({name, rev});
    return patch;
}

// The names keep the order of List(), so a comparison against a vector checks order as well as
// content.
std::vector<std::string> Names(const Velmor::DUZAssetPatch& patch) {
    std::vector<std::string> out;
    for (const auto& asset : patch.List()) out.push_back(asset.name);
    return out;
}

}  // namespace

TEST(PatchList, NewerPatchTakesItsAssetsFromOlderOnes) {
    Velmor::DUZAssetPatchXml list;
    list.AddPatch(Patch(1, {"a", "b"}));
    // Revision 2 brings its own a, so a leaves the revision 1 patch, which keeps just b. The new
    // patch goes in behind the old one.
    list.AddPatch(Patch(2, {"a"}));
    ASSERT_EQ(list.List().size(), 2u);
    EXPECT_EQ(Names(list.List()[0]), std::vector<std::string>{"b"});
    EXPECT_EQ(Names(list.List()[1]), std::vector<std::string>{"a"});
    EXPECT_EQ(list.DUZAssetPatchRev, 2);

    // A lower revision still takes the assets away but leaves the highest revision alone.
    list.AddPatch(Patch(1, {"b"}));
    // The third patch took b, the last asset the first patch had. That patch is now empty but
    // still in the list at index 0, because adding does not drop emptied patches;
    // RemoveEmptyPatchs does that.
    EXPECT_EQ(list.DUZAssetPatchRev, 2);
    EXPECT_TRUE(list.List()[0].IsEmptyPatch());
}

TEST(PatchList, RemovesNeighbouringEmptyPatchesAndSortsNewestFirst) {
    Velmor::DUZAssetPatchXml list;
    list.AddPatch(Patch(1, {"a"}));
    list.AddPatch(Patch(2, {"b"}));
    list.AddPatch(Patch(3, {"a", "b"}));  // empties patches 1 and 2, which sit next to each other
    // The list is now 1 (empty), 2 (empty), 3 {a, b} and 2 {c}. Two patches share revision 2, and
    // just the empty one may go.
    list.AddPatch(Patch(2, {"c"}));
    list.RemoveEmptyPatchs();
    // An erase loop that steps over the element after a removed one would leave the second empty
    // patch behind and give 3 here.
    ASSERT_EQ(list.List().size(), 2u);
    list.PatchSort();
    EXPECT_EQ(list.List()[0].Rev, 3);
    EXPECT_EQ(list.List()[1].Rev, 2);
}

TEST(PatchList, PatchRemovesEveryAssetOfAName) {
    auto patch = Patch(1, {"a", "b", "a"});
    // The asset passed in has revision 9 while the stored ones have 1, so this shows that removal
    // matches by name and ignores the revision.
    patch.removeAsset({"a", 9});
    EXPECT_EQ(Names(patch), std::vector<std::string>{"b"});
}

TEST(PatchList, BundleListAddMovesAnExistingNameToTheEnd) {
    Velmor::DUZAssetBundleXml bundle;
    bundle.AddAsset({"a", 1});
    bundle.AddAsset({"b", 1});
    // The list goes from a1, b1 to b1, a5: the old entry for a is dropped and the new one is
    // appended with its own revision, so b moves to the front.
    bundle.AddAsset({"a", 5});
    ASSERT_EQ(bundle.List().size(), 2u);
    EXPECT_EQ(bundle.List()[0].name, "b");
    EXPECT_EQ(bundle.List()[1].name, "a");
    EXPECT_EQ(bundle.List()[1].Rev, 5);

    ::DUZAssetBundleXml plain;  // the global record only appends
    plain.AddAsset({"a", 1});
    plain.AddAsset({"a", 2});
    EXPECT_EQ(plain.List().size(), 2u);
}

TEST(PatchList, XmlFormRoundTrips) {
    Velmor::DUZAssetPatchXml list;
    list.AddPatch(Patch(4, {"ui/main", "sound/bgm"}));
    const std::string text = XMLUtil::ToText(list);
    // The root element carries the highest revision, 4 here, which AddPatch took from the one
    // patch added.
    EXPECT_NE(text.find("<DUZAssetBundle DUZAssetPatchRev=\"4\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<DUZAssetPatchs>"), std::string::npos);
    EXPECT_NE(text.find("<DUZAsset AssetName=\"ui/main\" Rev=\"4\" />"), std::string::npos) << text;
    // The text gets a UTF-8 byte order mark in front, which the import has to skip before it
    // parses.
    auto back = XMLUtil::ImportTextAssetText<Velmor::DUZAssetPatchXml>("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DUZAssetPatchRev, 4);
    ASSERT_EQ(back->List().size(), 1u);
    // Both the names and their order inside the patch survive the trip through text.
    EXPECT_EQ(Names(back->List()[0]), (std::vector<std::string>{"ui/main", "sound/bgm"}));

    // The global patch list has no highest-revision attribute but reads the same patches.
    auto plain = XMLUtil::ImportTextAssetText<::DUZAssetPatchXml>(text);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->List().size(), 1u);
    // Writing the global type back must not bring in the attribute that was present in the text it
    // was read from.
    EXPECT_EQ(XMLUtil::ToText(*plain).find("DUZAssetPatchRev"), std::string::npos);
}

TEST(PatchList, EmptyBundleListAndBadDocuments) {
    Velmor::DUZAssetBundleXml empty;
    empty.Rev = 3;
    const std::string text = XMLUtil::ToText(empty);
    EXPECT_NE(text.find("<DUZAssetBundle Rev=\"3\">"), std::string::npos) << text;
    // A list without assets still writes its container element, in the self-closing form.
    EXPECT_NE(text.find("<DUZAssets />"), std::string::npos) << text;

    Engine::LogCapture log;
    // A document with another root element and one cut off inside its first tag both give an empty
    // result.
    EXPECT_FALSE(XMLUtil::ImportTextAssetText<Velmor::DUZAssetBundleXml>("<Other/>"));
    EXPECT_FALSE(XMLUtil::ImportTextAssetText<Velmor::DUZAssetBundleXml>("<DUZAssetBundle"));
    // Bad values inside a well-formed document do not reject it: Rev="x" is not a number and reads
    // as 0, and the asset without AssetName is kept with an empty name.
    auto lenient = XMLUtil::ImportTextAssetText<Velmor::DUZAssetBundleXml>(
        R"(<DUZAssetBundle Rev="x"><DUZAssets><DUZAsset Rev="2"/></DUZAssets></DUZAssetBundle>)");
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->Rev, 0);
    ASSERT_EQ(lenient->List().size(), 1u);
    EXPECT_EQ(lenient->List()[0].name, "");
}

TEST(PatchList, ExportWritesTheFileAndRefusesNone) {
    VelmorTest::TempFolder folder;
    const std::string path = (folder.Path() / "patch.xml").string();
    // The type has to be spelled out here because nullptr gives the template nothing to deduce it
    // from. A null object is refused with false.
    EXPECT_FALSE(XMLUtil::ExportTextAssetText<Velmor::DUZAssetPatchXml>(path, nullptr));
    Velmor::DUZAssetPatchXml list;
    list.AddPatch(Patch(1, {"a"}));
    EXPECT_TRUE(XMLUtil::ExportTextAssetText(path, &list));
    EXPECT_TRUE(std::filesystem::exists(path));
    // The export does not create missing directories: a path below one that does not exist gives
    // false.
    EXPECT_FALSE(XMLUtil::ExportTextAssetText((folder.Path() / "no/such/dir/p.xml").string(), &list));
}

TEST(PatchList, ImporterReadsBuiltInXmlResources) {
    Engine::TestEngine engine;
    VelmorTest::TempFolder folder;
    // The folder and file name match the two arguments of GetXmlTable below, "Patch" and "list";
    // the .xml extension is not part of the lookup name.
    VelmorTest::TempFolder::Write(folder.Path() / "Patch" / "list.xml",
                                  std::string(R"(<DUZAssetBundle Rev="9"><DUZAssets/></DUZAssetBundle>)"));
    Engine::Resources::AddSource(std::make_shared<Engine::FolderSource>(folder.Path()));
    auto* importer = Engine::GameObject::Create("Importer")->AddComponent<Velmor::XMLImporter>();
    auto list = importer->GetXmlTable<Velmor::DUZAssetBundleXml>("Patch", "list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Rev, 9);
    // A resource that is not there gives an empty result, not a default-constructed list with Rev
    // 0.
    EXPECT_FALSE(importer->GetXmlTable<Velmor::DUZAssetBundleXml>("Patch", "missing"));
}
