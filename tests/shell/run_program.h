#pragma once

// Runs the built leafwright program without a shell and collects what it leaves behind; shared by
// the shell tests that look at the program from outside.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace testing_support {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// The environment of the run: ours, with the locale fixed (to "C" unless given) so that the
// default code page has no lead bytes whatever the machine's locale is.
inline std::vector<std::string> RunEnvironment(const std::string& locale) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.starts_with("LC_") || text.starts_with("LANG=")) continue;
    environment.push_back(text);
  }
  environment.push_back("LC_ALL=" + locale);
  return environment;
}

inline std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs leafwright with the arguments in the folder `workingFolder`; stdout and stderr are caught
// in files of a temporary folder of their own, so the run's folders see none of them.
inline ProgramRun RunLeafwright(std::vector<std::string> arguments,
                                const std::filesystem::path& workingFolder,
                                const std::string& locale = "C") {
  TempFolder captures;
  const std::string outPath = captures.PathOf("stdout");
  const std::string errPath = captures.PathOf("stderr");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

  arguments.insert(arguments.begin(), LEAFWRIGHT_BINARY);
  std::vector<char*> argv = PointersTo(arguments);
  std::vector<std::string> environment = RunEnvironment(locale);
  std::vector<char*> envp = PointersTo(environment);

  ProgramRun run;
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, LEAFWRIGHT_BINARY, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " LEAFWRIGHT_BINARY);
  int waitStatus = 0;
  while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(waitStatus)) run.status = WEXITSTATUS(waitStatus);
  run.out = captures.Read("stdout");
  run.err = captures.Read("stderr");
  return run;
}

// Every occurrence of `from` in `text` replaced by `to`.
inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace testing_support
