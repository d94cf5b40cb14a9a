#include "tools/gallery_app/GalleryRunner.h"

#include "platform/log/Log.h"
#include "tools/gallery_app/ContactSheet.h"
#include "tools/gallery_app/GalleryState.h"
#include "tools/gallery_app/LayoutCheck.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace vx {
namespace {

struct Job {
  std::string state;
  GallerySize size;
  std::filesystem::path dataDir;
  std::filesystem::path png;
  std::filesystem::path layout;
  pid_t pid = -1;
  int status = -1;
};

std::string SizeArgument(const GallerySize& s) {
  std::string out = std::to_string(s.width) + "x" + std::to_string(s.height);
  if (!(s.safe == Insets{})) out += fmt::format("@{:.0f},{:.0f},{:.0f},{:.0f}", s.safe.top, s.safe.right, s.safe.bottom, s.safe.left);
  return out;
}

pid_t Spawn(const std::filesystem::path& self, const Job& job) {
  std::vector<std::string> args = {self.string(), "--one", job.state, "--size", SizeArgument(job.size),
                                   "--data-dir", job.dataDir.string(), "--png", job.png.string(),
                                   "--layout", job.layout.string()};
  std::error_code ec;
  std::filesystem::create_directories(job.dataDir, ec);
  const std::string log = (job.dataDir / "child.log").string();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

std::string Tail(const std::filesystem::path& file, int lines) {
  std::ifstream in(file);
  std::deque<std::string> last;
  for (std::string line; std::getline(in, line);) {
    last.push_back(line);
    if (static_cast<int>(last.size()) > lines) last.pop_front();
  }
  std::string out;
  for (const std::string& l : last) out += "    " + l + "\n";
  return out;
}

}  // namespace

bool GallerySize::Parse(const std::string& text, GallerySize& size) {
  GallerySize s;
  int t = 0, r = 0, b = 0, l = 0;
  char tail = 0;
  const auto at = text.find('@');
  if (std::sscanf(text.substr(0, at).c_str(), "%dx%d%c", &s.width, &s.height, &tail) != 2 || s.width <= 0 ||
      s.height <= 0) {
    return false;
  }
  if (at != std::string::npos) {
    if (std::sscanf(text.c_str() + at + 1, "%d,%d,%d,%d%c", &t, &r, &b, &l, &tail) != 4 || t < 0 || r < 0 || b < 0 ||
        l < 0) {
      return false;
    }
    s.safe = {static_cast<float>(t), static_cast<float>(r), static_cast<float>(b), static_cast<float>(l)};
  }
  size = s;
  return true;
}

int GalleryRunner::RunChild(const ChildOptions& o) {
  const GalleryState* state = FindGalleryState(o.state);
  if (!state) {
    std::cerr << "gallery: no state named " << o.state << "\n";
    return 2;
  }
  GallerySessionOptions so;
  so.width = o.size.width;
  so.height = o.size.height;
  so.safe = o.size.safe;
  so.dataDir = o.dataDir;
  so.remote = state->remote;
  so.settings = state->settings;
  so.offline = state->offline;
  so.lang = state->lang;
  GallerySession session(so);
  if (!session.Init()) return 1;
  const bool reached = state->drive(session) && !session.Failed();
  if (o.tree) std::cout << GallerySession::Tree();
  if (!reached && session.absent()) return AbsentStatus;
  if (!reached) {
    Log::Error("[Gallery] state {} was not reached", o.state);
    return 1;
  }
  if (!o.png.empty() && !session.SavePng(o.png)) {
    Log::Error("[Gallery] cannot write {}", o.png.string());
    return 1;
  }
  if (!o.layout.empty()) {
    std::ofstream out(o.layout);
    for (const LayoutFinding& f : LayoutCheck::Run()) out << f.Line() << "\n";
  }
  return 0;
}

int GalleryRunner::RunAll(const std::filesystem::path& self, const Options& o) {
  std::error_code tmpError;
  std::string root = (std::filesystem::temp_directory_path(tmpError) / "vx-gallery-XXXXXX").string();
  if (tmpError || !mkdtemp(root.data())) {
    std::cerr << "gallery: cannot make a temporary folder\n";
    return 1;
  }
  std::vector<Job> jobs;
  for (const GallerySize& size : o.sizes) {
    for (const GalleryState& state : GalleryStates()) {
      if (!o.only.empty() && std::find(o.only.begin(), o.only.end(), state.name) == o.only.end()) continue;
      Job j;
      j.state = state.name;
      j.size = size;
      j.dataDir = std::filesystem::path(root) / size.Name() / state.name;
      j.png = o.outDir / size.Name() / (state.name + ".png");
      j.layout = j.dataDir / "layout.tsv";
      jobs.push_back(j);
    }
  }
  std::error_code ec;
  for (const GallerySize& size : o.sizes) std::filesystem::create_directories(o.outDir / size.Name(), ec);

  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, o.jobs)) {
      jobs[next].pid = Spawn(self, jobs[next]);
      if (jobs[next].pid < 0) {
        jobs[next].status = 127;
      } else {
        running[jobs[next].pid] = next;
      }
      ++next;
    }
    int status = 0;
    const pid_t done = wait(&status);
    if (done < 0) break;
    if (auto it = running.find(done); it != running.end()) {
      jobs[it->second].status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      running.erase(it);
    }
  }

  int failures = 0, absent = 0;
  std::ofstream findings(o.outDir / "layout-findings.txt");
  for (const Job& j : jobs) {
    if (j.status == AbsentStatus) {
      ++absent;
      std::cout << fmt::format("gallery: {} at {} skipped, the screen is not in the game yet\n", j.state, j.size.Name());
      continue;
    }
    if (j.status != 0) {
      ++failures;
      std::cerr << fmt::format("gallery: {} at {} failed (status {}):\n{}", j.state, j.size.Name(), j.status,
                               Tail(j.dataDir / "child.log", 15));
      continue;
    }
    std::ifstream in(j.layout);
    for (std::string line; std::getline(in, line);) findings << j.size.Name() << "\t" << j.state << "\t" << line << "\n";
  }
  for (const GallerySize& size : o.sizes) {
    std::vector<ContactSheet::Entry> entries;
    for (const Job& j : jobs) {
      if (j.size.Name() == size.Name() && j.status == 0) entries.push_back({j.state, j.png});
    }
    const auto sheet = o.outDir / ("contact-" + size.Name() + ".png");
    if (!entries.empty() && !ContactSheet::Write(entries, size.width, size.height, sheet)) {
      std::cerr << "gallery: cannot write " << sheet << "\n";
      ++failures;
    }
  }
  if (!o.keepData) std::filesystem::remove_all(root, ec);
  std::cout << fmt::format("gallery: {} pictures in {}, {} skipped, {} failed{}\n", jobs.size() - failures - absent,
                           o.outDir.string(), absent, failures, o.keepData ? fmt::format(" (data folders kept in {})", root) : "");
  return failures == 0 ? 0 : 1;
}

}  // namespace vx
