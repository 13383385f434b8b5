// The application object: its main window, show state, message loop and status.
#pragma once

#include <string>

#include "platform/owl/window_object.h"
#include "platform/win16.h"

class TApplication {
 public:
  TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
               int cmdShow);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  std::string Name;
  HINSTANCE hInstance = 0;
  HINSTANCE hPrevInstance = 0;
  std::string CmdLine;
  int nCmdShow = SW_SHOWNORMAL;
  TWindowsObject* MainWindow = nullptr;
  int Status = 0;

  // Makes the main window, creates and shows it (unless its setup posted the quit message),
  // runs the loop until the quit message.
  virtual void Run();
  virtual void InitApplication() {}
  virtual void InitInstance();
  virtual void InitMainWindow() {}
  virtual void MessageLoop();
  // Creates the system window of an object; returns the object, or null when it failed.
  TWindowsObject* MakeWindow(TWindowsObject* object);
  // Runs a modal object to its end, disposes of it and returns its result.
  int ExecDialog(TWindowsObject* dialog);

  // The one application object of the running program.
  static TApplication* Current();
};
