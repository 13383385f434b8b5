// The client of i3's IPC against a small server of the test's own on a Unix socket, and what
// the client reads from a layout tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/wm_ipc/i3_ipc.h"
#include "platform/wm_ipc/i3_session.h"
#include "platform/wm_ipc/i3_workspaces.h"
#include "tests/unit/platform/wm_ipc/fake_manager_socket.h"

namespace {

using wm_ipc::I3Connection;
using wm_ipc::I3Message;

using wm_ipc_test::Frame;

// A socket that accepts one connection and answers its first request with the bytes given.
class FakeManager {
 public:
  // The server thread uses socket_ and received through this, so it is joined before either is
  // destroyed; a std::thread still joinable at its destruction would end the process. A manager
  // whose AnswerOnce was not called has no thread to join.
  ~FakeManager() {
    if (server_.joinable()) server_.join();
  }
  // Answers the first request with these bytes, then closes; received holds the request.
  void AnswerOnce(std::string answer) {
    // The answer is copied into the thread, which goes on running after this call has returned.
    server_ = std::thread([this, answer] {
      int peer = accept(socket_.fd(), nullptr, nullptr);
      if (std::optional<wm_ipc_test::Request> request = wm_ipc_test::ReadRequest(peer)) {
        // Set before the answer goes out and before the close, so a client that has seen either
        // one finds the request already stored. When ReadRequest gives nothing, received stays
        // empty and the connection is just closed.
        received = request->framed;
        // With MSG_NOSIGNAL a client that has already gone makes send fail, where SIGPIPE would
        // end the whole test program.
        send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      // Closing right after the answer is what makes an empty or shortened answer look to the
      // client like a manager that went away in the middle.
      close(peer);
    });
  }
  const std::string& path() const { return socket_.path(); }
  // Holds header and payload together, so a test compares it with a whole Frame or looks for the
  // command at its end.
  std::string received;

 private:
  wm_ipc_test::ListeningSocket socket_{1};
  std::thread server_;
};

TEST(I3Ipc, ARequestIsFramedAndItsReplyFoundBehindEvents) {
  FakeManager manager;
  // The event is queued ahead of the reply on the same stream, as happens when a workspace changes
  // while a command is under way. Ask has to tell them apart by the event bit in the type and pass
  // over the first frame to find the reply of type 0.
  manager.AnswerOnce(Frame(wm_ipc::kEventBit | wm_ipc::kWorkspaceEvent, R"({"change":"focus"})") +
                     Frame(0, R"([{"success":true}])"));
  I3Connection connection = I3Connection::Open(manager.path());
  ASSERT_TRUE(connection.IsOpen());
  std::optional<std::string> reply =
      connection.Ask(I3Message::RunCommand, wm_ipc::SwitchCommand(4));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(wm_ipc::CommandsSucceeded(*reply));
  // The whole frame is compared, so this checks the type 0 in the header and the length as well as
  // the text that SwitchCommand(4) makes.
  EXPECT_EQ(manager.received, Frame(0, "workspace number 4"));
}

TEST(I3Ipc, AStreamOutOfStepOrCutShortEndsTheConnection) {
  struct Case {
    const char* what;
    std::string answer;
  };
  // A header with the right magic and type 0 whose length field claims 0x7fffffff, that is
  // 2147483647 bytes of payload, with none behind it. The two numbers are copied in the byte order
  // of the host.
  std::string huge = "i3-ipc";
  uint32_t header[2] = {0x7fffffffu, 0};
  huge.append(reinterpret_cast<const char*>(header), sizeof header);
  // The first case swaps the six bytes of magic and leaves the rest of the frame whole. The second
  // keeps 20 bytes: the header takes 14 (six of magic, four of length, four of type), so 6 of the
  // 18 payload bytes arrive before the close.
  for (const Case& c : {Case{"wrong magic", "i4-ipc" + Frame(0, "[]").substr(6)},
                        Case{"cut short", Frame(0, R"([{"success":true}])").substr(0, 20)},
                        Case{"a length past any answer", huge}}) {
    SCOPED_TRACE(c.what);
    FakeManager manager;
    manager.AnswerOnce(c.answer);
    I3Connection connection = I3Connection::Open(manager.path());
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_FALSE(connection.Ask(I3Message::GetTree, ""));
    // A failed read leaves no known place where the next frame starts, so the client must also
    // give the connection up and not merely return nothing.
    EXPECT_FALSE(connection.IsOpen());
  }
}

TEST(I3Ipc, AnExitIsTakenWhenAgreedOrWhenTheManagerGoesBeforeItAnswers) {
  const std::string kAgreed = Frame(0, R"([{"success":true}])");
  const std::string kRefused = Frame(0, R"([{"success":false,"error":"no"}])");
  // The function under test is a plain pointer, so one loop runs the three requests; command is
  // the text that must reach the manager and taken is what the function must return.
  struct Case {
    const char* what;
    bool (*ask)(I3Connection&);
    const char* command;
    std::string answer;
    bool taken;
  };
  // A refusal gives false for each of the three commands. An ending connection counts as consent
  // for exit and restart, which take the manager away, but not for reload, after which it should
  // still be there. In the case cut at 8 bytes even the header is incomplete: six bytes of magic
  // and two of the length.
  for (const Case& c :
       {Case{"exit agreed", wm_ipc::AskToExit, "exit", kAgreed, true},
        Case{"exit refused", wm_ipc::AskToExit, "exit", kRefused, false},
        // sway exits before it answers: the connection just ends.
        Case{"exit, gone", wm_ipc::AskToExit, "exit", "", true},
        Case{"exit, cut short", wm_ipc::AskToExit, "exit", kAgreed.substr(0, 8), true},
        Case{"reload agreed", wm_ipc::AskToReload, "reload", kAgreed, true},
        Case{"reload refused", wm_ipc::AskToReload, "reload", kRefused, false},
        Case{"reload, gone", wm_ipc::AskToReload, "reload", "", false},
        // i3 starts itself again in place: an older one closes the connection first.
        Case{"restart agreed", wm_ipc::AskToRestart, "restart", kAgreed, true},
        Case{"restart refused", wm_ipc::AskToRestart, "restart", kRefused, false},
        Case{"restart, gone", wm_ipc::AskToRestart, "restart", "", true}}) {
    SCOPED_TRACE(c.what);
    FakeManager manager;
    manager.AnswerOnce(c.answer);
    I3Connection connection = I3Connection::Open(manager.path());
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(c.ask(connection), c.taken);
    // The request begins with its binary header, so the command is looked for at the end. This
    // holds in the cases without a reply too, since the manager stores the request before it
    // closes.
    EXPECT_TRUE(manager.received.ends_with(c.command));
  }
}

TEST(I3Ipc, AnEndingIsOfferedOnlyWhereTheManagerAnswersAndAsksWhatItNames) {
  // What comes back is a std::function, and an empty one tests as false: with no manager to reach
  // there is nothing to offer.
  EXPECT_FALSE(wm_ipc::ManagerEndingAt("", wm_ipc::ManagerEnding::kExit));
  EXPECT_FALSE(wm_ipc::ManagerEndingAt("/nonexistent/ipc.sock", wm_ipc::ManagerEnding::kExit));
  const std::string kAgreed = Frame(0, R"([{"success":true}])");
  for (auto [ending, command] : {std::pair{wm_ipc::ManagerEnding::kExit, "exit"},
                                 std::pair{wm_ipc::ManagerEnding::kReload, "reload"},
                                 std::pair{wm_ipc::ManagerEnding::kRestart, "restart"}}) {
    SCOPED_TRACE(command);
    FakeManager manager;
    // One connection is accepted and one request answered, so the function returned must send its
    // command as the first request of the first connection. A trial request made beforehand would
    // use up the answer.
    manager.AnswerOnce(kAgreed);
    std::function<bool()> ask = wm_ipc::ManagerEndingAt(manager.path(), ending);
    ASSERT_TRUE(ask);
    EXPECT_TRUE(ask());
    EXPECT_TRUE(manager.received.ends_with(command));
  }
}

TEST(I3Ipc, NoSocketThereIsNoConnection) {
  EXPECT_FALSE(I3Connection::Open("/nonexistent/ipc.sock").IsOpen());
  EXPECT_FALSE(I3Connection::Open("").IsOpen());
  // 200 characters do not fit the path field of a Unix socket address, which holds 108 bytes on
  // Linux, so Open has to refuse the path and not cut it or write past the field.
  EXPECT_FALSE(I3Connection::Open(std::string(200, 'x')).IsOpen());
}

TEST(I3Tree, WindowsAreFoundOnTheirWorkspacesWithTheFocusedOne) {
  // The layout puts windows in the places that are easy to get wrong: under the scratchpad, in a
  // dock area outside any workspace, inside a nested container, among floating nodes, without an X
  // window, and on a workspace with a name but no number.
  const char* tree = R"({"type":"root","nodes":[
    {"type":"output","name":"__i3","nodes":[{"type":"con","nodes":[
      {"type":"workspace","name":"__i3_scratch","num":-1,"floating_nodes":[
        {"type":"floating_con","nodes":[{"id":9,"window":900,"nodes":[]}]}]}]}]},
    {"type":"output","name":"screen","nodes":[
      {"type":"dockarea","nodes":[{"id":1,"window":100,"nodes":[]}]},
      {"type":"con","nodes":[
        {"type":"workspace","num":1,"nodes":[
          {"type":"con","nodes":[{"id":2,"window":200,"focused":true,"nodes":[]},
                                 {"id":3,"window":300,"nodes":[]}]}],
         "floating_nodes":[{"type":"floating_con","nodes":[
           {"id":4,"window":400,"sticky":true,"nodes":[]}]}]},
        {"type":"workspace","num":3,"nodes":[{"id":5,"window":null,"app_id":"foot","nodes":[]}]},
        {"type":"workspace","num":-1,"name":"mail","nodes":[{"id":6,"window":600,"nodes":[]}]}
      ]}]}]})";
  std::optional<wm_ipc::I3Workspaces> read = wm_ipc::ReadTree(tree);
  ASSERT_TRUE(read);
  // No workspace here is marked as focused itself; the mark is on window 2, two levels below
  // workspace 1, and must be carried up to it.
  EXPECT_EQ(read->focused, 1);
  struct Expected {
    int64_t conId;
    uint64_t xWindow;
    int workspace;
    bool sticky;
  };
  // The order is that of a walk down the tree, with the tiled nodes of a workspace before its
  // floating ones, hence 2 and 3 before 4. Windows 9 and 6 sit on workspaces numbered -1 and
  // window 1 on none, and the three get kNoWorkspace. Window 5 has a null X window, so it reads as
  // 0 and is known as a window by its app_id.
  std::vector<Expected> expected = {{9, 900, wm_ipc::kNoWorkspace, false},
                                    {1, 100, wm_ipc::kNoWorkspace, false},
                                    {2, 200, 1, false},
                                    {3, 300, 1, false},
                                    {4, 400, 1, true},
                                    {5, 0, 3, false},
                                    {6, 600, wm_ipc::kNoWorkspace, false}};
  // Stops the test here on a mismatch, as the loop below indexes both lists by the same number.
  ASSERT_EQ(read->windows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read->windows[i].conId, expected[i].conId);
    EXPECT_EQ(read->windows[i].xWindow, expected[i].xWindow);
    EXPECT_EQ(read->windows[i].workspace, expected[i].workspace);
    EXPECT_EQ(read->windows[i].sticky, expected[i].sticky);
  }
}

TEST(I3Tree, SwaysLeavesTellTheirTitleAppIdOrClassAndProcess) {
  std::optional<wm_ipc::I3Workspaces> read = wm_ipc::ReadTree(R"({"type":"workspace","num":2,
    "nodes":[{"id":7,"name":"alpha","app_id":"foot","pid":42,"focused":true,"nodes":[]},
             {"id":8,"name":"xclient","app_id":null,"window":12,
              "window_properties":{"class":"XMessage"},"nodes":[]}]})");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->windows.size(), 2u);
  EXPECT_EQ(read->windows[0].name, "alpha");
  EXPECT_EQ(read->windows[0].appId, "foot");
  EXPECT_EQ(read->windows[0].pid, 42);
  EXPECT_TRUE(read->windows[0].focused);
  // With app_id null, as for an X client under sway, the class from window_properties takes its
  // place.
  EXPECT_EQ(read->windows[1].appId, "XMessage");
  EXPECT_FALSE(read->windows[1].focused);
}

TEST(I3Tree, FloatingLeavesTheirPlacesAndTheWorkspacesAreasAreRead) {
  std::optional<wm_ipc::I3Workspaces> read = wm_ipc::ReadTree(R"({"type":"workspace","num":1,
    "rect":{"x":0,"y":19,"width":1024,"height":749},
    "nodes":[{"id":7,"app_id":"foot","rect":{"x":0,"y":19,"width":512,"height":749},"nodes":[]}],
    "floating_nodes":[{"id":9,"app_id":"stub","rect":{"x":30,"y":40,"width":200,"height":120},
                       "deco_rect":{"x":0,"y":0,"width":200,"height":22},"nodes":[]}]})");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->windows.size(), 2u);
  EXPECT_FALSE(read->windows[0].floating);
  EXPECT_TRUE(read->windows[1].floating);
  const wm_ipc::I3Rect& place = read->windows[1].rect;
  // The place is the rect of the node as given; the title bar's deco_rect does not move or shrink
  // it.
  EXPECT_EQ(std::vector<int>({place.x, place.y, place.width, place.height}),
            std::vector<int>({30, 40, 200, 120}));
  // Taken from the height of deco_rect, and 0 for a window that has none.
  EXPECT_EQ(read->windows[1].titleHeight, 22);
  EXPECT_EQ(read->windows[0].titleHeight, 0);
  // The areas are keyed by workspace number, and at() below would throw if number 1 were absent.
  // The area starts at 19 and is 749 high, so it ends at 768.
  ASSERT_TRUE(read->areas.count(1));
  EXPECT_EQ(read->areas.at(1).y, 19);
  EXPECT_EQ(read->areas.at(1).height, 749);
  EXPECT_EQ(wm_ipc::PlaceCommand(9, {10, 20, 300, 200}),
            "[con_id=9] move absolute position 10 20, [con_id=9] resize set 300 200");
}

TEST(I3Tree, WindowsAreRankedByTheFocusListsFromTheRootDown) {
  // Workspace 2 was focused last, and in it 22 before 21; on workspace 1, 12 before 11.
  std::optional<wm_ipc::I3Workspaces> read = wm_ipc::ReadTree(R"({"id":1,"focus":[3,2],"nodes":[
    {"id":2,"type":"workspace","num":1,"focus":[12,11],"nodes":[
      {"id":11,"app_id":"a","nodes":[]},{"id":12,"app_id":"b","nodes":[]}]},
    {"id":3,"type":"workspace","num":2,"focus":[22,21],"nodes":[{"id":21,"app_id":"c","nodes":[]}],
     "floating_nodes":[{"id":22,"app_id":"d","nodes":[]}]}]})");
  ASSERT_TRUE(read);
  std::vector<std::pair<int, int64_t>> ranked;
  // A lower recency means focused later. The root's list [3,2] puts workspace 2 (id 3) first,
  // whose own list gives 22 and 21; then follow 12 and 11. The floating window 22 ranks ahead of
  // the tiled 21, so the lists decide and not the kind of node. Equal ranks would sort by id and
  // put 21 before 22, which the expected order catches.
  for (const wm_ipc::I3Window& window : read->windows)
    ranked.emplace_back(window.recency, window.conId);
  std::sort(ranked.begin(), ranked.end());
  std::vector<int64_t> order;
  for (const auto& [recency, id] : ranked) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int64_t>{22, 21, 12, 11}));
}

TEST(I3Tree, WhatIsNoTreeOrNoSuccessSaysSo) {
  // Nothing at all, text that is no JSON, JSON whose root is not an object, and an object cut off
  // in the middle.
  for (const char* text : {"", "not json", "[1,2]", "{\"nodes\":"}) {
    EXPECT_FALSE(wm_ipc::ReadTree(text)) << text;
  }
  // Fields of the wrong kind are passed over.
  std::optional<wm_ipc::I3Workspaces> odd =
      wm_ipc::ReadTree(R"({"type":"workspace","num":"2","nodes":{"window":5},"window":-3})");
  // The text is valid JSON with an object at its root, so it counts as a tree, but the object in
  // nodes is not walked as a list and the window number -3 makes no window.
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd->windows.empty());
  // Success needs a list with at least one result and no failure in it: of two commands, one
  // failing is enough to make the answer false. An object in place of the list does not count
  // either.
  for (const char* reply : {"", "[]", R"([{"success":false,"error":"no"}])",
                            R"([{"success":true},{"success":false}])", R"({"success":true})"}) {
    EXPECT_FALSE(wm_ipc::CommandsSucceeded(reply)) << reply;
  }
}

TEST(I3Commands, AWindowIsCentredOnAnOutputWhoseNameStaysOneArgument) {
  // The criterion is repeated in each part because in i3's command language a semicolon ends its
  // reach.
  EXPECT_EQ(wm_ipc::CentreOnOutputCommand(7, "HEADLESS-2"),
            "[con_id=7] move container to output \"HEADLESS-2\"; [con_id=7] move position "
            "center; [con_id=7] focus");
  // A name with a quote or a semicolon ends no command.
  EXPECT_EQ(wm_ipc::CentreOnOutputCommand(7, "a\"; exit").substr(0, 47),
            "[con_id=7] move container to output \"a\\\"; exit\"");
  // A backslash in the name must be doubled as well. If just the quote were escaped, the name's
  // own backslash would pair with the added one and leave the quote free to end the argument.
  EXPECT_EQ(wm_ipc::FocusOutputCommand("a\\\"; exit"), "focus output \"a\\\\\\\"; exit\"");
}

TEST(I3Tree, TheNewestWindowOfAProcessAppIdAndTitleIsFound) {
  std::vector<wm_ipc::I3Window> windows(4);
  // Two entries match in process, app id and title, with ids 5 and 8, and 8 is the newer. The
  // higher ids 12 and 13 differ in process and in title, so choosing by id before matching would
  // give a wrong window.
  windows[0] = {.conId = 5, .name = "Box", .appId = "pellago", .pid = 9};
  windows[1] = {.conId = 8, .name = "Box", .appId = "pellago", .pid = 9};
  windows[2] = {.conId = 12, .name = "Box", .appId = "pellago", .pid = 10};
  windows[3] = {.conId = 13, .name = "Other", .appId = "pellago", .pid = 9};
  const wm_ipc::I3Window* found = wm_ipc::NewestWindow(windows, 9, "pellago", "Box");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->conId, 8);
  EXPECT_FALSE(wm_ipc::NewestWindow(windows, 9, "foot", "Box"));
}

}  // namespace
