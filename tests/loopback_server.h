// A small HTTP server on 127.0.0.1 that a test starts and stops itself:
// good, missing, malformed, slow, huge and redirected answers, and a time
// service ("/time?...").
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A small HTTP server on a free loopback port; each connection gets a thread.
class LoopbackServer {
 public:
  // Once the constructor returns, the socket is already listening, so a test may connect at once.
  // Connections that arrive before the accept thread runs wait in the kernel's queue.
  LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, so tests running side by side do not collide.
    // getsockname() below reads the chosen one back in network byte order.
    addr.sin_port = 0;
    const int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 16) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the accept loop needs the listening socket and the "/other" answer
    // needs port_.
    accept_thread_ = std::thread([this] { AcceptLoop(); });
  }
  // The order matters. The flag goes up first, then shutdown() wakes the blocked accept(), and the
  // accept thread is joined before connections_ is walked, since that thread adds to the vector.
  ~LoopbackServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    accept_thread_.join();
    for (auto& t : connections_) t.join();
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string last_request() const {
    std::lock_guard lock(mutex_);
    return last_request_;
  }
  // What "/time?..." answers.
  void set_time_answer(std::string body) { time_answer_ = std::move(body); }

 private:
  void AcceptLoop() {
    while (!stop_) {
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      connections_.emplace_back([this, c] { Serve(c); });
    }
  }
  static void Send(int c, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
      // send() may take only part of a large answer, hence the loop. MSG_NOSIGNAL turns a client
      // that has hung up into an error return instead of a SIGPIPE that would kill the test
      // program.
      const ssize_t n = send(c, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }
  // Each header line passed in extra must bring its own "\r\n", as it is placed directly before
  // the Connection line.
  static std::string Answer(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
  }
  void Serve(int c) {
    std::string request;
    char buf[4096];
    // Reads up to the blank line that ends the headers, which may take several recv() calls. A
    // request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      last_request_ = request;
    }
    // Cuts the target out of the request line, assuming a three-letter method: in "GET /good
    // HTTP/1.1" it starts at 4, the next space is at 9, and the 5 characters between are "/good".
    const std::string target = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : std::string();
    // The query only matters to the time service.
    const std::string path = target.rfind("/time?", 0) == 0 ? target : target.substr(0, target.find('?'));
    if (path == "/good") {
      Send(c, Answer("200 OK", R"({"code":{"dateTime":"2024-12-30T10:00:00"}})"));
    } else if (path == "/missing") {
      Send(c, Answer("404 Not Found", "no such page"));
    } else if (path == "/malformed") {
      Send(c, "this is not an HTTP answer\r\n\r\n");
    } else if (path == "/slow") {
      // Waits up to 40 times 50 ms, 2 seconds in all. Checking stop_ between the naps keeps the
      // destructor's join short.
      for (int i = 0; i < 40 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Send(c, Answer("200 OK", "late"));
    } else if (path == "/huge") {
      Send(c, Answer("200 OK", std::string(3 * 1024 * 1024, 'x')));
    } else if (path == "/same") {
      Send(c, Answer("302 Found", "", "Location: /good\r\n"));
    } else if (path == "/other") {
      Send(c, Answer("302 Found", "", "Location: http://localhost:" + std::to_string(port_) + "/good\r\n"));
    } else if (path.rfind("/time?", 0) == 0) {
      Send(c, Answer("200 OK", time_answer_));
    } else if (path == "/loop") {
      Send(c, Answer("302 Found", "", "Location: /loop\r\n"));
    }
    // A path that matches no branch gets no answer at all, just a closed connection.
    close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread accept_thread_;
  std::vector<std::thread> connections_;
  // Guards last_request_, which connection threads write while the test reads it. It is mutable so
  // the const getter can lock it.
  mutable std::mutex mutex_;
  std::string last_request_;
  std::string time_answer_ = R"({"code":0,"data":{"dateTime":"2024-12-30T10:00:00"}})";
};


}  // namespace testing_support
