// Path fields as the user typed them, kept in the DOS form: a host path becomes its DOS path
// (platform/dos_path.h). One whose DOS form would not fit the field stays as typed.
#pragma once

#include <cstddef>

// A plain path: a sound file, a working directory.
void TakeTypedPath(char* field, std::size_t size);
// A command line: its program is the path.
void TakeTypedCommand(char* field, std::size_t size);

template <std::size_t N>
void TakeTypedPath(char (&field)[N]) {
  TakeTypedPath(field, N);
}
template <std::size_t N>
void TakeTypedCommand(char (&field)[N]) {
  TakeTypedCommand(field, N);
}
