// A bar whose operations from the other subsystems only record that they were called, so the
// routing of presses, commands and ticks can be read back in order.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "tests/unit/support/sim_fixture.h"

class RecordingBar : public PellagoBar {
 public:
  using PellagoBar::PellagoBar;

  std::vector<std::string> calls;

  void Control() override { calls.push_back("Control"); }
  void Go() override { calls.push_back("Go"); }
  void SetAlarm() override { calls.push_back("SetAlarm"); }
  void LaunchButton(int num) override { Record("LaunchButton", num); }
  void Launch(int num, int item) override { Record("Launch", num, item); }
  void LaunchNamed() override { calls.push_back("LaunchNamed"); }
  void Exit() override { calls.push_back("Exit"); }
  void SwitchScreen(TMessage& Msg, int offs) override { Record("SwitchScreen", Msg.LP().Lo, offs); }
  void SwitchToScreen(int screen) override { Record("SwitchToScreen", screen); }
  void SwitchTask(int item) override { Record("SwitchTask", item); }
  void ConsolidateVScreens() override { calls.push_back("ConsolidateVScreens"); }
  void SetLastActiveWindow() override { calls.push_back("SetLastActiveWindow"); }
  void Preferences() override { calls.push_back("Preferences"); }
  void LaunchLists() override { calls.push_back("LaunchLists"); }
  void Help() override { calls.push_back("Help"); }
  void About() override { calls.push_back("About"); }
  // Records whether an alarm time was still set when the sound started, then plays it.
  void PlaySound(const char* Sound) override {
    calls.push_back(std::string("PlaySound ") + Sound + (AlarmTime[0] ? " (alarm set)" : ""));
    PellagoBar::PlaySound(Sound);
  }

 private:
  void Record(const char* name, int a) { calls.push_back(name + (" " + std::to_string(a))); }
  void Record(const char* name, int a, int b) {
    calls.push_back(name + (" " + std::to_string(a) + " " + std::to_string(b)));
  }
};

// The simulated desktop with a recording bar started as the application starts its bar.
class RecordingBarTest : public SimTest {
 protected:
  RecordingBar& StartRecordingBar();
  // Empties the records of what start-up did.
  void ForgetStartUp();

  RecordingBar* rec = nullptr;
};

// Appends a launch list as the settings file would fill it: the header item with the list's
// name, then one program per title.
void AddLaunchList(PellagoBar& bar, const char* name, const std::vector<std::string>& titles);

// The calendar time of a local clock time on a fixed day, for SimDesktop::SetTime.
time_t LocalTime(int hour, int minute, int second);
