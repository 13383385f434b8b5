/*
 * Runs a one-line prompt through the backend and writes the accepted text back to the caller's
 * buffer. The buffer is not owned here and must stay valid until Execute returns.
 */
#include "platform/owl/input_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/host/control_chars.h"

TInputDialog::TInputDialog(TWindowsObject* parent, const char* title, const char* prompt,
                           char* buffer, WORD bufferSize)
    : TWindowsObject(parent, title),
      Prompt(prompt ? prompt : ""),
      Buffer(buffer),
      BufferSize(bufferSize) {}

int TInputDialog::Execute() {
  if (!Buffer || BufferSize == 0) return IDCANCEL;
  platform::InputRequest request;
  request.owner = Parent ? Parent->HWindow : 0;
  request.caption = Title;
  request.prompt = Prompt;
  // Reading stops at BufferSize even when the buffer has no terminator.
  request.text.assign(Buffer, strnlen(Buffer, BufferSize));
  request.maxChars = BufferSize - 1;
  if (!platform::backend().RunInputDialog(request)) return IDCANCEL;
  // The prompt's one-line field takes no line break or other control character.
  request.text = platform::WithoutControlChars(request.text);
  std::size_t n = std::min<std::size_t>(request.text.size(), BufferSize - 1u);
  // With BufferSize 8, a text of 10 bytes gives n = 7, and the terminator takes Buffer[7].
  std::memcpy(Buffer, request.text.data(), n);
  Buffer[n] = '\0';
  return IDOK;
}
