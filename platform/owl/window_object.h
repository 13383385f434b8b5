// The base of every window and dialog object: its window handle, parent, title, status, the
// close path, and the dispatch of window messages to handlers by message number.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/desktop_state.h"
#include "platform/owl/message.h"

class TApplication;

class TWindowsObject : public platform::MessageTarget {
 public:
  TWindowsObject(TWindowsObject* parent, const char* title);
  ~TWindowsObject() override;
  TWindowsObject(const TWindowsObject&) = delete;
  TWindowsObject& operator=(const TWindowsObject&) = delete;

  HWND HWindow = 0;
  TWindowsObject* Parent = nullptr;
  std::string Title;
  int Status = 0;

  // Makes the system window; SetupWindow runs while it is created.
  virtual BOOL Create() = 0;
  // Runs a modal object to its end; returns its result.
  virtual int Execute() { return -1; }
  virtual void SetupWindow() {}
  virtual BOOL CanClose() { return TRUE; }
  // The close path: asks CanClose, then shuts the window down.
  virtual void CloseWindow();
  virtual void ShutDownWindow();
  virtual void Destroy();
  virtual void Show(int cmdShow);

  TApplication* GetApplication() const;
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  using Handler = std::function<void(TMessage&)>;
  // Binds a handler to a window message number.
  template <typename T>
  void RespondTo(UINT message, void (T::*handler)(TMessage&)) {
    T* self = static_cast<T*>(this);
    handlers_[message] = [self, handler](TMessage& msg) { (self->*handler)(msg); };
  }
  // What a message without a bound handler gets.
  virtual void DefaultProcessing(TMessage& msg);

 private:
  std::map<UINT, Handler> handlers_;
};
