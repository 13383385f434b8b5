// Menu commands: every id a menu of the bar can send, and what it does.
#include "model/launch_ids.h"
#include "model/window_entry_ids.h"
#include "shell/pellago.h"

namespace {

constexpr int kScreenIdBase = 50;
constexpr int kLastScreenId = 59;
constexpr int kLastWindowEntryId = 100;

enum class After { KeepActivation, HandBack };

After InvalidSelection(PellagoBar& bar) {
  if (bar.IsNoisy) MessageBeep(MB_ICONHAND);
  MessageBox(bar.HWindow, "Invalid Selection", kAppName, MB_ICONHAND);
  return After::HandBack;
}

After LaunchCommand(PellagoBar& bar, int id) {
  LaunchTarget target = LaunchTargetOf(id);
  if (target.item == 0) return After::HandBack;
  bar.Launch(target.num, target.item);
  return After::KeepActivation;
}

After RunCommand(PellagoBar& bar, int id) {
  switch (id) {
    case 1:
      bar.Exit();
      return After::KeepActivation;
    case 2:
      ExitWindows(0, 0);
      return After::KeepActivation;
    case 3:
      ExitWindows(EW_RESTARTWINDOWS, 0);
      return After::KeepActivation;
    case 4:
      ExitWindows(EW_REBOOTSYSTEM, 0);
      return After::KeepActivation;
    case 10:
      bar.Preferences();
      return After::HandBack;
    case 11:
      bar.LaunchLists();
      return After::HandBack;
    case 13:
      bar.Help();
      return After::KeepActivation;
    case 14:
      bar.About();
      return After::HandBack;
    case 15:  // the Control menu's memory and resource lines
    case 16:  // a launch menu's group line
    case kScreenIdBase:
      return After::HandBack;
    case 18:
      bar.LaunchNamed();
      return After::HandBack;
    case 19:
      bar.ConsolidateVScreens();
      return After::KeepActivation;
    case 20:
      WinExec("taskman", SW_SHOW);
      return After::KeepActivation;
    default:
      break;
  }
  if (int place = WindowEntryPlace(id); place >= 0) {
    bar.SwitchTask(place);
    return After::KeepActivation;
  }
  if (id > kScreenIdBase && id <= kLastScreenId) {
    bar.SwitchToScreen(id - kScreenIdBase);
    return After::KeepActivation;
  }
  if (id > kLastWindowEntryId) return LaunchCommand(bar, id);
  return InvalidSelection(bar);  // 0 and below, 5 to 9, 12, 17
}

}  // namespace

void PellagoBar::WMCommand(TMessage& Msg) {
  SetLastActiveWindow();
  if (Msg.LP().Lo != 0) return;  // a control's notification, not a menu choice
  int id = static_cast<int16_t>(Msg.WParam);
  if (RunCommand(*this, id) == After::HandBack) SetLastActiveWindow();
}
