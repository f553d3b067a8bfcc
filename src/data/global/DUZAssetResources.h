#pragma once
// An empty record kept with the global-namespace patch-list records.
class DUZAssetResources {};
