// Menu commands: every id a menu of the bar can send, and what it does.
#include "model/command_ids.h"
#include "shell/pellago.h"

namespace {

// HandBack makes WMCommand call SetLastActiveWindow again once the command has returned;
// KeepActivation leaves that second call out.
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

// Fixed ids are matched first, then the ranges. The launch test has to stay the last of these, as
// it takes every id above kLastWindowEntryId with no upper bound.
After RunCommand(PellagoBar& bar, int id) {
  switch (id) {
    case kExitPellagoId:
      bar.Exit();
      return After::KeepActivation;
    case kExitWindowsId:
      ExitWindows(0, 0);
      return After::KeepActivation;
    case kRestartWindowsId:
      ExitWindows(EW_RESTARTWINDOWS, 0);
      return After::KeepActivation;
    case kRebootSystemId:
      ExitWindows(EW_REBOOTSYSTEM, 0);
      return After::KeepActivation;
    case kPreferencesId:
      bar.Preferences();
      return After::HandBack;
    case kLaunchListsId:
      bar.LaunchLists();
      return After::HandBack;
    case kHelpId:
      bar.Help();
      return After::KeepActivation;
    case kAboutId:
      bar.About();
      return After::HandBack;
    // Accepted without doing anything; without these cases the ids would go on to the range tests
    // below.
    case kResourceLineId:
    case kGroupEntryId:
    case kSwitchToBaseId:
      return After::HandBack;
    case kLaunchNamedId:
      bar.LaunchNamed();
      return After::HandBack;
    case kConsolidateId:
      bar.ConsolidateVScreens();
      return After::KeepActivation;
    case kTaskListId:
      WinExec("taskman", SW_SHOW);
      return After::KeepActivation;
    default:
      break;
  }
  // Place 0 is a valid entry; only a negative result means the id is no window entry.
  if (int place = WindowEntryPlace(id); place >= 0) {
    bar.SwitchTask(place);
    return After::KeepActivation;
  }
  // The base itself is no screen: base + 1 goes to screen 1, base + 3 to screen 3.
  if (id > static_cast<int>(kSwitchToBaseId) && id <= static_cast<int>(kLastSwitchToId)) {
    bar.SwitchToScreen(id - static_cast<int>(kSwitchToBaseId));
    return After::KeepActivation;
  }
  if (id > static_cast<int>(kLastWindowEntryId)) return LaunchCommand(bar, id);
  return InvalidSelection(bar);  // 0 and below, 5 to 9, 12, 17
}

}  // namespace

void PellagoBar::WMCommand(TMessage& Msg) {
  SetLastActiveWindow();
  if (Msg.LP().Lo != 0) return;  // a control's notification, not a menu choice
  // Read as a signed 16-bit number: 0xFFFF becomes -1 and so is not taken for a launch id.
  int id = static_cast<int16_t>(Msg.WParam);
  if (RunCommand(*this, id) == After::HandBack) SetLastActiveWindow();
}
