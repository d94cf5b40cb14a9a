#pragma once
// Layout of the explore page (the flag-pack browser) and its dialogs, for the screen that
// embeds it; also registered as the template "StorePage".
namespace vx {

class GameObject;

/// Builds the page under `parent`, active, and returns its root (it holds the ExploreCanvas).
GameObject* BuildExplorePage(GameObject* parent);
/// Registers the template "StorePage" in the resource store.
void RegisterExplorePage();

}  // namespace vx
