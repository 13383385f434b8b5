// The workspaces of a manager speaking i3's IPC as the bar's screens, against a small manager of
// the test's own: how often the tree is read, and where the focus is after a switch, as the
// events come.
#include "platform/wm_ipc/i3_screens.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "tests/unit/platform/wm_ipc/fake_manager_socket.h"

namespace {

using wm_ipc::kEventBit;
using wm_ipc::kWindowEvent;
using wm_ipc::kWorkspaceEvent;

using wm_ipc_test::Frame;

// Window 7 is on workspace 1 and window 9 on workspace 2, so windows.at(0) in the tests is window
// 7. The focus is marked on the workspace itself.
std::string Tree(int focused) {
  return R"({"type":"root","nodes":[{"type":"workspace","num":1,"focused":)" +
         std::string(focused == 1 ? "true" : "false") +
         R"(,"nodes":[{"id":7,"app_id":"foot","name":"a","nodes":[]}]},
         {"type":"workspace","num":2,"focused":)" +
         std::string(focused == 2 ? "true" : "false") +
         R"(,"nodes":[{"id":9,"app_id":"foot","name":"b","nodes":[]}]}]})";
}

// Takes the two connections I3Screens makes (commands, then events), answers every request and
// counts the trees asked for; the test sends the events.
class FakeManager {
 public:
  // The pipe has to exist before the thread starts, since Serve watches its reading end to learn
  // when to stop.
  FakeManager() {
    EXPECT_EQ(pipe(stop_), 0);
    server_ = std::thread([this] { Serve(); });
  }
  ~FakeManager() {
    // A byte in the pipe wakes the poll in Serve. The pipe is looked at only after both accepts,
    // so a test has to let the client make its two connections.
    if (write(stop_[1], "x", 1) < 0) ADD_FAILURE();
    server_.join();
    // Closed after the join, when the thread no longer uses them; a descriptor still at -1 was not
    // opened.
    for (int fd : {peers_[0], peers_[1], stop_[0], stop_[1]}) {
      if (fd >= 0) close(fd);
    }
  }
  const std::string& path() const { return socket_.path(); }
  int trees() const { return trees_; }
  // Changes what the next tree asked for will say, and sends no event; a test sets both to make
  // them agree or differ.
  void FocusInTree(int workspace) { focused_ = workspace; }
  void RefuseCommands() { refuse_ = true; }
  void SendEvent(uint32_t event, const std::string& payload) {
    // Guards events_, which the server thread sets when the client subscribes. Before that it is
    // -1 and the send fails, so events are sent after Connect has returned.
    std::lock_guard<std::mutex> hold(eventsFd_);
    std::string frame = Frame(kEventBit | event, payload);
    EXPECT_EQ(send(events_, frame.data(), frame.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(frame.size()));
  }

 private:
  void Serve() {
    // No request is answered until both connections have come, so the client must open the second
    // before it waits for an answer on the first.
    for (int& peer : peers_) peer = accept(socket_.fd(), nullptr, nullptr);
    for (;;) {
      pollfd watched[3] = {{peers_[0], POLLIN, 0}, {peers_[1], POLLIN, 0}, {stop_[0], POLLIN, 0}};
      // The wait has no time limit; it ends with a request, a closed connection or the byte in the
      // pipe.
      if (poll(watched, 3, -1) <= 0 || watched[2].revents) return;
      for (int i = 0; i < 2; ++i) {
        // A peer that has closed also sets revents, and ReadRequest then finds nothing, so the
        // loss of either connection ends the server for both.
        if (watched[i].revents && !Answer(peers_[i])) return;
      }
    }
  }
  bool Answer(int peer) {
    std::optional<wm_ipc_test::Request> request = wm_ipc_test::ReadRequest(peer);
    if (!request) return false;
    std::string reply = refuse_ ? R"([{"success":false,"error":"no"}])" : R"([{"success":true}])";
    // Request 2 makes its connection the one that SendEvent writes to, and request 4 is answered
    // with the tree. Other requests are taken for commands, and those are what RefuseCommands
    // affects.
    if (request->type == 2) {
      std::lock_guard<std::mutex> hold(eventsFd_);
      events_ = peer;
      reply = R"({"success":true})";
    } else if (request->type == 4) {
      // Counted before the reply is sent, so a client that holds the tree has already been counted
      // when the test looks.
      ++trees_;
      reply = Tree(focused_);
    }
    std::string frame = Frame(request->type, reply);
    return send(peer, frame.data(), frame.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(frame.size());
  }

  wm_ipc_test::ListeningSocket socket_{2};
  int peers_[2] = {-1, -1};
  int stop_[2] = {-1, -1};
  int events_ = -1;
  std::mutex eventsFd_;
  // Atomic because the test thread and the server thread both use them while the server is
  // running.
  std::atomic<int> trees_{0};
  std::atomic<int> focused_{1};
  std::atomic<bool> refuse_{false};
  std::thread server_;
};

std::string FocusEvent(int workspace) {
  return R"({"change":"focus","current":{"num":)" + std::to_string(workspace) + "}}";
}

TEST(I3Screens, ASwitchAndItsEventReadNoTreeAnEventOlderThanTheSwitchDoes) {
  FakeManager manager;
  int changes = 0;
  std::unique_ptr<wm_ipc::I3Screens> screens =
      wm_ipc::I3Screens::Connect(manager.path(), [&changes] { ++changes; });
  ASSERT_TRUE(screens);
  // Screens count from 0 and workspaces from 1: workspace 1 has the focus, so the current screen
  // is 0.
  EXPECT_EQ(screens->Current(), 0);
  EXPECT_EQ(manager.trees(), 1);

  screens->SwitchTo(1);
  // The new screen is shown before any event has been read.
  EXPECT_EQ(screens->Current(), 1);
  // The tree is brought in line with the switch, so the count of trees below is what tells whether
  // it was read.
  manager.FocusInTree(2);
  manager.SendEvent(kWorkspaceEvent, R"({"change":"init","current":{"num":2}})");
  manager.SendEvent(kWorkspaceEvent, FocusEvent(2));
  manager.SendEvent(kWindowEvent, R"({"change":"focus","container":{"id":9}})");
  // The three events were already written to the socket, so one call finds them. They name
  // workspace 2 and window 9 on it, which fits the switch already shown.
  screens->ReadEvents();
  EXPECT_GT(changes, 0);
  EXPECT_EQ(screens->Current(), 1);
  EXPECT_EQ(screens->DesktopOf(&screens->Tree().windows.at(0)), 0);
  EXPECT_EQ(manager.trees(), 1) << "a switch told whole reads no tree";

  // Switched back before the event of the switch there was read: that event is older than the
  // switch, and the tree tells where the focus is.
  screens->SwitchTo(0);
  // The tree now says workspace 1 while the event sent next still says 2. Following that event
  // would put the bar back on screen 1; reading the tree once, the second time in all, keeps it on
  // 0.
  manager.FocusInTree(1);
  manager.SendEvent(kWorkspaceEvent, FocusEvent(2));
  screens->ReadEvents();
  EXPECT_EQ(screens->Current(), 0);
  EXPECT_EQ(manager.trees(), 2);
  // The event of the switch back agrees with what is shown, so the count stays at 2.
  manager.SendEvent(kWorkspaceEvent, FocusEvent(1));
  screens->ReadEvents();
  EXPECT_EQ(screens->Current(), 0);
  EXPECT_EQ(manager.trees(), 2);

  // A switch made elsewhere is followed from its event alone; a new window asks for the tree.
  manager.SendEvent(kWorkspaceEvent, FocusEvent(2));
  screens->ReadEvents();
  EXPECT_EQ(screens->Current(), 1);
  EXPECT_EQ(manager.trees(), 2);
  manager.SendEvent(kWindowEvent, R"({"change":"new","container":{"id":8}})");
  screens->ReadEvents();
  // Asks for the tree before counting, so a read put off until the tree is wanted is counted too.
  screens->Tree();
  EXPECT_EQ(manager.trees(), 3);
}

TEST(I3Screens, AWindowMovedByTheBarStandsWhereItWentWithoutReadingTheTree) {
  FakeManager manager;
  std::unique_ptr<wm_ipc::I3Screens> screens = wm_ipc::I3Screens::Connect(manager.path(), [] {});
  ASSERT_TRUE(screens);
  uint64_t before = screens->TreeChanges();
  // A copy, so it still describes the window as it was before the move.
  const wm_ipc::I3Window window = screens->Tree().windows.at(0);
  EXPECT_EQ(screens->DesktopOf(&window), 0);
  screens->MoveTo(window, 1);
  // The count must differ although no tree was read, so that whoever keeps something worked out
  // from the tree knows it is out of date.
  EXPECT_NE(screens->TreeChanges(), before);
  EXPECT_EQ(screens->DesktopOf(&screens->Tree().windows.at(0)), 1);
  EXPECT_EQ(manager.trees(), 1);
}

TEST(I3Screens, ASwitchIsShownAtOnceAndARefusalFoundAtItsAnswerEndsTheScreens) {
  FakeManager manager;
  int changes = 0;
  std::unique_ptr<wm_ipc::I3Screens> screens =
      wm_ipc::I3Screens::Connect(manager.path(), [&changes] { ++changes; });
  ASSERT_TRUE(screens);
  // With no command waiting for its answer there is no descriptor to watch.
  EXPECT_EQ(screens->AnswersFd(), -1);
  manager.RefuseCommands();
  screens->SwitchTo(1);
  EXPECT_EQ(screens->Current(), 1) << "the switch asked for, before its answer";
  ASSERT_GE(screens->AnswersFd(), 0);
  pollfd answer{screens->AnswersFd(), POLLIN, 0};
  // The answer comes from another thread, so the test waits up to two seconds for it before
  // reading.
  ASSERT_EQ(poll(&answer, 1, 2000), 1);
  screens->ReadAnswers();
  EXPECT_TRUE(screens->Failed());
  // The switch and its refusal together call back once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(screens->AnswersFd(), -1);
}

}  // namespace
