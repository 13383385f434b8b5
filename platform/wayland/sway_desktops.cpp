#include "platform/wayland/sway_desktops.h"

#include <cstdlib>
#include <set>

#include "platform/wayland/foreign_toplevels.h"

namespace platform::wayland {

namespace {

bool Alike(const ToplevelKey& toplevel, const wm_ipc::I3Window& leaf, bool byTitle) {
  return toplevel.appId == leaf.appId && (!byTitle || toplevel.title == leaf.name);
}

}  // namespace

std::map<HWND, std::size_t> MatchToplevels(const std::vector<ToplevelKey>& toplevels,
                                           const std::vector<wm_ipc::I3Window>& leaves) {
  std::map<HWND, std::size_t> matched;
  std::set<std::size_t> taken;
  auto take = [&](const ToplevelKey& toplevel, auto&& fits) {
    if (matched.count(toplevel.hwnd)) return;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
      if (taken.count(i) || !fits(leaves[i])) continue;
      matched[toplevel.hwnd] = i;
      taken.insert(i);
      return;
    }
  };
  // The activated window is the focused leaf; then the others by app id and title, then by
  // app id alone (a title may change between sway's answer and the list's).
  for (const ToplevelKey& toplevel : toplevels) {
    if (!toplevel.activated) continue;
    take(toplevel, [&](const wm_ipc::I3Window& leaf) {
      return leaf.focused && Alike(toplevel, leaf, false);
    });
  }
  for (bool byTitle : {true, false}) {
    for (const ToplevelKey& toplevel : toplevels) {
      take(toplevel, [&](const wm_ipc::I3Window& leaf) { return Alike(toplevel, leaf, byTitle); });
    }
  }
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
  std::vector<ToplevelKey> keys;
  for (HWND each : list.Order()) {
    keys.push_back({each, toplevels_.AppId(each), list.Title(each), each == list.Active()});
  }
  const std::vector<wm_ipc::I3Window>& leaves = screens_->Tree().windows;
  std::map<HWND, std::size_t> matched = MatchToplevels(keys, leaves);
  auto found = matched.find(hwnd);
  return found == matched.end() ? nullptr : &leaves[found->second];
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
