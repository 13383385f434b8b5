// The shell's "print" verb: a document handed to the host's print command. The jobs run one at
// a time, in the order they were given, beside the program: the bar goes on answering while a
// print command works, and the jobs the print system refused are told together once the queue
// has run empty.
#include <strings.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/locate.h"
#include "platform/win16.h"

namespace {

constexpr HINSTANCE kAccepted = 42;
constexpr HINSTANCE kFileNotFound = 2;
constexpr int kPrintTimeoutMs = 30000;
constexpr std::size_t kNamedFailures = 10;  // more refused files are counted, not named
constexpr std::size_t kToldOutput = 400;    // of the print command's message

struct PrintJob {
  HWND owner = 0;
  std::vector<std::string> argv;
};

struct Refusal {
  std::string file;
  std::string why;
};

std::string WhyRefused(const platform::HostCommandResult& job) {
  std::string output = job.output.substr(0, kToldOutput);
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  if (!output.empty()) return output;
  if (job.exitStatus < 0) {
    return "The print command did not finish within " + std::to_string(kPrintTimeoutMs / 1000) +
           " seconds and was stopped.";
  }
  return "The print command ended with status " + std::to_string(job.exitStatus) + ".";
}

std::string RefusalText(const std::vector<Refusal>& refusals) {
  std::string text = refusals.size() == 1 ? "Can't print file - the print system refused it:\n"
                                          : "Can't print files - the print system refused them:\n";
  for (std::size_t i = 0; i < refusals.size() && i < kNamedFailures; ++i) {
    text += "\n" + refusals[i].file;
  }
  if (refusals.size() > kNamedFailures) {
    text += "\nand " + std::to_string(refusals.size() - kNamedFailures) + " more";
  }
  return text + "\n\n" + refusals.front().why;
}

class PrintQueue {
 public:
  void Add(PrintJob job) {
    waiting_.push_back(std::move(job));
    StartNext();
  }

 private:
  // A desktop that runs a command to its end at once calls Ended from within StartCommand: the
  // loop here then starts the next job, so that a long queue never nests.
  void StartNext() {
    if (starting_) return;
    starting_ = true;
    while (!running_ && !waiting_.empty()) {
      PrintJob job = std::move(waiting_.front());
      waiting_.pop_front();
      running_ = true;
      owner_ = job.owner;
      std::string file = job.argv.back();
      bool started = platform::backend().StartCommand(
          job.argv, kPrintTimeoutMs,
          [this, file](const platform::HostCommandResult& result) { Ended(file, result); });
      if (!started) {
        running_ = false;
        refusals_.push_back({file, "The print command " + job.argv.front() + " could not start."});
      }
    }
    starting_ = false;
    if (!running_ && waiting_.empty() && !refusals_.empty()) TellRefusals();
  }

  void Ended(const std::string& file, const platform::HostCommandResult& result) {
    running_ = false;
    if (result.exitStatus != 0) refusals_.push_back({file, WhyRefused(result)});
    StartNext();
  }

  void TellRefusals() {
    std::vector<Refusal> told = std::move(refusals_);
    refusals_.clear();
    MessageBox(IsWindow(owner_) ? owner_ : 0, RefusalText(told).c_str(), "Pellago",
               MB_OK | MB_ICONEXCLAMATION);
  }

  std::deque<PrintJob> waiting_;
  std::vector<Refusal> refusals_;
  HWND owner_ = 0;
  bool running_ = false;
  bool starting_ = false;
};

PrintQueue& Queue() {
  static PrintQueue queue;
  return queue;
}

std::string PrintCommand() {
  std::string command = platform::FindOnPath("lp");
  return command.empty() ? platform::FindOnPath("lpr") : command;
}

}  // namespace

// The file goes to the print command as one argument, as an absolute path so that it can never
// be taken for an option; a job counts as printed only when the command exits with 0.
HINSTANCE ShellExecute(HWND hwnd, const char* operation, const char* file, const char*,
                       const char* directory, int) {
  if (!operation || ::strcasecmp(operation, "print") != 0 || !file) return SE_ERR_NOASSOC;
  std::string hostFile = platform::FindDocument(file, directory ? directory : "");
  if (hostFile.empty()) return kFileNotFound;
  std::string command = PrintCommand();
  if (command.empty()) return SE_ERR_NOASSOC;
  Queue().Add(PrintJob{hwnd, {command, hostFile}});
  return kAccepted;
}
