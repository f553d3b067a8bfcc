// Bundle archives, content hashes, names and the manifest.
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleNames.h"
#include "engine/bundle/Hash128.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using Engine::AssetBundle;
using Engine::AssetBundleBuilder;
using Engine::AssetBundleManifest;
using Engine::Hash128;

namespace {

// Copies the characters without a terminating zero, so an entry's size equals the length of its
// text.
AssetBundle::Bytes Bytes(const std::string& text) { return AssetBundle::Bytes(text.begin(), text.end()); }

// Builds the two-entry archive that the tests below read or damage. The check is an EXPECT because
// ASSERT needs a function returning void; if the build fails, the callers go on with empty bytes,
// which `FromBytes` refuses.
AssetBundle::Bytes SmallArchive() {
    AssetBundleBuilder builder;
    builder.Add("assets/_resources/Table/strings.json", Bytes(R"([{"ID":"a","text":"b"}])"));
    builder.Add("assets/_resources/Sound/Button.mp3", Bytes(std::string(3000, 'x')));
    auto bytes = builder.Build();
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(AssetBundle::Bytes{});
}

}  // namespace

TEST(AssetBundle, BuildsReproduciblyAndReadsEntriesBack) {
    // Two separate builds are compared byte for byte. A build time or a varying entry order in the
    // archive would change the content hash that a manifest records for unchanged content.
    const auto first = SmallArchive();
    EXPECT_EQ(first, SmallArchive()) << "the same content must give the same bytes and hash";
    auto bundle = AssetBundle::FromBytes(first, "resources");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains("assets/_resources/Table/strings.json"));
    // A name matches only in full, extension included.
    EXPECT_FALSE(bundle->Contains("assets/_resources/Table/strings"));
    EXPECT_EQ(bundle->LoadText("assets/_resources/Table/strings.json"), R"([{"ID":"a","text":"b"}])");
    EXPECT_EQ(bundle->LoadBytes("assets/_resources/Sound/Button.mp3")->size(), 3000u);
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 2u);
    // The bundle object outlives `Unload`, but its entries can no longer be read: the same call
    // that gave the text above now gives nothing.
    bundle->Unload();
    EXPECT_FALSE(bundle->LoadText("assets/_resources/Table/strings.json"));
}

TEST(AssetBundle, RefusesDamagedArchives) {
    auto bytes = SmallArchive();
    std::string error;
    // The error text is an optional out parameter; the next two refusals leave it out.
    EXPECT_FALSE(AssetBundle::FromBytes(Bytes("definitely not a zip"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AssetBundle::FromBytes({}, "x"));
    // A zip keeps its directory at the end of the file, so cutting off the second half loses it
    // and the archive can't even be opened.
    auto truncated = bytes;
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(AssetBundle::FromBytes(truncated, "x"));
    // A damaged byte inside the first entry's compressed data (the directory stays intact): that
    // entry must fail to read (inflate or CRC error) instead of handing out garbage.
    auto flipped = bytes;
    // A zip entry starts with a 30-byte fixed header and then its name. The name has 34
    // characters, so the data starts at 64 and byte 68 is changed. This relies on the Sound entry
    // being first in the file although `SmallArchive` adds it second; if the builder's order
    // changes, this offset must change too.
    const std::size_t dataStart = 30 + std::string("assets/_resources/Sound/Button.mp3").size();
    ASSERT_GT(flipped.size(), dataStart + 4);
    flipped.at(dataStart + 4) ^= 0x5A;
    auto bundle = AssetBundle::FromBytes(flipped, "x");
    // Opening still succeeds, because the content of an entry is checked only when it is read.
    // Callers must therefore test each load, not just the opening.
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadBytes("assets/_resources/Sound/Button.mp3"));
    EXPECT_EQ(bundle->LoadText("assets/_resources/Table/strings.json"), R"([{"ID":"a","text":"b"}])");
}

TEST(AssetBundle, BuilderRefusesUnsafeOrRepeatedNames) {
    // These cover a climb to the parent, an absolute path, an empty segment, a dot segment and a
    // drive with a backslash. Each gets its own builder, so one refused name can't hide another
    // that was let through.
    for (const char* bad : {"../escape.json", "/abs.json", "a//b", "a/./b", "C:\\x"}) {
        AssetBundleBuilder builder;
        builder.Add(bad, Bytes("{}"));
        std::string error;
        EXPECT_FALSE(builder.Build(&error)) << bad;
        EXPECT_NE(error.find("unsafe"), std::string::npos);
    }
    // A repeated name fails the whole build, rather than letting the second content replace the
    // first.
    AssetBundleBuilder twice;
    twice.Add("a.json", Bytes("1"));
    twice.Add("a.json", Bytes("2"));
    EXPECT_FALSE(twice.Build());
}

TEST(BundleNames, BundleAndAssetNames) {
    struct Case {
        const char* name;
        bool bundle;
        bool asset;
    };
    // Only "a/b" tells the two rules apart: an asset name may have folders, while a bundle name is
    // a single path segment, as it becomes a file name in the server's folder.
    const Case cases[] = {
        {"resources", true, true},   {"resources.hd", true, true}, {"main-scene_2", true, true},
        {"..", false, false},        {".", false, false},          {"", false, false},
        {"a/b", false, true},        {"../a", false, false},       {"a/../b", false, false},
        {"/etc/passwd", false, false}, {"a\\b", false, false},     {"c:x", false, false},
        {"a\nb", false, false},      {"a/", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::BundleNames::IsValidBundleName(c.name), c.bundle) << c.name;
        EXPECT_EQ(Engine::BundleNames::IsValidAssetName(c.name), c.asset) << c.name;
    }
}

TEST(Hash128, TextFormRoundTripsAndRejectsMalformedText) {
    // The second argument is the number of bytes to hash.
    const Hash128 h = Hash128::Of("velmor", 6);
    const std::string text = h.ToString();
    ASSERT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Hash128::Parse(text), h);
    std::string upper = text;
    // The cast to unsigned char is needed because `std::toupper` is undefined for negative values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Hash128::Parse(upper), h);
    EXPECT_NE(Hash128::Of("velmos", 6), h);
    // The first number gives the first 16 digits, and leading zeros are kept, so the text is 32
    // digits long whatever the value.
    EXPECT_EQ(Hash128(0x0123456789abcdefULL, 0xfedcba9876543210ULL).ToString(), "0123456789abcdeffedcba9876543210");
    // Malformed in three ways: 31 digits, 33 digits, and the right length with a letter that is
    // not hexadecimal.
    EXPECT_FALSE(Hash128::Parse(text.substr(1)));
    EXPECT_FALSE(Hash128::Parse(text + "0"));
    EXPECT_FALSE(Hash128::Parse("g123456789abcdeffedcba9876543210"));
}

TEST(AssetBundleManifest, RoundTripsAndAnswersQueries) {
    AssetBundleManifest manifest;
    manifest.Add({"resources", Hash128(1, 2), {}});
    // "shared" has no entry of its own in this manifest, yet it must come back as a dependency, in
    // the order given here.
    manifest.Add({"mainscene", Hash128(3, 4), {"shared", "resources"}});
    manifest.Add({"resources.hd", Hash128(5, 6), {}});
    auto parsed = AssetBundleManifest::Parse(manifest.ToJson());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->GetAllAssetBundles(), (std::vector<std::string>{"resources", "mainscene", "resources.hd"}));
    EXPECT_EQ(parsed->GetAllDependencies("mainscene"), (std::vector<std::string>{"shared", "resources"}));
    EXPECT_TRUE(parsed->GetAllDependencies("unknown").empty());
    EXPECT_EQ(parsed->GetAssetBundleHash("mainscene"), Hash128(3, 4));
    // An unknown bundle gives an invalid hash, so callers have to check `IsValid` before
    // comparing.
    EXPECT_FALSE(parsed->GetAssetBundleHash("unknown").IsValid());
    // A variant is recognised by the suffix after the dot in the bundle's name.
    EXPECT_EQ(parsed->GetAllAssetBundlesWithVariant(), (std::vector<std::string>{"resources.hd"}));
}

TEST(AssetBundleManifest, DropsUnsafeEntriesFromADownloadedManifest) {
    Engine::LogCapture log;
    const std::string good = Hash128(1, 1).ToString();
    // Only the first "ok" survives: the others have an unsafe name, no hash, a repeated name, a
    // malformed hash, or are no object at all. Among its dependencies, itself, the unsafe path and
    // the number are dropped. "base" stays although its own entry is dropped, so a dependency need
    // not be listed as a bundle.
    const std::string text = R"({"bundles":[
        {"name":"../../etc","hash":")" + good + R"(","dependencies":[]},
        {"name":"ok","hash":")" + good + R"(","dependencies":["ok","../x","base",5]},
        {"name":"nohash","dependencies":[]},
        {"name":"ok","hash":")" + good + R"("},
        {"name":"base","hash":"xyz"}, 17]})";
    auto parsed = AssetBundleManifest::Parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->GetAllAssetBundles(), std::vector<std::string>{"ok"});
    EXPECT_EQ(parsed->GetAllDependencies("ok"), std::vector<std::string>{"base"});
    EXPECT_TRUE(log.Contains("Manifest: dropped"));
    // A bad entry costs only itself, but a document that is not an object or not JSON gives no
    // manifest.
    EXPECT_FALSE(AssetBundleManifest::Parse("[1,2]"));
    EXPECT_FALSE(AssetBundleManifest::Parse("{not json"));
}

// A zip bomb: entries that inflate far beyond their compressed size. One entry past the per-entry
// bound is refused, and a bundle's entries together stop at the bundle's inflation budget.
TEST(AssetBundle, InflationIsBoundedPerEntryAndPerBundle) {
    AssetBundleBuilder bomb;
    bomb.Add("assets/big.bin", AssetBundle::Bytes(AssetBundle::MAX_ENTRY_BYTES + 1, 0));
    // One byte under the per-entry bound, so these entries can be stopped only by the bundle's
    // budget.
    const std::uint64_t part = AssetBundle::MAX_ENTRY_BYTES - 1;
    // The smallest count that exceeds the budget. With a budget of 100 and parts of 30 it would be
    // 3 + 1 = 4: three parts make 90 and fit, the fourth would make 120.
    const int parts = static_cast<int>(AssetBundle::MAX_INFLATED_BYTES / part) + 1;
    for (int i = 0; i < parts; ++i) bomb.Add("assets/part" + std::to_string(i) + ".bin", AssetBundle::Bytes(part, 0));
    auto bytes = bomb.Build();
    ASSERT_TRUE(bytes);
    EXPECT_LT(bytes->size(), 2u << 20) << "a small download";
    auto bundle = AssetBundle::FromBytes(std::move(*bytes), "bomb");
    ASSERT_TRUE(bundle);
    Engine::LogCapture log;
    EXPECT_FALSE(bundle->LoadBytes("assets/big.bin"));
    EXPECT_TRUE(log.Contains("entry too large"));
    std::uint64_t inflated = 0;
    int loaded = 0;
    for (int i = 0; i < parts; ++i) {
        if (auto entry = bundle->LoadBytes("assets/part" + std::to_string(i) + ".bin")) {
            inflated += entry->size();
            ++loaded;
        }
    }
    // Just the last part is refused. The budget adds up over successive loads, even though each
    // result is gone before the next one, and the oversized entry refused earlier has used none of
    // it.
    EXPECT_EQ(loaded, parts - 1);
    EXPECT_LE(inflated, AssetBundle::MAX_INFLATED_BYTES);
    EXPECT_TRUE(log.Contains("more inflated than a bundle may be"));
}

// A manifest of 100,000 bundles (repeats among them) is read at once, keeping the first of each
// name.
TEST(AssetBundleManifest, AHugeManifestIsReadQuickly) {
    std::string text = R"({"bundles":[)";
    const std::string hash = Hash128::Of("x", 1).ToString();
    for (int i = 0; i < 100000; ++i) {
        if (i != 0) text += ',';
        // From 90,000 on the numbers start again at b0, so the last 10,000 entries repeat b0 to
        // b9999 and 90,000 names remain.
        text += R"({"name":"b)" + std::to_string(i % 90000) + R"(","hash":")" + hash + R"(","dependencies":[]})";
    }
    text += "]}";
    const auto start = std::chrono::steady_clock::now();
    const auto manifest = AssetBundleManifest::Parse(text);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles().size(), 90000u);
    // A generous limit, meant to catch a search through all earlier names for each entry rather
    // than to measure speed.
    EXPECT_LT(took, std::chrono::seconds(10));
}
