/*
 * Converts paths between the host form and the DOS form by swapping separators and adding or
 * dropping the drive, working on the text alone.
 */
#include "platform/dos_path.h"

#include <cctype>

namespace platform {

std::string ToDosPath(std::string_view hostPath) {
  std::string dos;
  if (!hostPath.empty() && hostPath.front() == '/') dos = "c:";
  for (char c : hostPath) dos += c == '/' ? '\\' : c;
  if (dos == "c:") dos = "c:\\";
  return dos;
}

std::string ToHostPath(std::string_view dosPath) {
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (std::tolower(static_cast<unsigned char>(rest[0])) != 'c') return "";
    rest.remove_prefix(2);
  }
  std::string host;
  for (char c : rest) host += c == '\\' ? '/' : c;
  // A bare "c:" means the root, while an empty path stays empty.
  if (host.empty() && dosPath.size() >= 2) host = "/";
  return host;
}

}  // namespace platform
