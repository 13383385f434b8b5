// pellago_xprobe: what the end-to-end tests ask the X server that the command line tools cannot
// answer well. Each subcommand is one function; main() picks it by name.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace xprobe {

// The subcommand's arguments: positional ones in order, "--name value" options by name.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string Option(const std::string& name, const std::string& fallback = "") const;
  double Timeout() const;  // --timeout in seconds, 10 unless given
};

// Exit codes.
constexpr int kDone = 0;
constexpr int kTimedOut = 1;
constexpr int kUsage = 2;

Display* Connect();
Atom AtomOf(const std::string& name);
std::string AtomName(Atom atom);
Window ParseWindow(const std::string& text);  // decimal or 0x hex

// Waits for the next event until the deadline; false when the deadline passed first.
bool NextEvent(XEvent& event, std::chrono::steady_clock::time_point deadline);
std::chrono::steady_clock::time_point DeadlineAfter(double seconds);

// True while an EWMH window manager runs (its check window names itself).
bool ManagerRunning();
// The window's children, bottom first.
std::vector<Window> Children(Window window);

// Starts the program in a session of its own with its output in the log file (or nowhere, for
// an empty name); it outlives the probe.
pid_t StartProgram(const std::vector<std::string>& words, const std::string& log);

// Windows come and go while a probe reads them: X errors are ignored, results are checked.
void IgnoreXErrors();

// Properties.
struct RawProperty {
  Atom type = None;
  int format = 0;           // 8, 16 or 32
  std::string text;         // format 8
  std::vector<long> items;  // formats 16 and 32
};
std::optional<RawProperty> ReadProperty(Window window, Atom property);
std::optional<std::vector<long>> LongProperty(Window window, Atom property, Atom type);
std::string TextProperty(Window window, const std::string& name);
// Any property as JSON: a string, or a list of numbers or atom names; null when missing.
std::string PropertyJson(Window window, Atom property);
std::string JsonString(const std::string& text);

// The subcommands.
int ListWindows(const Args& args);
int OfferClipboard(const Args& args);
int WaitWindow(const Args& args);
int Sync(const Args& args);
int Close(const Args& args);
int Destroy(const Args& args);
int Property(const Args& args);
int WaitProperty(const Args& args);
int SetAtoms(const Args& args);
int WaitFocus(const Args& args);
int WaitWindowManager(const Args& args);
int StuckManager(const Args& args);
int HoldManager(const Args& args);
int Drag(const Args& args);
int WaitState(const Args& args);
int WaitPlace(const Args& args);
int StartTimed(const Args& args);
int SwitchTimed(const Args& args);
// Clicks at --click X,Y and prints the ms until a popup menu is mapped, then closes it.
int MenuTimed(const Args& args);
int StartPainted(const Args& args);
int WaitGone(const Args& args);
int ManyClients(const Args& args);
int Stubborn(const Args& args);
int OnTop(const Args& args);
int SessionClient(const Args& args);
int SessionManager(const Args& args);

}  // namespace xprobe
