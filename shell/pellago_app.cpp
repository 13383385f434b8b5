// The application object and the program's entry.
#include "shell/pellago.h"

Pellago::Pellago(const char* AName, HINSTANCE hInstance, HINSTANCE hPrevInstance,
                 const char* lpCmdLine, int nCmdShow)
    : TApplication(AName, hInstance, hPrevInstance, lpCmdLine, nCmdShow) {}

void Pellago::InitMainWindow() {
  // The bar has no parent and takes its title from the application's Name. Its constructor already
  // loads the settings, so lists and menus exist before SetupWindow runs.
  MainWindow = new PellagoBar(nullptr, Name.c_str(), hInstance, hPrevInstance);
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, char* lpCmdLine, int nCmdShow) {
  Pellago app(kAppName, hInstance, hPrevInstance, lpCmdLine, nCmdShow);
  app.Run();
  // Read only after Run returns, when the message loop has ended.
  return app.Status;
}
