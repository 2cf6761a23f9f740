// The command in a child process, its three standard streams on pipes.
#include "tests/jestpane-jokes/support/run_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// Starts the command with fork and execve, feeds its standard input and gathers both outputs in
// one poll loop, then reports how it ended. This overload only wraps the text in a ToolStreams and
// hands over to the other one. There the parent must close its copies of the child's pipe ends
// before the loop, and reaps the child after it.
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir,
                std::string_view input) {
  ToolStreams streams;
  streams.input = input;
  return RunTool(args, dir, streams);
}

ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& dir,
                const ToolStreams& streams) {
  std::string_view input = streams.input;
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    return {};
  std::vector<std::string> argv_text = {JESTPANE_JOKES_BINARY};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // These pointers lead into argv_text, so they are taken only once it is complete: a later
  // insertion could move the strings.
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment as it is, with the settings added in front (so that they
  // win over one of the same name).
  std::vector<std::string> env_text = streams.env;
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // The copies dup2 makes do not carry O_CLOEXEC, so 0, 1 and 2 survive execve while the
    // original pipe ends close.
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // Opened before the chdir below, so a relative path counts from the caller's folder, not from
    // dir.
    if (!streams.input_file.empty()) {
      int fd = open(streams.input_file.c_str(), O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) _exit(127);
    }
    if (!streams.out_file.empty()) {
      // No O_CREAT: the file must already be there, or the child ends with 127.
      int fd = open(streams.out_file.c_str(), O_WRONLY);
      if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    }
    if (chdir(dir.c_str()) != 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held a write end itself, reading the outputs would never come to an end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);  // the command may end without reading all its input
  ToolRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int to = in[1];
  if (input.empty()) {
    close(to);
    to = -1;
  }
  int from_out = out[0], from_err = err[0];
  while ((from_out >= 0 || from_err >= 0) && std::chrono::steady_clock::now() < deadline) {
    // poll passes over negative descriptors, so a stream set to -1 simply drops out.
    pollfd fds[3] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}, {to, POLLOUT, 0}};
    if (poll(fds, 3, 100) < 0) continue;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        (i == 0 ? from_out : from_err) = -1;
      } else {
        (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
      }
    }
    if (to >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(to, input.data(), input.size());
      if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
      if (n < 0 || input.empty()) {
        close(to);
        to = -1;
      }
    }
  }
  if (to >= 0) close(to);
  for (int fd : {from_out, from_err})
    if (fd >= 0) close(fd);
  int status = 0;
  if (std::chrono::steady_clock::now() >= deadline) kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  // An exit with 3 gives status 3; a kill at the deadline gives -1, with SIGKILL in run.signal.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}
