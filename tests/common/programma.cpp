/*
 * Runs a program to its end or to a time limit and collects what it writes. The child gets an
 * empty standard input and one pipe for each output stream; a poll loop drains both into the
 * result until both reach end of file or the deadline passes. Only then is the child killed if it
 * was late, and reaped for its exit status.
 */
#include "common/programma.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

namespace testsupport {

Afloop draaien(const std::vector<std::string>& argv, int wacht_ms, const std::vector<std::pair<std::string, std::string>>& erbij) {
  Afloop a;
  if (argv.empty()) return a;
  std::vector<char*> args;
  for (const std::string& s : argv) args.push_back(const_cast<char*>(s.c_str()));
  args.push_back(nullptr);
  // the environment as it is, the additions replacing a variable of the same name
  std::map<std::string, std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string v(*e);
    // Split at the first "=", since a value may hold more of them: "A=b=c" gives A the value
    // "b=c".
    const size_t is = v.find('=');
    if (is != std::string::npos) env[v.substr(0, is)] = v.substr(is + 1);
  }
  for (const auto& [naam, waarde] : erbij) env[naam] = waarde;
  std::vector<std::string> envtekst;
  for (const auto& [naam, waarde] : env) envtekst.push_back(naam + "=" + waarde);
  std::vector<char*> envp;
  // Pointers are taken only once envtekst is complete, as a growing vector moves its strings.
  for (std::string& s : envtekst) envp.push_back(s.data());
  envp.push_back(nullptr);

  int uit[2], fout[2];
  // Close-on-exec keeps the pipes' original descriptors out of the child; the copies dup2 makes at
  // 1 and 2 stay open.
  if (::pipe2(uit, O_CLOEXEC) != 0) return a;
  if (::pipe2(fout, O_CLOEXEC) != 0) {
    ::close(uit[0]);
    ::close(uit[1]);
    return a;
  }
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  posix_spawn_file_actions_addopen(&acties, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&acties, uit[1], 1);
  posix_spawn_file_actions_adddup2(&acties, fout[1], 2);
  pid_t pid = -1;
  const int gestart = ::posix_spawnp(&pid, args[0], &acties, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&acties);
  ::close(uit[1]);
  ::close(fout[1]);
  if (gestart != 0) {
    ::close(uit[0]);
    ::close(fout[0]);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    a.fout = std::string("could not start ") + argv[0] + ": " + std::strerror(gestart);
    return a;
  }
  a.gestart = true;
  // both streams read as they come, so that a full pipe never holds the program up
  const auto eind = std::chrono::steady_clock::now() + std::chrono::milliseconds(wacht_ms);
  pollfd fds[2] = {{uit[0], POLLIN, 0}, {fout[0], POLLIN, 0}};
  std::string* naar[2] = {&a.uit, &a.fout};
  int open = 2;
  bool op_tijd = true;
  while (open > 0) {
    const auto over = std::chrono::duration_cast<std::chrono::milliseconds>(eind - std::chrono::steady_clock::now()).count();
    if (over <= 0) {
      op_tijd = false;
      break;
    }
    const int n = ::poll(fds, 2, static_cast<int>(over));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[65536];
      const ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      if (r < 0 && errno == EINTR) continue;
      if (r > 0) {
        naar[i]->append(buf, static_cast<size_t>(r));
        continue;
      }
      ::close(fds[i].fd);
      // poll skips an entry with a negative descriptor, so the other stream can go on alone.
      fds[i].fd = -1;
      --open;
    }
  }
  for (const pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  if (!op_tijd) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Exit code 3 in time gives true and 3; death by a signal gives false and -1.
  a.geeindigd = op_tijd && WIFEXITED(status);
  a.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return a;
}

}  // namespace testsupport
