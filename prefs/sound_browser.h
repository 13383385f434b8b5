// The file dialog that picks the alarm and start-up sounds, with a "Play Sound" button to
// listen to a file before choosing it.
#pragma once

#include "platform/owl/owl.h"

class BrowseSound : public TFileDialog {
 public:
  // AFilePath: the caller's 256-byte buffer, holding the pattern going in and the picked file's
  // full name (lower case) after OK.
  BrowseSound(TWindowsObject* AParent, int ResourceId, char* AFilePath, HINSTANCE AModule);
  ~BrowseSound() override;

  // Button 101: plays the file named in the name edit, whatever the bar's sound switch says.
  void PlaySound(TMessage& Msg);

  // Reads the name edit.
  TStatic* EditPath;
};
