// A top-level window object: its creation attributes, window class, setup and painting.
#pragma once

#include "platform/owl/window_object.h"
#include "platform/win16.h"

struct TWindowAttr {
  DWORD Style = WS_OVERLAPPED;
  DWORD ExStyle = 0;
  int16_t X = 0;
  int16_t Y = 0;
  int16_t W = 0;
  int16_t H = 0;
  HMENU Menu = 0;
  int Id = 0;
  void* Param = nullptr;
};

class TWindow : public TWindowsObject {
 public:
  TWindow(TWindowsObject* parent, const char* title, HINSTANCE module = 0);

  TWindowAttr Attr;
  HINSTANCE Module = 0;

  BOOL Create() override;
  virtual const char* GetClassName() { return "OWLWindow31"; }
  // Fills the class record the window is registered with.
  virtual void GetWindowClass(WNDCLASS& wc);
  // Called for every paint request with the paint device context.
  virtual void Paint(HDC dc, PAINTSTRUCT& ps);

 protected:
  void DefaultProcessing(TMessage& msg) override;
};
