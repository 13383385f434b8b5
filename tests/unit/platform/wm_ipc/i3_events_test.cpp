// What the events of a manager speaking i3's IPC change of the workspaces read from its tree:
// which are told whole, what is read of their payloads, and how they are applied.
#include "platform/wm_ipc/i3_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/wm_ipc/i3_ipc.h"

namespace {

TEST(I3Events, ASwitchAndAFocusAreToldWholeAnythingElseAsksForTheTree) {
  using wm_ipc::kWindowEvent;
  using wm_ipc::kWorkspaceEvent;
  struct Case {
    uint32_t event;
    const char* payload;
    bool treeChanged;
    std::optional<int> workspace;
    std::optional<int64_t> window;
  };
  const Case cases[] = {
      {kWorkspaceEvent, R"({"change":"focus","current":{"num":2},"old":{"num":1}})", false, 2, {}},
      {kWorkspaceEvent,
       R"({"change":"focus","current":{"num":-1,"name":"mail"}})",
       false,
       wm_ipc::kNoWorkspace,
       {}},
      {kWorkspaceEvent, R"({"change":"init","current":{"num":2}})", false, {}, {}},
      {kWorkspaceEvent, R"({"change":"empty","current":{"num":2}})", false, {}, {}},
      {kWorkspaceEvent, R"({"change":"rename","current":{"num":4}})", true, {}, {}},
      {kWorkspaceEvent, R"({"change":"reload"})", true, {}, {}},
      {kWindowEvent, R"({"change":"focus","container":{"id":7}})", false, {}, 7},
      {kWindowEvent, R"({"change":"new","container":{"id":8}})", true, {}, {}},
      {kWindowEvent, R"({"change":"move","container":{"id":7}})", true, {}, {}},
      {kWindowEvent, R"({"change":"title","container":{"id":7,"name":"renamed"}})", true, {}, {}},
      {kWindowEvent, R"({"change":"focus"})", true, {}, {}},
      {kWindowEvent, "not json", true, {}, {}},
      // Only the first level is read: a switch's old workspace with all it holds is passed
      // over, strings with brackets and escaped quotes among it.
      {kWorkspaceEvent,
       R"({"old":{"change":"x","num":9,"nodes":[{"name":"a \"}]\" {b","id":4}]},
           "change" : "focus", "current":{"nodes":[{"num":7}],"num":3,"name":"3"}})",
       false,
       3,
       {}},
      {kWindowEvent, R"({"change":"focus","container":{"nodes":[{"id":5}],"id":6}})", false, {}, 6},
      // What cannot be read, and a switch without a whole number, ask for the tree.
      {kWorkspaceEvent,
       R"x({"change":"focus","current":{"num":3,"nodes":[{"name":"cut)x",
       true,
       {},
       {}},
      {kWorkspaceEvent, R"({"change":"focus","current":{"num":2.5}})", true, {}, {}},
      {kWorkspaceEvent, R"({"change":"focus","current":null})", true, {}, {}},
      {kWindowEvent, R"({"change":"focus","container":{"id":"7"}})", true, {}, {}},
      {kWindowEvent, R"({"change":"focus","container":{"id":7})", true, {}, {}},
      {kWindowEvent, "", true, {}, {}},
  };
  for (const Case& c : cases) {
    wm_ipc::I3Change change = wm_ipc::ReadChange(c.event, c.payload);
    EXPECT_EQ(change.treeChanged, c.treeChanged) << c.payload;
    EXPECT_EQ(change.focusedWorkspace, c.workspace) << c.payload;
    EXPECT_EQ(change.focusedWindow, c.window) << c.payload;
  }
}

TEST(I3Events, AppliedTheyMoveTheFocusWhereTheTreeStands) {
  std::optional<wm_ipc::I3Workspaces> tree = wm_ipc::ReadTree(R"({"type":"root","nodes":[
    {"type":"workspace","num":1,"nodes":[{"id":1,"app_id":"a","focused":true,"nodes":[]},
                                         {"id":2,"app_id":"b","nodes":[]}]},
    {"type":"workspace","num":2,"nodes":[{"id":3,"app_id":"c","nodes":[]}]}]})");
  ASSERT_TRUE(tree);
  auto focused = [&] {
    std::vector<int64_t> ids;
    for (const wm_ipc::I3Window& window : tree->windows) {
      if (window.focused) ids.push_back(window.conId);
    }
    return ids;
  };
  // The window of the workspace switched to may be told of before the switch or after it.
  wm_ipc::Apply(
      wm_ipc::ReadChange(wm_ipc::kWindowEvent, R"({"change":"focus","container":{"id":3}})"),
      *tree);
  EXPECT_EQ(tree->focused, 2);
  EXPECT_EQ(focused(), std::vector<int64_t>{3});
  wm_ipc::Apply(
      wm_ipc::ReadChange(wm_ipc::kWorkspaceEvent, R"({"change":"focus","current":{"num":2}})"),
      *tree);
  EXPECT_EQ(focused(), std::vector<int64_t>{3});
  // To an empty workspace: no window keeps the focus.
  wm_ipc::Apply(
      wm_ipc::ReadChange(wm_ipc::kWorkspaceEvent, R"({"change":"focus","current":{"num":5}})"),
      *tree);
  EXPECT_EQ(tree->focused, 5);
  EXPECT_TRUE(focused().empty());
  EXPECT_EQ(tree->windows.size(), 3u) << "the windows stay where they stand";
}

TEST(I3Events, TheOrderOfTheFocusFollowsAsTheTreeWouldTellIt) {
  // Focused last: 2, then 1 on workspace 1, then 3 on workspace 2.
  std::optional<wm_ipc::I3Workspaces> tree = wm_ipc::ReadTree(R"({"id":100,"focus":[10,20],
    "nodes":[{"id":10,"type":"workspace","num":1,"focus":[2,1],"nodes":[
               {"id":1,"app_id":"a","nodes":[]},{"id":2,"app_id":"b","focused":true,"nodes":[]}]},
             {"id":20,"type":"workspace","num":2,"focus":[3,4],"nodes":[
               {"id":3,"app_id":"c","nodes":[]},{"id":4,"app_id":"d","nodes":[]}]}]})");
  ASSERT_TRUE(tree);
  auto order = [&] {
    std::vector<wm_ipc::I3Window> windows = tree->windows;
    std::sort(windows.begin(), windows.end(),
              [](const auto& a, const auto& b) { return a.recency < b.recency; });
    std::vector<int64_t> ids;
    for (const wm_ipc::I3Window& window : windows) ids.push_back(window.conId);
    return ids;
  };
  EXPECT_EQ(order(), (std::vector<int64_t>{2, 1, 3, 4}));
  // A switch brings the workspace's windows before the others, in their order there.
  wm_ipc::Apply(
      wm_ipc::ReadChange(wm_ipc::kWorkspaceEvent, R"({"change":"focus","current":{"num":2}})"),
      *tree);
  EXPECT_EQ(order(), (std::vector<int64_t>{3, 4, 2, 1}));
  wm_ipc::Apply(
      wm_ipc::ReadChange(wm_ipc::kWindowEvent, R"({"change":"focus","container":{"id":4}})"),
      *tree);
  EXPECT_EQ(order(), (std::vector<int64_t>{4, 3, 2, 1}));
}

}  // namespace
