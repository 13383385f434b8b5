// What the settings file can hold. It escapes nothing: a line that begins with "[" is a section
// header, an item line is split at its first "=" and its first ";", and a line ends at a line
// break. A text that would read back as something else is refused where it enters, and the
// writer puts out every text in the form it reads back as.
#pragma once

#include <string>

// Why a launch item's title cannot be stored, or null when it can.
const char* TitleFault(const char* title);
// Why a launch item's path (or a list's name) cannot be stored, or null when it can.
const char* PathFault(const char* path);

// The forms the writer puts out: the text without control characters and, for a title, without
// a leading "[" and without "=" and ";"; for a path, without ";".
std::string StoredTitle(const char* title);
std::string StoredPath(const char* path);
std::string StoredText(const char* text);
