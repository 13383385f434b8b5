// Builds the bar's lists and settings from each input through the bar's own setters (the
// launch list operations, drops, the preferences record, the alarm and list-name prompts),
// saves them, reads the file back into a new bar and checks that it holds what was saved:
// load(save(x)) == x for every state the setters can make, as the file format keeps it (an
// empty list is not written, a group list keeps its first two items without directories, a
// bar without lists saves the default list, a number of screens outside 2 to 9 reads as 3).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz/fuzz_desktop.h"
#include "model/transfer_buf.h"

namespace {

using Item = std::tuple<std::string, std::string, std::string>;
using List = std::vector<Item>;

struct Stored {
  std::vector<int> numbers;
  std::vector<std::string> texts;
  std::vector<List> lists;
  bool operator==(const Stored&) const = default;
};

int16_t Screens(int16_t count) {
  return count < 2 || count > 9 ? 3 : count;
}

// The bar's state as the settings file is to give it back.
Stored Expected(PellagoBar& bar) {
  Stored stored;
  stored.numbers = {bar.Attr.X,
                    bar.Attr.Y,
                    bar.IsAlwaysOnTop,
                    bar.IsMinimized,
                    Screens(bar.NumVScreens),
                    bar.ControlHideMin,
                    bar.TimeHideMin,
                    bar.VScreenHideMin,
                    bar.ViewHideMin,
                    bar.PrintHideMin,
                    bar.LaunchHideMin,
                    bar.IsNoisy,
                    bar.FontSize};
  stored.texts = {bar.StartUpSound, bar.AlarmSound, bar.AlarmTime, bar.TextFont, bar.ViewerPgm};
  for (int i = 0; i < bar.numlists; ++i) {
    LList& list = *bar.LaunchList[i];
    bool group = list.NumItems() > 1 && IsGroupItem(list.Nth(1));
    List items;
    for (void* item = list.First(); item; item = list.Next()) {
      if (group && items.size() == 2) break;
      items.emplace_back(ItemTitle(item), ItemPath(item), group ? "" : ItemWDir(item));
    }
    if (!items.empty()) stored.lists.push_back(items);
  }
  if (stored.lists.empty()) {
    stored.lists.push_back(
        {{"Title", "New", ""}, {"File Manager", "winfile.exe", ""}, {"Notepad", "notepad", ""}});
  }
  return stored;
}

void Print(const char* what, const Stored& stored) {
  std::fprintf(stderr, "%s:\n", what);
  for (int number : stored.numbers) std::fprintf(stderr, " %d", number);
  std::fprintf(stderr, "\n");
  for (const std::string& text : stored.texts) std::fprintf(stderr, " [%s]\n", text.c_str());
  for (const List& list : stored.lists) {
    std::fprintf(stderr, " list\n");
    for (const auto& [title, path, wdir] : list) {
      std::fprintf(stderr, "  [%s] [%s] [%s]\n", title.c_str(), path.c_str(), wdir.c_str());
    }
  }
}

template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

// One setter call, its arguments taken from the input.
void Step(PellagoBar& bar, platform::sim::SimDesktop& sim, fuzz::InputReader& in) {
  uint16_t op = in.Word();
  int num = static_cast<int>(in.Word() % (kMaxLaunchLists + 2)) - 1;
  int item = static_cast<int>(in.Word() % 6) - 1;
  switch (op % 10) {
    case 0:
    case 1: {
      std::string title = in.Line(), path = in.Line(), wdir = in.Line();
      sim.TypeInput(in.Line());  // the name, when a new list is asked for
      bar.SetListItem(num, item, title.c_str(), path.c_str(), wdir.c_str());
      break;
    }
    case 2: {
      std::string path = in.Line();
      sim.TypeInput(in.Line());
      std::vector<char> dropped(path.begin(), path.end());
      dropped.push_back('\0');
      bar.AddToLaunchList(dropped.data(), static_cast<int>(in.Word() % 700));
      break;
    }
    case 3:
      sim.TypeInput(in.Line());
      bar.ChangeList(num);
      break;
    case 4:
      bar.DelListItem(num, item);
      break;
    case 5:
      (op & 0x100 ? bar.MoveListItemUp(num, item) : bar.MoveListItemDown(num, item));
      (op & 0x200 ? bar.MoveListUp(num) : bar.MoveListDown(num));
      break;
    case 6:
      bar.DeleteList(num);
      break;
    case 7: {
      TransferBuf buffer;
      bar.GetPref(buffer);
      uint16_t* checks[] = {&buffer.chkControlPad,   &buffer.chkVirtualScreen, &buffer.chkClock,
                            &buffer.chkLaunchItem,   &buffer.chkDragView,      &buffer.chkDragPrint,
                            &buffer.chkSoundEnabled, &buffer.chkAlwaysOnTop};
      for (uint16_t* check : checks) *check = in.Word();
      Put(buffer.editNumVScreens, in.Line());
      Put(buffer.editViewerPgm, in.Line());
      Put(buffer.editAlarmSound, in.Line());
      Put(buffer.editStartupSound, in.Line());
      Put(buffer.editFont, in.Line());
      Put(buffer.editFontSize, in.Line());
      bar.SetPref(buffer);
      break;
    }
    case 8:
      sim.TypeInput(in.Line());
      bar.SetAlarm();
      break;
    default:
      bar.Attr.X = static_cast<int16_t>(in.Word());
      bar.Attr.Y = static_cast<int16_t>(in.Word());
      bar.IsMinimized = static_cast<int16_t>(in.Word());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (fuzz::Folder().Path().empty()) return 0;
  platform::sim::SimDesktop& sim = fuzz::FreshDesktop();
  std::remove((fuzz::Folder().Path() + "/pellago.ini").c_str());
  auto* bar = new PellagoBar(nullptr, kAppName, 1, 0);
  fuzz::InputReader in(data, size);
  for (int steps = 0; steps < 64 && !in.Empty(); ++steps) Step(*bar, sim, in);
  sim.inputAnswers.clear();
  bar->IniSave();
  if (bar->IsChanged) std::abort();  // a save to a folder of the run's own cannot fail
  Stored saved = Expected(*bar);
  bar->IsChanged = 0;
  delete bar;

  sim.boxes.clear();
  auto* reread = new PellagoBar(nullptr, kAppName, 1, 0);
  Stored loaded = Expected(*reread);
  if (!(loaded == saved) || !sim.boxes.empty()) {
    Print("saved", saved);
    Print("loaded", loaded);
    std::abort();
  }
  reread->IsChanged = 0;
  delete reread;
  return 0;
}
