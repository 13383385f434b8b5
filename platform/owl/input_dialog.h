// A modal one-line text prompt with a caption, a prompt, an initial text and a length limit.
#pragma once

#include "platform/owl/window_object.h"

class TInputDialog : public TWindowsObject {
 public:
  // buffer holds the initial text and receives the typed one, cut to bufferSize - 1 characters.
  TInputDialog(TWindowsObject* parent, const char* title, const char* prompt, char* buffer,
               WORD bufferSize);

  BOOL Create() override { return TRUE; }
  // IDOK with the buffer filled, or IDCANCEL with the buffer untouched.
  int Execute() override;

  std::string Prompt;
  char* Buffer;
  WORD BufferSize;
};
