// What the end-to-end tests wait for instead of sleeping. With PELLAGO_SYNC_SOCKET naming a
// path, the bar listens on a Unix socket there (only its user may connect); each line a test
// writes is answered, once everything the compositor sent before it was handled and painted
// and the compositor has the frames, by one line: {"sync": <the line>, "bars": [...]} with what
// the bar asked of the compositor for each of its surfaces, the open menu and windows of
// controls, "toplevels": the top-level windows as the bar's logic enumerates them, with
// "active", and "reads": how often the loop has woken to events of the compositor.
#pragma once

#include <poll.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::wayland {

class TestHooks {
 public:
  TestHooks();
  ~TestHooks();
  TestHooks(const TestHooks&) = delete;
  TestHooks& operator=(const TestHooks&) = delete;

  // The descriptors the loop watches for the hooks.
  void AddPollFds(std::vector<pollfd>& fds) const;
  // Reads what came on the watched descriptors; true when a line waits for its answer.
  bool Read(const std::vector<pollfd>& fds);
  // Answers every waiting line; `settle` makes everything before it handled and shown, and
  // `describe` gives the answer's members after "sync" (JSON).
  void Answer(const std::function<void()>& settle, const std::function<std::string()>& describe);

 private:
  struct Client {
    int fd;
    std::string received;
    std::vector<std::string> lines;
  };
  int listening_ = -1;
  std::vector<Client> clients_;
};

}  // namespace platform::wayland
