#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: an ephemeral port, one thread per connection,
// scripted replies (status, body, delay, or no answer at all until it stops). Every wait inside
// it is bounded by Stop(), which the destructor calls.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

class TestHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
    /// Holds the connection open without answering until the server stops.
    bool stall = false;
    /// Sent as the Location header when set (redirects).
    std::string location;
  };

  TestHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~TestHttpServer() { Stop(); }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  /// Replies in turn to successive requests; the last one repeats.
  void SetReplies(std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    replies_ = std::move(replies);
  }
  void SetReply(Reply reply) { SetReplies({std::move(reply)}); }
  int Requests() const { return requests_.load(); }
  std::vector<std::string> Methods() const {
    std::lock_guard lock(mutex_);
    return methods_;
  }

  void Stop() {
    if (stopped_.exchange(true)) return;
    cv_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    std::list<std::thread> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers.swap(handlers_);
    }
    for (auto& t : handlers) t.join();
    ::close(listenFd_);
  }

  /// A loopback address where nothing listens: connections are refused.
  static std::string RefusedUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound, never listened: the port is free and closed
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  }

 private:
  void AcceptLoop() {
    while (!stopped_) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      handlers_.emplace_back([this, fd] { Handle(fd); });
    }
  }

  void Handle(int fd) {
    std::string request;
    char buf[2048];
    while (!stopped_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    const std::string method = request.substr(0, request.find(' '));
    Reply reply;
    {
      std::lock_guard lock(mutex_);
      methods_.push_back(method);
      const int index = requests_++;
      if (!replies_.empty()) reply = replies_[std::min<std::size_t>(index, replies_.size() - 1)];
    }
    {
      std::unique_lock lock(mutex_);
      if (reply.stall) {
        cv_.wait(lock, [this] { return stopped_.load(); });
      } else if (reply.delaySeconds > 0) {
        cv_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopped_.load(); });
      }
    }
    if (!stopped_ || !reply.stall) {
      std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Type: application/json\r\n" +
                         "Content-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                         (reply.location.empty() ? std::string() : "Location: " + reply.location + "\r\n") +
                         "Connection: close\r\n\r\n";
      std::string out = head + (method == "HEAD" ? std::string() : reply.body);
      ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
  }

  int listenFd_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::atomic<bool> stopped_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Reply> replies_;
  std::vector<std::string> methods_;
  std::list<std::thread> handlers_;
};

}  // namespace vx::test
