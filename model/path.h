// Paths in the drive-letter form with backslashes; a command line is a program path optionally
// followed by a space and arguments.
#pragma once

// The text after the last backslash of path (a backslash in the first position does not count);
// null, with filename untouched, when there is none. filename needs room for path.
char* getfilename(const char* path, char* filename);
// The directory part of the program in path, without a trailing backslash, or empty. The
// program ends at the first space, or, when path begins with a double quote, at the next one.
// dirname needs room for the whole of path.
char* getdirname(const char* path, char* dirname);
// The directory of a file's own path, without a trailing backslash, or empty: path is cut at
// its last backslash, spaces and all (it holds no arguments). dirname needs room for path.
char* getfiledir(const char* path, char* dirname);
// Makes the drive and directory of path current; failures are ignored.
void chdrivedir(const char* path);
