#include "platform/wm_ipc/i3_events.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/wm_ipc/i3_ipc.h"

namespace wm_ipc {

namespace {

// Reads a JSON text as far as its first levels, passing over every other value by its brackets
// and strings alone. Never reads past the end; a text out of shape sets Failed().
class Skim {
 public:
  explicit Skim(std::string_view text) : text_(text) {}
  bool Failed() const { return failed_; }

  // The members of an object, each key handed to member() with the reader before its value,
  // which member() reads or passes over. False when the value here is no object.
  template <typename Member>
  bool Members(Member&& member) {
    if (!Take('{')) return false;
    if (Take('}')) return true;
    do {
      std::optional<std::string_view> key = String();
      if (!key || !Take(':')) return Fail();
      member(*key);
      if (failed_) return false;
    } while (Take(','));
    return Take('}') || Fail();
  }

  // A string as it stands in the text, escapes left as they are.
  std::optional<std::string_view> String() {
    if (!Take('"')) return std::nullopt;
    std::size_t start = at_;
    while (at_ < text_.size()) {
      char c = text_[at_++];
      if (c == '\\') {
        ++at_;
      } else if (c == '"') {
        return text_.substr(start, at_ - 1 - start);
      }
    }
    Fail();
    return std::nullopt;
  }

  // A whole number; nothing, and nothing read, when the value is another.
  std::optional<int64_t> Integer() {
    SkipSpace();
    int64_t number = 0;
    auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), number);
    std::size_t after = static_cast<std::size_t>(end - text_.data());
    if (error != std::errc() || (after < text_.size() && !EndsValue(text_[after]))) {
      return std::nullopt;
    }
    at_ = after;
    return number;
  }

  void SkipValue() {
    SkipSpace();
    if (at_ >= text_.size()) {
      Fail();
    } else if (text_[at_] == '"') {
      String();
    } else if (text_[at_] == '{' || text_[at_] == '[') {
      SkipNested();
    } else {
      while (at_ < text_.size() && !EndsValue(text_[at_])) ++at_;  // a number, true, false, null
    }
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool EndsValue(char c) { return IsSpace(c) || c == ',' || c == '}' || c == ']'; }

  void SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }

  bool Take(char c) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  bool Fail() {
    failed_ = true;
    return false;
  }

  // An object or array with all it holds.
  void SkipNested() {
    std::size_t depth = 0;
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == '"') {
        if (!String()) return;
        continue;
      }
      ++at_;
      if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return;
      }
    }
    Fail();
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// The event's change, and the number in the member that names what changed ("current" for a
// workspace, "container" for a window) when there is one.
struct EventFields {
  std::string change;
  std::optional<int64_t> number;
};

std::optional<EventFields> ReadFields(std::string_view text, std::string_view subject,
                                      std::string_view numberKey) {
  Skim skim(text);
  EventFields fields;
  auto member = [&](std::string_view key) {
    std::optional<std::string_view> change;
    if (key == "change" && (change = skim.String())) {
      fields.change = std::string(*change);
    } else if (key != subject || !skim.Members([&](std::string_view inner) {
                 if (inner != numberKey || !(fields.number = skim.Integer())) skim.SkipValue();
               })) {
      if (!skim.Failed()) skim.SkipValue();
    }
  };
  if (!skim.Members(member) || skim.Failed()) return std::nullopt;
  return fields;
}

// The order of the focus as the tree would tell it after the change: the windows brought
// forward first, then the others, each in the order they had.
template <typename Forward>
void BringForward(I3Workspaces& workspaces, Forward forward) {
  std::vector<I3Window*> order;
  for (I3Window& window : workspaces.windows) order.push_back(&window);
  std::stable_sort(order.begin(), order.end(), [&](const I3Window* a, const I3Window* b) {
    bool aForward = forward(*a), bForward = forward(*b);
    return aForward != bForward ? aForward : a->recency < b->recency;
  });
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->recency = static_cast<int>(i);
}

}  // namespace

I3Change ReadChange(uint32_t event, std::string_view text) {
  I3Change change;
  if (event == kWorkspaceEvent) {
    std::optional<EventFields> read = ReadFields(text, "current", "num");
    if (!read) return change;
    const std::string& what = read->change;
    // Workspaces made and emptied by a switch hold no window the tree knows; a switch to a
    // workspace the event does not number is read from the tree.
    change.treeChanged =
        what == "focus" ? !read->number : what != "init" && what != "empty" && what != "urgent";
    if (what == "focus" && read->number) {
      int64_t number = *read->number;
      change.focusedWorkspace =
          number > 0 && number <= INT32_MAX ? static_cast<int>(number) : kNoWorkspace;
    }
  } else if (event == kWindowEvent) {
    std::optional<EventFields> read = ReadFields(text, "container", "id");
    if (!read) return change;
    const std::string& what = read->change;
    if ((what == "focus" && read->number) || what == "urgent" || what == "mark") {
      change.treeChanged = false;
      if (what == "focus") change.focusedWindow = read->number;
    }
  }
  return change;
}

void Apply(const I3Change& change, I3Workspaces& workspaces) {
  if (change.focusedWorkspace) {
    workspaces.focused = *change.focusedWorkspace;
    // The focus has left the other workspaces, whichever event of the switch comes first.
    for (I3Window& window : workspaces.windows) {
      if (window.workspace != workspaces.focused) window.focused = false;
    }
    BringForward(workspaces,
                 [&](const I3Window& window) { return window.workspace == workspaces.focused; });
  }
  if (change.focusedWindow) {
    for (I3Window& window : workspaces.windows) {
      window.focused = window.conId == *change.focusedWindow;
      if (window.focused) workspaces.focused = window.workspace;
    }
    BringForward(workspaces, [](const I3Window& window) { return window.focused; });
  }
}

}  // namespace wm_ipc
