// The message queue and loop, timers.
#include "platform/backend.h"
#include "platform/desktop_state.h"

using platform::backend;
using platform::state;

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
  auto& queue = state().posted;
  while (queue.empty()) {
    // Waiting may bring in no message, so the queue is tested again each time. When the backend
    // can wait no longer, the loop is ended with a quit message of code 0.
    if (!backend().WaitForEvents()) {
      *msg = MSG{0, WM_QUIT, 0, 0};
      return FALSE;
    }
  }
  *msg = queue.front();
  queue.pop_front();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  return platform::Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG*) {
  return FALSE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  state().posted.push_back(MSG{hwnd, message, wParam, lParam});
  return TRUE;
}

// Delivers at once, ahead of whatever is still queued, and returns the handler's answer.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::Deliver(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  // The flag is seen at once by code that runs before the loop, while WM_QUIT waits behind the
  // messages already posted.
  state().quitPosted = true;
  state().quitCode = exitCode;
  state().posted.push_back(MSG{0, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, void*) {
  if (!state().windows.Find(hwnd)) return 0;
  backend().SetTimer(hwnd, id, elapse);
  return id;
}

UINT SetSecondTimer(HWND hwnd, UINT id) {
  if (!state().windows.Find(hwnd)) return 0;
  backend().SetSecondTimer(hwnd, id);
  return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  backend().KillTimer(hwnd, id);
  return TRUE;
}
