#include "platform/wayland/sway_desktops.h"

#include <cstdlib>
#include <unordered_map>

#include "platform/wayland/foreign_toplevels.h"

namespace platform::wayland {

namespace {

// Leaves alike in what is compared, in the tree's order, and how many of the first ones a
// match has taken for good.
struct Alike {
  std::vector<std::size_t> leaves;
  std::size_t passed = 0;
};

std::string TitledKey(const std::string& appId, const std::string& title) {
  return appId + '\0' + title;
}

}  // namespace

std::map<HWND, std::size_t> MatchToplevels(const std::vector<ToplevelKey>& toplevels,
                                           const std::vector<wm_ipc::I3Window>& leaves) {
  std::unordered_map<std::string, Alike> byApp, byAppAndTitle;
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    byApp[leaves[i].appId].leaves.push_back(i);
    byAppAndTitle[TitledKey(leaves[i].appId, leaves[i].name)].leaves.push_back(i);
  }
  std::map<HWND, std::size_t> matched;
  std::vector<bool> taken(leaves.size(), false);
  auto claim = [&](const ToplevelKey& toplevel, std::size_t leaf) {
    matched[toplevel.hwnd] = leaf;
    taken[leaf] = true;
  };
  // The first leaf of the group not taken yet: the leaves before it stay taken, so the next
  // question starts after them.
  auto takeFirst = [&](const ToplevelKey& toplevel, Alike* alike) {
    if (!alike || matched.count(toplevel.hwnd)) return;
    while (alike->passed < alike->leaves.size() && taken[alike->leaves[alike->passed]]) {
      ++alike->passed;
    }
    if (alike->passed < alike->leaves.size()) claim(toplevel, alike->leaves[alike->passed]);
  };
  auto group = [](std::unordered_map<std::string, Alike>& groups, const std::string& key) {
    auto found = groups.find(key);
    return found == groups.end() ? nullptr : &found->second;
  };
  // The activated window to the focused leaf of the group, when one is left there.
  auto takeFocused = [&](const ToplevelKey& toplevel, Alike* alike) {
    if (!alike || !toplevel.activated || matched.count(toplevel.hwnd)) return;
    for (std::size_t leaf : alike->leaves) {
      if (!taken[leaf] && leaves[leaf].focused) return claim(toplevel, leaf);
    }
  };
  // By app id and title, then by app id alone (a title may change between sway's answer and
  // the list's). The focus only tells alike windows apart within a group: the list reports
  // the activation later than sway's events move the focus, so right after a switch the
  // window activated before is still reported so while another leaf has the focus.
  auto titled = [&](const ToplevelKey& toplevel) {
    return group(byAppAndTitle, TitledKey(toplevel.appId, toplevel.title));
  };
  auto byAppId = [&](const ToplevelKey& toplevel) { return group(byApp, toplevel.appId); };
  auto pass = [&](auto groupOf) {
    for (const ToplevelKey& toplevel : toplevels) takeFocused(toplevel, groupOf(toplevel));
    for (const ToplevelKey& toplevel : toplevels) takeFirst(toplevel, groupOf(toplevel));
  };
  pass(titled);
  pass(byAppId);
  return matched;
}

std::unique_ptr<SwayDesktops> SwayDesktops::Connect(const ForeignToplevels& toplevels,
                                                    std::function<void()> changed) {
  const char* path = std::getenv("SWAYSOCK");
  if (!path || !*path) return nullptr;
  auto screens = wm_ipc::I3Screens::Connect(path, std::move(changed));
  if (!screens) return nullptr;
  return std::unique_ptr<SwayDesktops>(new SwayDesktops(toplevels, std::move(screens)));
}

const wm_ipc::I3Window* SwayDesktops::Find(HWND hwnd) {
  const ToplevelList& list = toplevels_.list();
  if (!list.Knows(hwnd)) return nullptr;
  const std::vector<wm_ipc::I3Window>& leaves = screens_->Tree().windows;
  // Matched again only when the tree or the list has changed since.
  std::pair<uint64_t, uint64_t> now{screens_->TreeChanges(), list.Changes()};
  if (!matchedFor_ || *matchedFor_ != now) {
    std::vector<ToplevelKey> keys;
    HWND active = list.Active();
    for (HWND each : list.Order()) {
      keys.push_back({each, list.AppId(each), list.Title(each), each == active});
    }
    matched_ = MatchToplevels(keys, leaves);
    matchedFor_ = now;
  }
  auto found = matched_.find(hwnd);
  return found == matched_.end() ? nullptr : &leaves[found->second];
}

long SwayDesktops::DesktopOf(HWND hwnd) {
  return screens_->DesktopOf(Find(hwnd));
}

void SwayDesktops::MoveTo(HWND hwnd, int desktop) {
  if (const wm_ipc::I3Window* window = Find(hwnd)) screens_->MoveTo(*window, desktop);
}

bool SwayDesktops::Activate(HWND hwnd) {
  const wm_ipc::I3Window* window = Find(hwnd);
  return window && screens_->Focus(*window);
}

}  // namespace platform::wayland
