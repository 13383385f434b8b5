// The lookup is GIO's, which reads the same XDG files as the desktop's own tools.
#include "platform/host/default_application.h"

#include <gio/gio.h>

namespace platform {

namespace {

std::string ContentTypeOf(const std::string& hostFile) {
  GFile* file = g_file_new_for_path(hostFile.c_str());
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                      G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  std::string type;
  if (info && g_file_info_get_content_type(info)) type = g_file_info_get_content_type(info);
  if (info) g_object_unref(info);
  g_object_unref(file);
  return type;
}

// The program of a command line: its first word, after any "env" and its variable settings.
std::string ProgramOf(const char* commandLine) {
  gint count = 0;
  gchar** words = nullptr;
  if (!commandLine || !g_shell_parse_argv(commandLine, &count, &words, nullptr)) return "";
  std::string program;
  for (gint i = 0; i < count && program.empty(); ++i) {
    std::string word = words[i];
    bool setting = word.find('=') != std::string::npos && word[0] != '/';
    if (word != "env" && !setting) program = word;
  }
  g_strfreev(words);
  return program;
}

}  // namespace

std::string DefaultApplicationProgram(const std::string& hostFile) {
  std::string type = ContentTypeOf(hostFile);
  if (type.empty()) return "";
  GAppInfo* application = g_app_info_get_default_for_type(type.c_str(), FALSE);
  if (!application) return "";
  std::string program = ProgramOf(g_app_info_get_commandline(application));
  g_object_unref(application);
  return program;
}

}  // namespace platform
