/*
 * Starts a program with posix_spawn or posix_spawnp as a SpawnRequest describes: file actions give
 * the child its stdin, stdout and stderr, close every other descriptor and may set its working
 * folder, while attributes reset its signal mask and handlers and may put it in a new session. The
 * child's pid is returned and it is not waited on here. SpawnActions and SpawnAttributes destroy
 * what they set up on every return.
 */
#include "services/platform/Spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>

#include "services/platform/Attempts.h"

extern char** environ;

namespace sonvarro::platform {
namespace {

// Ties init and destroy to scope so an early return cannot leak the actions or the attributes.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() { posix_spawnattr_init(&attributes); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

}  // namespace

Result<pid_t> Spawn(const SpawnRequest& request) {
  constexpr const char* kAttempt = attempts::kStartProgram;
  // args[0] is the program, so an empty list fails with EINVAL.
  if (request.args.empty()) return Status::Failed(kAttempt, {}, EINVAL);

  SpawnActions files;
  posix_spawn_file_actions_t* actions = &files.actions;
  // Without an input descriptor the child reads /dev/null instead of sharing this program's stdin.
  int rc = request.input >= 0 ? posix_spawn_file_actions_adddup2(actions, request.input, STDIN_FILENO)
                              : posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (rc == 0 && request.output >= 0) rc = posix_spawn_file_actions_adddup2(actions, request.output, STDOUT_FILENO);
  // stdout and stderr get the same descriptor, so the child's two streams arrive merged.
  if (rc == 0 && request.output >= 0) rc = posix_spawn_file_actions_adddup2(actions, request.output, STDERR_FILENO);
  // Our descriptors are close-on-exec; this also drops any that were
  // inherited without that flag from whoever started this program.
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(actions, STDERR_FILENO + 1);
  if (rc == 0 && !request.workingFolder.empty())
    rc = posix_spawn_file_actions_addchdir_np(actions, request.workingFolder.c_str());

  SpawnAttributes attributes;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // With SETSIGMASK and an empty set nothing is blocked in the child; with SETSIGDEF and a full
  // set every signal starts at its default, whatever this program ignores or handles.
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  // SETSID makes the child lead a session of its own, apart from this program's terminal.
  if (request.ownSession) flags |= POSIX_SPAWN_SETSID;
  if (rc == 0) rc = posix_spawnattr_setflags(&attributes.attributes, flags);
  if (rc == 0) rc = posix_spawnattr_setsigmask(&attributes.attributes, &none);
  if (rc == 0) rc = posix_spawnattr_setsigdefault(&attributes.attributes, &all);
  // rc holds the error number the posix_spawn calls return; they do not report through errno.
  if (rc != 0) return Status::Failed(kAttempt, request.args[0], rc);

  std::vector<char*> argv;
  argv.reserve(request.args.size() + 1);
  // The strings outlive the spawn call; const_cast only meets the char* signature.
  for (const std::string& arg : request.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const char* program = request.args[0].c_str();
  pid_t pid = -1;
  // With searchPath a name without a slash is looked up on PATH; either way the child inherits
  // this program's environment.
  rc = request.searchPath ? posix_spawnp(&pid, program, actions, &attributes.attributes, argv.data(), environ)
                          : posix_spawn(&pid, program, actions, &attributes.attributes, argv.data(), environ);
  if (rc != 0) return Status::Failed(kAttempt, request.args[0], rc);
  return pid;
}

}  // namespace sonvarro::platform
