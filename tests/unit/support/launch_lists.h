// Launch lists filled directly, the way the settings loader fills them.
#pragma once

#include <initializer_list>

#include "shell/pellago.h"

struct Program {
  const char* title;
  const char* path;
  const char* wdir = "";
};

// Appends a list named name with its header item and the programs, and returns its index.
int AddLaunchList(PellagoBar& bar, const char* name, std::initializer_list<Program> programs);
// Appends one program to list num.
void AddProgram(PellagoBar& bar, int num, const Program& program);
