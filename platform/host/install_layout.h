// Where the program's files are. Portable: the program, its windows/ folder, its help document
// and its settings file in one folder. Installed, as a desktop installs programs: the program in
// bin/, its data (help document, Windows directory) in share/pellago/ beside bin/, and each
// user's settings in the user's configuration folder.
#pragma once

#include <string>

namespace platform {

struct InstallLayout {
  bool installed = false;
  // The program's own file as the logic sees it. Portable, the program itself. Installed, a file
  // of the program's name in the data folder, so that the help document and the Windows
  // directory stand beside it as they do in the portable layout.
  std::string moduleFile;
  std::string windowsDirectory;
  // Installed only. The settings file, which stands for pellago.ini beside moduleFile: empty
  // when no home folder is known, so that nothing is read or written. The user's own win.ini,
  // which stands for the Windows directory's win.ini when it exists.
  std::string settingsFile;
  std::string userWinIni;
  // Installed only. The settings a user starts from (the data folder's pellago.ini), read in
  // place of the settings file while the user has none; never written.
  std::string defaultSettingsFile;
};

// The user's folders as the environment gives them (XDG_CONFIG_HOME, HOME).
struct UserFolders {
  std::string configHome;
  std::string home;
};

// The layout of a program at programFile (a host path): portable when a windows/ folder stands
// beside it, installed when ../share/pellago/ does, portable otherwise. The configuration
// folder is configHome when it is an absolute path, else home's .config.
InstallLayout FindInstallLayout(const std::string& programFile, const UserFolders& user);

// XDG_CONFIG_HOME and HOME of this process; HOME from the password database when it is unset.
UserFolders CurrentUserFolders();

// This process's layout, found once from its own file and its environment.
const InstallLayout& ProgramLayout();
// Replaces this process's layout (tests on a layout of their own).
void UseProgramLayout(const InstallLayout& layout);

// The host file that stands for hostPath: the installed layout's settings file for pellago.ini
// beside the module, the user's own win.ini for the Windows directory's when it exists;
// hostPath itself for everything else.
std::string FileStandingFor(const std::string& hostPath);

// The file to read for hostPath (as FileStandingFor gives it): the installed layout's default
// settings for the settings file while that does not exist; hostPath itself for everything
// else, and whenever the file is to be written.
std::string FileToReadFor(const std::string& hostPath);

// Before a file is written at hostPath: creates the installed layout's configuration folder
// (mode 0700, with any missing parents) when hostPath is the settings file and the folder is
// missing. Nothing is created for any other file.
void PrepareFolderFor(const std::string& hostPath);

}  // namespace platform
