/*
 * Turns a manager's JSON layout tree into a flat list of windows with workspaces, areas and focus
 * order, and builds the command strings sent back. ReadTree goes over the parsed tree twice: Walk
 * collects windows and workspace areas, then FocusOrder numbers the containers so that RankByFocus
 * can fill in each window's recency. Missing or mistyped fields fall back to defaults, so only
 * text that is not a JSON object yields nothing.
 */
#include "platform/wm_ipc/i3_workspaces.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace wm_ipc {

namespace {

using nlohmann::json;

// Trees nest a few levels per split; deeper than this is no layout.
constexpr int kDeepest = 100;

// The focused workspace alone cannot tell whether the focus was found, since a focused container
// outside any numbered workspace leaves it at kNoWorkspace.
struct TreeWalk {
  I3Workspaces found;
  bool focusSeen = false;
};

// Checks the type before converting, so a null or a value of another type yields otherwise instead
// of throwing.
template <typename T>
T Field(const json& node, const char* name, T otherwise) {
  auto at = node.find(name);
  if (at == node.end()) return otherwise;
  if constexpr (std::is_same_v<T, bool>) {
    return at->is_boolean() ? at->template get<bool>() : otherwise;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return at->is_string() ? at->template get<std::string>() : otherwise;
  } else {
    return at->is_number_integer() ? at->template get<T>() : otherwise;
  }
}

I3Rect RectOf(const json& node, const char* name) {
  auto at = node.find(name);
  if (at == node.end() || !at->is_object()) return {};
  auto number = [&](const char* field) {
    int64_t value = Field<int64_t>(*at, field, 0);
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : 0;
  };
  return {number("x"), number("y"), number("width"), number("height")};
}

// The workspace and floating arguments are passed by value: what a node sets holds for its
// subtree, not its siblings. Nodes deeper than kDeepest are left out without failing the rest,
// which bounds the recursion.
void Walk(const json& node, int workspace, bool floating, int depth, TreeWalk& walk) {
  if (!node.is_object() || depth > kDeepest) return;
  if (Field<std::string>(node, "type", "") == "workspace") {
    int64_t number = Field<int64_t>(node, "num", kNoWorkspace);
    // Assigned even without a usable number, so windows under a named workspace (num -1) get
    // kNoWorkspace.
    workspace = number > 0 && number <= INT32_MAX ? static_cast<int>(number) : kNoWorkspace;
    if (workspace != kNoWorkspace) walk.found.areas[workspace] = RectOf(node, "rect");
  }
  // Comes after the workspace is set, so an empty workspace that holds the focus itself is
  // reported by its own number.
  if (Field<bool>(node, "focused", false) && !walk.focusSeen) {
    walk.focusSeen = true;
    walk.found.focused = workspace;
  }
  auto window = node.find("window");
  bool xClient = window != node.end() && window->is_number_unsigned();
  bool waylandClient = node.contains("app_id") && node["app_id"].is_string();
  if (xClient || waylandClient) {
    I3Window seen;
    seen.conId = Field<int64_t>(node, "id", 0);
    seen.xWindow = xClient ? window->get<uint64_t>() : 0;
    seen.workspace = workspace;
    seen.sticky = Field<bool>(node, "sticky", false);
    seen.name = Field<std::string>(node, "name", "");
    seen.appId = Field<std::string>(node, "app_id", "");
    auto properties = node.find("window_properties");
    if (seen.appId.empty() && properties != node.end() && properties->is_object()) {
      seen.appId = Field<std::string>(*properties, "class", "");
    }
    seen.pid = Field<int64_t>(node, "pid", 0);
    seen.focused = Field<bool>(node, "focused", false);
    seen.floating = floating;
    seen.rect = RectOf(node, "rect");
    seen.titleHeight = std::max(0, RectOf(node, "deco_rect").height);
    walk.found.windows.push_back(seen);
  }
  for (const char* children : {"nodes", "floating_nodes"}) {
    auto list = node.find(children);
    if (list == node.end() || !list->is_array()) continue;
    // Everything below a floating container counts as floating, also the children in its plain
    // nodes list.
    bool floats = floating || std::string_view(children) == "floating_nodes";
    for (const json& child : *list) Walk(child, workspace, floats, depth + 1, walk);
  }
}

// The node's children, the most recently focused first (its "focus" list of their ids), the
// ones the list leaves out after them in their own order.
std::vector<const json*> ChildrenByFocus(const json& node) {
  std::vector<const json*> children;
  for (const char* kind : {"nodes", "floating_nodes"}) {
    auto list = node.find(kind);
    if (list == node.end() || !list->is_array()) continue;
    for (const json& child : *list) children.push_back(&child);
  }
  auto focus = node.find("focus");
  if (focus == node.end() || !focus->is_array() || children.size() < 2) return children;
  std::unordered_map<int64_t, std::size_t> rank;
  for (std::size_t i = 0; i < focus->size(); ++i) {
    if ((*focus)[i].is_number_integer()) rank.emplace((*focus)[i].get<int64_t>(), i);
  }
  // With children 5, 6, 7 and focus [7, 5] the ranks are 1, 2 and 0, giving 7, 5, 6: an unlisted
  // child takes the list's size, past each listed rank, and the stable sort keeps ties in place.
  auto rankOf = [&](const json* child) {
    auto at = rank.find(Field<int64_t>(*child, "id", 0));
    return at == rank.end() ? focus->size() : at->second;
  };
  std::stable_sort(children.begin(), children.end(),
                   [&](const json* a, const json* b) { return rankOf(a) < rankOf(b); });
  return children;
}

// Numbers containers from 0 as they are visited, parents first: a root 1 with children 5 and 6 and
// focus [6, 5] gives 1 the number 0, 6 the number 1 and 5 the number 2. A repeated id keeps its
// first number.
void FocusOrder(const json& node, int depth, std::unordered_map<int64_t, int>& order) {
  if (!node.is_object() || depth > kDeepest) return;
  order.emplace(Field<int64_t>(node, "id", 0), static_cast<int>(order.size()));
  for (const json* child : ChildrenByFocus(node)) FocusOrder(*child, depth + 1, order);
}

void RankByFocus(const json& tree, std::vector<I3Window>& windows) {
  std::unordered_map<int64_t, int> order;
  FocusOrder(tree, 0, order);
  for (I3Window& window : windows) {
    auto at = order.find(window.conId);
    window.recency = at == order.end() ? static_cast<int>(order.size()) : at->second;
  }
}

}  // namespace

std::optional<I3Workspaces> ReadTree(const std::string& text) {
  json tree = json::parse(text, nullptr, false);
  if (tree.is_discarded() || !tree.is_object()) return std::nullopt;
  TreeWalk walk;
  Walk(tree, kNoWorkspace, false, 0, walk);
  RankByFocus(tree, walk.found.windows);
  return walk.found;
}

bool CommandsSucceeded(const std::string& text) {
  json reply = json::parse(text, nullptr, false);
  // An empty array is no success, and one refused command fails the whole reply even if others in
  // it were carried out.
  if (reply.is_discarded() || !reply.is_array() || reply.empty()) return false;
  for (const json& result : reply) {
    if (!result.is_object() || !Field<bool>(result, "success", false)) return false;
  }
  return true;
}

std::string SwitchCommand(int workspace) {
  return "workspace number " + std::to_string(workspace);
}

std::string MoveCommand(int64_t conId, int workspace) {
  return "[con_id=" + std::to_string(conId) + "] move container to workspace number " +
         std::to_string(workspace);
}

std::string FocusCommand(int64_t conId) {
  return "[con_id=" + std::to_string(conId) + "] focus";
}

namespace {

// An output's name as one argument of a command, whatever it holds.
std::string QuotedOutput(const std::string& output) {
  std::string quoted = "\"";
  for (char c : output) {
    // Escaping the backslash too keeps a name that ends in one from swallowing the closing quote.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string CentreOnOutputCommand(int64_t conId, const std::string& output) {
  // Criteria reach only to the next semicolon, so each command names the container again. The
  // output move comes first because centring works on the output the window is then on.
  std::string window = "[con_id=" + std::to_string(conId) + "] ";
  return window + "move container to output " + QuotedOutput(output) + "; " + window +
         "move position center; " + window + "focus";
}

std::string FocusOutputCommand(const std::string& output) {
  return "focus output " + QuotedOutput(output);
}

// The result points into windows, so it must not be used once that vector is changed or gone.
const I3Window* NewestWindow(const std::vector<I3Window>& windows, int64_t pid,
                             const std::string& appId, const std::string& title) {
  const I3Window* newest = nullptr;
  for (const I3Window& window : windows) {
    if (window.pid != pid || window.appId != appId || window.name != title) continue;
    if (!newest || window.conId > newest->conId) newest = &window;
  }
  return newest;
}

std::string PlaceCommand(int64_t conId, const I3Rect& place) {
  std::string target = "[con_id=" + std::to_string(conId) + "] ";
  return target + "move absolute position " + std::to_string(place.x) + " " +
         std::to_string(place.y) + ", " + target + "resize set " + std::to_string(place.width) +
         " " + std::to_string(place.height);
}

// I3Screens::ReadEvents relies on these: workspace and window events keep its tree current, and
// shutdown makes it close both connections.
std::string SubscribeToChanges() {
  return R"(["workspace","window","shutdown"])";
}

}  // namespace wm_ipc
