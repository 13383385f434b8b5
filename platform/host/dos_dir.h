// The current drive and directory through the DOS path view. They are the process's own.
#pragma once

// Drive numbers count from 1 for A:. Only C: (the host root) exists; 0 on success, -1 otherwise.
int dos_chdrive(int drive);
int dos_getdrive();
// The current directory as a DOS path ("c:\home\ann"); null when it does not fit in size.
char* dos_getcwd(char* buffer, int size);
// Makes a DOS path (absolute, drive-relative or relative) current; 0 on success, -1 otherwise.
int dos_chdir(const char* path);
