// vexaloo_journey OUT_DIR [--size WxH] [--only NAME,...]
// vexaloo_journey --one NAME [--size WxH] --data-dir DIR --out DIR
// vexaloo_journey --list
// Plays each journey in a child process of its own on a fresh data folder, then writes
// OUT_DIR/<journey>/NN_<moment>.png (the film strip), OUT_DIR/<journey>-contact.png and every
// journey's flow findings in OUT_DIR/flow-findings.txt.
#include "tools/gallery_app/Journey.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::cerr << "usage: vexaloo_journey OUT_DIR [--size WxH] [--only NAME,...]\n"
               "       vexaloo_journey --list\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string one, only;
  std::filesystem::path out, dataDir;
  int width = 540, height = 960;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--list") {
      for (const auto& j : vx::Journeys()) std::cout << j.name << "\t" << j.what << "\n";
      return 0;
    } else if (a == "--one" && more) {
      one = args[++i];
    } else if (a == "--size" && more) {
      if (std::sscanf(args[++i].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return Usage();
    } else if (a == "--data-dir" && more) {
      dataDir = args[++i];
    } else if (a == "--out" && more) {
      out = args[++i];
    } else if (a == "--only" && more) {
      only = "," + args[++i] + ",";
    } else if (!a.empty() && a[0] != '-' && out.empty()) {
      out = a;
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  if (!one.empty()) {
    const vx::Journey* journey = vx::FindJourney(one);
    if (!journey || dataDir.empty()) return Usage();
    return vx::RunJourney(*journey, out, width, height, dataDir);
  }

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int status = 0;
  std::ofstream all(out / "flow-findings.txt");
  for (const vx::Journey& j : vx::Journeys()) {
    if (!only.empty() && only.find("," + j.name + ",") == std::string::npos) continue;
    const std::filesystem::path data = out / (".data-" + j.name);
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    std::vector<std::string> childArgs = {"/proc/self/exe", "--one", j.name, "--size",
                                          std::to_string(width) + "x" + std::to_string(height), "--data-dir",
                                          data.string(), "--out", out.string()};
    const std::string log = (out / (j.name + "-log.txt")).string();
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
      }
      std::vector<char*> argvChild;
      for (std::string& s : childArgs) argvChild.push_back(s.data());
      argvChild.push_back(nullptr);
      execv(argvChild[0], argvChild.data());
      _exit(127);
    }
    int child = 0;
    waitpid(pid, &child, 0);
    const bool ok = WIFEXITED(child) && WEXITSTATUS(child) == 0;
    std::ifstream found(out / (j.name + "-findings.txt"));
    int count = 0;
    for (std::string line; std::getline(found, line);) {
      all << line << "\n";
      ++count;
    }
    std::cout << j.name << ": " << (ok ? "played" : "STOPPED (see " + log + ")") << ", " << count
              << " flow findings, film strip in " << (out / j.name).string() << "\n";
    if (!ok) status = 1;
    std::filesystem::remove_all(data, ec);
  }
  return status;
}
