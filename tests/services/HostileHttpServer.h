#pragma once
// An HTTP server on 127.0.0.1 that misbehaves on purpose, for tests of what a client does with a
// hostile or broken peer: garbage instead of HTTP, silence, a trickle, an endless redirect, a
// gigabyte of body, a megabyte of headers. One thread per connection; every wait and every
// endless answer ends when the server stops (the destructor stops it), or when the client hangs up.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace vx::test {

class HostileHttpServer {
 public:
  enum class Behaviour {
    NotHttp,         ///< random bytes where the status line should be, then close
    GarbageBody,     ///< a well-formed 200 whose body is random bytes
    Silent,          ///< reads the request and never answers
    TrickleHeaders,  ///< a status line, then one header byte every 50 ms, for ever
    TrickleBody,     ///< headers announcing a body, then one body byte every 50 ms, for ever
    RedirectLoop,    ///< 302 to the same address, every time
    Gigabyte,        ///< Content-Length of 1 GiB, and the bytes to go with it
    EndlessChunked,  ///< chunked body without end or announced length
    HugeHeader,      ///< one header line of 1 MiB before a valid body
    ManyHeaders,     ///< 1 MiB of headers of 1 KiB each before a valid body
    GzipBomb,        ///< a gzip body that inflates without end, a gigabyte every 7 MB sent
  };

  explicit HostileHttpServer(Behaviour behaviour) : behaviour_(behaviour) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~HostileHttpServer() { Stop(); }
  HostileHttpServer(const HostileHttpServer&) = delete;
  HostileHttpServer& operator=(const HostileHttpServer&) = delete;

  std::string Url(const std::string& path = "/remote") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Requests() const { return requests_.load(); }
  /// Body bytes written to clients so far (all connections).
  std::uint64_t BytesSent() const { return sent_.load(); }

  void Stop() {
    if (stopped_.exchange(true)) return;
    if (acceptor_.joinable()) acceptor_.join();
    std::list<std::thread> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers.swap(handlers_);
    }
    for (auto& t : handlers) t.join();
    ::close(listenFd_);
  }

 private:
  void AcceptLoop() {
    while (!stopped_) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      handlers_.emplace_back([this, fd] {
        Handle(fd);
        ::close(fd);
      });
    }
  }

  /// Sends all of `data` unless the client is gone or the server stops; false then.
  bool Send(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
      if (stopped_) return false;
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      if (p.revents & (POLLERR | POLLHUP)) return false;
      const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  /// Sleeps `ms` unless the server stops first; false when it stopped.
  bool Pause(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      if (stopped_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopped_;
  }

  static std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
  }

  /// Endless deflate data inside a gzip header: one fixed-Huffman block (never final) of a zero
  /// byte, then copies of 258 bytes at distance 1, 13 bits each.
  class Bomb {
   public:
    std::string Next() {
      std::string out;
      if (first_) {
        first_ = false;
        out = std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
        Bits(0, 1);                  // not the final block
        Bits(1, 2);                  // fixed Huffman codes
        Code(0x30, 8);               // literal 0
      }
      while (out.size() < 16384) {
        Code(0xC5, 8);  // length 258
        Code(0x00, 5);  // distance 1
        while (count_ >= 8) {
          out.push_back(static_cast<char>(bits_ & 0xff));
          bits_ >>= 8;
          count_ -= 8;
        }
      }
      return out;
    }

   private:
    void Bits(std::uint32_t value, int n) {
      bits_ |= static_cast<std::uint64_t>(value) << count_;
      count_ += n;
    }
    // Huffman codes go most significant bit first.
    void Code(std::uint32_t code, int n) {
      for (int i = n - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }
    bool first_ = true;
    std::uint64_t bits_ = 0;
    int count_ = 0;
  };

  void Handle(int fd) {
    std::string request;
    char buf[2048];
    while (!stopped_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<std::size_t>(n));
    }
    const int index = requests_++;
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
    const std::string json = R"({"int_grace_level": 9})";
    switch (behaviour_) {
      case Behaviour::NotHttp:
        Send(fd, RandomBytes(4096, 7 + static_cast<unsigned>(index)));
        return;
      case Behaviour::GarbageBody: {
        const std::string body = RandomBytes(4096, 11);
        Send(fd, ok + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        return;
      }
      case Behaviour::Silent:
        while (Pause(20)) {
        }
        return;
      case Behaviour::TrickleHeaders:
        if (!Send(fd, "HTTP/1.1 200 OK\r\nX-Slow: ")) return;
        while (Pause(50) && Send(fd, "a")) {
        }
        return;
      case Behaviour::TrickleBody:
        if (!Send(fd, ok + "Content-Length: 1000000\r\n\r\n{")) return;
        while (Pause(50) && Send(fd, " ")) sent_ += 1;
        return;
      case Behaviour::RedirectLoop:
        Send(fd, "HTTP/1.1 302 Found\r\nLocation: " + Url() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
      case Behaviour::Gigabyte: {
        constexpr std::uint64_t kGiB = 1ull << 30;
        if (!Send(fd, ok + "Content-Length: " + std::to_string(kGiB) + "\r\n\r\n")) return;
        const std::string block(64 * 1024, ' ');
        for (std::uint64_t n = 0; n < kGiB && Send(fd, block); n += block.size()) sent_ += block.size();
        return;
      }
      case Behaviour::EndlessChunked: {
        if (!Send(fd, ok + "Transfer-Encoding: chunked\r\n\r\n")) return;
        const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
        while (Send(fd, chunk)) sent_ += 0x10000;
        return;
      }
      case Behaviour::HugeHeader:
        Send(fd, ok + "X-Filler: " + std::string(1u << 20, 'a') + "\r\nContent-Length: " +
                     std::to_string(json.size()) + "\r\n\r\n" + json);
        return;
      case Behaviour::GzipBomb: {
        if (!Send(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
                      "Connection: close\r\n\r\n")) {
          return;
        }
        Bomb bomb;
        for (std::string part = bomb.Next(); Send(fd, part); part = bomb.Next()) sent_ += part.size();
        return;
      }
      case Behaviour::ManyHeaders: {
        std::string head = ok;
        for (int i = 0; i < 1024; ++i) head += "X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'b') + "\r\n";
        Send(fd, head + "Content-Length: " + std::to_string(json.size()) + "\r\n\r\n" + json);
        return;
      }
    }
  }

  Behaviour behaviour_;
  int listenFd_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::atomic<bool> stopped_{false};
  std::atomic<int> requests_{0};
  std::atomic<std::uint64_t> sent_{0};
  std::mutex mutex_;
  std::list<std::thread> handlers_;
};

}  // namespace vx::test
