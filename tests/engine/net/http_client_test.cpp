// HTTP GET against a real server this test runs on 127.0.0.1: good,
// malformed, slow (past the time-out), huge, refused and redirected answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A small HTTP server on a free loopback port; each connection gets a thread.
class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    const int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 16) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    accept_thread_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    accept_thread_.join();
    for (auto& t : connections_) t.join();
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  const std::string& last_request() const { return last_request_; }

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
      const ssize_t n = send(c, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }
  static std::string Answer(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
  }
  void Serve(int c) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    last_request_ = request;
    const std::string path = request.substr(4, request.find(' ', 4) - 4);
    if (path == "/good") {
      Send(c, Answer("200 OK", R"({"code":{"dateTime":"2024-12-30T10:00:00"}})"));
    } else if (path == "/missing") {
      Send(c, Answer("404 Not Found", "no such page"));
    } else if (path == "/malformed") {
      Send(c, "this is not an HTTP answer\r\n\r\n");
    } else if (path == "/slow") {
      for (int i = 0; i < 40 && !stop_; ++i) std::this_thread::sleep_for(50ms);
      Send(c, Answer("200 OK", "late"));
    } else if (path == "/huge") {
      Send(c, Answer("200 OK", std::string(3 * 1024 * 1024, 'x')));
    } else if (path == "/same") {
      Send(c, Answer("302 Found", "", "Location: /good\r\n"));
    } else if (path == "/other") {
      Send(c, Answer("302 Found", "", "Location: http://localhost:" + std::to_string(port_) + "/good\r\n"));
    } else if (path == "/loop") {
      Send(c, Answer("302 Found", "", "Location: /loop\r\n"));
    }
    close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread accept_thread_;
  std::vector<std::thread> connections_;
  std::string last_request_;
};

HttpRequest At(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

// Polls as the main loop does, once a "frame", until the call is done.
HttpResponse Wait(const std::shared_ptr<const HttpCall>& call) {
  for (int frame = 0; frame < 600 && !call->done(); ++frame) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(call->done());
  return call->response();
}

// A port nothing listens on: bound, then closed.
int RefusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

TEST(HttpClient, AnswersGoodAndFailedRequestsAfterPollingOnly) {
  LoopbackServer server;
  HttpClient client;
  HttpRequest good = At(server.Url("/good"));
  good.headers = {{"Content-Type", "application/json"}};
  auto call = client.Get(good);
  const HttpResponse r = Wait(call);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"code":{"dateTime":"2024-12-30T10:00:00"}})");
  EXPECT_NE(server.last_request().find("Content-Type: application/json"), std::string::npos);

  struct Case {
    std::string path;
    int status;
    const char* error;  // part of the error text; "" for an answer, "*" for any error
  } cases[] = {
      {"/missing", 404, ""},
      {"/malformed", 0, "*"},  // libcurl's words for it vary between versions
      {"/huge", 200, "larger than 1048576 bytes"},
      {"/same", 200, ""},
      {"/other", 302, "redirected to another host"},
      {"/loop", 302, "too many redirects"},
  };
  for (const Case& c : cases) {
    const HttpResponse got = Wait(client.Get(At(server.Url(c.path))));
    EXPECT_EQ(got.status, c.status) << c.path;
    if (*c.error) {
      EXPECT_FALSE(got.error.empty()) << c.path;
      if (std::string(c.error) != "*") {
        EXPECT_NE(got.error.find(c.error), std::string::npos) << c.path << ": " << got.error;
      }
      EXPECT_TRUE(got.body.empty()) << c.path;
    } else {
      EXPECT_TRUE(got.error.empty()) << c.path << ": " << got.error;
    }
  }
  EXPECT_EQ(Wait(client.Get(At(server.Url("/same")))).final_url, server.Url("/good"));
}

TEST(HttpClient, ASlowAnswerTimesOutAndARefusedConnectionFails) {
  LoopbackServer server;
  HttpClient client;
  HttpRequest slow = At(server.Url("/slow"));
  slow.timeout_seconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse r = Wait(client.Get(slow));
  EXPECT_NE(r.error.find("Timeout"), std::string::npos) << r.error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1.5s);

  const HttpResponse refused = Wait(client.Get(At("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/good")));
  EXPECT_NE(refused.error.find("connect"), std::string::npos) << refused.error;
  EXPECT_FALSE(Wait(client.Get(At("ftp://127.0.0.1/file"))).error.empty());
  EXPECT_FALSE(Wait(client.Get(At("not a url"))).error.empty());
}

TEST(HttpClient, GoingAwayStopsTheRequestInFlightAndTheQueuedOnes) {
  LoopbackServer server;
  std::shared_ptr<const HttpCall> in_flight, queued;
  {
    HttpClient client;
    in_flight = client.Get(At(server.Url("/slow")));
    queued = client.Get(At(server.Url("/good")));
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(in_flight->done());
  ASSERT_TRUE(queued->done());
  EXPECT_EQ(in_flight->response().error, "stopped");
  EXPECT_EQ(queued->response().error, "stopped");
}

}  // namespace
}  // namespace engine
