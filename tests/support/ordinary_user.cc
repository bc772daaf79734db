#include "support/ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testkit {

std::string BecomeOrdinaryUser() {
  if (geteuid() != 0) return {};
  if (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)
    return std::string("cannot become an ordinary user: ") + strerror(errno);
  return {};
}

ChildOutcome RunAsOrdinaryUser(const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {"no pipe", "", false};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string skip = BecomeOrdinaryUser();
    std::string message = skip.empty() ? "R" + work() : "S" + skip;
    for (size_t done = 0; done < message.size();) {
      const ssize_t n = write(fds[1], message.data() + done, message.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string message;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ChildOutcome outcome;
  if (!WIFEXITED(status) || message.empty()) {
    outcome.died = true;
  } else if (message[0] == 'S') {
    outcome.skip = message.substr(1);
  } else {
    outcome.text = message.substr(1);
  }
  return outcome;
}

}  // namespace testkit
