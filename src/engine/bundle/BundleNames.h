#pragma once
// Which bundle and asset names are acceptable. Names come from the manifest (a download) and
// from callers; they are used in web addresses and cache paths, so a name must never be able to
// point outside its folder.
#include <string_view>

namespace Engine::BundleNames {

// A bundle name is one path segment: letters, digits and "_-." only, not "." or "..", at most
// 128 characters ("resources", "mainscene", "resources.hd").
bool IsValidBundleName(std::string_view name);

// An asset name inside a bundle is a relative path of '/'-separated segments, none empty, "." or
// "..", with no backslash, colon or control character ("assets/_resources/Table/strings.json").
bool IsValidAssetName(std::string_view name);

}  // namespace Engine::BundleNames
