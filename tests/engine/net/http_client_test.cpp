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
#include "loopback_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackServer;

// Only the URL is set here; a test that needs headers or its own time-out changes the returned
// request before handing it to Get.
HttpRequest At(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

// Polls as the main loop does, once a "frame", until the call is done.
HttpResponse Wait(const std::shared_ptr<const HttpCall>& call) {
  // At most 600 steps of 10 ms, about 6 seconds, so a call that never finishes fails the check
  // below instead of hanging the run.
  for (int frame = 0; frame < 600 && !call->done(); ++frame) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(call->done());
  return call->response();
}

// A port nothing listens on: bound, then closed.
int RefusedPort() {
  // The zeroed address leaves the port at 0, which asks the system to pick a free one; getsockname
  // then reads back which it was. Without listen, a connection to it is refused.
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

  // The status survives an error that comes after the headers: "/huge" still reports 200 and the
  // refused redirects 302, while "/malformed" never yields a status and stays 0.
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
    // Tests the first character, so "" takes the else branch: a 404 is an answer like any other,
    // with no error text.
    if (*c.error) {
      EXPECT_FALSE(got.error.empty()) << c.path;
      if (std::string(c.error) != "*") {
        EXPECT_NE(got.error.find(c.error), std::string::npos) << c.path << ": " << got.error;
      }
      // A failed call hands over no partial body, even when, as with "/huge", the server had begun
      // a good answer.
      EXPECT_TRUE(got.body.empty()) << c.path;
    } else {
      EXPECT_TRUE(got.error.empty()) << c.path << ": " << got.error;
    }
  }
  // A redirect within the same host is followed, and final_url names where it ended, not what was
  // asked for.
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
  // The bound lies well above the 0.3 s time-out but below Wait's 6 seconds, so it shows that the
  // request's own limit ended it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1.5s);

  const HttpResponse refused = Wait(client.Get(At("http://127.0.0.1:" + std::to_string(RefusedPort()) + "/good")));
  EXPECT_NE(refused.error.find("connect"), std::string::npos) << refused.error;
  // A URL that cannot be fetched still gives a call that finishes with an error, so callers need
  // no separate path for it.
  EXPECT_FALSE(Wait(client.Get(At("ftp://127.0.0.1/file"))).error.empty());
  EXPECT_FALSE(Wait(client.Get(At("not a url"))).error.empty());
}

TEST(HttpClient, GoingAwayStopsTheRequestInFlightAndTheQueuedOnes) {
  LoopbackServer server;
  // Declared outside the block so that the calls can be read after the client is gone.
  std::shared_ptr<const HttpCall> in_flight, queued;
  {
    HttpClient client;
    in_flight = client.Get(At(server.Url("/slow")));
    queued = client.Get(At(server.Url("/good")));
    // Time enough for "/good" to have been answered had it run beside the slow request; it must
    // still be waiting its turn.
    std::this_thread::sleep_for(100ms);
  }
  // No polling here: both calls must already be finished when the client's destructor returns.
  ASSERT_TRUE(in_flight->done());
  ASSERT_TRUE(queued->done());
  EXPECT_EQ(in_flight->response().error, "stopped");
  EXPECT_EQ(queued->response().error, "stopped");
}

}  // namespace
}  // namespace engine
