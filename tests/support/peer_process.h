// A second calculator's link in a process of its own (tests/support/link_peer_main.cpp), or another
// peer program, for the two-program link tests, and its report lines, read as they come. The test
// binary names the programs' paths in buildpaths (tests/support/build_paths.h).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

extern char **environ;

class CPeerProcess {
 public:
  // The process with its name, peer id, answer to requests to link ("accept" or "refuse"), the
  // seconds it lives and the tasks it does once linked (see link_peer_main.cpp).
  CPeerProcess(const char *name, uint64_t peerId, const char *mode, int seconds,
               const std::vector<std::string> &tasks = {})
      : CPeerProcess(buildpaths::kLinkPeer,
                     Arguments({name, std::to_string(peerId), mode, std::to_string(seconds)}, tasks)) {}
  // The program (a path) started with the arguments.
  CPeerProcess(const char *program, const std::vector<std::string> &arguments) {
    int pipes[2];
    EXPECT_EQ(pipe(pipes), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    std::vector<char *> argv = {const_cast<char *>(program)};
    for (const std::string &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    output = pipes[0];
    fcntl(output, F_SETFL, O_NONBLOCK);
  }
  ~CPeerProcess() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(output);
  }
  CPeerProcess(const CPeerProcess &) = delete;
  CPeerProcess &operator=(const CPeerProcess &) = delete;

  // Whether the process reported the line (read as it comes, within the time).
  bool Said(const std::string &line, std::chrono::milliseconds limit) { return Line(line, limit, true).has_value(); }
  // The first reported line that starts with the prefix (empty when none came within the time).
  std::string LineStarting(const std::string &prefix, std::chrono::milliseconds limit) {
    return Line(prefix, limit, false).value_or(std::string());
  }

  const std::string &Text() const { return text; }

 private:
  static std::vector<std::string> Arguments(std::vector<std::string> first, const std::vector<std::string> &more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  }

  std::optional<std::string> Line(const std::string &start, std::chrono::milliseconds limit, bool whole) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      char buffer[256];
      ssize_t n;
      while ((n = read(output, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
      for (size_t at = 0; at < text.size();) {
        const size_t stop = text.find('\n', at);
        if (stop == std::string::npos) break;
        const std::string line = text.substr(at, stop - at);
        if (whole ? line == start : line.compare(0, start.size(), start) == 0) return line;
        at = stop + 1;
      }
      if (std::chrono::steady_clock::now() >= end) return std::nullopt;
      pollfd entry{output, POLLIN, 0};
      poll(&entry, 1, 50);
    }
  }

  pid_t pid = -1;
  int output = -1;
  std::string text;
};
