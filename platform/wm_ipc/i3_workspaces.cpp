#include "platform/wm_ipc/i3_workspaces.h"

#include <nlohmann/json.hpp>

namespace wm_ipc {

namespace {

using nlohmann::json;

// Trees nest a few levels per split; deeper than this is no layout.
constexpr int kDeepest = 100;

struct TreeWalk {
  I3Workspaces found;
  bool focusSeen = false;
};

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

void Walk(const json& node, int workspace, int depth, TreeWalk& walk) {
  if (!node.is_object() || depth > kDeepest) return;
  if (Field<std::string>(node, "type", "") == "workspace") {
    int64_t number = Field<int64_t>(node, "num", kNoWorkspace);
    workspace = number > 0 && number <= INT32_MAX ? static_cast<int>(number) : kNoWorkspace;
  }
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
    walk.found.windows.push_back(seen);
  }
  for (const char* children : {"nodes", "floating_nodes"}) {
    auto list = node.find(children);
    if (list == node.end() || !list->is_array()) continue;
    for (const json& child : *list) Walk(child, workspace, depth + 1, walk);
  }
}

}  // namespace

std::optional<I3Workspaces> ReadTree(const std::string& text) {
  json tree = json::parse(text, nullptr, false);
  if (tree.is_discarded() || !tree.is_object()) return std::nullopt;
  TreeWalk walk;
  Walk(tree, kNoWorkspace, 0, walk);
  return walk.found;
}

bool CommandsSucceeded(const std::string& text) {
  json reply = json::parse(text, nullptr, false);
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

std::string SubscribeToChanges() {
  return R"(["workspace","window","shutdown"])";
}

}  // namespace wm_ipc
