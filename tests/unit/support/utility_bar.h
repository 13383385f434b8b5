// A bar for the desktop utilities that records the calls it makes to its own operations, for
// testing one operation while the ones it calls are stand-ins. Each recorded operation still runs
// the real one, except WinLaunch and, when asked, AddToLaunchList, ViewFile and PrintFile.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/unit/support/sim_fixture.h"

struct UtilityBar : PellagoBar {
  using PellagoBar::PellagoBar;

  struct Launch {
    std::string command;
    std::string directory;
    bool operator==(const Launch&) const = default;
  };
  struct Added {
    std::string path;
    int x;
    bool operator==(const Added&) const = default;
  };

  std::vector<int> savesWithChanged;  // IsChanged at each IniSave
  int dims = 0;
  int displays = 0;
  int handBacks = 0;
  std::vector<Launch> launches;
  std::vector<Added> added;
  std::vector<std::string> viewed;
  std::vector<std::string> printed;

  bool realAddToLaunchList = false;
  bool changesOnAdd = true;  // the stand-in marks the settings changed, as a real add does
  bool recordViewAndPrint = false;

  void IniSave() override {
    savesWithChanged.push_back(IsChanged);
    PellagoBar::IniSave();
  }
  void SetDim() override {
    ++dims;
    PellagoBar::SetDim();
  }
  void Display(HDC DC) override {
    ++displays;
    PellagoBar::Display(DC);
  }
  void SetLastActiveWindow() override {
    ++handBacks;
    PellagoBar::SetLastActiveWindow();
  }
  void WinLaunch(char* str, const char* wdir) override { launches.push_back({str, wdir}); }
  void AddToLaunchList(char* str, int x) override {
    added.push_back({str, x});
    if (realAddToLaunchList) {
      PellagoBar::AddToLaunchList(str, x);
    } else if (changesOnAdd) {
      IsChanged = 1;
    }
  }
  void ViewFile(char* str) override {
    if (!recordViewAndPrint) return PellagoBar::ViewFile(str);
    viewed.push_back(str);
  }
  void PrintFile(char* str) override {
    if (!recordViewAndPrint) return PellagoBar::PrintFile(str);
    printed.push_back(str);
  }
};

class UtilityBarTest : public SimTest {
 protected:
  // The bar built, created and shown as the application does it, as a UtilityBar.
  UtilityBar& StartUtilityBar() { return StartBarOf<UtilityBar>(); }
};
