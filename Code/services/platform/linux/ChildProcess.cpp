#include "services/platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "services/platform/Attempts.h"
#include "services/platform/Spawn.h"

namespace sonvarro::platform {
namespace {

// Both ends of a pipe, closed on every path unless released.
struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    if (read >= 0) close(read);
    if (write >= 0) close(write);
  }
  bool Open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  int ReleaseRead() {
    int fd = read;
    read = -1;
    return fd;
  }
  int ReleaseWrite() {
    int fd = write;
    write = -1;
    return fd;
  }
};

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

struct ChildProcess::SystemHandles {
  int outputFd;  // read end of the merged stdout/stderr pipe
  int inputFd;   // write end of the child's stdin pipe, never written
  ~SystemHandles() {
    close(outputFd);
    close(inputFd);
  }
};

Result<std::unique_ptr<ChildProcess>> ChildProcess::Start(const std::vector<std::string>& args,
                                                          const std::string& workingFolder) {
  if (args.empty()) return Status::Failed(attempts::kStartProgram, {}, EINVAL);
  Pipe input, output;
  if (!input.Open() || !output.Open()) return Status::FailedWithErrno(attempts::kMakePipes, args[0]);
  // Only our end of the output pipe polls; the child writes as usual.
  fcntl(output.read, F_SETFL, fcntl(output.read, F_GETFL) | O_NONBLOCK);

  SpawnRequest request;
  request.args = args;
  request.input = input.read;
  request.output = output.write;
  request.workingFolder = workingFolder;
  request.ownSession = true;
  const Result<pid_t> started = Spawn(request);
  if (!started) return started.GetStatus();
  // The child's ends close here (Pipe destructors); ours move into the object.
  auto handles = std::unique_ptr<SystemHandles>(new SystemHandles{output.ReleaseRead(), input.ReleaseWrite()});
  return std::unique_ptr<ChildProcess>(new ChildProcess(started.Value(), std::move(handles)));
}

ChildProcess::ChildProcess(pid_t pid, std::unique_ptr<SystemHandles> handles)
    : pid_(pid), handles_(std::move(handles)) {}

// The pipes close after the child is reaped, when handles_ goes.
ChildProcess::~ChildProcess() {
  if (!reaped_) {
    Kill();
    WaitForExit();
  }
}

void ChildProcess::Kill() {
  // Until it is reaped the id is still this child's, never another process's.
  if (!reaped_) kill(pid_, SIGKILL);
}

void ChildProcess::Reaped(int status) {
  reaped_ = true;
  exitCode_ = ExitCodeOf(status);
  if (WIFSIGNALED(status)) {
    // Unlike strsignal, safe on the runner threads that reap encoders.
    const char* description = ::sigdescr_np(WTERMSIG(status));
    endingSignal_ = description ? description : "signal " + std::to_string(WTERMSIG(status));
  }
}

bool ChildProcess::Running() {
  if (reaped_) return false;
  for (;;) {
    int status = 0;
    pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == 0) return true;
    if (result == pid_) {
      Reaped(status);
      return false;
    }
    if (errno == EINTR) continue;
    // ECHILD: reaped elsewhere (SIGCHLD ignored); it is gone all the same.
    reaped_ = true;
    return false;
  }
}

int ChildProcess::WaitForExit() {
  while (!reaped_) {
    int status = 0;
    pid_t result = waitpid(pid_, &status, 0);
    if (result == pid_) {
      Reaped(status);
    } else if (result < 0 && errno != EINTR) {
      reaped_ = true;
    }
  }
  return exitCode_;
}

std::size_t ChildProcess::BytesWaiting() const {
  int waiting = 0;
  if (ioctl(handles_->outputFd, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<std::size_t>(waiting);
}

std::size_t ChildProcess::Read(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t count = read(handles_->outputFd, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return 0;  // EAGAIN: nothing there after all
  }
}

void ChildProcess::WaitForOutputOrEnd(int timeoutMs) {
  pollfd watch{handles_->outputFd, POLLIN, 0};
  int ready = poll(&watch, 1, timeoutMs);
  if (ready > 0 && (watch.revents & (POLLHUP | POLLERR)) && BytesWaiting() == 0) WaitForExit();
}

void ChildProcess::WaitForOutput(int timeoutMs) const {
  pollfd watch{handles_->outputFd, POLLIN, 0};
  int ready = poll(&watch, 1, timeoutMs);
  // With no writer left the pipe reports a hang-up at once; sleep instead.
  if (ready > 0 && (watch.revents & (POLLHUP | POLLERR)) && BytesWaiting() == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

}  // namespace sonvarro::platform
