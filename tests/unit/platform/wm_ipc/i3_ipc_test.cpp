// The client of i3's IPC against a small server of the test's own on a Unix socket, and what
// the client reads from a layout tree.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/wm_ipc/i3_ipc.h"
#include "platform/wm_ipc/i3_session.h"
#include "platform/wm_ipc/i3_workspaces.h"

namespace {

using wm_ipc::I3Connection;
using wm_ipc::I3Message;

std::string Frame(uint32_t type, const std::string& payload) {
  std::string message = "i3-ipc";
  uint32_t header[2] = {static_cast<uint32_t>(payload.size()), type};
  message.append(reinterpret_cast<const char*>(header), sizeof header);
  return message + payload;
}

// A socket that accepts one connection and answers each request with the frames given.
class FakeManager {
 public:
  FakeManager() {
    char folder[] = "/tmp/pellago-ipc-XXXXXX";
    dir_ = mkdtemp(folder);
    path_ = dir_ + "/ipc.sock";
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
  }
  ~FakeManager() {
    if (server_.joinable()) server_.join();
    close(listener_);
    unlink(path_.c_str());
    rmdir(dir_.c_str());
  }
  // Answers the first request with these bytes, then closes; received holds the request.
  void AnswerOnce(std::string answer) {
    server_ = std::thread([this, answer] {
      int peer = accept(listener_, nullptr, nullptr);
      char header[14];
      if (recv(peer, header, sizeof header, MSG_WAITALL) == sizeof header) {
        uint32_t length = 0;
        std::memcpy(&length, header + 6, sizeof length);
        received.assign(header, sizeof header);
        std::string payload(length, '\0');
        if (length) recv(peer, payload.data(), length, MSG_WAITALL);
        received += payload;
        send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      close(peer);
    });
  }
  const std::string& path() const { return path_; }
  std::string received;

 private:
  std::string dir_, path_;
  int listener_ = -1;
  std::thread server_;
};

TEST(I3Ipc, ARequestIsFramedAndItsReplyFoundBehindEvents) {
  FakeManager manager;
  manager.AnswerOnce(Frame(wm_ipc::kEventBit | wm_ipc::kWorkspaceEvent, R"({"change":"focus"})") +
                     Frame(0, R"([{"success":true}])"));
  I3Connection connection = I3Connection::Open(manager.path());
  ASSERT_TRUE(connection.IsOpen());
  std::optional<std::string> reply =
      connection.Ask(I3Message::RunCommand, wm_ipc::SwitchCommand(4));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(wm_ipc::CommandsSucceeded(*reply));
  EXPECT_EQ(manager.received, Frame(0, "workspace number 4"));
}

TEST(I3Ipc, AStreamOutOfStepOrCutShortEndsTheConnection) {
  struct Case {
    const char* what;
    std::string answer;
  };
  std::string huge = "i3-ipc";
  uint32_t header[2] = {0x7fffffffu, 0};
  huge.append(reinterpret_cast<const char*>(header), sizeof header);
  for (const Case& c : {Case{"wrong magic", "i4-ipc" + Frame(0, "[]").substr(6)},
                        Case{"cut short", Frame(0, R"([{"success":true}])").substr(0, 20)},
                        Case{"a length past any answer", huge}}) {
    SCOPED_TRACE(c.what);
    FakeManager manager;
    manager.AnswerOnce(c.answer);
    I3Connection connection = I3Connection::Open(manager.path());
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_FALSE(connection.Ask(I3Message::GetTree, ""));
    EXPECT_FALSE(connection.IsOpen());
  }
}

TEST(I3Ipc, AnExitIsTakenWhenAgreedOrWhenTheManagerGoesBeforeItAnswers) {
  const std::string kAgreed = Frame(0, R"([{"success":true}])");
  const std::string kRefused = Frame(0, R"([{"success":false,"error":"no"}])");
  struct Case {
    const char* what;
    bool (*ask)(I3Connection&);
    const char* command;
    std::string answer;
    bool taken;
  };
  for (const Case& c :
       {Case{"exit agreed", wm_ipc::AskToExit, "exit", kAgreed, true},
        Case{"exit refused", wm_ipc::AskToExit, "exit", kRefused, false},
        // sway exits before it answers: the connection just ends.
        Case{"exit, gone", wm_ipc::AskToExit, "exit", "", true},
        Case{"exit, cut short", wm_ipc::AskToExit, "exit", kAgreed.substr(0, 8), true},
        Case{"reload agreed", wm_ipc::AskToReload, "reload", kAgreed, true},
        Case{"reload refused", wm_ipc::AskToReload, "reload", kRefused, false},
        Case{"reload, gone", wm_ipc::AskToReload, "reload", "", false}}) {
    SCOPED_TRACE(c.what);
    FakeManager manager;
    manager.AnswerOnce(c.answer);
    I3Connection connection = I3Connection::Open(manager.path());
    ASSERT_TRUE(connection.IsOpen());
    EXPECT_EQ(c.ask(connection), c.taken);
    EXPECT_TRUE(manager.received.ends_with(c.command));
  }
}

TEST(I3Ipc, NoSocketThereIsNoConnection) {
  EXPECT_FALSE(I3Connection::Open("/nonexistent/ipc.sock").IsOpen());
  EXPECT_FALSE(I3Connection::Open("").IsOpen());
  EXPECT_FALSE(I3Connection::Open(std::string(200, 'x')).IsOpen());
}

TEST(I3Tree, WindowsAreFoundOnTheirWorkspacesWithTheFocusedOne) {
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
  EXPECT_EQ(read->focused, 1);
  struct Expected {
    int64_t conId;
    uint64_t xWindow;
    int workspace;
    bool sticky;
  };
  std::vector<Expected> expected = {{9, 900, wm_ipc::kNoWorkspace, false},
                                    {1, 100, wm_ipc::kNoWorkspace, false},
                                    {2, 200, 1, false},
                                    {3, 300, 1, false},
                                    {4, 400, 1, true},
                                    {5, 0, 3, false},
                                    {6, 600, wm_ipc::kNoWorkspace, false}};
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
  EXPECT_EQ(read->windows[1].appId, "XMessage");
  EXPECT_FALSE(read->windows[1].focused);
}

TEST(I3Tree, WhatIsNoTreeOrNoSuccessSaysSo) {
  for (const char* text : {"", "not json", "[1,2]", "{\"nodes\":"}) {
    EXPECT_FALSE(wm_ipc::ReadTree(text)) << text;
  }
  // Fields of the wrong kind are passed over.
  std::optional<wm_ipc::I3Workspaces> odd =
      wm_ipc::ReadTree(R"({"type":"workspace","num":"2","nodes":{"window":5},"window":-3})");
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd->windows.empty());
  for (const char* reply : {"", "[]", R"([{"success":false,"error":"no"}])",
                            R"([{"success":true},{"success":false}])", R"({"success":true})"}) {
    EXPECT_FALSE(wm_ipc::CommandsSucceeded(reply)) << reply;
  }
}

}  // namespace
